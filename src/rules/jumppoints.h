// SPDX-License-Identifier: MIT
// The roofs people fall from, city by city: the game places its falling
// people on them and the data-file generator draws a roof under each.
#ifndef MERAVOSS_JUMPPOINTS_H
#define MERAVOSS_JUMPPOINTS_H

struct Point {
    int x, y;
};

const int cities = 5;         // 0 New York, 1 Sao Paulo, 2 London, 3 Johannesburg, 4 Tokyo
const int jumppoints = 10;    // roofs per city

// Top-left corner of a person's sprite at each point.
inline constexpr Point suicidepoints[cities][jumppoints] = {
    // New York
    {{38, 127}, {161, 40}, {231, 252}, {257, 85}, {293, 4},
     {340, 84}, {381, 123}, {437, 323}, {486, 80}, {614, 114}},
    // Sao Paulo
    {{107, 195}, {186, 197}, {198, 18}, {240, 18}, {361, 150},
     {399, 148}, {480, 198}, {517, 196}, {556, 276}, {595, 275}},
    // London
    {{117, 38}, {145, 38}, {200, 157}, {299, 159}, {347, 15},
     {463, 222}, {556, 222}, {525, 50}, {607, 221}, {138, 158}},
    // Johannesburg
    {{50, 64}, {111, 63}, {142, 19}, {219, 16}, {263, 7},
     {365, 6}, {363, 76}, {453, 75}, {544, 139}, {593, 28}},
    // Tokyo
    {{50, 127}, {101, 127}, {196, 36}, {234, 36}, {327, 165},
     {390, 165}, {416, 101}, {477, 103}, {535, 193}, {612, 194}},
};

#endif
