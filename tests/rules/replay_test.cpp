// SPDX-License-Identifier: MIT
// Replay files: what a recording writes reads back as the same frames, a
// recording stops at the longest replay there may be, and the reading takes
// only whole replays.
#include "replay.h"
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

// Input masks go frame by frame through Recording into a temporary file, readreplay turns that
// file back into seed, runs and a frame count, and Playback deals the masks out again for
// comparison. Scratch owns the temporary directory and its one file, and removes both when it goes
// out of scope. A Recording is started, fed with add and then finished; once it has failed or
// reached its limit its fd is -1, why holds the reason, and add and finish return false. Other
// tests write replay text by hand to see what the reader takes and the words it refuses with.
struct Scratch {
    std::string dir, path;
    Scratch()
    {
        // mkdtemp fills in the X's where they stand, so this has to be a writable array and not a
        // pointer to a literal.
        char templ[] = "/tmp/meravoss-replay-XXXXXX";
        dir = mkdtemp(templ);
        path = dir + "/game.replay";
    }
    ~Scratch()
    {
        // The file goes first, because rmdir removes nothing but an empty directory. In a test
        // that made no file the unlink simply fails and is ignored.
        unlink(path.c_str());
        rmdir(dir.c_str());
    }
    std::string text() const
    {
        // Opened afresh at each call, so it shows what has reached the file even while a Recording
        // still has it open.
        std::ifstream f(path, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    // The unnamed stream is closed at the end of the statement, so the bytes are in the file
    // before readreplay opens it.
    void write(const std::string &bytes) const { std::ofstream(path, std::ios::binary) << bytes; }
};

// Counts by playing until next gives false, without looking at r.frames, so callers can check that
// field against the length of the result.
std::vector<unsigned> playedback(Replay r)
{
    Playback p;
    p.replay = r;
    std::vector<unsigned> frames;
    Input in;
    while (p.next(in))
        frames.push_back(in.held);
    EXPECT_FALSE(p.next(in)) << "a replay that has ended stays ended";
    return frames;
}

struct Sequence {
    const char *name;
    std::vector<unsigned> frames;
};

// The pattern is appended whole each time: two masks repeated 500 times make 1000 frames, with a
// new run at every one.
std::vector<unsigned> repeated(std::vector<unsigned> pattern, int times)
{
    std::vector<unsigned> v;
    for (int t = 0; t < times; t++)
        v.insert(v.end(), pattern.begin(), pattern.end());
    return v;
}

TEST(Replay, WhatIsRecordedReadsBackFrameForFrame)
{
    std::vector<unsigned> eachbit;
    // Stops at the first bit missing from inputbits, so it reaches them all as long as they run
    // without a gap from bit 0.
    for (unsigned b = 1; b & inputbits; b <<= 1)
        eachbit.push_back(b);
    eachbit.push_back(inputbits);
    eachbit.push_back(0);
    const Sequence sequences[] = {
        {"no frame", {}},
        {"one frame", {0}},
        {"one held frame", {inspace}},
        {"runs", {0, 0, 0, inspace, inspace, 0, inleft | inup, inleft | inup, inleft}},
        {"every bit", eachbit},
        {"a change every frame", repeated({inright, inright | inspace}, 500)},
        {"a long hold", std::vector<unsigned>(100000, indown)},
    };
    for (const Sequence &s : sequences) {
        SCOPED_TRACE(s.name);
        // The lowest seed, an ordinary one, and the highest that 32 bits hold, which a signed
        // conversion on the way would spoil.
        for (unsigned seed : {0u, 1036u, 4294967295u}) {
            Scratch f;
            // Declared after the Scratch, so it is destroyed before the directory is removed.
            Recording rec;
            ASSERT_TRUE(rec.start(f.path, seed));
            for (unsigned held : s.frames)
                ASSERT_TRUE(rec.add(Input{held}));
            ASSERT_TRUE(rec.finish());
            Replay r;
            ASSERT_EQ(readreplay(f.path, r), "") << f.text();
            EXPECT_EQ(r.seed, seed);
            EXPECT_EQ(r.frames, long(s.frames.size()));
            EXPECT_EQ(playedback(r), s.frames);
        }
    }
}

// The game's keys from the recording, the player's controls from the
// keyboard, quitting from either.
TEST(Replay, AReplayedFrameTakesTheGameFromTheRecordingAndTheControlsFromTheKeyboard)
{
    const unsigned gamekeys = inleft | inright | inup | indown | inspace | inpause;
    // A new input bit put in none of the three groups stops the test here, before a table that
    // would not cover it.
    ASSERT_EQ(gamekeys | controlkeys | inquit, unsigned(inputbits)) << "a bit of the record belongs to neither";
    // The table amounts to: recorded game keys, plus the keyboard's control keys, plus inquit from
    // either side. With inleft recorded and inquit on the keyboard, inleft passes as a game key
    // and inquit as the shared one, so both are played.
    struct Case {
        const char *what;
        unsigned recorded, keyboard, played;
    } cases[] = {
        {"nothing", 0, 0, 0},
        {"the recorded flight and Space", inleft | inup | inspace, 0, inleft | inup | inspace},
        {"the keyboard's flight is not the game's", 0, inright | indown | inspace, 0},
        {"the recorded pause", inpause, 0, inpause},
        {"the keyboard's pause is not the game's", 0, inpause, 0},
        {"the recorded controls are left out", controlkeys, 0, 0},
        {"the keyboard's controls are the player's", inspace, controlkeys, inspace | controlkeys},
        {"the recording quits", inquit, 0, inquit},
        {"the keyboard quits", inleft, inquit, inleft | inquit},
        {"everything held on both", inputbits, inputbits, inputbits},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(replayed(Input{c.recorded}, Input{c.keyboard}).held, c.played);
    }
}

// A game that ends without a word (killed, its display gone) still leaves a
// replay of every frame it played: the file is whole after each one, also
// when a run's count gains a figure or a new run's line is shorter.
TEST(Replay, ARecordingIsAWholeReplayAfterEveryFrame)
{
    // The run of 12 takes its count from 9 to 10 and the run of 120 from 99 to 100, so a line
    // already in the file has to grow in place, with the end line moving after it.
    std::vector<unsigned> frames = repeated({inleft}, 12);
    frames.push_back(inspace);
    for (unsigned held : repeated({inup}, 120))
        frames.push_back(held);
    frames.push_back(0);
    frames.push_back(inright | indown);
    Scratch f;
    Recording rec;
    ASSERT_TRUE(rec.start(f.path, 99));
    Replay r;
    // A recording just started must already read as a replay of no frames.
    ASSERT_EQ(readreplay(f.path, r), "") << f.text();
    EXPECT_EQ(r.frames, 0);
    for (size_t n = 0; n < frames.size(); n++) {
        ASSERT_TRUE(rec.add(Input{frames[n]}));
        // The recording is still open here, so a frame left in a buffer when add returns would be
        // missed by this read.
        ASSERT_EQ(readreplay(f.path, r), "") << "after frame " << n + 1 << ":\n" << f.text();
        std::vector<unsigned> sofar(frames.begin(), frames.begin() + n + 1);
        ASSERT_EQ(playedback(r), sofar) << "after frame " << n + 1;
    }
    ASSERT_TRUE(rec.finish());
    // Counts are decimal and inputs hexadecimal: inspace is written 10, and inright with indown is
    // a. The end line is the sum of the counts, 12 + 1 + 120 + 1 + 1 = 135.
    EXPECT_EQ(f.text(), "meravoss replay 1\nseed 99\n12 1\n1 10\n120 4\n1 0\n1 a\nend 135\n");
}

TEST(Replay, AFrameCostsAFewBytesAtMost)
{
    // The worst: the input changes every frame, so every frame is a line.
    Scratch f;
    Recording rec;
    ASSERT_TRUE(rec.start(f.path, 7));
    // Taken before the first add, so the first two lines and the empty replay's end line are not
    // charged to the frames.
    std::string bare = f.text();
    const int frames = 3000;
    for (int i = 0; i < frames; i++)
        rec.add(Input{i % 2 ? unsigned(inputbits) : 0u});
    ASSERT_TRUE(rec.finish());
    size_t bytes = f.text().size() - bare.size();
    // The limit is an average. Half the lines are "1 0" and a newline, four bytes, which leaves
    // eight for each line holding inputbits.
    EXPECT_LE(bytes, size_t(6 * frames)) << "bytes a frame: " << double(bytes) / frames;
    // A key held through a long run is one line.
    Scratch held;
    Recording hold;
    ASSERT_TRUE(hold.start(held.path, 7));
    for (int i = 0; i < frames; i++)
        hold.add(Input{inleft});
    ASSERT_TRUE(hold.finish());
    EXPECT_EQ(held.text(), "meravoss replay 1\nseed 7\n3000 1\nend 3000\n");
}

TEST(Replay, RecordingStopsWholeAtTheLongestReplay)
{
    Scratch f;
    Recording rec;
    ASSERT_TRUE(rec.start(f.path, 3));
    // The input changes once in 100000 frames, so the file stays a handful of lines however many
    // frames are added. What add returns is not looked at here; the empty why below stands for it.
    for (long i = 0; i < maxreplayframes; i++)
        rec.add(Input{unsigned(i / 100000 % 2) * inspace});
    // Filling the replay to its limit is no failure. It is the next frame that is refused, and
    // that gives the reason.
    EXPECT_TRUE(rec.why.empty());
    EXPECT_FALSE(rec.add(Input{0}));
    EXPECT_FALSE(rec.why.empty());
    EXPECT_EQ(rec.fd, -1);
    Replay r;
    // Read without a call to finish: the stop itself must leave a good end line, and the refused
    // frame must not be counted.
    ASSERT_EQ(readreplay(f.path, r), "");
    EXPECT_EQ(r.frames, maxreplayframes);
}

TEST(Replay, ARecordingThatCannotBeWrittenSaysWhy)
{
    // The first two paths cannot be opened for writing. /dev/full opens, but writing to it fails
    // for want of space, so start has to write something itself and report that failure, not leave
    // it to the first add.
    struct Case {
        const char *path, *why;
    } cases[] = {
        {"/nonexistent-dir/game.replay", "No such file or directory"},
        {"/", "Is a directory"},
        {"/dev/full", "No space left on device"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        Recording rec;
        EXPECT_FALSE(rec.start(c.path, 1));
        EXPECT_EQ(rec.why, c.why);
        EXPECT_EQ(rec.fd, -1);
        EXPECT_FALSE(rec.add(Input{0}));
        EXPECT_FALSE(rec.finish());
    }
}

// A write that fails in the middle of a game (here the file may grow no
// further) stops the recording with why, and what was written still plays.
TEST(Replay, AWriteThatFailsLaterStopsTheRecordingAndKeepsWhatWasWhole)
{
    Scratch f;
    Recording rec;
    ASSERT_TRUE(rec.start(f.path, 5));
    rlimit was;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
    rlimit small = was;
    // Lowering the soft limit alone lets it be raised again without privilege. The two opening
    // lines take 25 of the 80 bytes, which leaves room for about ten short runs and an end line.
    small.rlim_cur = 80;
    // Writing past the limit raises SIGXFSZ, which by default ends the process. With it ignored,
    // the write fails with an error that the recording can report.
    void (*handler)(int) = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    int added = 0;
    // Counts the frames add accepted, not the one that failed. The bound of 1000 ends the loop
    // should the limit have no effect.
    while (added < 1000 && rec.add(Input{added % 2 ? unsigned(inspace) : 0u}))
        added++;
    // Limit and handler belong to the whole process, so they are put back before the checks and
    // the tests that follow.
    setrlimit(RLIMIT_FSIZE, &was);
    signal(SIGXFSZ, handler);
    EXPECT_LT(added, 1000) << "the file grew past its limit";
    EXPECT_EQ(rec.why, "File too large");
    EXPECT_EQ(rec.fd, -1);
    EXPECT_FALSE(rec.add(Input{0}));
    EXPECT_FALSE(rec.finish());
    Replay r;
    ASSERT_EQ(readreplay(f.path, r), "") << f.text();
    // Both ways: no accepted frame is lost, and the frame that failed has left no trace.
    EXPECT_EQ(r.frames, added);
    EXPECT_LE(f.text().size(), size_t(80));
}

struct Text {
    const char *name;
    // A std::string and not a plain pointer, since the binary case holds zero bytes, which would
    // cut a C string short.
    std::string bytes;
    std::string why;    // "" when it plays
};

TEST(Replay, ReadingTakesWholeReplaysOnly)
{
    const std::string head = "meravoss replay 1\nseed 9\n";
    char past[16];   // the lowest bit no key makes
    snprintf(past, sizeof past, "%x", inputbits + 1);
    const Text texts[] = {
        {"whole", head + "3 0\n2 1f\nend 5\n", ""},
        {"no frames", head + "end 0\n", ""},
        {"lines ended by a mailer", "meravoss replay 1\r\nseed 9\r\n3 0\r\nend 3\r\n", ""},
        {"capital hex", head + "3 1F\nend 3\n", ""},
        {"the highest seed", "meravoss replay 1\nseed 4294967295\nend 0\n", ""},
        {"a seed too high", "meravoss replay 1\nseed 4294967296\nend 0\n",
         "its second line is not \"seed\" and a whole number from 0 to 4294967295"},
        {"a signed seed", "meravoss replay 1\nseed -1\nend 0\n",
         "its second line is not \"seed\" and a whole number from 0 to 4294967295"},
        {"no version", "meravoss replay\nseed 9\nend 0\n",
         "its first line is not \"meravoss replay\" and a version number"},
        {"version and more", "meravoss replay 1 beta\nseed 9\nend 0\n",
         "its first line is not \"meravoss replay\" and a version number"},
        {"a count of none", head + "0 0\nend 0\n", "line 3 is not a count of frames and the input held in them"},
        {"no input", head + "3\nend 3\n", "line 3 is not a count of frames and the input held in them"},
        {"two spaces", head + "3  0\nend 3\n", "line 3 is not a count of frames and the input held in them"},
        {"a bit past the keys", head + "3 " + past + "\nend 3\n",
         "line 3 holds input " + std::string(past) + ", which no keys can make"},
        {"a line too long", head + std::string(100, '1') + " 0\nend 1\n", "line 3 is too long to be a replay's"},
        {"an end line that counts wrong", head + "3 0\nend 4\n", "its end line gives 4 frames, but its lines hold 3"},
        {"more after the end", head + "end 0\n3 0\n", "something follows its end line"},
        {"one frame past a day", head + "2000000 0\n592001 0\nend 2592001\n",
         "it is longer than any game can be (more than 24 hours of frames)"},
        {"a day exactly", head + "2000000 0\n592000 0\nend 2592000\n", ""},
        {"binary", std::string("BM\0\0\x36\x10", 6), "it is not a replay: it does not begin with \"meravoss replay\""},
        {"a line that never ends", std::string(5000, 'x'), "it is not a replay: it does not begin with \"meravoss replay\""},
    };
    for (const Text &t : texts) {
        SCOPED_TRACE(t.name);
        Scratch f;
        f.write(t.bytes);
        Replay r;
        EXPECT_EQ(readreplay(f.path, r), t.why);
        if (t.why.empty()) {
            EXPECT_EQ(long(playedback(r).size()), r.frames);
        } else {
            // A refused file leaves nothing half read: in "3 0" followed by "end 4" the run is
            // good, yet it must not stay in r.
            EXPECT_EQ(r.frames, 0);
            EXPECT_TRUE(r.runs.empty());
        }
    }
}

} // namespace
