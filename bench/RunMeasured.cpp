// ferun_run_measured PROGRAM [ARGUMENTS...]: runs the program with its standard output thrown away and
// prints "<peak resident kB> <wall ns> <CPU ns> <wait status>" of it on one line.
//
// Linux counts in a child's peak the memory of the process it was forked from: the copy of the
// parent (or, spawned with vfork, the parent itself) is what it execs from. Forked from the large
// benchmark process, ferun-cli would be reported as big as the benchmark. This launcher is small and
// links no Qt, so what it reports is the program's own peak.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

long long nowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    const long long start = nowNs();
    const pid_t pid = fork();
    if (pid < 0) {
        std::fprintf(stderr, "fork: %s\n", std::strerror(errno));
        return 2;
    }
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
            dup2(null, STDOUT_FILENO);
        execv(argv[1], argv + 1);
        std::fprintf(stderr, "%s: %s\n", argv[1], std::strerror(errno));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            std::fprintf(stderr, "wait4: %s\n", std::strerror(errno));
            return 2;
        }
    }
    const long long wall = nowNs() - start;
    // User and system time together: against the wall time it shows how much the machine's other
    // work held the program back.
    const long long cpu = (static_cast<long long>(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1000000000LL +
                          (static_cast<long long>(usage.ru_utime.tv_usec) + usage.ru_stime.tv_usec) * 1000LL;
    std::printf("%ld %lld %lld %d\n", usage.ru_maxrss, wall, cpu, status);
    return 0;
}
