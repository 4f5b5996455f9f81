// SPDX-License-Identifier: MIT
// The 30 Hz timer and the frame's wait for it.
#include "machine.h"
#include <semaphore.h>

std::atomic<int> ticks(0);

// The timer posts here on every tick, and the wait sleeps on it.
static sem_t tickpost;
[[maybe_unused]] static const int tickpostmade = sem_init(&tickpost, 0, 0);

// Runs on the library's timer thread, 30 times a second.
void ticker()
{
    ticks++;
    sem_post(&tickpost);
}

// Sleeps until the timer has ticked since the last frame. Ticks that piled
// up during a slow frame are thrown away: the game never runs frames to
// catch up. Their posts are still counted in tickpost, so a wait after a
// slow frame wakes once per stale post, finds ticks at 0 and sleeps again.
void waitfortick()
{
    while (ticks == 0)
        sem_wait(&tickpost);
    ticks = 0;
}
