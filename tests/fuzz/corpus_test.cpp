// SPDX-License-Identifier: MIT
// The fuzzing corpus kept as a table: every file in corpus/ goes through
// the game's reading and, where it passes, the library's decoder, here built
// with AddressSanitizer. Files named ok-* are valid pictures the game must
// take; bad-* ones it must refuse; the rest are what the fuzzer found
// interesting, and must at least pass or fail cleanly.
#include "picturetrial.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> corpus()
{
    std::vector<fs::path> files;
    for (const auto &e : fs::directory_iterator(CORPUSDIR))
        files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(Corpus, EveryFilePassesOrFailsCleanlyAndValidOnesDecode)
{
    starttrials();
    int valid = 0, refused = 0;
    for (const fs::path &p : corpus()) {
        std::string name = p.filename().string();
        SCOPED_TRACE(name);
        std::ifstream f(p, std::ios::binary);
        std::vector<unsigned char> bytes(std::istreambuf_iterator<char>(f), {});
        Trial t = trypicture(bytes.data(), bytes.size());
        EXPECT_FALSE(t.plainrefused);
        if (t.decoded) {
            EXPECT_EQ(t.w, t.headerw);
            EXPECT_EQ(t.h, t.headerh);
        }
        if (name.rfind("ok-", 0) == 0) {
            valid++;
            EXPECT_EQ(t.refused, nullptr) << t.refused;
            EXPECT_TRUE(t.decoded);
        }
        if (name.rfind("bad-", 0) == 0) {
            refused++;
            EXPECT_NE(t.refused, nullptr);
        }
    }
    // The table is the files: an empty or misplaced corpus must not pass.
    EXPECT_GE(valid, 10);
    EXPECT_GE(refused, 10);
}

} // namespace
