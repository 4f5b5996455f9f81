// SPDX-License-Identifier: MIT
// The X library calls this when the connection to the display is gone (the
// X server ended or killed). Its own handler calls exit, whose shutdown of
// the library waits for a lock that the library's input thread may hold:
// the game would hang for ever. Ours writes its line and ends the process
// on the spot, with nothing of the library run on the way out.
#include "xlost.h"
#include <X11/Xlib.h>
#include <csignal>
#include <unistd.h>

static int displaylost(Display *)
{
    static const char text[] = "The display was lost\n";
    ssize_t n = write(STDERR_FILENO, text, sizeof text - 1);
    (void)n;
    _exit(255);
}

void watchdisplay()
{
    XSetIOErrorHandler(displaylost);
    // The X library writes to the server's socket without sparing itself
    // SIGPIPE: a frame sent after the server has gone would end the game
    // by that signal before the handler is reached. Ignored, the write
    // fails and the handler runs.
    signal(SIGPIPE, SIG_IGN);
}
