// SPDX-License-Identifier: MIT
// The hero's flight: the kick, the climb to 15 and the settle of two keys,
// turning, both keys of an axis, the edges, the sprite cell chosen from the
// velocity, and a long random flight that never leaves the body's bounds.
#include "support.h"
#include <random>
#include <tuple>
#include <vector>

namespace {

// Arrow keys held in a frame, as a set.
enum { none = 0, L = 1, R = 2, U = 4, D = 8 };

struct Body {
    int x, y, vx, vy;
};

Input heldkeys(int keys)
{
    Input in;
    in.held = (keys & L ? inleft : 0u) | (keys & R ? inright : 0u) | (keys & U ? inup : 0u) |
              (keys & D ? indown : 0u);
    return in;
}

Body step(Body b, int keys, Release rule)
{
    flyhero(heldkeys(keys), b.x, b.y, b.vx, b.vy, rule);
    return b;
}

// One frame of a flight table: the keys held, then the body after the step.
struct Frame {
    int keys, vx, vy, x, y;
};

void fly(Body b, Release rule, const std::vector<Frame> &want)
{
    for (size_t n = 0; n < want.size(); n++) {
        const Frame &w = want[n];
        b = step(b, w.keys, rule);
        EXPECT_EQ(std::make_tuple(b.vx, b.vy, b.x, b.y), std::make_tuple(w.vx, w.vy, w.x, w.y))
            << (rule == stopping ? "map" : "city") << " frame " << n + 1;
    }
}

void flyboth(Body b, const std::vector<Frame> &want)
{
    fly(b, stopping, want);
    fly(b, coasting, want);
}

std::vector<Frame> operator+(std::vector<Frame> a, const std::vector<Frame> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Body rest160 = {160, 160, 0, 0};

const std::vector<Frame> rightsix = {
    {R, 5, 0, 165, 160}, {R, 6, 0, 171, 160}, {R, 7, 0, 178, 160},
    {R, 8, 0, 186, 160}, {R, 9, 0, 195, 160}, {R, 10, 0, 205, 160},
};

// The cell of herobmp whose colour fills the drawn sprite, mask pixel aside.
bool drawnwithcell(const Body &b, int cellx, int celly)
{
    const int background = 0x205020;
    clear_to_color(buffer, background);
    drawhero(buffer, b.x, b.y, b.vx, b.vy);
    if (getpixel(buffer, b.x, b.y) != background)   // the mask pixel shows the scene
        return false;
    for (int j = 0; j < spriteheight; j++)
        for (int i = 0; i < spritewidth; i++)
            if ((i || j) && getpixel(buffer, b.x + i, b.y + j) != cellcolour(cellx, celly))
                return false;
    return true;
}

using Flight = Rules;

TEST_F(Flight, RightSixFramesThenLetGo)
{
    {
        SCOPED_TRACE("the map body stops at once");
        fly(rest160, stopping, rightsix + std::vector<Frame>{{none, 0, 0, 205, 160}, {none, 0, 0, 205, 160}});
    }
    {
        SCOPED_TRACE("the city body coasts, one less a frame");
        fly(rest160, coasting, rightsix + std::vector<Frame>{
            {none, 9, 0, 214, 160}, {none, 8, 0, 222, 160}, {none, 7, 0, 229, 160},
            {none, 6, 0, 235, 160}, {none, 5, 0, 240, 160}, {none, 4, 0, 244, 160},
            {none, 3, 0, 247, 160}, {none, 2, 0, 249, 160}, {none, 1, 0, 250, 160},
            {none, 0, 0, 250, 160}, {none, 0, 0, 250, 160}});
    }
    {
        SCOPED_TRACE("held on, the speed stops at exactly 15");
        flyboth(rest160, rightsix + std::vector<Frame>{
            {R, 11, 0, 216, 160}, {R, 12, 0, 228, 160}, {R, 13, 0, 241, 160}, {R, 14, 0, 255, 160},
            {R, 15, 0, 270, 160}, {R, 15, 0, 285, 160}, {R, 15, 0, 300, 160}});
    }
}

// Two keys of different axes settle at the largest pair of speeds, within
// the limit, that keeps the difference of their speeds.
TEST_F(Flight, TwoKeysSettle)
{
    struct Case {
        const char *what;
        Body start;
        std::vector<Frame> want;
    } cases[] = {
        {"RIGHT and DOWN together from rest: (12, 8)", rest160, {
            {R | D, 5, 1, 165, 161}, {R | D, 6, 2, 171, 163}, {R | D, 7, 3, 178, 166},
            {R | D, 8, 4, 186, 170}, {R | D, 9, 5, 195, 175}, {R | D, 10, 6, 205, 181},
            {R | D, 11, 7, 216, 188}, {R | D, 12, 8, 228, 196}, {R | D, 12, 8, 240, 204},
            {R | D, 12, 8, 252, 212}}},
        {"LEFT and UP together from rest: (-12, -8)", {320, 300, 0, 0}, {
            {L | U, -5, -1, 315, 299}, {L | U, -6, -2, 309, 297}, {L | U, -7, -3, 302, 294},
            {L | U, -8, -4, 294, 290}, {L | U, -9, -5, 285, 285}, {L | U, -10, -6, 275, 279},
            {L | U, -11, -7, 264, 272}, {L | U, -12, -8, 252, 264}, {L | U, -12, -8, 240, 256},
            {L | U, -12, -8, 228, 248}}},
        {"RIGHT one frame ahead of DOWN: (12, 7)", rest160, {
            {R, 5, 0, 165, 160}, {R | D, 6, 1, 171, 161}, {R | D, 7, 2, 178, 163},
            {R | D, 8, 3, 186, 166}, {R | D, 9, 4, 195, 170}, {R | D, 10, 5, 205, 175},
            {R | D, 11, 6, 216, 181}, {R | D, 12, 7, 228, 188}, {R | D, 12, 7, 240, 195},
            {R | D, 12, 7, 252, 202}}},
        {"DOWN one frame ahead of RIGHT: (7, 12)", rest160, {
            {D, 0, 5, 160, 165}, {R | D, 1, 6, 161, 171}, {R | D, 2, 7, 163, 178},
            {R | D, 3, 8, 166, 186}, {R | D, 4, 9, 170, 195}, {R | D, 5, 10, 175, 205},
            {R | D, 6, 11, 181, 216}, {R | D, 7, 12, 188, 228}, {R | D, 7, 12, 195, 240},
            {R | D, 7, 12, 202, 252}}},
        {"RIGHT ten frames ahead of DOWN: (14, 0)", rest160, rightsix + std::vector<Frame>{
            {R, 11, 0, 216, 160}, {R, 12, 0, 228, 160}, {R, 13, 0, 241, 160}, {R, 14, 0, 255, 160},
            {R | D, 14, 0, 269, 160}, {R | D, 14, 0, 283, 160}, {R | D, 14, 0, 297, 160}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        flyboth(c.start, c.want);
    }
}

TEST_F(Flight, TurningFromRightToDown)
{
    const Body right10 = {100, 100, 10, 0};
    {
        SCOPED_TRACE("on the map x stops, so DOWN kicks on the next frame");
        fly(right10, stopping, {{D, 0, 1, 100, 101}, {D, 0, 5, 100, 106}, {D, 0, 6, 100, 112}, {D, 0, 7, 100, 119}});
    }
    SCOPED_TRACE("in a city x coasts down while y grows: a curve");
    fly(right10, coasting, {
        {D, 9, 1, 109, 101}, {D, 8, 2, 117, 103}, {D, 7, 3, 124, 106}, {D, 6, 4, 130, 110},
        {D, 5, 5, 135, 115}, {D, 4, 6, 139, 121}, {D, 3, 7, 142, 128}, {D, 2, 8, 144, 136},
        {D, 1, 9, 145, 145}, {D, 0, 10, 145, 155}, {D, 0, 11, 145, 166}});
}

TEST_F(Flight, ReversalAndCoastingIntoAKick)
{
    {
        SCOPED_TRACE("LEFT against 7 takes one a frame down to 0, then kicks");
        flyboth({300, 200, 7, 0}, {
            {L, 6, 0, 306, 200}, {L, 5, 0, 311, 200}, {L, 4, 0, 315, 200}, {L, 3, 0, 318, 200},
            {L, 2, 0, 320, 200}, {L, 1, 0, 321, 200}, {L, 0, 0, 321, 200}, {L, -5, 0, 316, 200}});
    }

    SCOPED_TRACE("a city body coasting right meets LEFT");
    fly({300, 200, 7, 0}, coasting, {
        {none, 6, 0, 306, 200}, {none, 5, 0, 311, 200}, {L, 4, 0, 315, 200}, {L, 3, 0, 318, 200},
        {L, 2, 0, 320, 200}, {L, 1, 0, 321, 200}, {L, 0, 0, 321, 200}, {L, -5, 0, 316, 200},
        {L, -6, 0, 310, 200}});
}

TEST_F(Flight, BothKeysOfAnAxisDriftFromRest)
{
    {
        SCOPED_TRACE("LEFT and RIGHT: left at 4 a frame");
        flyboth(rest160, {{L | R, -4, 0, 156, 160}, {L | R, -4, 0, 152, 160}, {L | R, -4, 0, 148, 160}});
    }
    SCOPED_TRACE("UP and DOWN: up at 4 a frame");
    flyboth(rest160, {{U | D, 0, -4, 160, 156}, {U | D, 0, -4, 160, 152}, {U | D, 0, -4, 160, 148}});
}

TEST_F(Flight, RestStaysRest)
{
    flyboth(rest160, {{none, 0, 0, 160, 160}, {none, 0, 0, 160, 160}, {none, 0, 0, 160, 160}});
}

// One step from a velocity, far from the edges.
TEST_F(Flight, OneStepTable)
{
    struct Case {
        int vx, vy, keys;
        Release rule;
        int wantvx, wantvy;
    } cases[] = {
        // The kick window, and no kick while the other axis moves.
        {4, 0, R, coasting, 5, 0},
        {-4, 0, L, coasting, -5, 0},
        {-1, 0, R, coasting, 0, 0},      // one against the key becomes 0, not 5
        {0, 1, R, coasting, 1, 0},       // DOWN not held: vy coasts after RIGHT saw it
        {0, 1, R, stopping, 1, 0},
        {0, -4, U, coasting, 0, -5},
        {0, 3, D, coasting, 0, 5},
        {2, 3, D, coasting, 1, 4},
        // LEFT and RIGHT together while vy is 0.
        {-1, 0, L | R, coasting, -4, 0},
        {-4, 0, L | R, stopping, -4, 0},
        {1, 0, L | R, coasting, 5, 0},
        {3, 0, L | R, stopping, 5, 0},
        {5, 0, L | R, coasting, 5, 0},
        {-5, 0, L | R, coasting, -5, 0},
        {-9, 0, L | R, stopping, -9, 0},
        {6, 0, L | R, coasting, 6, 0},
        {11, 0, L | R, stopping, 11, 0},
        // ... and while vy is not 0 they cancel.
        {2, 3, L | R | D, coasting, 2, 4},
        {-3, -6, L | R, coasting, -3, -5},
        {-3, -6, L | R, stopping, -3, 0},
        // UP and DOWN together while vx is 0.
        {0, -2, U | D, coasting, 0, -4},
        {0, 2, U | D, stopping, 0, 5},
        {0, 5, U | D, coasting, 0, 5},
        {0, -5, U | D, stopping, 0, -5},
        {0, 6, U | D, coasting, 0, 6},
        // ... and they cancel on the vx the x keys left, before x coasts or stops.
        {4, 2, U | D | R, coasting, 5, 2},
        {-3, 2, U | D, coasting, -2, 2},
        {-3, 2, U | D, stopping, 0, 2},
        // At 15 on one axis a key of the other axis has no effect.
        {15, 0, R | U, coasting, 15, 0},
        {15, 0, R | D, stopping, 15, 0},
        {-15, 0, L | D, coasting, -15, 0},
        {0, 15, D | L, coasting, 0, 15},
        {0, -15, U | R, stopping, 0, -15},
    };
    for (const Case &c : cases) {
        Body b = step({300, 200, c.vx, c.vy}, c.keys, c.rule);
        EXPECT_EQ(std::make_pair(b.vx, b.vy), std::make_pair(c.wantvx, c.wantvy))
            << "from (" << c.vx << ", " << c.vy << ") keys " << c.keys
            << (c.rule == stopping ? " map" : " city");
        EXPECT_EQ(std::make_pair(b.x, b.y), std::make_pair(300 + b.vx, 200 + b.vy));
    }
}

TEST_F(Flight, PushingAgainstEachEdge)
{
    struct Case {
        Body at;
        int keys;
    } cases[] = {
        {{0, 200, 0, 0}, L},
        {{maxx, 200, 0, 0}, R},
        {{300, 0, 0, 0}, U},
        {{300, maxy, 0, 0}, D},
    };
    for (Release rule : {stopping, coasting})
        for (const Case &c : cases) {
            Body b = c.at;
            for (int n = 0; n < 3; n++) {
                b = step(b, c.keys, rule);
                EXPECT_EQ(std::make_tuple(b.x, b.y, b.vx, b.vy), std::make_tuple(c.at.x, c.at.y, 0, 0))
                    << "keys " << c.keys << " frame " << n + 1;
                EXPECT_TRUE(drawnwithcell(b, 8, 0)) << "keys " << c.keys;   // still: middle column, top row
            }
        }
}

TEST_F(Flight, ADiveStopsAtTheBottomAndTurnsToTheTopRowThatFrame)
{
    for (Release rule : {stopping, coasting}) {
        Body b = step({100, 440, 3, 12}, R | D, rule);
        EXPECT_EQ(std::make_tuple(b.x, b.y, b.vx, b.vy), std::make_tuple(104, 453, 4, 13));
        EXPECT_TRUE(drawnwithcell(b, 16, 8));
        b = step(b, R | D, rule);
        EXPECT_EQ(std::make_tuple(b.x, b.y, b.vx, b.vy), std::make_tuple(109, maxy, 5, 0));
        EXPECT_TRUE(drawnwithcell(b, 16, 0));
    }
}

TEST_F(Flight, SpriteCellFollowsTheSignsOfTheVelocity)
{
    struct Case {
        int vx, vy, cellx, celly;
    } cases[] = {
        {-3, -3, 0, 0}, {0, -3, 8, 0}, {3, -3, 16, 0},
        {-3, 0, 0, 0},  {0, 0, 8, 0},  {3, 0, 16, 0},
        {-3, 3, 0, 8},  {0, 3, 8, 8},  {3, 3, 16, 8},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(drawnwithcell({101, 57, c.vx, c.vy}, c.cellx, c.celly)) << c.vx << ", " << c.vy;
}

// The key rules and the release rule of one step, up to the speed limit,
// as the key table gives them: what the limit loop starts from.
Body beforelimit(Body b, int keys, Release rule)
{
    struct Keyrule {
        int key;
        int *v, *other;
        int dir;
    } rules[] = {{L, &b.vx, &b.vy, -1}, {R, &b.vx, &b.vy, +1}, {U, &b.vy, &b.vx, -1}, {D, &b.vy, &b.vx, +1}};
    for (const Keyrule &k : rules) {
        if (!(keys & k.key))
            continue;
        int along = *k.v * k.dir;
        *k.v = (along >= 0 && along <= 4 && *k.other == 0) ? 5 * k.dir : *k.v + k.dir;
    }
    auto release = [rule](int v) { return rule == stopping ? 0 : v - (v > 0) + (v < 0); };
    if (!(keys & (L | R)))
        b.vx = release(b.vx);
    if (!(keys & (U | D)))
        b.vy = release(b.vy);
    return b;
}

// Random keys, each set held for a random number of frames, on both bodies.
// After every step the body is inside its bounds, its speed within the
// limit, a clamped axis at rest, and the limit took at most one pass: the
// velocity is what the key rules gave, less at most one unit per axis.
TEST_F(Flight, RandomFlightKeepsEveryBound)
{
    std::mt19937 random(20240601);
    for (Release rule : {stopping, coasting}) {
        Body b = rest160;
        int keys = none, hold = 0, clamps = 0, limited = 0;
        for (int n = 0; n < 200000; n++) {
            if (hold-- == 0) {
                keys = random() % 16;
                hold = random() % 40;
            }
            Body w = beforelimit(b, keys, rule);
            Body once = w;
            if (lengthsq(w.vx, w.vy) > maxvel * maxvel) {
                once.vx -= (w.vx > 0) - (w.vx < 0);
                once.vy -= (w.vy > 0) - (w.vy < 0);
                limited++;
            }
            ASSERT_LE(lengthsq(once.vx, once.vy), maxvel * maxvel) << "one pass is not enough from "
                << b.vx << ", " << b.vy << " keys " << keys;
            Body next = step(b, keys, rule);
            auto from = [&] {
                return ::testing::Message() << "step " << n << " from (" << b.x << ", " << b.y << ", "
                                            << b.vx << ", " << b.vy << ") keys " << keys;
            };
            ASSERT_LE(lengthsq(next.vx, next.vy), maxvel * maxvel) << from();
            ASSERT_TRUE(next.x >= 0 && next.x <= maxx && next.y >= 0 && next.y <= maxy) << from();
            bool xclamped = b.x + once.vx < 0 || b.x + once.vx > maxx;
            bool yclamped = b.y + once.vy < 0 || b.y + once.vy > maxy;
            clamps += xclamped + yclamped;
            Body want = {xclamped ? (once.vx < 0 ? 0 : maxx) : b.x + once.vx,
                         yclamped ? (once.vy < 0 ? 0 : maxy) : b.y + once.vy,
                         xclamped ? 0 : once.vx, yclamped ? 0 : once.vy};
            ASSERT_EQ(std::make_tuple(next.x, next.y, next.vx, next.vy),
                      std::make_tuple(want.x, want.y, want.vx, want.vy)) << from();
            b = next;
        }
        // The flight met the edges and the limit often enough to mean something.
        EXPECT_GT(clamps, 1000);
        EXPECT_GT(limited, 1000);
    }
}

} // namespace
