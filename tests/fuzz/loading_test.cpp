// SPDX-License-Identifier: MIT
// The committed data files through the game's loading routine, built with
// AddressSanitizer: each fills its own global, with the very picture or
// sound the library reads from that file.
#include "machine.h"
#include "picturetrial.h"
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(Loading, CommittedFilesFillTheirOwnGlobals)
{
    starttrials();
    ASSERT_EQ(loaddata(DATADIR), nullptr);
    // The globals in the order of the game's table of data files.
    BITMAP *const pictures[picturecount] = {worldmap, city[0], city[1], city[2], city[3], city[4], herobmp, peoplebmp};
    for (int i = 0; i < picturecount; i++) {
        const char *name = datafiles[i].name;
        SCOPED_TRACE(name);
        BITMAP *direct = load_bitmap((std::string(DATADIR) + "/" + name).c_str(), nullptr);
        ASSERT_NE(direct, nullptr);
        ASSERT_NE(pictures[i], nullptr);
        ASSERT_EQ(pictures[i]->w, direct->w);
        ASSERT_EQ(pictures[i]->h, direct->h);
        int differ = 0;
        for (int y = 0; y < direct->h; y++)
            for (int x = 0; x < direct->w; x++)
                differ += getpixel(pictures[i], x, y) != getpixel(direct, x, y);
        EXPECT_EQ(differ, 0);
        destroy_bitmap(direct);
    }
    SAMPLE *const sounds[datafilecount - picturecount] = {hit, wings, selectwav};
    for (int i = 0; i < datafilecount - picturecount; i++) {
        const char *name = datafiles[picturecount + i].name;
        SCOPED_TRACE(name);
        SAMPLE *direct = load_sample((std::string(DATADIR) + "/" + name).c_str());
        ASSERT_NE(direct, nullptr);
        ASSERT_NE(sounds[i], nullptr);
        ASSERT_EQ(sounds[i]->len, direct->len);
        EXPECT_EQ(memcmp(sounds[i]->data, direct->data, direct->len * direct->bits / 8 * (direct->stereo ? 2 : 1)), 0);
        destroy_sample(direct);
    }
}

} // namespace
