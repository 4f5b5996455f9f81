// SPDX-License-Identifier: MIT
// What the game tells the player when something stands in the way: always
// on standard error, once, and where a display can show it in the library's
// message box too. The library's box under X is the xmessage program, and
// without it (or without a display) the library would print the text to
// standard output instead: a terminal would show it twice, so then the box
// is not asked for.
#include "machine.h"
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

// A program of that name that PATH finds and that may be run.
static bool onpath(const char *program)
{
    const char *path = getenv("PATH");
    if (!path)
        return false;
    std::string dirs = path;
    for (size_t at = 0; at <= dirs.size();) {
        size_t end = dirs.find(':', at);
        if (end == std::string::npos)
            end = dirs.size();
        std::string dir = dirs.substr(at, end - at);
        at = end + 1;
        // An empty entry is the working directory, where no program of ours lives.
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

static bool messageboxshows()
{
    return system_driver && system_driver->id == SYSTEM_XWINDOWS && onpath("xmessage");
}

void tellplayer(const char *format, ...)
{
    char text[2048];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    fputs(text, stderr);
    fflush(stderr);
    if (messageboxshows())
        allegro_message("%s", text);
}
