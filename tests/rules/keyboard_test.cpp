// SPDX-License-Identifier: MIT
// The keyboard read into the input record: each key to its bit, the keys
// that count only with Alt, and nothing from a key the game does not use.
#include "support.h"

namespace {

using Keyboard = Rules;

TEST_F(Keyboard, EachKeyItsBit)
{
    struct Case {
        int key;
        bool alt;
        unsigned bits;
    } cases[] = {
        {KEY_LEFT, false, inleft},       {KEY_RIGHT, false, inright},
        {KEY_UP, false, inup},           {KEY_DOWN, false, indown},
        {KEY_SPACE, false, inspace},     {KEY_ESC, false, inquit},
        {KEY_F4, true, inquit},          {KEY_F4, false, 0},
        {KEY_P, false, inpause},         {KEY_PAUSE, false, inpause},
        {KEY_M, false, inmute},          {KEY_MINUS, false, inquieter},
        {KEY_MINUS_PAD, false, inquieter}, {KEY_EQUALS, false, inlouder},
        {KEY_PLUS_PAD, false, inlouder}, {KEY_F11, false, inscreenmode},
        {KEY_ENTER, true, inscreenmode}, {KEY_ENTER_PAD, true, inscreenmode},
        {KEY_ENTER, false, 0},           {KEY_H, false, inheldcount},
        {KEY_A, false, 0},               {KEY_LCONTROL, false, 0},
        // Alt does not take a key's own bit away.
        {KEY_SPACE, true, inspace},      {KEY_LEFT, true, inleft},
    };
    for (const Case &c : cases) {
        key[c.key] = 1;
        key_shifts = c.alt ? KB_ALT_FLAG : 0;
        EXPECT_EQ(readinput().held, c.bits) << "key " << c.key << (c.alt ? " with Alt" : "");
        key[c.key] = 0;
    }
    key_shifts = 0;
    EXPECT_EQ(readinput().held, 0u) << "nothing held";
}

TEST_F(Keyboard, KeysHeldTogetherAllShow)
{
    key[KEY_LEFT] = key[KEY_UP] = key[KEY_SPACE] = 1;
    Input in = readinput();
    EXPECT_EQ(in.held, inleft | inup | inspace);
    EXPECT_TRUE(isdown(in, inup));
    EXPECT_FALSE(isdown(in, inright));
}

} // namespace
