// SPDX-License-Identifier: MIT
// The gamepad's state into input bits: the left stick past its dead zone
// and the d-pad fly, the buttons of the settings' table go on, pause and,
// while paused only, quit.
#include "gamepad.h"
#include "settings.h"
#include <gtest/gtest.h>

namespace {

// A pad as the library's Linux driver describes the usual one: 8 axes in
// pairs (left stick, left trigger and right stick across, right stick and
// right trigger, d-pad), 11 buttons.
JOYSTICK_INFO pad(int lx, int ly, int hx, int hy, std::initializer_list<int> down = {})
{
    JOYSTICK_INFO j = {};
    j.num_sticks = 4;
    for (int s = 0; s < 4; s++)
        j.stick[s].num_axis = 2;
    j.stick[0].axis[0].pos = lx;
    j.stick[0].axis[1].pos = ly;
    j.stick[3].axis[0].pos = hx;
    j.stick[3].axis[1].pos = hy;
    j.num_buttons = 11;
    for (int b : down)
        j.button[b].b = 1;
    return j;
}

struct Padcase {
    const char *what;
    JOYSTICK_INFO state;
    bool paused;
    unsigned bits;
};

TEST(Gamepad, SticksAndButtonsAreTheKeysBits)
{
    const Settings s;
    const Padcase cases[] = {
        {"at rest", pad(0, 0, 0, 0), false, 0},
        {"stick inside the dead zone", pad(43, -43, 0, 0), false, 0},
        {"stick just past it", pad(44, -44, 0, 0), false, inright | inup},
        {"stick full left and down", pad(-128, 128, 0, 0), false, inleft | indown},
        {"d-pad right", pad(0, 0, 128, 0), false, inright},
        {"d-pad up and stick left", pad(-100, 0, 0, -128), false, inleft | inup},
        {"right stick is not flown", [] { JOYSTICK_INFO j = pad(0, 0, 0, 0); j.stick[1].axis[1].pos = 128; j.stick[2].axis[0].pos = -128; return j; }(), false, 0},
        {"A goes on", pad(0, 0, 0, 0, {0}), false, inspace},
        {"Start pauses", pad(0, 0, 0, 0, {7}), false, inpause},
        {"Back does nothing while playing", pad(0, 0, 0, 0, {6}), false, 0},
        {"Back quits while paused", pad(0, 0, 0, 0, {6}), true, inquit},
        {"B, X and Y do nothing", pad(0, 0, 0, 0, {1, 2, 3}), false, 0},
        {"all at once", pad(128, 0, 0, 128, {0, 6, 7}), true, inright | indown | inspace | inpause | inquit},
    };
    for (const Padcase &c : cases)
        EXPECT_EQ(padbits(c.state, s.buttons, c.paused), c.bits) << c.what;
}

// A pad with a single stick (a d-pad only pad) flies with it.
TEST(Gamepad, OneStickPadFliesWithIt)
{
    JOYSTICK_INFO j = {};
    j.num_sticks = 1;
    j.stick[0].num_axis = 2;
    j.stick[0].axis[0].pos = -128;
    j.num_buttons = 2;
    EXPECT_EQ(padbits(j, Settings().buttons, false), inleft);
}

// The settings' buttons replace the usual ones; a button the pad does
// not have does nothing.
TEST(Gamepad, ButtonsComeFromTheSettings)
{
    Settings s;
    s.buttons[gobutton] = 2;
    s.buttons[pausebutton] = 9;
    s.buttons[quitbutton] = 20;
    EXPECT_EQ(padbits(pad(0, 0, 0, 0, {0, 7, 6}), s.buttons, true), 0u) << "the usual buttons";
    EXPECT_EQ(padbits(pad(0, 0, 0, 0, {2}), s.buttons, false), inspace);
    EXPECT_EQ(padbits(pad(0, 0, 0, 0, {9}), s.buttons, false), inpause);
    JOYSTICK_INFO big = pad(0, 0, 0, 0, {20});
    EXPECT_EQ(padbits(big, s.buttons, true), 0u) << "button 20 of an 11-button pad";
    big.num_buttons = 21;
    EXPECT_EQ(padbits(big, s.buttons, true), inquit);
}

} // namespace
