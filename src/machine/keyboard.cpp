// SPDX-License-Identifier: MIT
// The keyboard, read once a frame into the input record.
#include "machine.h"

struct Keybit {
    int key;
    unsigned bit;
};

// Keys that need no Alt.
static const Keybit keybits[] = {
    {KEY_LEFT, inleft}, {KEY_RIGHT, inright}, {KEY_UP, inup}, {KEY_DOWN, indown},
    {KEY_SPACE, inspace}, {KEY_ESC, inquit}, {KEY_P, inpause}, {KEY_PAUSE, inpause},
    {KEY_M, inmute}, {KEY_MINUS, inquieter}, {KEY_MINUS_PAD, inquieter},
    {KEY_EQUALS, inlouder}, {KEY_PLUS_PAD, inlouder}, {KEY_F11, inscreenmode},
    {KEY_H, inheldcount},
};

// Keys that count only with Alt held: Alt+F4 where the keys reach the game
// (full screen, no window manager), Alt+Enter.
static const Keybit altkeybits[] = {
    {KEY_F4, inquit}, {KEY_ENTER, inscreenmode}, {KEY_ENTER_PAD, inscreenmode},
};

Input readinput()
{
    Input in;
    for (const Keybit &k : keybits)
        if (key[k.key])
            in.held |= k.bit;
    if (key_shifts & KB_ALT_FLAG)
        for (const Keybit &k : altkeybits)
            if (key[k.key])
                in.held |= k.bit;
    // The window's close button ends the game as Escape does.
    if (closerequested())
        in.held |= inquit;
    return in;
}
