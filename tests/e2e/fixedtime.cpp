// SPDX-License-Identifier: MIT
// A calendar clock that stands still, put in front of the game by the
// end-to-end harness (LD_PRELOAD): with FIXEDTIME set to a number of
// seconds, time() returns it, so the game's own srand(time(nullptr)) deals
// a known sequence of roofs and poses. Without FIXEDTIME it tells the real
// time.
#include <cstdlib>
#include <ctime>

extern "C" time_t time(time_t *out)
{
    time_t now;
    if (const char *fixed = std::getenv("FIXEDTIME")) {
        now = std::strtoll(fixed, nullptr, 10);
    } else {
        timespec ts;
        clock_gettime(CLOCK_REALTIME, &ts);
        now = ts.tv_sec;
    }
    if (out)
        *out = now;
    return now;
}
