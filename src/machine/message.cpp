// SPDX-License-Identifier: MIT
// What start-up tells the player when something stands in the way: the
// library's message box (standard output where there is no xmessage), and
// standard error as well, so a terminal or a log always has it too.
#include "machine.h"
#include <cstdarg>
#include <cstdio>

void tellplayer(const char *format, ...)
{
    char text[2048];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    fputs(text, stderr);
    fflush(stderr);
    allegro_message("%s", text);
}
