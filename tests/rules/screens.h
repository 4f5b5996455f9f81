// SPDX-License-Identifier: MIT
// What the tests of the map, the cities and the passages share: the
// landmarks' screen points, the passages' lines, a real city entry from the
// map, everyone caught at once, and the people as a city entry spawns them.
#ifndef MERAVOSS_TESTS_SCREENS_H
#define MERAVOSS_TESTS_SCREENS_H

#include "support.h"
#include "golden/script.h"
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Where city c's landmark pixel shows on the screen.
inline Point landmarkpoint(int c)
{
    return {landmarks[c].x, landmarks[c].y + maptop};
}

// The passages, line by line: each city's by its index, then the closing one.
struct Line {
    int y;
    const char *text;
};

const std::vector<Line> passages[cities + 1] = {
    {{16, "And so did I bring peace"},
     {44, "to the souls of that tragic city."}},
    {{16, "The last of them died in my arms."},
     {30, "\"Thank you\", she said \"for bringing me hope at the moment of my death.\""}},
    {{16, "When I found I had the power to bring death"},
     {30, "I thought the world was cruel."},
     {44, "But it is precisely the cruelty of the world,"},
     {58, "that allows my curse to function as a gift."}},
    {{16, "Only one was unhappy;"},
     {30, "he did not need my gift."},
     {44, "I let him drop to the pavement,"},
     {58, "my hopes returned."}},
    {{16, "I have never seen an angel fall from heaven,"},
     {30, "only from these skyscrapers and tenements."},
     {44, "What do we know that they don't?"}},
    {{16, "When it was all over I thought to myself,"},
     {30, "I wondered what it must be like to commit suicide."},
     {44, "What must it be like to commit suicide?"}},
};

// What the golden run's bot sees of a game.
inline golden::View viewof(const Game &g)
{
    golden::View v = {g.screen,  g.captionindex, g.mapx,     g.mapy,     g.mapxvel,    g.mapyvel,
                      g.herox,   g.heroy,        g.heroxvel, g.heroyvel, g.currentcity, {}};
    for (int c = 0; c < cities; c++)
        v.completed[c] = g.completed[c];
    return v;
}

// The arrow keys that bring the map hero into the 9x9 square around
// (tx, ty), in place of the arrows in held; true once it is there.
inline bool steer(const Game &g, Input &in, int tx, int ty)
{
    unsigned arrows = 0;
    bool there = golden::steer(viewof(g), tx, ty, arrows);
    in.held = (in.held & ~(inleft | inright | inup | indown)) | arrows;
    return there;
}

class Screens : public Rules {
protected:
    // A fresh game again, inside one test (for a table of whole runs).
    void fresh()
    {
        SetUp();
    }

    // The map hero at rest at (x, y), the lockout over.
    void onmap(int x, int y)
    {
        g.screen = mapscreen;
        g.mapx = x;
        g.mapy = y;
        g.mapxvel = 0;
        g.mapyvel = 0;
        g.screentimer = 0;
    }

    // Space over city c on the map: the game's own entry. Space is let go after it.
    void entercity(int c)
    {
        onmap(landmarkpoint(c).x, landmarkpoint(c).y);
        frame(true);
        release(inspace);
        ASSERT_EQ(g.screen, cityscreen);
        ASSERT_EQ(g.currentcity, c);
    }

    // All sixteen caught, low enough to stay caught for 309 frames.
    void catchall()
    {
        for (Jumper &j : g.jumpers) {
            j.state = caught;
            j.y = 300;
        }
    }

    // The sixteen as an entry into city c makes them from a dealer seeded
    // with seed, dealt as the C library deals after srand(seed):
    // two draws each, the roof first, then the pose.
    void expectspawned(int c, unsigned seed)
    {
        srand(seed);
        for (int i = 0; i < jumpercount; i++) {
            const Point &p = suicidepoints[c][rand() % jumppoints];
            int pose = rand() % poses;
            const Jumper &j = g.jumpers[i];
            EXPECT_EQ(j.x, p.x) << "person " << i;
            EXPECT_EQ(j.y, p.y) << "person " << i;
            EXPECT_EQ(j.xvel, 0) << "person " << i;
            EXPECT_EQ(j.yvel, 0) << "person " << i;
            EXPECT_EQ(j.state, pose) << "person " << i;
        }
    }

    // The trail as an entry leaves it: all 25 points at the centre of a hero
    // at (160, 160), the newest at head (0 until a city frame has run).
    void expectgathered(int head = 0)
    {
        for (int t = 0; t < traillength; t++) {
            EXPECT_EQ(g.trail[t].x, 164) << "point " << t;
            EXPECT_EQ(g.trail[t].y, 164) << "point " << t;
        }
        EXPECT_EQ(g.trailhead, head);
    }
};

} // namespace

#endif
