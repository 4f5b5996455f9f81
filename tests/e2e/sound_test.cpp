// SPDX-License-Identifier: MIT
// What the game plays, heard through ALSA's file plugin. The hero hovers in
// New York where it came in, under the roof at (161, 40): whoever falls from
// there is caught in the one place where all 25 trail points lie, so each
// catch starts wings 25 times in one frame, while the others land. The
// game is dealt from a chosen seed, so the people fall the same way every run. The
// capture is taken apart into the voices it is made of; it must hold no
// clipped sample, and every landing and select sound must play to its end,
// also one that starts in the very block of such a catch, or while every
// voice is taken.
#include "session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <vector>

namespace {

const int newyork = 0;
const int mixrate = 44100;   // the library's ALSA driver mixes at this rate unless told otherwise
const int block = 1024;      // frames it mixes at a time: a sound starts with a block, or stops
const int catchvoices = 25;  // a hovering hero's trail points, all within reach of the one caught
const int catchwait = 120000;
const double roundoff = 2.5;  // the mixer's rounding: the largest residual of a capture of whole voices
// The seed the game's people are dealt from. Hovering in New York, the hero
// catches two people in its 32nd frame, 50 wings for 32 voices, and a
// landing follows two frames later while they play; frame 86 catches two
// more, 87 lands one and 88 holds a catch and a landing together (five
// more such frames follow in the first 30 seconds).
const long soundseed = 39;

enum { hitsound, wingssound, selectsound, kinds };
const char *const soundnames[kinds] = {"hit.wav", "wings.wav", "select.wav"};

// One voice of a sound as the mixer plays it, left and right added, before
// the mixer's volume: the sample doubled to the mixing rate by the mixer's
// linear interpolation, the last half step towards silence.
std::vector<double> voice(const char *name)
{
    int freq = 0;
    std::vector<int> s = loadsound(datafile(name), freq);
    if (2 * freq != mixrate)
        return {};
    std::vector<double> t(2 * s.size());
    for (size_t i = 0; i < s.size(); i++) {
        t[2 * i] = 2.0 * s[i];
        t[2 * i + 1] = s[i] + (i + 1 < s.size() ? s[i + 1] : 0);
    }
    return t;
}

// The capture: stereo frames of unsigned 16-bit samples resting at 0x8000.
struct Capture {
    std::vector<double> mix;  // left + right of each frame, rest 0
    int clipped = 0;          // samples at either end of the range
    int peak = 0;             // largest distance of a sample from rest
};

Capture readcapture(const std::string &raw)
{
    Capture c;
    std::ifstream f(raw, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    for (size_t i = 0; i + 4 <= b.size(); i += 4) {
        int left = b[i] | b[i + 1] << 8, right = b[i + 2] | b[i + 3] << 8;
        for (int s : {left, right}) {
            c.clipped += s == 0 || s == 65535;
            c.peak = std::max(c.peak, std::abs(s - 32768));
        }
        c.mix.push_back(left + right - 2 * 32768);
    }
    return c;
}

double dot(const double *a, const double *b, int n)
{
    double s = 0;
    for (int i = 0; i < n; i++)
        s += a[i] * b[i];
    return s;
}

// Least squares by Gaussian elimination on the normal equations.
std::vector<double> solve(std::vector<std::vector<double>> a, std::vector<double> y)
{
    int n = y.size();
    for (int col = 0; col < n; col++) {
        int best = col;
        for (int r = col + 1; r < n; r++)
            if (std::abs(a[r][col]) > std::abs(a[best][col]))
                best = r;
        std::swap(a[col], a[best]);
        std::swap(y[col], y[best]);
        if (std::abs(a[col][col]) < 1e-9)
            continue;
        for (int r = 0; r < n; r++) {
            if (r == col)
                continue;
            double k = a[r][col] / a[col][col];
            for (int c2 = col; c2 < n; c2++)
                a[r][c2] -= k * a[col][c2];
            y[r] -= k * y[col];
        }
    }
    for (int i = 0; i < n; i++)
        y[i] = std::abs(a[i][i]) < 1e-9 ? 0 : y[i] / a[i][i];
    return y;
}

// Voices of one sound that started together, in one block.
struct Group {
    int kind, startblock, count;
    double fitted;            // the count as the fit found it, before rounding
    int stopped = 0;          // of them cut off before their end
    int endblock() const;
};

std::vector<double> voices[kinds];  // one voice of each, at the mixer's volume

void loadvoices()
{
    for (int k = 0; k < kinds; k++) {
        voices[k] = voice(soundnames[k]);
        ASSERT_FALSE(voices[k].empty()) << soundnames[k] << " is not at half the mixing rate";
    }
}

int Group::endblock() const
{
    return startblock + (int(voices[kind].size()) + block - 1) / block;
}

// The capture taken apart, block by block: in each, how many voices of
// each sound start, and how many of those already playing stop. What no
// voice explains is left in residual.
struct Decoded {
    std::vector<Group> groups;
    std::vector<double> residual;
    double worst = 0;          // largest residual left
    long worstat = 0;          // its frame
};

Decoded decode(const Capture &c)
{
    // Each voice followed by silence to the end of its last block, and the
    // loudest frame of each of its blocks.
    std::vector<double> padded[kinds], blockpeak[kinds];
    for (int k = 0; k < kinds; k++) {
        padded[k] = voices[k];
        padded[k].resize((voices[k].size() + block - 1) / block * block);
        blockpeak[k].assign(padded[k].size() / block, 0);
        for (size_t f = 0; f < padded[k].size(); f++)
            blockpeak[k][f / block] = std::max(blockpeak[k][f / block], std::abs(padded[k][f]));
    }
    Decoded d;
    d.residual = c.mix;
    std::vector<double> &r = d.residual;
    int blocks = r.size() / block;
    for (int b = 0; b < blocks; b++) {
        double *here = &r[size_t(b) * block];
        double loud = 0;
        for (int i = 0; i < block; i++)
            loud = std::max(loud, std::abs(here[i]));
        if (loud < 8)
            continue;
        // The unknowns: a start of each sound, a stop of each group playing on.
        std::vector<const double *> shapes;
        std::vector<int> owner;  // -1 - kind for a start, else the group stopped
        for (int k = 0; k < kinds; k++) {
            shapes.push_back(padded[k].data());
            owner.push_back(-1 - k);
        }
        // A voice may stop in any block it still plays in, its last one
        // too, where only the start of the block is left of it; but only
        // where what is left rises above the mixer's rounding: under it a
        // stop cannot be told from rounding, and the fit finds stops that
        // are not there (the last 186 frames of a landing stay under 1).
        for (size_t g = 0; g < d.groups.size(); g++) {
            const Group &grp = d.groups[g];
            if (grp.count > grp.stopped && b < grp.endblock() &&
                blockpeak[grp.kind][b - grp.startblock] > roundoff) {
                shapes.push_back(padded[grp.kind].data() + size_t(b - grp.startblock) * block);
                owner.push_back(g);
            }
        }
        int n = shapes.size();
        std::vector<std::vector<double>> a(n, std::vector<double>(n));
        std::vector<double> y(n);
        for (int i = 0; i < n; i++) {
            y[i] = dot(here, shapes[i], block) * (owner[i] < 0 ? 1 : -1);
            for (int j = 0; j < n; j++)
                a[i][j] = dot(shapes[i], shapes[j], block) * (owner[i] < 0 ? 1 : -1) * (owner[j] < 0 ? 1 : -1);
        }
        std::vector<double> x = solve(a, y);
        for (int i = 0; i < n; i++) {
            int whole = std::max(0, int(std::lround(x[i])));
            if (owner[i] < 0) {
                int kind = -1 - owner[i];
                if (whole == 0)
                    continue;
                d.groups.push_back({kind, b, whole, x[i]});
                const std::vector<double> &t = voices[kind];
                for (size_t f = 0; f < t.size() && size_t(b) * block + f < r.size(); f++)
                    r[size_t(b) * block + f] -= whole * t[f];
            } else {
                Group &grp = d.groups[owner[i]];
                whole = std::min(whole, grp.count - grp.stopped);
                if (whole == 0)
                    continue;
                grp.stopped += whole;
                const std::vector<double> &t = voices[grp.kind];
                for (size_t f = size_t(b - grp.startblock) * block, at = size_t(b) * block;
                     f < t.size() && at < r.size(); f++, at++)
                    r[at] += whole * t[f];
            }
        }
    }
    for (size_t i = 0; i < r.size(); i++)
        if (std::abs(r[i]) > d.worst) {
            d.worst = std::abs(r[i]);
            d.worstat = i;
        }
    return d;
}

// A catch by the hovering hero with a landing started in the same block.
const Group *catchwithlanding(const Decoded &d, size_t frames)
{
    for (const Group &w : d.groups) {
        if (w.kind != wingssound || w.count < catchvoices || size_t(w.endblock()) * block > frames)
            continue;
        for (const Group &h : d.groups)
            if (h.kind == hitsound && h.startblock == w.startblock)
                return &w;
    }
    return nullptr;
}

// Voices of one sound starting together, some of them stopped in a later block.
struct Made {
    int kind, startblock, count, stopblock, stopped;
};

// A capture as the mixer would write it: the sum of such voices, rounded
// to whole samples.
Capture makecapture(const std::vector<Made> &parts, int blocks)
{
    Capture c;
    c.mix.assign(size_t(blocks) * block, 0);
    for (const Made &m : parts) {
        const std::vector<double> &t = voices[m.kind];
        for (size_t f = 0; f < t.size(); f++) {
            size_t at = size_t(m.startblock) * block + f;
            int playing = at < size_t(m.stopblock) * block ? m.count : m.count - m.stopped;
            if (at < c.mix.size())
                c.mix[at] += playing * t[f];
        }
    }
    for (double &s : c.mix)
        s = std::round(s);
    return c;
}

// The decoding on made captures: a voice the mixer gives to a newer sound
// stops at the start of a block, also in the last block of the voice,
// where only its first frames are left. Wings last 14 blocks and a bit,
// a landing 8 and a bit.
TEST(Sound, DecodingFindsVoicesStoppedInAnyBlock)
{
    ASSERT_NO_FATAL_FAILURE(loadvoices());
    for (std::vector<double> &t : voices)
        for (double &s : t)
            s /= 16;
    ASSERT_EQ(voices[wingssound].size() / block, 14u);
    ASSERT_EQ(voices[hitsound].size() / block, 8u);
    struct Case {
        const char *what;
        std::vector<Made> made;
    } cases[] = {
        {"a catch taking 3 voices of the one before in their last block",
         {{hitsound, 1, 1, 99, 0}, {wingssound, 1, 25, 15, 3}, {wingssound, 15, 25, 99, 0}}},
        {"a catch taking 6 voices of the one before half way",
         {{wingssound, 1, 25, 8, 6}, {wingssound, 8, 25, 99, 0}}},
        {"a landing cut in its last whole block", {{hitsound, 2, 1, 9, 1}, {wingssound, 9, 25, 99, 0}}},
        {"a landing cut half way", {{hitsound, 2, 1, 5, 1}, {wingssound, 5, 25, 99, 0}}},
    };
    double hitpeak = *std::max_element(voices[hitsound].begin(), voices[hitsound].end());
    for (const Case &k : cases) {
        Decoded d = decode(makecapture(k.made, 40));
        EXPECT_LT(d.worst, 0.01 * hitpeak) << k.what << ": unexplained at frame " << d.worstat;
        ASSERT_EQ(d.groups.size(), k.made.size()) << k.what;
        for (size_t i = 0; i < k.made.size(); i++) {
            const Made &m = k.made[i];
            const Group &g = d.groups[i];
            EXPECT_TRUE(g.kind == m.kind && g.startblock == m.startblock && g.count == m.count &&
                        g.stopped == m.stopped)
                << k.what << ": " << soundnames[m.kind] << " from block " << m.startblock
                << " decoded as " << g.count << " " << soundnames[g.kind] << " from block "
                << g.startblock << ", " << g.stopped << " stopped";
        }
    }

    // A landing played whole while a catch starts in its last block, the
    // mix a step low wherever its last frames sound: rounding, not a cut.
    Capture c = makecapture({{hitsound, 2, 1, 99, 0}, {wingssound, 10, 25, 99, 0}}, 40);
    const std::vector<double> &t = voices[hitsound];
    for (size_t f = t.size() / block * block; f < t.size(); f++)
        c.mix[2 * block + f] -= (t[f] > 0) - (t[f] < 0);
    Decoded d = decode(c);
    ASSERT_EQ(d.groups.size(), 2u);
    EXPECT_EQ(d.groups[0].stopped, 0) << "rounding taken for a landing cut in its last block";
    EXPECT_LT(d.worst, 0.01 * hitpeak) << "unexplained at frame " << d.worstat;
}

TEST(Sound, HoveringCatchesAndLandingsPlayWholeAndUnclipped)
{
    Game g(24, "", 640, 480, soundseed);
    Mapview v(g.depth);
    ASSERT_TRUE(walkintro(g));
    int mapx, mapy;
    ASSERT_TRUE(entercity(g, v, newyork, mapx, mapy));
    ASSERT_TRUE(dealtshown(g.x.last, newyork, soundseed, g.depth))
        << "the people are not where the seed deals them";
    int x = 160, y = 160;
    ASSERT_TRUE(findcityhero(v, g.x.last, x, y) && x == 160 && y == 160) << "the hero is not at rest where it came in";

    ASSERT_NO_FATAL_FAILURE(loadvoices());

    // The first voice heard is the select sound at the end of the intro,
    // alone: it gives the mixer's volume for one voice.
    Capture c = readcapture(g.home.raw);
    size_t first = std::find_if(c.mix.begin(), c.mix.end(), [](double s) { return s != 0; }) - c.mix.begin();
    ASSERT_LT(first, c.mix.size()) << "nothing heard after the intro";
    size_t start = first / block * block;
    std::vector<double> &select = voices[selectsound];
    ASSERT_GE(c.mix.size(), start + select.size());
    double volume = dot(&c.mix[start], select.data(), select.size()) / dot(select.data(), select.data(), select.size());
    ASSERT_GT(volume, 0);
    for (std::vector<double> &t : voices)
        for (double &s : t)
            s *= volume;

    // Hover, untouched, until a catch and a landing start in one block.
    auto began = std::chrono::steady_clock::now();
    Decoded d;
    bool heard = false;
    while (!heard && std::chrono::steady_clock::now() - began < std::chrono::milliseconds(catchwait)) {
        sleepms(500);
        c = readcapture(g.home.raw);
        d = decode(c);
        heard = catchwithlanding(d, c.mix.size());
    }
    g.x.hold("Escape");
    ASSERT_TRUE(g.run.waitexit());
    c = readcapture(g.home.raw);
    d = decode(c);

    int catches = 0, landings = 0, cutwings = 0;
    for (const Group &grp : d.groups) {
        catches += grp.kind == wingssound && grp.count >= catchvoices;
        landings += grp.kind == hitsound ? grp.count : 0;
        cutwings += grp.kind == wingssound ? grp.stopped : 0;
    }
    std::cout << c.mix.size() / mixrate << " s of sound: " << catches << " catches of "
              << catchvoices << " wings or more, " << landings << " landings, " << cutwings
              << " wings cut short; peak " << 20 * std::log10(c.peak / 32768.0)
              << " dBFS, one landing's peak "
              << 20 * std::log10(*std::max_element(voices[hitsound].begin(), voices[hitsound].end()) / 2 / 32768.0)
              << " dBFS; largest residual " << d.worst << std::endl;

    EXPECT_TRUE(heard) << "no landing in the block of a catch within " << catchwait / 1000 << " s";
    EXPECT_EQ(c.clipped, 0) << "clipped samples";
    // The mix is nothing but whole voices: every start fits a whole number
    // of them, and nothing is left over.
    for (const Group &grp : d.groups)
        EXPECT_NEAR(grp.fitted, grp.count, 0.25)
            << soundnames[grp.kind] << " in block " << grp.startblock;
    EXPECT_LT(d.worst, 0.01 * *std::max_element(voices[hitsound].begin(), voices[hitsound].end()))
        << "a sound the decoding cannot explain at frame " << d.worstat;
    // Only wings may give way when the voices run out, and in this game
    // they do: two people caught in one frame take every voice, and a
    // landing follows while their wings still play.
    EXPECT_GT(cutwings, 0) << "the voices never ran out";
    for (const Group &grp : d.groups) {
        if (grp.kind != wingssound) {
            EXPECT_EQ(grp.stopped, 0) << soundnames[grp.kind] << " from block " << grp.startblock << " cut short";
        }
    }
    // The intro's select sound and the city's entry each came as one voice.
    ASSERT_GE(d.groups.size(), 2u);
    EXPECT_EQ(d.groups[0].kind, selectsound);
    EXPECT_EQ(d.groups[0].count, 1);
    EXPECT_EQ(d.groups[1].kind, selectsound);
    EXPECT_EQ(d.groups[1].count, 1);
}

}  // namespace
