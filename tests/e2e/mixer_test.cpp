// SPDX-License-Identifier: MIT
// The sample rates the game takes, measured on the library's own mixer
// (mixerrates, heard through ALSA's file plugin): at every rate from 8,000
// to 192,000 Hz, the common ones, the worst for the mixer's stepping near
// the low end and a few drawn at random each run, a sound of one second
// ends by itself and lasts one second, give or take one mixing block.
// Rates outside the range are measured beside them and printed, for the
// figures in the README; the game refuses them (damaged_test.cpp).
#include "harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

namespace {

const int block = 1024;  // frames the mixer mixes at a time

// The stretches of sound in a capture of stereo 16-bit frames resting at
// 0x8000, as their lengths in frames.
std::vector<long> stretches(const std::string &raw)
{
    std::ifstream f(raw, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), {});
    std::vector<long> found;
    long run = 0;
    for (size_t i = 0; i + 4 <= b.size(); i += 4) {
        bool rest = (b[i] | b[i + 1] << 8) == 0x8000 && (b[i + 2] | b[i + 3] << 8) == 0x8000;
        if (!rest)
            run++;
        if ((rest || i + 8 > b.size()) && run) {
            found.push_back(run);
            run = 0;
        }
    }
    return found;
}

struct Heard {
    long rate;
    bool ended;     // the voice ended by itself
    long frames;    // how long it was heard
};

// Plays one second at each rate through the mixer; the mixer's rate in mix.
std::vector<Heard> measure(const std::vector<long> &rates, int &mix)
{
    Xserver x;
    Soundhome home;
    Tempdir nopath;
    std::string list;
    for (long r : rates)
        list += std::to_string(r) + " ";
    std::vector<std::string> env = gameenv(x.display, home.path, nopath.path);
    env.push_back("MIXERRATES=" + list);
    Program run(MIXERRATES_BINARY, home.path, env);
    EXPECT_TRUE(run.waitexit(rates.size() * 5000 + 10000));
    EXPECT_EQ(run.code, 0) << run.out();
    std::istringstream out(run.out());
    std::string word;
    out >> word >> mix;
    std::vector<long> heard = stretches(home.raw);
    std::vector<Heard> all;
    for (size_t i = 0; i < rates.size(); i++) {
        long rate;
        std::string how;
        out >> rate >> how;
        all.push_back({rates[i], how == "ended", i < heard.size() ? heard[i] : 0});
        EXPECT_EQ(rate, rates[i]) << run.out();
    }
    EXPECT_EQ(heard.size(), rates.size()) << "one stretch of sound for each rate";
    return all;
}

TEST(Mixer, EndsASecondAtEveryRateTheGameTakesWithinOneBlock)
{
    std::vector<long> inside = {8000, 8095, 8096, 8268, 11025, 16000, 22050, 32000,
                                44100, 48000, 88200, 96000, 176400, 191999, 192000};
    std::random_device seed;
    std::mt19937 random(seed());
    for (int i = 0; i < 4; i++)
        inside.push_back(std::uniform_int_distribution<long>(8000, 192000)(random));
    // Beside them, for the figures only: under and over the range.
    std::vector<long> outside = {172, 173, 1000, 4000, 7999, 192001, 500000, 524287, 524288, 1000000, 1048575};
    std::vector<long> rates = inside;
    rates.insert(rates.end(), outside.begin(), outside.end());
    int mix = 0;
    std::vector<Heard> heard = measure(rates, mix);
    ASSERT_EQ(heard.size(), rates.size());
    ASSERT_GT(mix, 0);
    std::cout << "mixer at " << mix << " Hz; one second of sound is " << mix << " frames\n"
              << "rate (Hz)  ended  frames heard  off by (frames)\n";
    for (size_t i = 0; i < heard.size(); i++) {
        const Heard &h = heard[i];
        std::cout << h.rate << "  " << (h.ended ? "yes" : "no") << "  " << h.frames << "  " << h.frames - mix
                  << (i < inside.size() ? "" : "  (refused by the game)") << "\n";
        if (i < inside.size()) {
            SCOPED_TRACE(h.rate);
            EXPECT_TRUE(h.ended);
            EXPECT_LE(std::labs(h.frames - mix), block);
        }
    }
    std::cout << std::flush;
}

} // namespace
