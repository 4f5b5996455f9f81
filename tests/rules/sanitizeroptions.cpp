// SPDX-License-Identifier: MIT
// The sanitized rule tests carry their sanitizer settings inside them, so
// every run of the binary (CTest's listing of the tests, each test alone, a
// run by hand) stops at the first report. Leaks are not looked for: the
// game frees nothing by design.
extern "C" const char *__asan_default_options()
{
    return "detect_leaks=0:abort_on_error=1";
}

extern "C" const char *__ubsan_default_options()
{
    return "print_stacktrace=1";
}
