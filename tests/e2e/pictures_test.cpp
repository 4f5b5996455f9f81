// SPDX-License-Identifier: MIT
// Pictures as an image editor writes them, put in place of the game's own:
// ImageMagick's default output (a 124-byte header) and its default
// paletted output (run-length compressed), and rows written top-down. The
// real game plays on them and shows their very pixels; damaged ones are
// named with what is wrong and end the run with status 1.
#include "session.h"
#include "bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

bool haveconvert()
{
    return std::system("convert -version >/dev/null 2>&1") == 0;
}

const char *const noconvert = "ImageMagick's convert is not installed (the README's test command installs it)";

int convert(const std::string &args)
{
    return std::system(("convert " + args + " >&2").c_str());
}

// The game's data files, copied; the tests write over some of them.
struct Datadir {
    Tempdir dir;
    Datadir()
    {
        for (const char *name : datafiles)
            fs::copy_file(datafile(name), dir.path + "/" + name);
    }
    std::string at(const std::string &name) const { return dir.path + "/" + name; }
};

std::string cityfile(int c)
{
    return "city" + std::to_string(c + 1) + ".bmp";
}

// The committed city c turned upside down in its file: rows top-down, a
// negative height, the same picture.
Bytes topdown(int c)
{
    Bytes b = readbytes(datafile(cityfile(c)));
    size_t offbits = get32(b, 10), row = 640 * 3;
    Bytes flipped(b.begin(), b.begin() + offbits);
    for (int y = 479; y >= 0; y--)
        flipped.insert(flipped.end(), b.begin() + offbits + y * row, b.begin() + offbits + (y + 1) * row);
    put32(flipped, 22, uint32_t(-480));
    return flipped;
}

// Each case: how city c is written, and whether the game must show exactly
// the committed picture or the one ImageMagick itself reads from the file
// it wrote (its colour reduction changes pixels).
enum Way { imagemagickdefault, imagemagickpalette, rowstopdown };

struct Citycase {
    int city;
    Way way;
};

std::string citycasename(const testing::TestParamInfo<Citycase> &info)
{
    const char *ways[] = {"imagemagick_default", "imagemagick_palette", "top_down"};
    return cityfile(info.param.city).substr(0, 5) + "_" + ways[info.param.way];
}

std::vector<Citycase> citycases()
{
    std::vector<Citycase> cases;
    for (int c = 0; c < 5; c++)
        for (Way w : {imagemagickdefault, imagemagickpalette})
            cases.push_back({c, w});
    cases.push_back({1, rowstopdown});
    return cases;
}

// The picture ImageMagick reads from a file, as the screen shows it.
Image asmagickreads(const std::string &path, const std::string &scratch, int depth)
{
    EXPECT_EQ(convert(path + " -type TrueColor BMP3:" + scratch), 0);
    Image p = loadbmp(scratch);
    for (int &c : p.px)
        c = atdepth(c, depth);
    return p;
}

class Editorcity : public testing::TestWithParam<Citycase> {};

TEST_P(Editorcity, PlaysAndShowsItsPixels)
{
    const Citycase &k = GetParam();
    Datadir data;
    std::string target = data.at(cityfile(k.city)), source = datafile(cityfile(k.city));
    Tempdir scratch;
    Image picture = citypicture(k.city, 24);
    if (k.way == rowstopdown) {
        writebytes(target, topdown(k.city));
    } else {
        ASSERT_TRUE(haveconvert()) << noconvert;
        const char *how = k.way == imagemagickdefault ? " " : " -type Palette BMP3:";
        ASSERT_EQ(convert(source + how + target), 0);
        if (k.way == imagemagickpalette)
            picture = asmagickreads(target, scratch.path + "/twin.bmp", 24);
    }
    Bytes written = readbytes(target);
    ASSERT_GE(written.size(), 54u);
    EXPECT_EQ(get32(written, 14), k.way == imagemagickdefault ? 124u : 40u) << "the header size";
    EXPECT_EQ(get32(written, 30), k.way == imagemagickpalette ? 1u : 0u) << "the compression";

    Game g(24, data.dir.path);
    ASSERT_TRUE(walkintro(g)) << g.run.out();
    Mapview v(24);
    int mapx, mapy;
    ASSERT_TRUE(flytoregion(g, v, k.city, mapx, mapy));
    ASSERT_TRUE(g.x.pressuntil("space", [&](const Image &s) { return cityshown(s, picture); }))
        << "differing pixels: " << citydiff(g.x.last, picture);
    if (const char *shots = getenv("MERAVOSS_SHOTS"))
        saveppm(g.x.last, std::string(shots) + "/" +
                              citycasename(testing::TestParamInfo<Citycase>(k, 0)) + ".ppm");
    g.x.hold("Escape");
    ASSERT_TRUE(g.run.waitexit());
    EXPECT_EQ(g.run.code, 0);
    EXPECT_EQ(g.run.err().find("Error loading"), std::string::npos) << g.run.err();
}

INSTANTIATE_TEST_SUITE_P(Each, Editorcity, testing::ValuesIn(citycases()), citycasename);

// Every picture at once in ImageMagick's default output: the world map and
// the hero on it show exactly as with the committed files.
TEST(Editorpictures, AllEightInImagemagicksDefaultShowTheMapAndHero)
{
    ASSERT_TRUE(haveconvert()) << noconvert;
    Datadir data;
    for (int i = 0; i < 8; i++)
        ASSERT_EQ(convert(datafile(datafiles[i]) + " " + data.at(datafiles[i])), 0);
    EXPECT_EQ(get32(readbytes(data.at("hero.bmp")), 14), 124u);
    Game g(24, data.dir.path);
    ASSERT_TRUE(walkintro(g)) << g.run.out();
    Mapview v(24);
    int x, y;
    ASSERT_TRUE(g.x.waitfor([&](const Image &s) { return mapshown(v, s) && findhero(v, s, x, y); }));
    g.x.hold("Escape");
    ASSERT_TRUE(g.run.waitexit());
    EXPECT_EQ(g.run.code, 0);
}

// ImageMagick's output with one thing broken in it: the game names the file
// and the fault, and ends with status 1.
struct Brokencase {
    const char *what;
    int city;
    const char *how;                        // ImageMagick's options and format
    std::function<void(Bytes &)> breakit;
    const char *reason;
};

std::vector<Brokencase> brokencases()
{
    const char *palette = " -type Palette BMP3:", *alpha = " -alpha on ";
    return {
        {"run_length_cut_in_half", 0, palette, [](Bytes &b) { b.resize(get32(b, 10) + (b.size() - get32(b, 10)) / 2); },
         "its run-length data ends before the end of the picture"},
        {"run_length_rows_half_as_wide", 2, palette, [](Bytes &b) { put32(b, 18, 320); },
         "a run passes the end of its row"},
        {"run_length_top_down", 3, palette, [](Bytes &b) { put32(b, 22, uint32_t(-480)); },
         "it is run-length compressed with its rows top-down, which BMP pictures cannot be"},
        {"masks_overlap", 1, alpha, [](Bytes &b) { put32(b, 58, get32(b, 54)); }, "its bit masks overlap"},
        {"mask_empty", 4, alpha, [](Bytes &b) { put32(b, 62, 0); }, "its red, green or blue bit mask is empty"},
    };
}

class Brokeneditorcity : public testing::TestWithParam<Brokencase> {};

TEST_P(Brokeneditorcity, IsNamedWithItsFault)
{
    const Brokencase &k = GetParam();
    ASSERT_TRUE(haveconvert()) << noconvert;
    Datadir data;
    std::string target = data.at(cityfile(k.city));
    ASSERT_EQ(convert(datafile(cityfile(k.city)) + k.how + target), 0);
    Bytes b = readbytes(target);
    k.breakit(b);
    writebytes(target, b);
    Game g(24, data.dir.path);
    ASSERT_TRUE(g.run.waitexit(5000)) << "still running";
    EXPECT_EQ(g.run.signal, 0) << "killed by a signal";
    EXPECT_EQ(g.run.code, 1);
    std::string message = "Error loading data file " + cityfile(k.city) + "\n" + k.reason + "\n";
    EXPECT_EQ(g.run.out(), "");
    EXPECT_EQ(g.run.err(), message);
}

INSTANTIATE_TEST_SUITE_P(Each, Brokeneditorcity, testing::ValuesIn(brokencases()),
                         [](const testing::TestParamInfo<Brokencase> &info) { return info.param.what; });

} // namespace
