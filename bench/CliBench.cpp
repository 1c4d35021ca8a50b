// `ferun-cli analyze` as a separate process: its wall time and the most memory it held, which only
// the operating system can tell, from the finished child's resource usage. The child is started
// through the small ferun_run_measured launcher (see there why).

#include "BeamDataFile.h"
#include "Registration.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTemporaryDir>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace ferun::bench {
namespace {

struct MeasuredRun {
    long long peakKiB = 0;
    long long wallNs = 0;
    long long cpuNs = 0;
    int status = 0; // the program's wait status
};

// Runs the program through the launcher and reads back what the launcher measured.
MeasuredRun runMeasured(const std::vector<std::string>& command)
{
    std::vector<std::string> arguments = {FERUN_RUN_MEASURED};
    arguments.insert(arguments.end(), command.begin(), command.end());
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        throw std::runtime_error(arguments[0] + ": cannot be started: " + std::strerror(spawned));
    }

    std::string text;
    char buffer[256];
    for (;;) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n > 0)
            text.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(out[0]);
    int launcherStatus = 0;
    while (waitpid(pid, &launcherStatus, 0) < 0 && errno == EINTR) {
    }

    MeasuredRun run;
    std::istringstream fields(text);
    if (!WIFEXITED(launcherStatus) || WEXITSTATUS(launcherStatus) != 0 ||
        !(fields >> run.peakKiB >> run.wallNs >> run.cpuNs >> run.status))
        throw std::runtime_error("the launcher measured nothing");
    return run;
}

void cliAnalyze(benchmark::State& state, const BenchBeam& beam)
{
    // The file lies beside the benchmark, in the build tree, not in a folder other programs share.
    QTemporaryDir folder(QCoreApplication::applicationDirPath() + "/ferun_bench-XXXXXX");
    if (!folder.isValid())
        throw std::runtime_error("no temporary folder: " + folder.errorString().toStdString());
    const std::string path = folder.filePath("beam.dat").toStdString();
    {
        // ferun-cli reads the values with the system's decimal separator, as the window does.
        const std::string separator = QLocale::system().decimalPoint().toStdString();
        std::ofstream file(path, std::ios::binary);
        file << WriteBeamData(beam.span, withSeparator(beam.forces, separator), withSeparator(beam.moments, separator),
                              withSeparator(beam.loads, separator));
        if (!file)
            throw std::runtime_error(path + ": cannot be written");
    }
    const std::vector<std::string> command = {FERUN_CLI, "analyze", path, "--segments", std::to_string(beam.segments)};

    MeasuredRun run;
    for (auto _ : state) {
        run = runMeasured(command);
        // The program's own wall time, without the launcher's start.
        state.SetIterationTime(static_cast<double>(run.wallNs) / 1e9);
    }
    if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) {
        state.SkipWithError("ferun-cli analyze did not succeed");
        return;
    }
    // Linux gives ru_maxrss in kibibytes.
    state.counters["peak_MB"] = static_cast<double>(run.peakKiB) / 1024.0;
    state.counters["cpu_s"] = static_cast<double>(run.cpuNs) / 1e9;
}

} // namespace

void registerCliBenchmarks()
{
    // One process per repetition, so that each peak belongs to one process; five of them give the
    // wall time a median that one slow start cannot move.
    for (const BenchBeam& beam : benchBeams())
        registerBeamBenchmark("CliAnalyzePeak", beam, cliAnalyze)->Iterations(1)->Repetitions(5)->UseManualTime();
}

} // namespace ferun::bench
