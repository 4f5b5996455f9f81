// SPDX-License-Identifier: MIT
// A calendar clock that stands still, put in front of the game (LD_PRELOAD)
// by the test that the game is dealt by the clock when no seed is given
// (seed_test.cpp): with FIXEDTIME set to a number of seconds, time() returns
// it, so the game started without --seed deals a known sequence of roofs and
// poses. Without FIXEDTIME it tells the real time. Every other test chooses
// its game with --seed.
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
