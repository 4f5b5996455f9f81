// SPDX-License-Identifier: MIT
// Recording through the real binary: a recording that cannot be written is
// said once and the game goes on; Escape leaves a whole recording, which
// replays through the intro to the same end by itself; a game killed leaves
// one too, and a replay whose keys run out hands the game to the keyboard.
#include "session.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>

namespace {

std::string slurp(const std::string &path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

struct Recorded {
    std::string head;                      // the first two lines
    std::vector<std::pair<long, unsigned>> runs;
    long end = -1;                         // what the end line counts
};

// The file as the outside sees it: lines of a count and hex bits.
Recorded readrecording(const std::string &text)
{
    Recorded r;
    std::istringstream in(text);
    std::string line;
    for (int n = 0; std::getline(in, line); n++) {
        if (n < 2) {
            r.head += line + "\n";
            continue;
        }
        std::istringstream l(line);
        std::string first;
        l >> first;
        if (first == "end") {
            l >> r.end;
            break;
        }
        unsigned bits;
        l >> std::hex >> bits;
        r.runs.push_back({std::stol(first), bits});
    }
    return r;
}

const unsigned quitbit = 0x20, spacebit = 0x10;   // Escape and Space as a replay writes them

TEST(Record, ARecordingThatCannotBeWrittenIsSaidOnceAndTheGameGoesOn)
{
    Tempdir dir;
    struct Case {
        std::string path;
        const char *why;
    } cases[] = {
        {dir.path + "/no/such/dir/game.replay", "No such file or directory"},
        {dir.path, "Is a directory"},
        {"/dev/full", "No space left on device"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        Game g(24, "", 640, 480, 7, {"--record", c.path});
        ASSERT_TRUE(g.x.waitfor([](const Image &s) { return captionpage(s, "Tolvenor presents", nullptr); }));
        ASSERT_TRUE(g.x.pressuntil("space", [](const Image &s) { return captionpage(s, "Meravoss", nullptr); }))
            << "the game does not go on";
        g.x.hold("Escape");
        ASSERT_TRUE(g.run.waitexit());
        EXPECT_TRUE(g.run.exited);
        EXPECT_EQ(g.run.code, 0);
        EXPECT_EQ(gamelines(g.run.err()), "meravoss: cannot record to " + c.path + ": " + c.why +
                                   "; the game goes on unrecorded\n");
    }
}

TEST(Record, EscapeLeavesAWholeRecordingThatReplaysToTheSameEnd)
{
    Tempdir dir;
    const std::string path = dir.path + "/intro.replay";
    {
        Game g(24, "", 640, 480, 1036, {"--record", path});
        ASSERT_TRUE(walkintro(g));
        g.x.hold("Escape");
        ASSERT_TRUE(g.run.waitexit());
        ASSERT_EQ(g.run.code, 0);
        EXPECT_EQ(gamelines(g.run.err()), "");
    }
    std::string text = slurp(path);
    Recorded r = readrecording(text);
    EXPECT_EQ(r.head, "meravoss replay 1\nseed 1036\n");
    ASSERT_FALSE(r.runs.empty()) << text;
    long frames = 0;
    int presses = 0;
    for (size_t i = 0; i < r.runs.size(); i++) {
        frames += r.runs[i].first;
        presses += (r.runs[i].second & spacebit) && (i == 0 || !(r.runs[i - 1].second & spacebit));
    }
    EXPECT_EQ(r.end, frames) << text;
    // Four captions ended by Space (the blank one ends by itself), and the
    // last one's Space leaves for the map: each a press of its own.
    EXPECT_GE(presses, 4) << text;
    EXPECT_TRUE(r.runs.back().second & quitbit) << "the last frame is not Escape's:\n" << text;
    EXPECT_LE(text.size(), size_t(4 * r.end)) << "more than a few bytes a frame";

    // Played back with no key pressed: the captions, the map, and Escape's end.
    {
        Game g(24, "", 640, 480, -1, {"--replay", path});
        Mapview v(g.depth);
        ASSERT_TRUE(g.x.waitfor([](const Image &s) { return captionpage(s, "They cry out", "to be saved."); },
                                screenwait + frames * 100));
        ASSERT_TRUE(g.x.waitfor([&](const Image &s) { return mapshown(v, s); }));
        ASSERT_TRUE(g.run.waitexit(exitwait + frames * 100)) << "the replay did not end by itself";
        EXPECT_TRUE(g.run.exited);
        EXPECT_EQ(g.run.code, 0);
    }

}

// Killed on the map, the game leaves a recording of every frame it played:
// played back, it runs out on the map, and from there the keys fly the hero.
TEST(Record, AGameKilledLeavesARecordingThatPlaysAndThenHandsOver)
{
    Tempdir dir;
    const std::string path = dir.path + "/killed.replay";
    {
        Game g(24, "", 640, 480, 1036, {"--record", path});
        ASSERT_TRUE(walkintro(g));
        kill(g.run.pid, SIGKILL);
        ASSERT_TRUE(g.run.waitexit());
        ASSERT_EQ(g.run.signal, SIGKILL);
    }
    std::string text = slurp(path);
    Recorded r = readrecording(text);
    EXPECT_EQ(r.head, "meravoss replay 1\nseed 1036\n");
    long frames = 0;
    for (auto &run : r.runs) {
        frames += run.first;
        EXPECT_FALSE(run.second & quitbit) << text;
    }
    EXPECT_EQ(r.end, frames) << text;

    Game g(24, "", 640, 480, -1, {"--replay", path});
    Mapview v(g.depth);
    ASSERT_TRUE(g.x.waitfor([&](const Image &s) { return mapshown(v, s); }, screenwait + frames * 100));
    int x0, y0, x, y;
    ASSERT_TRUE(findhero(v, g.x.last, x0, y0));
    ASSERT_TRUE(g.x.pressuntil("Right", [&](const Image &s) { return findhero(v, s, x, y) && x > x0; }))
        << "the keyboard does not fly the hero after the replay";
    EXPECT_EQ(y, y0);
    g.x.hold("Escape");
    ASSERT_TRUE(g.run.waitexit());
    EXPECT_TRUE(g.run.exited);
    EXPECT_EQ(g.run.code, 0);
}

} // namespace
