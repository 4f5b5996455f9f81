// SPDX-License-Identifier: MIT
// The game built with AddressSanitizer and UndefinedBehaviorSanitizer
// (meravoss_sanitized), with a sound device (ALSA's file plugin): through
// the intro onto the map, whose select sound is heard to its end, then
// Escape. The run ends 0 with no report, the sound library's
// own leak suppressed; a leak that is not the sound library's, put in
// front of the game, is still reported and fails the run.
#include "session.h"

#include <gtest/gtest.h>

namespace {

struct Sanitizedrun {
    Xserver x;
    Soundhome home;
    Tempdir nopath;
    Program run;
    explicit Sanitizedrun(const std::vector<std::string> &more = {})
        : run(SANITIZED_BINARY, gamedata(), environment(more))
    {
    }
    std::vector<std::string> environment(const std::vector<std::string> &more)
    {
        std::vector<std::string> env = gameenv(x.display, home.path, nopath.path);
        env.insert(env.end(), more.begin(), more.end());
        return env;
    }
};

bool reported(const std::string &err)
{
    return err.find("ERROR: AddressSanitizer") != std::string::npos ||
           err.find("ERROR: LeakSanitizer") != std::string::npos || err.find("runtime error") != std::string::npos;
}

TEST(Sanitized, PlaysWithSoundAndEndsCleanly)
{
    Sanitizedrun s;
    ASSERT_TRUE(s.x.waitfor([](const Image &i) { return captionpage(i, "Tolvenor presents", nullptr); }, 3 * screenwait))
        << s.run.err();
    // Space through the captions until the map's select sound is heard.
    ASSERT_TRUE(s.x.pressuntil("space", [&](const Image &) { return s.home.heard(); }, 3 * screenwait))
        << "the select sound was not heard" << s.run.err();
    ASSERT_TRUE(s.home.fallssilent());
    s.x.hold("Escape");
    ASSERT_TRUE(s.run.waitexit(3 * exitwait)) << "still running with Escape held";
    EXPECT_EQ(s.run.signal, 0);
    EXPECT_EQ(s.run.code, 0) << s.run.err();
    EXPECT_FALSE(reported(s.run.err())) << s.run.err();
}

TEST(Sanitized, StillReportsALeakThatIsNotTheSoundLibrarys)
{
    Sanitizedrun s({"LD_PRELOAD=" LEAKY_LIBRARY, "ASAN_OPTIONS=verify_asan_link_order=0"});
    ASSERT_TRUE(s.x.waitfor([](const Image &i) { return captionpage(i, "Tolvenor presents", nullptr); }, 3 * screenwait))
        << s.run.err();
    s.x.hold("Escape");
    ASSERT_TRUE(s.run.waitexit(3 * exitwait));
    EXPECT_EQ(s.run.signal, 0);
    EXPECT_NE(s.run.code, 0);
    std::string err = s.run.err();
    EXPECT_NE(err.find("ERROR: LeakSanitizer: detected memory leaks"), std::string::npos) << err;
    EXPECT_NE(err.find("1024 byte(s) leaked in 16 allocation(s)"), std::string::npos) << err;
    EXPECT_NE(err.find("leaky"), std::string::npos) << err;
}

} // namespace
