// SPDX-License-Identifier: MIT
// What ends the game from outside: the display going away, and a request to
// end from the desktop or the terminal.
//
// The X library calls this when the connection to the display is gone (the
// X server ended or killed). Its own handler calls exit, whose shutdown of
// the library waits for a lock that the library's input thread may hold:
// the game would hang for ever. Ours writes its line and ends the process
// on the spot, with nothing of the library run on the way out.
#include "xlost.h"
#include <X11/Xlib.h>
#include <csignal>
#include <initializer_list>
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
    // The library's own handlers for these run its whole shutdown inside the
    // signal handler and then abort: Ctrl+C in a terminal, or the desktop
    // asking the game to end at log-out, would leave a core dump (or hang on
    // the same lock as above). With their default back, the game ends at
    // once by the signal that was sent, as any program does.
    for (int s : {SIGTERM, SIGINT, SIGQUIT})
        signal(s, SIG_DFL);
}
