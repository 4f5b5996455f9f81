// SPDX-License-Identifier: MIT
// The game built with AddressSanitizer and UndefinedBehaviorSanitizer, as
// the end-to-end tests run it: any report fails the run, and leaks are
// looked for at the end. The one suppressed is the sound library's own:
// libasound keeps what its configuration parser allocated, never freed.
// Nothing of the game's, the Allegro library's or any other is suppressed.
#include <dlfcn.h>

extern "C" const char *__asan_default_options()
{
    return "detect_leaks=1";
}

extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libasound.so\n";
}

extern "C" const char *__ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

// The library unloads its ALSA driver module (and with it libasound) at
// exit, before the leak check: what their globals still pointed to would
// show as leaks of an unknown module, which no suppression can name. Kept
// mapped, their memory stays reachable, and libasound's own leak is known
// by its name.
__attribute__((constructor)) static void keepsoundmodule()
{
    dlopen(ALLEGRO_MODULES "/alleg-alsadigi.so", RTLD_NOW | RTLD_NODELETE);
}
