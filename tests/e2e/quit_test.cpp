// SPDX-License-Identifier: MIT
// Escape held ends the run from any screen, at the top of the next frame,
// with status 0.
#include "session.h"

#include <gtest/gtest.h>

#include <chrono>

enum Stage { atintro, atmap, atcity };
static const char *const stagenames[] = {"Intro", "Worldmap", "City"};

class Escape : public testing::TestWithParam<Stage> {};

TEST_P(Escape, EndsTheRunWithStatusZero)
{
    Game g;
    ASSERT_TRUE(g.x.waitfor([](const Image &s) { return captionpage(s, "Tolvenor presents", nullptr); }));
    if (GetParam() >= atmap) {
        ASSERT_TRUE(walkintro(g));
    }
    if (GetParam() >= atcity) {
        Mapview v(g.depth);
        int x, y;
        ASSERT_TRUE(entercity(g, v, 0, x, y));
    }

    auto held = std::chrono::steady_clock::now();
    g.x.hold("Escape");
    ASSERT_TRUE(g.run.waitexit()) << "still running with Escape held";
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - held).count();
    EXPECT_EQ(g.run.signal, 0);
    EXPECT_TRUE(g.run.exited);
    EXPECT_EQ(g.run.code, 0);
    EXPECT_LT(took, 3.0) << "a frame is a thirtieth of a second";
    EXPECT_EQ(g.run.out(), "");
}

INSTANTIATE_TEST_SUITE_P(From, Escape, testing::Values(atintro, atmap, atcity),
                         [](const testing::TestParamInfo<Stage> &info) {
                             return std::string(stagenames[info.param]);
                         });
