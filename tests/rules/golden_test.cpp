// SPDX-License-Identifier: MIT
// The same game as before it became one value: the golden run of
// golden/script.h, played through the ticker and the drawing, draws every
// frame pixel for pixel as the game of commit b00f184 drew it and starts
// the same samples in the same frames and order. golden/frames.txt is that
// game's own record of the run (golden/make.sh made it, with oldframes.cpp).
#include "screens.h"
#include "draw.h"
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

static_assert(golden::left == inleft && golden::right == inright && golden::up == inup &&
                  golden::down == indown && golden::space == inspace,
              "the bot holds the input record's bits");

struct Goldenframe {
    std::string hash, sounds;
};

// The runs of frames.txt, by seed.
std::vector<std::pair<unsigned, std::vector<Goldenframe>>> goldenruns()
{
    std::ifstream file(GOLDENFRAMES);
    std::vector<std::pair<unsigned, std::vector<Goldenframe>>> runs;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "seed") {
            unsigned seed;
            words >> seed;
            runs.push_back({seed, {}});
        } else if (first == "end") {
            size_t count;
            words >> count;
            EXPECT_EQ(runs.back().second.size(), count) << "frames.txt is cut";
        } else {
            Goldenframe f{first, ""};
            words >> f.sounds;
            runs.back().second.push_back(f);
        }
    }
    return runs;
}

std::string soundletters()
{
    std::string s;
    for (const Soundstart &e : soundlog) {
        EXPECT_EQ(e.vol, 255);
        EXPECT_EQ(e.pan, pan);
        EXPECT_EQ(e.freq, pitch);
        EXPECT_EQ(e.loop, 0);
        s += e.sample == hit ? 'h' : e.sample == wings ? 'w' : e.sample == selectwav ? 's' : '?';
    }
    return s;
}

// The one change made on purpose since: Sao Paulo's long line is broken
// onto the next row (text_test.cpp). Drawn back as it was before, the rest
// of its page must be as it was.
void unbreaksaopaulo(BITMAP *b)
{
    const Line &l = passages[1][1];
    rectfill(b, 0, l.y, screenwidth - 1, l.y + 2 * textrowstep - 1, makecol(0, 0, 0));
    textout_ex(b, font, l.text, 100, l.y, makecol(255, 255, 255), makecol(0, 0, 0));
}

class Golden : public Rules {
protected:
    void SetUp() override
    {
        Rules::SetUp();
        golden::makepictures(worldmap, city, herobmp, peoplebmp);
        makeregions(worldmap);
    }
    void TearDown() override
    {
        for (BITMAP *b : {worldmap, city[0], city[1], city[2], city[3], city[4], herobmp, peoplebmp})
            destroy_bitmap(b);
        Rules::TearDown();
    }
};

TEST_F(Golden, EveryFrameAndSoundAsBefore)
{
    auto runs = goldenruns();
    ASSERT_EQ(runs.size(), std::size(golden::seeds));
    for (size_t r = 0; r < runs.size(); r++) {
        unsigned seed = runs[r].first;
        const std::vector<Goldenframe> &want = runs[r].second;
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        ASSERT_EQ(seed, golden::seeds[r]);
        if (r > 0)
            SetUp();   // fresh pictures: the earlier run's marks are in no picture anyway
        g = newgame(seed);
        golden::Bot bot(seed);
        size_t f = 0;
        while (f < size_t(golden::maxframes) && !g.quitrequested) {
            bool catchall;
            in.held = bot.keys(viewof(g), catchall);
            if (catchall)
                for (Jumper &j : g.jumpers)
                    j = {j.x, 300, 0, 0, caught};
            soundlog.clear();
            runframe();
            ASSERT_LT(f, want.size()) << "the game runs on past the end it had";
            if (g.shown.screen == storyscreen && g.shown.page == 1)
                unbreaksaopaulo(buffer);
            char hash[9];
            snprintf(hash, sizeof hash, "%08x", golden::framehash(buffer));
            ASSERT_EQ(hash, want[f].hash) << "frame " << f << " drawn otherwise, screen " << g.shown.screen;
            ASSERT_EQ(soundletters(), want[f].sounds) << "frame " << f;
            f++;
        }
        EXPECT_EQ(f, want.size()) << "the game ended elsewhere";
        EXPECT_TRUE(g.quitrequested);
        if (seed == golden::sweepseed) {
            EXPECT_EQ(bot.caughtall, 0) << "the sweeping run's peace came from its catches";
        }
    }
}

} // namespace
