// SPDX-License-Identifier: MIT
// Put in front of the game (LD_PRELOAD) by the start-up tests: the library
// call named in $FAILSTEP fails, as it would on a machine that cannot give
// it; every other call goes on to the library.
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>

static bool fails(const char *name)
{
    const char *f = getenv("FAILSTEP");
    return f && strcmp(f, name) == 0;
}

template <typename F> static F real(const char *name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

extern "C" int install_timer()
{
    return fails("install_timer") ? -1 : real<int (*)()>("install_timer")();
}

extern "C" int install_keyboard()
{
    return fails("install_keyboard") ? -1 : real<int (*)()>("install_keyboard")();
}

extern "C" int install_int_ex(void (*proc)(), int speed)
{
    return fails("install_int_ex") ? -1 : real<int (*)(void (*)(), int)>("install_int_ex")(proc, speed);
}
