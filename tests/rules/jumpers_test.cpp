// SPDX-License-Identifier: MIT
// The falling people: the fall and its landing times, the reach of the
// trail, the rise of a caught person and how long it counts as caught, the
// red marks on the pavement, drawing, and where spawnjumper puts them.
#include "support.h"
#include <cstdlib>
#include <random>
#include <tuple>
#include <vector>

namespace {

// The roofs, the game's own table (the end-to-end tests keep a copy of
// their own, as the city designs give them).
const auto &roofs = suicidepoints;

// The roof of the city whose x is x (no two roofs of a city share one), or null.
const Point *roofat(int c, int x)
{
    for (const Point &p : roofs[c])
        if (p.x == x)
            return &p;
    return nullptr;
}

// Pure red in the pixel format of the bitmaps.
bool isred(int colour)
{
    return getr32(colour) == 255 && getg32(colour) == 0 && getb32(colour) == 0;
}

// The colour of peoplebmp's cell for a state.
int cell(int state)
{
    return cellcolour(spritewidth * state, 0);
}

class Jumpers : public Rules {
protected:
    const Point far = {-1000, -1000};

    // Every person caught and rising from far below the screen, so that
    // none of them moves into view, draws from rand or clears allcaught,
    // and no trail point in reach.
    void SetUp() override
    {
        Rules::SetUp();
        g.currentcity = 0;
        for (Jumper &j : g.jumpers)
            j = {0, 1000000, 0, 0, caught};
        trailat(far);
    }

    void trailat(Point p)
    {
        for (Point &t : g.trail)
            t = p;
    }

    // Person i as spawnjumper leaves it.
    void place(int i, int x, int y, int state = 1) { g.jumpers[i] = {x, y, 0, 0, state}; }

    // One jumper pass, a frame of its own, its sounds started.
    bool move()
    {
        g.frame++;
        Soundstarts starts;
        bool allcaught = movejumpers(g, starts);
        playstarts(starts);
        return allcaught;
    }

    // The pass, and the people drawn after it into a black buffer.
    bool pass()
    {
        bool allcaught = move();
        clear_to_color(buffer, black);
        drawpeople(g, buffer);
        return allcaught;
    }

    // The first row of buffer, in column x + 1, with the colour of a state's
    // cell (the mask pixel is in column x only); -1 when none.
    int toprow(int x, int state) const
    {
        for (int y = 0; y < screenheight; y++)
            if (pixel(x + 1, y) == cell(state))
                return y;
        return -1;
    }

    // The sprite of a state at (x, y) in buffer, its mask pixel showing black.
    bool drawnat(int x, int y, int state) const
    {
        for (int j = 0; j < spriteheight; j++)
            for (int i = 0; i < spritewidth; i++)
                if (pixel(x + i, y + j) != ((i || j) ? cell(state) : black))
                    return false;
        return true;
    }

    static int redpixels(BITMAP *b)
    {
        int n = 0;
        for (int y = 0; y < b->h; y++)
            for (int x = 0; x < b->w; x++)
                n += isred(getpixel(b, x, y));
        return n;
    }
};

// Every roof is a place to fall from: a whole sprite on the screen, above
// the street, and alone in its column (roofat and the marks under the
// roofs tell the roofs apart by x).
TEST_F(Jumpers, RoofTable)
{
    for (int c = 0; c < cities; c++)
        for (int p = 0; p < jumppoints; p++) {
            const Point &r = roofs[c][p];
            EXPECT_GE(r.x, 0) << "city " << c << " point " << p;
            EXPECT_LE(r.x, maxx) << "city " << c << " point " << p;
            EXPECT_GE(r.y, 0) << "city " << c << " point " << p;
            EXPECT_LT(r.y, maxy) << "city " << c << " point " << p;
            for (int q = 0; q < p; q++)
                EXPECT_NE(roofs[c][q].x, r.x) << "city " << c << " points " << q << " and " << p;
        }
}

// Two draws from rand per spawn, the point first and then the pose.
TEST_F(Jumpers, SpawnDrawsThePointThenThePose)
{
    for (int c = 0; c < cities; c++) {
        const unsigned seed = 11 + c;
        const int spawns = 400;
        std::vector<int> draws;
        srand(seed);
        for (int n = 0; n <= 2 * spawns; n++)
            draws.push_back(rand());

        g.currentcity = c;
        seeddealer(g.dealer, seed);
        for (int n = 0; n < spawns; n++) {
            int i = n % jumpercount;
            g.jumpers[i] = {-1, -1, 99, 99, 99};
            spawnjumper(g, i);
            const Jumper &j = g.jumpers[i];
            const Point &p = roofs[c][draws[2 * n] % jumppoints];
            ASSERT_EQ(std::make_tuple(j.x, j.y, j.xvel, j.yvel, j.state),
                      std::make_tuple(p.x, p.y, 0, 0, draws[2 * n + 1] % 4))
                << "city " << c << " spawn " << n;
        }
        EXPECT_EQ(deal(g.dealer), draws[2 * spawns]) << "city " << c;
        EXPECT_TRUE(soundlog.empty());
    }
}

TEST_F(Jumpers, FallGathersSpeed)
{
    place(0, 200, 100, 2);
    const int rows[] = {100, 100, 100, 101, 102, 103, 104, 106, 108, 110, 112, 115};
    for (int n = 0; n < 12; n++) {
        EXPECT_FALSE(pass());
        EXPECT_EQ(g.jumpers[0].y, rows[n]) << "falling frame " << n + 1;
        EXPECT_EQ(toprow(200, 2), rows[n]) << "falling frame " << n + 1;
    }
    EXPECT_EQ(g.jumpers[0].x, 200);
}

// Two trail points at (x + 7, y - 3) and (x + 7, y + 3) are both in reach of
// a person at (x, y) and nowhere else: they pin the row a fall lands on,
// and show the landing winning over a catch in the same frame.
TEST_F(Jumpers, LandingTimes)
{
    struct Case {
        int x, spawny, frame, landingy, lastrow;
    } cases[] = {
        {293, 4, 62, 469, 454},
        {120, 100, 55, 464, 451},
        {260, 200, 47, 464, 453},
        {437, 323, 34, 459, 451},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "spawned at y " << c.spawny);
        place(5, c.x, c.spawny, 3);
        trailat(far);
        g.trail[6] = {c.x + 7, c.landingy - 3};
        g.trail[19] = {c.x + 7, c.landingy + 3};
        srand(c.spawny);
        int pointdraw = rand(), posedraw = rand();
        seeddealer(g.dealer, c.spawny);
        soundlog.clear();
        int n = 0, lastrow = -1;
        while (soundcount(hit) == 0) {
            ASSERT_LT(n, 100);
            ASSERT_TRUE(soundlog.empty()) << "a sound before the landing, frame " << n;
            lastrow = toprow(c.x, 3);
            pass();
            n++;
        }
        EXPECT_EQ(n, c.frame);
        EXPECT_EQ(lastrow, c.lastrow);

        // Caught at the landing row, and landed all the same: wings twice, then the hit.
        ASSERT_EQ(soundlog.size(), 3u);
        EXPECT_EQ(soundlog[0].sample, wings);
        EXPECT_EQ(soundlog[1].sample, wings);
        EXPECT_EQ(soundlog[2].sample, hit);
        for (const Soundstart &s : soundlog)
            EXPECT_EQ(std::make_tuple(s.vol, s.pan, s.freq, s.loop), std::make_tuple(255, pan, pitch, 0));

        // Falling again from a roof spawnjumper chose, and drawn there.
        const Jumper &j = g.jumpers[5];
        const Point &p = roofs[0][pointdraw % jumppoints];
        EXPECT_EQ(std::make_tuple(j.x, j.y, j.xvel, j.yvel, j.state),
                  std::make_tuple(p.x, p.y, 0, 0, posedraw % 4));
        EXPECT_TRUE(drawnat(j.x, j.y, j.state));
        for (int x = c.x; x < c.x + 8; x++)
            EXPECT_TRUE(isred(getpixel(markedcity(0), x, 465)));
    }
}

TEST_F(Jumpers, LandsBelowRow457)
{
    struct Case {
        int y, yvel;   // before the pass: the move is yvel + 1 over 4, one row
        bool lands;
    } cases[] = {
        {456, 3, false},
        {457, 3, true},
    };
    for (const Case &c : cases) {
        g.jumpers[0] = {300, c.y, 0, c.yvel, 0};
        soundlog.clear();
        pass();
        EXPECT_EQ(soundcount(hit), c.lands ? 1 : 0) << "from " << c.y;
        if (!c.lands) {
            EXPECT_EQ(g.jumpers[0].y, maxy);
            EXPECT_TRUE(drawnat(300, maxy, 0));
        } else {
            EXPECT_NE(roofat(0, g.jumpers[0].x), nullptr);
        }
    }
}

TEST_F(Jumpers, ReachOfATrailPoint)
{
    struct Case {
        int dx, dy;   // trail point less the person's top-left corner
        bool catches;
    } cases[] = {
        {7, 3, true},   {6, 5, true},   {0, 7, true},
        {-7, -3, true}, {-6, 5, true},  {0, -7, true}, {3, -7, true},
        {8, 0, false},  {7, 4, false},  {4, 7, false},
        {-8, 0, false}, {-7, -4, false}, {4, -7, false}, {0, 8, false},
    };
    for (const Case &c : cases) {
        place(2, 300, 200);
        trailat(far);
        g.trail[13] = {300 + c.dx, 200 + c.dy};
        soundlog.clear();
        pass();
        EXPECT_EQ(g.jumpers[2].state == caught, c.catches) << c.dx << ", " << c.dy;
        EXPECT_EQ(soundcount(wings), c.catches ? 1 : 0) << c.dx << ", " << c.dy;
    }
}

TEST_F(Jumpers, EveryTrailPointInReachBeatsAWing)
{
    place(0, 300, 200);
    trailat({303, 204});   // the hero stood still: all 25 points the same
    pass();
    EXPECT_EQ(g.jumpers[0].state, caught);
    EXPECT_EQ(soundcount(wings), traillength);
    EXPECT_TRUE(drawnat(300, 200, caught));   // drawn caught where it was caught

    // Still in reach as it rises, but a caught person is never tested again.
    pass();
    EXPECT_EQ(g.jumpers[0].y, 199);
    EXPECT_EQ(soundcount(wings), traillength);
}

TEST_F(Jumpers, FirstThreeFallingFramesStayOnTheRoof)
{
    // A point 7 rows above the roof reaches a person only while it is still on it.
    for (int catchframe = 1; catchframe <= 4; catchframe++) {
        place(0, 340, 84);
        trailat(far);
        for (int n = 1; n < catchframe; n++)
            pass();
        g.trail[0] = {340, 84 - 7};
        pass();
        EXPECT_EQ(g.jumpers[0].state == caught, catchframe <= 3) << "frame " << catchframe;
        EXPECT_EQ(g.jumpers[0].y, catchframe <= 3 ? 84 : 85) << "frame " << catchframe;
    }
}

// Caught at row r, a person rises a row a frame, is drawn up to row -8,
// comes back as a faller in the pass that takes it to -9, and counts as
// caught in r + 9 passes.
TEST_F(Jumpers, ACaughtPersonCountsForRPlus9Frames)
{
    const int cases[][2] = {{200, 209}, {40, 49}, {457, 466}};
    for (const auto &c : cases) {
        const int r = c[0];
        SCOPED_TRACE(::testing::Message() << "caught at row " << r);
        place(0, 300, r);
        trailat({300, r});
        EXPECT_FALSE(pass());   // still falling when its turn came
        ASSERT_EQ(g.jumpers[0].state, caught);
        EXPECT_TRUE(drawnat(300, r, caught));
        trailat(far);

        int counted = 0;
        while (pass()) {
            counted++;
            ASSERT_LE(counted, r + 20);
            const Jumper &j = g.jumpers[0];
            if (counted < r + 9) {
                ASSERT_EQ(std::make_pair(j.x, j.y), std::make_pair(300, r - counted));
                ASSERT_EQ(j.state, caught);
                if (j.y >= 0) {
                    ASSERT_EQ(toprow(300, caught), j.y);
                } else if (j.y == -8) {
                    EXPECT_EQ(toprow(300, caught), -1);   // wholly above the screen
                }
            } else {
                // The pass that takes it to -9 spawns it again, still counted.
                ASSERT_NE(j.state, caught);
                ASSERT_NE(roofat(0, j.x), nullptr);
                EXPECT_EQ(j.y, roofat(0, j.x)->y);
                EXPECT_TRUE(drawnat(j.x, j.y, j.state));
            }
        }
        EXPECT_EQ(counted, c[1]);
        EXPECT_EQ(soundlog.size(), size_t(traillength));   // the rise and the new start are silent
        EXPECT_EQ(soundcount(wings), traillength);
        soundlog.clear();
    }
}

TEST_F(Jumpers, AllCaughtOnlyWhenEveryOneWasCaughtAtItsTurn)
{
    EXPECT_TRUE(pass());
    for (int i = 0; i < jumpercount; i++) {
        place(i, 50 + 30 * i, 100, i % 4);
        EXPECT_FALSE(pass()) << "person " << i << " falling in pose " << i % 4;
        g.jumpers[i] = {0, 1000000, 0, 0, caught};
    }
    EXPECT_TRUE(pass());
}

TEST_F(Jumpers, LandingMarksTheCityPicture)
{
    g.currentcity = 3;
    const int x = 219;
    g.jumpers[7] = {x, 456, 0, 7, 1};   // moves 2 rows to 458
    pass();
    ASSERT_EQ(soundcount(hit), 1);
    for (int i = -1; i <= 8; i++) {
        bool inmark = i >= 0 && i < 8;
        EXPECT_EQ(isred(getpixel(markedcity(3), x + i, 465)), inmark) << "column " << x + i;
        EXPECT_FALSE(isred(getpixel(markedcity(3), x + i, 464)));
        EXPECT_FALSE(isred(getpixel(markedcity(3), x + i, 466)));
        EXPECT_FALSE(isred(pixel(x + i, 465))) << "not in this frame's buffer";
    }
    for (int c = 0; c < cities; c++) {
        EXPECT_EQ(redpixels(markedcity(c)), c == 3 ? 8 : 0) << "city " << c;
        EXPECT_EQ(redpixels(city[c]), 0) << "the loaded picture of city " << c << " painted into";
    }

    // A second landing from the same roof paints the same eight pixels.
    g.jumpers[7] = {x, 457, 0, 3, 2};
    pass();
    ASSERT_EQ(soundcount(hit), 2);
    EXPECT_EQ(redpixels(markedcity(3)), 8);

    // The next city frame shows the picture, mark and all, in buffer.
    g.screen = cityscreen;
    trailat({g.herox + spritewidth / 2, g.heroy + spriteheight / 2});
    frames(1);
    for (int i = 0; i < 8; i++)
        EXPECT_TRUE(isred(pixel(x + i, 465))) << "column " << x + i;
}

TEST_F(Jumpers, EachStateDrawsItsCellHigherIndexOnTop)
{
    for (int s = 0; s <= caught; s++) {
        place(0, 120, 80, s);
        pass();
        EXPECT_TRUE(drawnat(120, s == caught ? 79 : 80, s)) << "state " << s;
    }

    const int pairs[][2] = {{1, 2}, {2, 1}};   // states of persons 3 and 7, both at (400, 300)
    for (const auto &p : pairs) {
        place(3, 400, 300, p[0]);
        place(7, 400, 300, p[1]);
        pass();
        EXPECT_TRUE(drawnat(400, 300, p[1])) << "person 7 in state " << p[1] << " on top";
    }
}

// A city's sixteen people under a random trail, frame after frame: every
// state is 0..4, every x a roof's x, a faller never above its roof nor
// below row 457, a caught person never above -8, and marks only under roofs.
TEST_F(Jumpers, RandomTrailKeepsEveryPersonInBounds)
{
    std::mt19937 random(77);
    int catches = 0, landings = 0;
    for (int c = 0; c < cities; c++) {
        g.currentcity = c;
        for (int i = 0; i < jumpercount; i++)
            spawnjumper(g, i);
        for (int n = 0; n < 20000; n++) {
            g.trailhead = (g.trailhead + 1) % traillength;
            Point &t = g.trail[g.trailhead];
            if (random() % 16 == 0) {   // now and then right beside someone
                const Jumper &j = g.jumpers[random() % jumpercount];
                t = {j.x + int(random() % 17) - 8, j.y + int(random() % 17) - 8};
            } else {
                t = {int(random() % screenwidth), int(random() % screenheight)};
            }
            soundlog.clear();
            move();
            catches += soundcount(wings);
            landings += soundcount(hit);
            for (int i = 0; i < jumpercount; i++) {
                const Jumper &j = g.jumpers[i];
                const Point *roof = roofat(c, j.x);
                auto where = [&] {
                    return ::testing::Message() << "city " << c << " frame " << n << " person " << i << " at ("
                                                << j.x << ", " << j.y << ") state " << j.state;
                };
                ASSERT_TRUE(j.state >= 0 && j.state <= caught) << where();
                ASSERT_NE(roof, nullptr) << where();
                ASSERT_EQ(std::make_pair(j.xvel, j.y <= maxy), std::make_pair(0, true)) << where();
                if (j.state == caught)
                    ASSERT_GE(j.y, -8) << where();
                else
                    ASSERT_GE(j.y, roof->y) << where();
            }
        }
        BITMAP *marked = markedcity(c);
        for (int y = 0; y < screenheight; y++)
            for (int x = 0; x < screenwidth; x++)
                if (isred(getpixel(marked, x, y))) {
                    bool underroof = false;
                    for (const Point &p : roofs[c])
                        underroof |= x >= p.x && x < p.x + 8;
                    ASSERT_TRUE(y == 465 && underroof) << "city " << c << " mark at " << x << ", " << y;
                }
    }
    EXPECT_GT(catches, 1000);
    EXPECT_GT(landings, 1000);
}

} // namespace
