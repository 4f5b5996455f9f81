// SPDX-License-Identifier: MIT
// One frame's input: what the player held when the frame began, read once
// from the keyboard (and the gamepad) by the machine, and the only thing the
// game's rules ever learn of the player. A replay is a seed and one of
// these a frame.
#ifndef MERAVOSS_INPUT_H
#define MERAVOSS_INPUT_H

// The bits of Input::held. The first five play the game; the rest are the
// player's controls around it.
enum : unsigned {
    inleft = 1u << 0,
    inright = 1u << 1,
    inup = 1u << 2,
    indown = 1u << 3,
    inspace = 1u << 4,
    inquit = 1u << 5,         // Escape, Alt+F4, the window's close button
    inpause = 1u << 6,        // P or Pause
    inmute = 1u << 7,         // M
    inquieter = 1u << 8,      // - (and the keypad's -)
    inlouder = 1u << 9,       // = (and the keypad's +)
    inscreenmode = 1u << 10,  // Alt+Enter or F11: window or full screen
    inheldcount = 1u << 11,   // H: the count of the held, shown or hidden
    inputbits = (1u << 12) - 1
};

struct Input {
    unsigned held = 0;        // the bits above of what is down
};

inline bool isdown(const Input &in, unsigned bit)
{
    return (in.held & bit) != 0;
}

#endif
