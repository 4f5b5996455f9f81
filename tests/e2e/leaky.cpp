// SPDX-License-Identifier: MIT
// Put in front of the sanitized game to show that its leak check still
// finds a leak that is not the sound library's: memory taken as this
// library loads, and every pointer to it dropped.
#include <cstdlib>
#include <cstring>

__attribute__((noinline)) static void takeanddrop()
{
    for (int i = 0; i < 16; i++) {
        char *p = static_cast<char *>(malloc(64));
        memset(p, i, 64);
        asm volatile("" : : "r"(p) : "memory");
    }
}

__attribute__((constructor)) static void leakonload()
{
    takeanddrop();
}
