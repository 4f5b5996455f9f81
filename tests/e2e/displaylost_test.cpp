// SPDX-License-Identifier: MIT
// The X server goes away under the running game, killed or told to end, at
// a random moment on each screen: the intro, the map, a city and a
// passage, and while the game changes between full screen and a window. Every run ends by itself within 2 s, with "The display was
// lost" on standard error and status 255: never a hang, a signal or the
// X library's own text. Each run is a test of its own, so CTest runs them
// side by side.
#include "session.h"
#include "sweep.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <iostream>
#include <random>
#include <thread>

namespace {

enum Screen { intro, worldmap, city, passage, switching };
const char *const screennames[] = {"intro", "map", "city", "passage", "switching"};
const int newyork = 0;
const int london = 2;
const int peacewait = 150000;  // the sweep's time-out, as the story test has it
const int lostwait = 2000;     // from the server's end to the game's

struct Loss {
    Screen screen;
    int run;                   // its number among the runs on that screen
    int signal() const { return run % 2 ? SIGKILL : SIGTERM; }
};

std::vector<Loss> losses()
{
    const int runs[] = {10, 8, 8, 4, 4};
    std::vector<Loss> all;
    for (int s = intro; s <= switching; s++)
        for (int r = 0; r < runs[s]; r++)
            all.push_back({Screen(s), r});
    return all;
}

class Displaylost : public testing::TestWithParam<Loss> {};

TEST_P(Displaylost, EndsTheGameWithStatus255AndTheMessage)
{
    const Loss &l = GetParam();
    std::random_device seed;
    std::mt19937 random(seed());
    int delay = std::uniform_int_distribution<int>(0, l.screen == switching ? 400 : 1500)(random);
    SCOPED_TRACE(testing::Message() << "server ended by signal " << l.signal() << " " << delay << " ms after "
                                    << screennames[l.screen] << " showed");

    Game g(24, "", 640, 480, wholegameseed);
    Mapview v(g.depth);
    int mapx, mapy;
    switch (l.screen) {
    case intro:
        ASSERT_TRUE(g.x.waitfor([](const Image &s) { return captionpage(s, "Tolvenor presents", nullptr); }));
        // Some runs lose the display while Space is held, on the next caption.
        if (l.run % 4 >= 2) {
            ASSERT_TRUE(g.x.pressuntil("space", [](const Image &s) { return captionpage(s, "Meravoss", nullptr); },
                                       screenwait, true));
        }
        break;
    case worldmap:
        ASSERT_TRUE(walkintro(g));
        // Some while the hero flies.
        if (l.run % 4 >= 2)
            g.x.hold(l.run % 2 ? "Right" : "Down");
        break;
    case city:
        ASSERT_TRUE(walkintro(g));
        ASSERT_TRUE(entercity(g, v, l.run % 2 ? newyork : london, mapx, mapy));
        if (l.run % 4 >= 2)
            g.x.hold("Left");
        break;
    case passage:
        ASSERT_TRUE(walkintro(g));
        playtopassage(g, v, newyork, peacewait, wholegameseed, mapx, mapy);
        ASSERT_FALSE(HasFatalFailure());
        break;
    case switching:
        // F11 asks for the other kind of mode; the display goes while the
        // game sets it up.
        ASSERT_TRUE(g.x.waitfor([](const Image &s) { return captionpage(s, "Tolvenor presents", nullptr); }));
        g.x.hold("F11");
        sleepms(100);
        g.x.release("F11");
        break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    ASSERT_TRUE(g.run.running()) << "the game ended before its display went away: " << g.run.err();
    auto lost = std::chrono::steady_clock::now();
    g.x.end(l.signal());
    bool ended = g.run.waitexit(lostwait);
    long ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - lost).count();
    ASSERT_TRUE(ended) << "still running " << ms << " ms after the display went away";
    EXPECT_EQ(g.run.signal, 0) << "killed by a signal";
    EXPECT_TRUE(g.run.exited);
    EXPECT_EQ(g.run.code, 255);
    std::string err = g.run.err();
    EXPECT_NE(err.find("The display was lost\n"), std::string::npos) << err;
    EXPECT_EQ(err.find("XIO"), std::string::npos) << "the X library's own text: " << err;
    std::cout << screennames[l.screen] << ": ended " << ms << " ms after the display" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Each, Displaylost, testing::ValuesIn(losses()),
                         [](const testing::TestParamInfo<Loss> &info) {
                             return std::string(screennames[info.param.screen]) + "_" +
                                    std::to_string(info.param.run);
                         });

} // namespace
