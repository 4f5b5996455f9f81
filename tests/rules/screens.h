// SPDX-License-Identifier: MIT
// What the tests of the map, the cities and the passages share: the
// landmarks' screen points, the passages' lines, a real city entry from the
// map, everyone caught at once, and the people as a city entry spawns them.
#ifndef MERAVOSS_TESTS_SCREENS_H
#define MERAVOSS_TESTS_SCREENS_H

#include "support.h"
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

class Screens : public Rules {
protected:
    // A fresh game again, inside one test (for a table of whole runs).
    void fresh()
    {
        SetUp();
        m = Mainvars();
    }

    // The map hero at rest at (x, y), the lockout over.
    void onmap(int x, int y)
    {
        gamestate = mapscreen;
        m.mapx = x;
        m.mapy = y;
        m.mapxvel = 0;
        m.mapyvel = 0;
        m.screentimer = 0;
    }

    // Space over city c on the map: the game's own entry. Space is let go after it.
    void entercity(int c)
    {
        onmap(landmarkpoint(c).x, landmarkpoint(c).y);
        frame(true);
        release(KEY_SPACE);
        ASSERT_EQ(gamestate, cityscreen);
        ASSERT_EQ(m.currentcity, c);
    }

    // All sixteen caught, low enough to stay caught for 309 frames.
    void catchall()
    {
        for (Jumper &j : m.jumpers) {
            j.state = caught;
            j.y = 300;
        }
    }

    // The sixteen as an entry into city c makes them after srand(seed):
    // two draws each, the roof first, then the pose.
    void expectspawned(int c, unsigned seed)
    {
        srand(seed);
        for (int i = 0; i < jumpercount; i++) {
            const Point &p = suicidepoints[c][rand() % jumppoints];
            int pose = rand() % poses;
            const Jumper &j = m.jumpers[i];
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
            EXPECT_EQ(m.trail[t].x, 164) << "point " << t;
            EXPECT_EQ(m.trail[t].y, 164) << "point " << t;
        }
        EXPECT_EQ(m.trailhead, head);
    }
};

} // namespace

#endif
