// SPDX-License-Identifier: MIT
// An 8-bit desktop: the game still runs in true colour and the library
// converts each frame for the desktop's colour map, so the captions are
// pixel for pixel those of a 24-bit desktop, and the world map is the
// 24-bit one with each colour shown as one colour of the 3-3-2 map, never
// as two, never farther than one step of it (no boxes round the sprites,
// no colours from a palette the pictures were not drawn for).
#include "session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

const char *const pages[][2] = {
    {"Tolvenor presents", nullptr}, {"Meravoss", nullptr}, {nullptr, nullptr},
    {"I hear", "so many people."}, {"They cry out", "to be saved."}};

// Screen s shows picture like24 reduced to the 8-bit map: how many pixels
// do not (0 when it does).
int unlike(const Image &s, const Image &like24)
{
    std::map<int, int> shownas;
    int bad = 0;
    for (size_t i = 0; i < s.px.size(); i++) {
        int want = like24.px[i], got = s.px[i];
        auto [at, fresh] = shownas.emplace(want, got);
        bool near = std::abs((want >> 16) - (got >> 16)) <= 36 &&
                    std::abs((want >> 8 & 255) - (got >> 8 & 255)) <= 36 &&
                    std::abs((want & 255) - (got & 255)) <= 85;
        if ((!fresh && at->second != got) || !near)
            bad++;
    }
    return bad;
}

TEST(Desktopdepth, EightBitDesktopShowsTheCaptionsAndTheMapAsAt24Bits)
{
    Game at24(24), at8(8);
    ASSERT_TRUE(walkintro(at24));
    Image map24 = at24.x.last;

    ASSERT_TRUE(at8.x.waitfor([](const Image &s) { return captionpage(s, pages[0][0], pages[0][1]); }))
        << at8.run.out();
    for (int p = 1; p < 5; p++)
        ASSERT_TRUE(at8.x.pressuntil("space", [&](const Image &s) {
            return captionpage(s, pages[p][0], pages[p][1]);
        }));
    ASSERT_TRUE(at8.x.pressuntil("space", [&](const Image &s) { return unlike(s, map24) == 0; }))
        << unlike(at8.x.last, map24) << " pixels differ";
    at8.x.hold("Escape");
    ASSERT_TRUE(at8.run.waitexit());
    EXPECT_EQ(at8.run.code, 0);
}

} // namespace
