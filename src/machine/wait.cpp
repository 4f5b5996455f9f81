// SPDX-License-Identifier: MIT
// The 30 Hz timer and the frame's wait for it.
#include "machine.h"
#include "present.h"
#include <semaphore.h>
#include <time.h>

std::atomic<int> ticks(0);

// The timer posts here on every tick, and the wait sleeps on it.
static sem_t tickpost;
[[maybe_unused]] static const int tickpostmade = sem_init(&tickpost, 0, 0);

// When the timer last ticked, in nanoseconds of the monotonic clock.
static std::atomic<long long> lasttick{0};

static long long monotonicns()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// Runs on the library's timer thread, 30 times a second.
void ticker()
{
    ticks++;
    lasttick = monotonicns();
    sem_post(&tickpost);
}

// Sleeps until the timer has ticked since the last frame. Ticks that piled
// up during a slow frame are thrown away: the game never runs frames to
// catch up. Their posts are still counted in tickpost, so a wait after a
// slow frame wakes once per stale post, finds ticks at 0 and sleeps again.
//
// While it sleeps, the library's background thread is held where it can be
// (xinside.cpp), and let go 2 ms before the tick is due: it then reads the
// keys that came meanwhile and mixes a block of sound, and a millisecond
// later another, so that the frame reads fresh keys and the sound device
// is offered two blocks a frame (60 a second; a 44.1 kHz device takes 43).
void waitfortick()
{
    const long long frame = 1000000000LL / 30, lead = 2000000;
    if (ticks == 0 && canholdthread()) {
        holdthread();
        long long due = lasttick + frame - lead;
        timespec until = {time_t(due / 1000000000LL), long(due % 1000000000LL)};
        while (ticks == 0 && sem_clockwait(&tickpost, CLOCK_MONOTONIC, &until) == 0) {
        }
        letthreadgo();
    }
    while (ticks == 0)
        sem_wait(&tickpost);
    ticks = 0;
}
