// SPDX-License-Identifier: MIT
// Escape held ends the run from any screen, at the top of the next frame,
// with status 0.
#include "session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>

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

// The desktop asking the game to end (SIGTERM at log-out) or Ctrl+C in its
// terminal (SIGINT) ends it at once by that very signal, on any screen and
// after a change between full screen and a window: never the library's
// shutdown inside its signal handler, which aborts with a core dump.
struct Request {
    int sig;
    Stage stage;
    bool switched;          // F11 pressed first: a window, set up anew
};

class Endrequest : public testing::TestWithParam<Request> {};

TEST_P(Endrequest, EndsTheGameByThatSignal)
{
    const Request &r = GetParam();
    Game g;
    ASSERT_TRUE(g.x.waitfor([](const Image &s) { return captionpage(s, "Tolvenor presents", nullptr); }));
    if (r.switched) {
        g.x.hold("F11");
        sleepms(100);
        g.x.release("F11");
        ASSERT_TRUE(g.x.waitfor([](const Image &s) { return captionpage(s, "Tolvenor presents", nullptr); }));
    }
    if (r.stage >= atmap) {
        ASSERT_TRUE(walkintro(g));
    }
    if (r.stage >= atcity) {
        Mapview v(g.depth);
        int x, y;
        ASSERT_TRUE(entercity(g, v, 0, x, y));
    }
    ASSERT_TRUE(g.run.running());
    kill(g.run.pid, r.sig);
    ASSERT_TRUE(g.run.waitexit(2000)) << "still running 2 s after signal " << r.sig;
    EXPECT_FALSE(g.run.exited);
    EXPECT_EQ(g.run.signal, r.sig) << "ended by another signal (SIGABRT is " << SIGABRT << ")";
    EXPECT_EQ(g.run.err().find("Shutting down Allegro"), std::string::npos) << g.run.err();
}

INSTANTIATE_TEST_SUITE_P(From, Endrequest,
                         testing::Values(Request{SIGTERM, atintro, false}, Request{SIGINT, atintro, false},
                                         Request{SIGTERM, atcity, false}, Request{SIGINT, atmap, false},
                                         Request{SIGTERM, atintro, true}),
                         [](const testing::TestParamInfo<Request> &info) {
                             return std::string(info.param.sig == SIGTERM ? "Term" : "Int") +
                                    stagenames[info.param.stage] + (info.param.switched ? "Switched" : "");
                         });
