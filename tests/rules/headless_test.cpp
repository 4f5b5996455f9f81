// SPDX-License-Identifier: MIT
// The whole game without a display, through the ticker alone: the planner's
// bot (tools/wholebot.h) plays it from the whole-game run's seed, Space
// through the intro, every city flown to and brought to peace by the sweep,
// every passage and the closing one, and Space out. Its recording, written
// and read back as a replay file, plays the same game value for value at
// every frame, to the same end.
#include "replay.h"
#include "screens.h"
#include "wholebot.h"

#include <chrono>
#include <cstdio>
#include <unistd.h>

namespace {

using Headless = Screens;

// Half an hour of play: the bot's slowest whole game is a few minutes.
const long framelimit = 30L * 60 * 30;

TEST_F(Headless, ThePlannedBotPlaysTheWholeGameAndItsReplayIsTheSameGame)
{
    char dir[] = "/tmp/meravoss-headless-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string path = std::string(dir) + "/whole.replay";

    auto begun = std::chrono::steady_clock::now();
    g = newgame(wholegameseed);
    Wholebot bot;
    Recording rec;
    ASSERT_TRUE(rec.start(path, wholegameseed));
    Soundstarts starts;
    std::vector<int> passages;     // in the order they showed
    long frames = 0;
    while (!g.quitrequested && frames < framelimit) {
        Input in = bot.decide(g);
        ASSERT_TRUE(rec.add(in));
        tick(g, in, starts);
        frames++;
        if (g.shown.screen == storyscreen && (passages.empty() || passages.back() != g.shown.page))
            passages.push_back(g.shown.page);
    }
    ASSERT_TRUE(rec.finish());
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    std::printf("the whole game: %ld frames (%.0f s of play) in %.3f s\n", frames, frames / 30.0, seconds);

    ASSERT_TRUE(g.quitrequested) << "not over after " << frames << " frames, on screen " << g.screen;
    for (int c = 0; c < cities; c++)
        EXPECT_TRUE(g.completed[c]) << "city " << c;
    std::vector<int> want(cityorder, cityorder + cities);
    want.push_back(closingpassage);
    EXPECT_EQ(passages, want);

    // The recording, read back, against the bot's game played again beside it.
    Replay r;
    ASSERT_EQ(readreplay(path, r), "");
    EXPECT_EQ(r.seed, unsigned(wholegameseed));
    EXPECT_EQ(r.frames, frames);
    FILE *f = fopen(path.c_str(), "rb");
    fseek(f, 0, SEEK_END);
    long bytes = ftell(f);
    fclose(f);
    std::printf("its replay: %ld bytes, %.2f a frame\n", bytes, double(bytes) / frames);
    EXPECT_LE(bytes, 4 * frames) << "more than a few bytes a frame";

    Playback p;
    p.replay = r;
    Game played = newgame(wholegameseed), replayed = newgame(r.seed);
    Wholebot again;
    Soundstarts botstarts, replaystarts;
    Input in;
    long f2 = 0;
    while (p.next(in)) {
        tick(played, again.decide(played), botstarts);
        tick(replayed, in, replaystarts);
        f2++;
        ASSERT_TRUE(replayed == played) << "the replay parts from the game in frame " << f2;
        ASSERT_EQ(replaystarts.count, botstarts.count) << "frame " << f2;
        for (int i = 0; i < replaystarts.count; i++)
            ASSERT_EQ(replaystarts.sound[i], botstarts.sound[i]) << "frame " << f2;
    }
    EXPECT_EQ(f2, frames);
    EXPECT_TRUE(replayed.quitrequested);
    EXPECT_TRUE(replayed == g);
    unlink(path.c_str());
    rmdir(dir);
}

} // namespace
