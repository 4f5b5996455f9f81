// SPDX-License-Identifier: MIT
// One frame around its screen: the clear, the dispatch, the wait for the
// 30 Hz timer, and the space-key latch that every screen reads Space through.
#include "game.h"
#include <semaphore.h>

// The timer posts here on every tick, and the wait sleeps on it.
static sem_t tickpost;
[[maybe_unused]] static const int tickpostmade = sem_init(&tickpost, 0, 0);

// Runs on the library's timer thread, 30 times a second.
void ticker()
{
    ticks++;
    sem_post(&tickpost);
}

void runframe(Mainvars &m)
{
    clear_to_color(buffer, makecol(0, 0, 0));
    switch (gamestate) {
    case intro:       runintro(m);    break;
    case mapscreen:   runworldmap(m); break;
    case cityscreen:  runcity(m);     break;
    case storyscreen: runstory(m);    break;
    }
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

// Reads Space once, after a screen's drawing and movement. Space up sets the
// latch and never fires. Space down fires on a latched screen only while the
// latch is set, and always on an unlatched one (the world map); the screen
// clears the latch itself when its action fires.
bool spacepress(Mainvars &m, bool uselatch)
{
    if (!key[KEY_SPACE]) {
        m.spacereleased = true;
        return false;
    }
    return !uselatch || m.spacereleased;
}
