// SPDX-License-Identifier: MIT
// Replay files the game cannot play, given to the real binary with no
// display: each is named with what is wrong with it, and the run ends with
// status 1 before anything has started (the display would come next).
#include "session.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

struct Damaged {
    const char *name;
    std::string bytes;
    const char *why;         // the message's second line
};

// A replay as the game writes it: 41 frames with nothing held, 6 with Space.
const std::string whole = "meravoss replay 1\nseed 1036\n41 0\n6 10\nend 47\n";
const std::string head = "meravoss replay 1\nseed 1036\n";

Ended replaying(const std::string &path, const std::vector<std::string> &extraenv = {},
                const std::string &cwd = "")
{
    return nodisplayrun({"--replay", path}, extraenv, cwd);
}

std::string message(const std::string &path, const std::string &why)
{
    return "Error loading replay file " + path + "\n" + why + "\n";
}

TEST(Replayfile, DamagedOnesAreNamedWithTheirFaultAndStatus1)
{
    std::string day = head + "2592000 0\n1 0\nend 2592001\n";
    const Damaged damaged[] = {
        {"cut short", whole.substr(0, whole.size() - 7), "it is cut short: it has no end line"},
        {"cut in its end line", whole.substr(0, whole.size() - 1), "it is cut short: it has no end line"},
        {"cut after its first line", "meravoss replay 1\n", "it is cut short: it has no end line"},
        {"empty", "", "it is empty"},
        {"wrong header", "meravoss replay one\nseed 1\nend 0\n",
         "its first line is not \"meravoss replay\" and a version number"},
        {"wrong version", "meravoss replay 2\nseed 1\nend 0\n",
         "it is a replay of version 2; this game plays version 1"},
        {"no seed", "meravoss replay 1\n41 0\nend 41\n",
         "its second line is not \"seed\" and a whole number from 0 to 4294967295"},
        {"impossible input", head + "41 0\n6 1000\nend 47\n", "line 4 holds input 1000, which no keys can make"},
        {"longer than any game", day, "it is longer than any game can be (more than 24 hours of frames)"},
        {"a garbled line", head + "41 0\nsix 10\nend 47\n",
         "line 4 is not a count of frames and the input held in them"},
        {"end line wrong", head + "41 0\nend 40\n", "its end line gives 40 frames, but its lines hold 41"},
        {"not a replay", "P6\n640 480\n255\n", "it is not a replay: it does not begin with \"meravoss replay\""},
    };
    Tempdir dir;
    for (const Damaged &d : damaged) {
        SCOPED_TRACE(d.name);
        std::string path = dir.path + "/damaged.replay";
        std::ofstream(path, std::ios::binary) << d.bytes;
        Ended r = replaying(path);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, message(path, d.why));
        EXPECT_EQ(r.out, "") << "said twice";
    }
}

TEST(Replayfile, APictureMissingOneOrADirectoryIsNoReplay)
{
    Tempdir dir;
    struct Case {
        std::string path;
        const char *why;
    } cases[] = {
        {datafile("hero.bmp"), "it is not a replay: it does not begin with \"meravoss replay\""},
        {dir.path + "/none.replay", "it cannot be opened: No such file or directory"},
        {dir.path, "it is not a file of its own (a directory or a device)"},
        {"/dev/zero", "it is not a file of its own (a directory or a device)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        Ended r = replaying(c.path);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, message(c.path, c.why));
        EXPECT_EQ(r.out, "") << "said twice";
    }
}

// The launcher changes to the data directory and says where the player
// started: a relative name is found from there, not from the data.
TEST(Replayfile, ARelativeNameIsFoundFromWhereThePlayerStarted)
{
    Tempdir start;
    std::ofstream(start.path + "/mine.replay") << "meravoss replay 7\nseed 1\nend 0\n";
    Ended found = replaying("mine.replay", {"MERAVOSS_STARTDIR=" + start.path});
    EXPECT_EQ(found.code, 1);
    EXPECT_EQ(found.err, message(start.path + "/mine.replay",
                                 "it is a replay of version 7; this game plays version 1"));
    // Without the launcher's word, from the working directory.
    Ended here = replaying("mine.replay", {}, start.path);
    EXPECT_EQ(here.code, 1);
    EXPECT_EQ(here.err, message("mine.replay", "it is a replay of version 7; this game plays version 1"));
}

} // namespace
