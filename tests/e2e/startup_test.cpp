// SPDX-License-Identifier: MIT
// Start-up failures: what the player is told, how the run ends, and what
// the game does without sound.
#include "session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

static const char *const systempath = "/usr/local/bin:/usr/bin:/bin";

// Without a display the library cannot start: the message goes to standard
// output (there is nowhere else to show it) and the run ends with -1.
TEST(Startup, NoDisplayIsReportedOnStandardOutput)
{
    Soundhome home;
    Program run(gamebinary(), gamedata(), gameenv("", home.path, systempath));
    ASSERT_TRUE(run.waitexit()) << "still running without a display";
    EXPECT_EQ(run.signal, 0) << "killed by a signal";
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.code, 255);
    EXPECT_EQ(run.out().rfind("Error initialising Allegro\n", 0), 0u) << run.out();
}

// A data file that is missing, or there but not a picture or sound: a
// message that names it, status 1, and no window left waiting.
struct Brokenfile {
    const char *name;
    bool present;                 // there, but empty
};

class Datafiles : public testing::TestWithParam<Brokenfile> {};

TEST_P(Datafiles, BrokenFileIsNamedAndEndsTheRun)
{
    Tempdir copy;
    for (const char *name : datafiles)
        if (name != std::string(GetParam().name))
            fs::copy_file(datafile(name), copy.path + "/" + name);
    if (GetParam().present)
        std::ofstream(copy.path + "/" + GetParam().name);

    Game g(24, copy.path);
    ASSERT_TRUE(g.run.waitexit()) << "still running with " << GetParam().name << " broken";
    EXPECT_EQ(g.run.signal, 0) << "killed by a signal";
    EXPECT_TRUE(g.run.exited);
    EXPECT_EQ(g.run.code, 1);
    EXPECT_EQ(g.run.out(), std::string("Error loading data file ") + GetParam().name + "\n");
}

static std::vector<Brokenfile> brokenfiles()
{
    std::vector<Brokenfile> cases;
    for (const char *name : datafiles) {
        cases.push_back({name, false});
        cases.push_back({name, true});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Each, Datafiles, testing::ValuesIn(brokenfiles()),
                         [](const testing::TestParamInfo<Brokenfile> &info) {
                             std::string n = info.param.name;
                             for (char &c : n)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return n + (info.param.present ? "_empty" : "_missing");
                         });

// No sound device: the game starts all the same and shows its first
// caption. Left to itself the library then picks its silent driver; told by
// its configuration to use ALSA, it refuses, and the game says so on
// standard output and goes on.
struct Nosound {
    const char *name;
    bool forcealsa;               // ~/.allegrorc names the ALSA driver
};

class Nosounddevice : public testing::TestWithParam<Nosound> {};

TEST_P(Nosounddevice, GameStartsWithoutSound)
{
    Xserver x;
    Tempdir home, nopath;
    std::ofstream(home.path + "/.asoundrc") << "pcm.!default { type hw; card 31 }\n"
                                               "ctl.!default { type hw; card 31 }\n";
    if (GetParam().forcealsa)
        std::ofstream(home.path + "/.allegrorc") << "[sound]\ndigi_card = ALSA\n";
    Program run(gamebinary(), gamedata(), gameenv(x.display, home.path, nopath.path));

    EXPECT_TRUE(x.waitfor([](const Image &s) { return captionpage(s, "Tolvenor presents", nullptr); }))
        << run.out() << run.err();
    ASSERT_TRUE(run.running()) << run.out() << run.err();
    x.hold("Escape");
    ASSERT_TRUE(run.waitexit());
    EXPECT_EQ(run.code, 0);

    // Standard output is a file here, so the text shows once the run has ended.
    std::string out = run.out();
    std::string message = "Error initialising sound system\n";
    if (GetParam().forcealsa)
        EXPECT_EQ(out.rfind(message, 0), 0u) << out;
    else
        EXPECT_TRUE(out.empty() || out.rfind(message, 0) == 0) << out;
    EXPECT_EQ(out.find("Error loading"), std::string::npos) << out;
    EXPECT_EQ(out.empty() ? '\n' : out.back(), '\n') << out;
}

INSTANTIATE_TEST_SUITE_P(Each, Nosounddevice,
                         testing::Values(Nosound{"autodetect", false}, Nosound{"alsa", true}),
                         [](const testing::TestParamInfo<Nosound> &info) { return info.param.name; });
