// Linked into every program of the sanitizer build, so a test run by hand finds the same options as
// one run by ctest: any finding ends the program with an error, and known leaks of the system
// libraries are suppressed from the checked-in list beside this file.

#ifndef FERUN_LSAN_SUPPRESSIONS
#error "FERUN_LSAN_SUPPRESSIONS must name the leak suppression file"
#endif

extern "C" {

__attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1";
}

__attribute__((visibility("default"), used)) const char* __lsan_default_options()
{
    return "suppressions=" FERUN_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

__attribute__((visibility("default"), used)) const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

} // extern "C"
