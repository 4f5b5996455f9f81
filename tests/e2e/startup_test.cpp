// SPDX-License-Identifier: MIT
// Start-up failures: what the player is told, how the run ends, and what
// the game does without sound.
#include "session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

static const char *const systempath = "/usr/local/bin:/usr/bin:/bin";

// Without a display the library cannot start: the message goes to standard
// error, once (there is no message box to show it), and the run ends with -1.
TEST(Startup, NoDisplayIsReportedOnStandardError)
{
    Soundhome home;
    Program run(gamebinary(), gamedata(), gameenv("", home.path, systempath));
    ASSERT_TRUE(run.waitexit()) << "still running without a display";
    EXPECT_EQ(run.signal, 0) << "killed by a signal";
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.code, 255);
    EXPECT_EQ(run.err().rfind("Error initialising Allegro\n", 0), 0u) << run.err();
    EXPECT_EQ(run.out(), "");
}

// A missing or damaged data file: damaged_test.cpp.

// No sound device: the game starts all the same and shows its first
// caption. Left to itself the library then picks its silent driver; told by
// its configuration to use ALSA, it refuses, and the game says so in one
// line on standard error and goes on. The drivers' probing prints nothing.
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

    // Standard error is a file here, so the text shows once the run has ended.
    EXPECT_EQ(run.out(), "");
    EXPECT_EQ(run.err(), GetParam().forcealsa ? "Error initialising sound system: Can not open card/pcm device\n" : "");
}

INSTANTIATE_TEST_SUITE_P(Each, Nosounddevice,
                         testing::Values(Nosound{"autodetect", false}, Nosound{"alsa", true}),
                         [](const testing::TestParamInfo<Nosound> &info) { return info.param.name; });

// A start-up step that fails is named, and the run ends with status 1 within
// seconds: without the timer the game used to show black for ever.
struct Failedstep {
    const char *step;             // the library call made to fail
    const char *message;
};

class Startupstep : public testing::TestWithParam<Failedstep> {};

TEST_P(Startupstep, FailureIsNamedAndEndsTheRun)
{
    Xserver x;
    Soundhome home;
    Tempdir nopath;
    std::vector<std::string> env = gameenv(x.display, home.path, nopath.path);
    env.push_back(std::string("LD_PRELOAD=") + FAILSTEP_LIBRARY);
    env.push_back(std::string("FAILSTEP=") + GetParam().step);
    Program run(gamebinary(), gamedata(), env);
    ASSERT_TRUE(run.waitexit(5000)) << "still running";
    EXPECT_EQ(run.signal, 0) << "killed by a signal";
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.code, 1) << run.err();
    EXPECT_EQ(run.err(), GetParam().message);
    EXPECT_EQ(run.out(), "");
}

INSTANTIATE_TEST_SUITE_P(Each, Startupstep,
                         testing::Values(Failedstep{"install_timer", "Error installing the timer\n"},
                                         Failedstep{"install_keyboard", "Error installing the keyboard\n"},
                                         Failedstep{"install_int_ex", "Error starting the 30 Hz timer\n"}),
                         [](const testing::TestParamInfo<Failedstep> &info) { return info.param.step; });

// The same for real: the game runs as a user of its own who may have only
// so many processes and threads. With one, the library's system driver
// cannot start its X thread, and the display is not to blame, so no hint
// about DISPLAY; with two, the timer's thread cannot be made. Dropping to
// another user needs root.
struct Processlimit {
    int processes;
    int status;
    const char *message;
};

class Limitedprocesses : public testing::TestWithParam<Processlimit> {};

TEST_P(Limitedprocesses, FailureIsNamedAndEndsTheRun)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to run the game as a user of its own";
    Xserver x;
    Soundhome home;
    Tempdir nopath, bin;
    // A user for each case: the limit counts every process of the user,
    // and the cases run side by side.
    int user = 64990 + GetParam().processes;
    // That user must reach the game wherever the build tree lies (a home
    // directory is closed to others): a copy of it in a directory open to all.
    fs::permissions(bin.path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    std::string game = bin.path + "/meravoss";
    fs::copy_file(gamebinary(), game);
    std::string limited = bin.path + "/limited";
    std::ofstream(limited) << "#!/bin/sh\n"
                              "exec /usr/bin/prlimit --nproc="
                           << GetParam().processes << " /usr/bin/setpriv --reuid=" << user
                           << " --regid=" << user << " --clear-groups " << game << "\n";
    fs::permissions(limited, fs::perms::owner_all);
    // The user cannot reach the home (root's), so its settings live in the
    // directory open to all.
    std::vector<std::string> env = gameenv(x.display, home.path, nopath.path);
    env.push_back("XDG_CONFIG_HOME=" + bin.path);
    Program run(limited, gamedata(), env);
    ASSERT_TRUE(run.waitexit(5000)) << "still running";
    EXPECT_EQ(run.signal, 0) << "killed by a signal";
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.code, GetParam().status) << run.err();
    EXPECT_EQ(run.err(), GetParam().message);
    EXPECT_EQ(run.out(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Each, Limitedprocesses,
    testing::Values(Processlimit{1, 255, "Error initialising Allegro\nNo system driver could be started\n"},
                    Processlimit{2, 1, "Error installing the timer\n"}),
    [](const testing::TestParamInfo<Processlimit> &info) {
        return std::to_string(info.param.processes);
    });
