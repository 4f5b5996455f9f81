// SPDX-License-Identifier: MIT
// Pause: nothing of the game moves while it lasts, and afterwards the game
// goes on as if it had never been; Space during it fires nothing.
#include "screens.h"

namespace {

// The same game, but for whether the pause key was down last frame.
bool samegame(Game a, const Game &b)
{
    a.pauseheld = b.pauseheld;
    return a == b;
}

class Pause : public Screens {
protected:
    // One frame with the pause bit pressed, then let go.
    void pausepress()
    {
        press(inpause);
        runframe();
        release(inpause);
    }
};

// In a city with people falling, paused for 300 frames with every other
// key held in turn: the whole game after them is the game before, and no
// sound starts.
TEST_F(Pause, APausedGameStaysAsItWasWhateverIsHeld)
{
    entercity(0);
    frames(40);
    pausepress();
    Game before = g;
    ASSERT_TRUE(g.paused);
    size_t sounds = soundlog.size();
    const unsigned held[] = {0, inleft, inright | inup, indown, inspace, inleft | inspace,
                             inmute, inquieter, inlouder, inscreenmode, inheldcount};
    for (int f = 0; f < 300; f++) {
        in.held = held[f % (sizeof held / sizeof held[0])];
        runframe();
    }
    releaseall();
    runframe();
    EXPECT_TRUE(samegame(g, before));
    EXPECT_EQ(soundlog.size(), sounds);
}

// Paused and resumed at any moment, the game then runs frame for frame as
// the one that never paused: same state after the same input.
TEST_F(Pause, AResumedGameGoesOnAsIfNeverPaused)
{
    entercity(2);
    frames(10);
    Game never = g;
    const int pauses[] = {1, 7, 90};    // frames paused between the presses, the key up
    for (int wait : pauses) {
        SCOPED_TRACE(wait);
        Game was = g;
        pausepress();
        frames(wait);
        pausepress();
        EXPECT_FALSE(g.paused);
        EXPECT_TRUE(samegame(g, was)) << "the two presses and the pause moved the game";
        // Both fly right for 20 frames from here.
        Game paused = g;
        g = never;
        press(inright);
        frames(20);
        never = g;
        g = paused;
        frames(20);
        release(inright);
        EXPECT_TRUE(samegame(g, never));
    }
}

// A held pause key pauses once; its next press resumes.
TEST_F(Pause, HeldPausesOnceAndTheNextPressResumes)
{
    entercity(1);
    press(inpause);
    frames(30);
    EXPECT_TRUE(g.paused);
    release(inpause);
    frames(3);
    EXPECT_TRUE(g.paused);
    press(inpause);
    runframe();
    EXPECT_FALSE(g.paused);
    frames(30);
    EXPECT_FALSE(g.paused) << "a held key resumed and paused again";
}

struct Spacecase {
    const char *what;
    bool onmap;               // over an anguished city, the lockout over; else in a city
    bool heldatresume;        // Space still down in the frame the game goes on
};

// Space pressed while paused fires nothing: let go before the game goes
// on, nothing was seen of it; held through the resume, it must be let go
// and pressed again before it acts, on the map (which has no latch) too.
TEST_F(Pause, SpaceDuringThePauseFiresNothingAfterIt)
{
    const Spacecase cases[] = {
        {"in a city, pressed and let go while paused", false, false},
        {"in a city, held through the resume", false, true},
        {"on the map, pressed and let go while paused", true, false},
        {"on the map, held through the resume", true, true},
    };
    for (const Spacecase &c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        if (c.onmap) {
            onmap(landmarkpoint(1).x, landmarkpoint(1).y);
        } else {
            entercity(3);
            frames(5);
        }
        int screen = g.screen;
        pausepress();
        press(inspace);
        frames(10);
        if (!c.heldatresume)
            release(inspace);
        frames(2);
        pausepress();
        frames(5);
        EXPECT_EQ(g.screen, screen);
        // A fresh press after the resume does act.
        release(inspace);
        runframe();
        press(inspace);
        runframe();
        release(inspace);
        EXPECT_EQ(g.screen, c.onmap ? cityscreen : mapscreen);
    }
}

// On every screen the pause holds the frame count, the screen and its timer.
TEST_F(Pause, HoldsEveryScreen)
{
    const int screens[] = {intro, mapscreen, cityscreen, storyscreen};
    for (int s : screens) {
        SCOPED_TRACE(s);
        fresh();
        if (s == mapscreen)
            onmap(100, 100);
        else if (s == cityscreen)
            entercity(4);
        else if (s == storyscreen) {
            entercity(4);
            catchall();
            frames(2);
            ASSERT_EQ(g.screen, storyscreen);
        }
        frames(3);
        pausepress();
        Game before = g;
        press(inspace | inright);
        frames(60);
        releaseall();
        EXPECT_TRUE(samegame(g, before));
    }
}

} // namespace
