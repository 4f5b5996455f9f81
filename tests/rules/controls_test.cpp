// SPDX-License-Identifier: MIT
// The player's sound keys and the held count from the input record: each
// acts once on its press, the volume stays within 0 to 10, a step unmutes,
// and the mixer's volume follows.
#include "controls.h"
#include "settings.h"
#include "sound.h"
#include <gtest/gtest.h>

namespace {

// n presses of bit, each let go the frame after.
std::vector<unsigned> presses(unsigned bit, int n)
{
    std::vector<unsigned> f;
    for (int i = 0; i < n; i++)
        f.insert(f.end(), {bit, 0});
    return f;
}

struct Controlcase {
    const char *what;
    std::vector<unsigned> frames;    // the record's bits, frame by frame
    int volume;
    bool mute;
    bool showheld;
};

TEST(Controls, SoundKeysAndTheHeldCountActOnTheirPress)
{
    const Controlcase cases[] = {
        {"nothing", {0, 0}, 10, false, false},
        {"one step down", {inquieter, 0}, 9, false, false},
        {"held for many frames: one step", {inquieter, inquieter, inquieter, inquieter}, 9, false, false},
        {"three presses", presses(inquieter, 3), 7, false, false},
        {"up at the loudest stays", {inlouder, 0, inlouder}, 10, false, false},
        {"down to 0 and past", presses(inquieter, 15), 0, false, false},
        {"down to 0 and up 4", [] {
             std::vector<unsigned> f = presses(inquieter, 12), up = presses(inlouder, 4);
             f.insert(f.end(), up.begin(), up.end());
             return f;
         }(), 4, false, false},
        {"mute", {inmute}, 10, true, false},
        {"mute twice", {inmute, 0, inmute}, 10, false, false},
        {"a step unmutes", {inmute, 0, inquieter}, 9, false, false},
        {"mute and a step together", {inmute | inlouder}, 10, true, false},
        {"held count", {inheldcount, inheldcount}, 10, false, true},
        {"held count twice", {inheldcount, 0, inheldcount}, 10, false, false},
    };
    for (const Controlcase &c : cases) {
        SCOPED_TRACE(c.what);
        settings = Settings();
        runcontrols(Input{}, false);
        for (unsigned bits : c.frames)
            runcontrols(Input{bits}, false);
        runcontrols(Input{}, false);
        EXPECT_EQ(settings.volume, c.volume);
        EXPECT_EQ(settings.mute, c.mute);
        EXPECT_EQ(settings.showheld, c.showheld);
    }
}

// While the game is paused the held count stays; the sound keys still work.
TEST(Controls, PausedKeepsTheHeldCountButNotTheSound)
{
    settings = Settings();
    runcontrols(Input{}, true);
    runcontrols(Input{inheldcount | inquieter}, true);
    runcontrols(Input{}, true);
    EXPECT_FALSE(settings.showheld);
    EXPECT_EQ(settings.volume, 9);
}

// The mixer's volume: 0 muted or at level 0, the library's full 255 at the
// loudest, and even steps between.
TEST(Controls, MixVolumeStepsEvenlyToTheFullLoudness)
{
    EXPECT_EQ(mixvolume(0, false), 0);
    EXPECT_EQ(mixvolume(loudest, false), 255);
    for (int level = 0; level <= loudest; level++) {
        EXPECT_EQ(mixvolume(level, true), 0) << level;
        if (level > 0) {
            int step = mixvolume(level, false) - mixvolume(level - 1, false);
            EXPECT_TRUE(step == 25 || step == 26) << level << ": " << step;
        }
    }
}

} // namespace
