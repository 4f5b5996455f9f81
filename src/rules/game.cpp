// SPDX-License-Identifier: MIT
// A fresh game, the space-key latch, the random deal, and the comparison of
// two games value for value.
#include "rules.h"
#include <algorithm>

Game newgame(unsigned seed)
{
    Game g;
    seeddealer(g.dealer, seed);
    return g;
}

// Reads Space once, after a screen's movement. Space up sets the latch and
// never fires. Space down fires on a latched screen only while the latch
// is set, and always on an unlatched one (the world map); the change of
// screen clears the latch when the action fires.
bool spacepress(Game &g, const Input &in, bool uselatch)
{
    if (!isdown(in, inspace)) {
        g.spacereleased = true;
        return false;
    }
    return !uselatch || g.spacereleased;
}

void startsound(Soundstarts &starts, Soundid s)
{
    if (starts.count < maxsoundstarts)
        starts.sound[starts.count++] = s;
}

// The C library's additive generator, step for step: 31 words seeded by
// the minimal standard generator (16807 * r mod 2^31 - 1, by Schrage's
// split so nothing overflows), the taps three apart, and 310 deals thrown
// away before the first.
static const int dealwords = 31;
static const int dealtap = 3;

Dealer::Dealer()
{
    seeddealer(*this, 1);
}

void seeddealer(Dealer &d, unsigned seed)
{
    if (seed == 0)
        seed = 1;
    int32_t word = int32_t(seed);
    d.r[0] = uint32_t(word);
    for (int i = 1; i < dealwords; i++) {
        long hi = word / 127773, lo = word % 127773;
        word = int32_t(16807 * lo - 2836 * hi);
        if (word < 0)
            word += 2147483647;
        d.r[i] = uint32_t(word);
    }
    d.front = dealtap;
    d.rear = 0;
    for (int i = 0; i < dealwords * 10; i++)
        deal(d);
}

int deal(Dealer &d)
{
    uint32_t v = d.r[d.front] += d.r[d.rear];
    d.front = (d.front + 1) % dealwords;
    d.rear = (d.rear + 1) % dealwords;
    return int(v >> 1);
}

int lengthsq(int x, int y)
{
    return x * x + y * y;
}

static bool operator==(const Point &a, const Point &b)
{
    return a.x == b.x && a.y == b.y;
}

static bool operator==(const Jumper &a, const Jumper &b)
{
    return a.x == b.x && a.y == b.y && a.xvel == b.xvel && a.yvel == b.yvel && a.state == b.state;
}

static bool operator==(const Drawn &a, const Drawn &b)
{
    return a.screen == b.screen && a.page == b.page && a.herox == b.herox && a.heroy == b.heroy &&
           a.heroxvel == b.heroxvel && a.heroyvel == b.heroyvel;
}

static bool operator==(const Dealer &a, const Dealer &b)
{
    return std::equal(a.r, a.r + dealwords, b.r) && a.front == b.front && a.rear == b.rear;
}

template <class T, int n>
static bool same(const T (&a)[n], const T (&b)[n])
{
    return std::equal(a, a + n, b);
}

bool operator==(const Game &a, const Game &b)
{
    bool marks = true;
    for (int c = 0; c < cities; c++)
        marks = marks && same(a.marked[c], b.marked[c]);
    return a.screen == b.screen && a.shown == b.shown && a.mapx == b.mapx && a.mapy == b.mapy &&
           a.mapxvel == b.mapxvel && a.mapyvel == b.mapyvel && a.herox == b.herox &&
           a.heroy == b.heroy && a.heroxvel == b.heroxvel && a.heroyvel == b.heroyvel &&
           a.screentimer == b.screentimer && a.captionindex == b.captionindex &&
           a.spacereleased == b.spacereleased && a.currentcity == b.currentcity &&
           a.quitrequested == b.quitrequested && a.paused == b.paused && a.pauseheld == b.pauseheld &&
           a.spacefrompause == b.spacefrompause &&
           same(a.jumpers, b.jumpers) &&
           same(a.trail, b.trail) && a.trailhead == b.trailhead && same(a.completed, b.completed) &&
           a.frame == b.frame && marks && a.dealer == b.dealer;
}
