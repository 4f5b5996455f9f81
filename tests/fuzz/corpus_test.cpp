// SPDX-License-Identifier: MIT
// The fuzzing corpora kept as tables, here built with AddressSanitizer:
// every file in corpus/ goes through the game's reading and, where it
// passes, the library's decoder; every file in soundcorpus/ through the
// game's WAV reader. Files named ok-* are valid pictures or sounds the game
// must take; bad-* ones it must refuse; the rest are what the fuzzer found
// interesting, and must at least pass or fail cleanly.
#include "picturetrial.h"
#include "soundtrial.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Outcome {
    const char *refused;      // the reason, null if the bytes were taken
    bool decoded;
};

// Every file of the corpus through the trial, in the order of their names.
// The table is the files: an empty or misplaced corpus must not pass.
void runcorpus(const char *dir, int leastvalid, int leastrefused,
               const std::function<Outcome(const std::vector<unsigned char> &)> &trial)
{
    std::vector<fs::path> files;
    for (const auto &e : fs::directory_iterator(dir))
        files.push_back(e.path());
    std::sort(files.begin(), files.end());
    int valid = 0, refused = 0;
    for (const fs::path &p : files) {
        std::string name = p.filename().string();
        SCOPED_TRACE(name);
        std::ifstream f(p, std::ios::binary);
        std::vector<unsigned char> bytes(std::istreambuf_iterator<char>(f), {});
        Outcome o = trial(bytes);
        if (name.rfind("ok-", 0) == 0) {
            valid++;
            EXPECT_EQ(o.refused, nullptr) << o.refused;
            EXPECT_TRUE(o.decoded);
        }
        if (name.rfind("bad-", 0) == 0) {
            refused++;
            EXPECT_NE(o.refused, nullptr);
        }
    }
    EXPECT_GE(valid, leastvalid);
    EXPECT_GE(refused, leastrefused);
}

TEST(Corpus, EveryFilePassesOrFailsCleanlyAndValidOnesDecode)
{
    starttrials();
    runcorpus(CORPUSDIR, 10, 10, [](const std::vector<unsigned char> &bytes) {
        Trial t = trypicture(bytes.data(), bytes.size());
        EXPECT_FALSE(t.plainrefused);
        if (t.decoded) {
            EXPECT_EQ(t.w, t.headerw);
            EXPECT_EQ(t.h, t.headerh);
        }
        return Outcome{t.refused, t.decoded};
    });
}

// Whatever the reader takes makes a playable sample of the file's own values.
TEST(Soundcorpus, EveryFilePassesOrFailsCleanlyAndValidOnesMakeTheirSamples)
{
    runcorpus(SOUNDCORPUSDIR, 8, 10, [](const std::vector<unsigned char> &bytes) {
        Soundtrial t = trysound(bytes.data(), bytes.size());
        if (t.decoded) {
            EXPECT_TRUE(t.fits);
            EXPECT_TRUE(t.playable);
            EXPECT_TRUE(t.same);
        }
        return Outcome{t.refused, t.decoded};
    });
}

} // namespace
