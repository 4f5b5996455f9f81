// SPDX-License-Identifier: MIT
// Data files that are damaged, or that lie in their headers, each alone in
// a copy of data/: the real game names the file and what is wrong, and ends
// with status 1 within seconds, never by a signal or a hang. Valid files in
// other layouts (paletted, 16 and 32 bits, other headers, 8-bit and stereo
// sounds, other rates) still play.
#include "session.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace {

typedef std::vector<unsigned char> Bytes;

Bytes readbytes(const std::string &path)
{
    std::ifstream f(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), {});
}

void put16(Bytes &b, size_t at, unsigned v)
{
    b[at] = v & 255;
    b[at + 1] = v >> 8 & 255;
}

void put32(Bytes &b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        b[at + i] = v >> 8 * i & 255;
}

void add16(Bytes &b, unsigned v)
{
    b.resize(b.size() + 2);
    put16(b, b.size() - 2, v);
}

void add32(Bytes &b, uint32_t v)
{
    b.resize(b.size() + 4);
    put32(b, b.size() - 4, v);
}

// ---- pictures written here in the layouts the game must take

struct Layout {
    int bits;                     // 1, 4, 8, 16, 24 or 32
    bool bitfields = false;       // 16 bits 5-6-5 or 32 bits, with their masks
    bool os2 = false;             // the 12-byte header
    int gap = 0;                  // bytes between the headers and the pixels
};

// The picture's colours, or the nearest of a few for the paletted layouts:
// the first 2^bits colours met, then nearest by squared distance.
std::vector<int> palettefor(const Image &img, int bits)
{
    std::vector<int> pal;
    for (int c : img.px)
        if (int(pal.size()) < 1 << bits && std::find(pal.begin(), pal.end(), c) == pal.end())
            pal.push_back(c);
    return pal;
}

int nearest(const std::vector<int> &pal, int c)
{
    auto d = [](int a, int b) {
        int dr = (a >> 16) - (b >> 16), dg = (a >> 8 & 255) - (b >> 8 & 255), db = (a & 255) - (b & 255);
        return dr * dr + dg * dg + db * db;
    };
    int best = 0;
    for (size_t i = 1; i < pal.size(); i++)
        if (d(pal[i], c) < d(pal[best], c))
            best = i;
    return best;
}

Bytes writebmp(const Image &img, const Layout &l)
{
    std::vector<int> pal = l.bits <= 8 ? palettefor(img, l.bits) : std::vector<int>();
    int infosize = l.os2 ? 12 : 40;
    int masks = l.bitfields ? 12 : 0;
    int entry = l.os2 ? 3 : 4;
    int rowbytes = (img.w * l.bits + 31) / 32 * 4;
    int offbits = 14 + infosize + masks + int(pal.size()) * entry + l.gap;

    Bytes b = {'B', 'M'};
    add32(b, offbits + rowbytes * img.h);
    add32(b, 0);
    add32(b, offbits);
    add32(b, infosize);
    if (l.os2) {
        add16(b, img.w);
        add16(b, img.h);
        add16(b, 1);
        add16(b, l.bits);
    } else {
        add32(b, img.w);
        add32(b, img.h);
        add16(b, 1);
        add16(b, l.bits);
        add32(b, l.bitfields ? 3 : 0);
        add32(b, rowbytes * img.h);
        add32(b, 2835);
        add32(b, 2835);
        add32(b, pal.size());
        add32(b, 0);
    }
    if (l.bitfields) {
        bool wide = l.bits == 32;
        add32(b, wide ? 0xff0000 : 0xf800);
        add32(b, wide ? 0x00ff00 : 0x07e0);
        add32(b, wide ? 0x0000ff : 0x001f);
    }
    for (int c : pal) {
        b.push_back(c & 255);
        b.push_back(c >> 8 & 255);
        b.push_back(c >> 16);
        if (!l.os2)
            b.push_back(0);
    }
    b.resize(b.size() + l.gap, 0x5a);
    for (int y = img.h - 1; y >= 0; y--) {
        Bytes row(rowbytes, 0);
        for (int x = 0; x < img.w; x++) {
            int c = img.at(x, y), r = c >> 16, g = c >> 8 & 255, bl = c & 255;
            if (l.bits <= 8) {
                int index = nearest(pal, c), perbyte = 8 / l.bits;
                int shift = 8 - l.bits * (x % perbyte + 1);
                row[x / perbyte] |= index << shift;
            } else if (l.bits == 16) {
                unsigned v = l.bitfields ? (r >> 3) << 11 | (g >> 2) << 5 | bl >> 3
                                         : (r >> 3) << 10 | (g >> 3) << 5 | bl >> 3;
                row[2 * x] = v & 255;
                row[2 * x + 1] = v >> 8;
            } else {
                int n = l.bits / 8;
                row[n * x] = bl;
                row[n * x + 1] = g;
                row[n * x + 2] = r;
            }
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

// ---- sounds

struct Wave {
    int channels, bits, rate;
    std::vector<int> samples;     // signed 16-bit, one channel
};

Wave readwave(const std::string &path)
{
    Bytes b = readbytes(path);
    Wave w{1, 16, 22050, {}};
    for (size_t at = 12; at + 8 <= b.size();) {
        uint32_t len = b[at + 4] | b[at + 5] << 8 | b[at + 6] << 16 | uint32_t(b[at + 7]) << 24;
        if (std::equal(b.begin() + at, b.begin() + at + 4, "data"))
            for (size_t i = at + 8; i + 1 < at + 8 + len && i + 1 < b.size(); i += 2)
                w.samples.push_back(int16_t(b[i] | b[i + 1] << 8));
        at += 8 + len + (len & 1);
    }
    return w;
}

Bytes writewave(const Wave &w, int frames)
{
    int size = frames * w.channels * w.bits / 8;
    Bytes b = {'R', 'I', 'F', 'F'};
    add32(b, 36 + size);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    add32(b, 16);
    add16(b, 1);
    add16(b, w.channels);
    add32(b, w.rate);
    add32(b, w.rate * w.channels * w.bits / 8);
    add16(b, w.channels * w.bits / 8);
    add16(b, w.bits);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    add32(b, size);
    for (int f = 0; f < frames; f++)
        for (int c = 0; c < w.channels; c++) {
            int s = w.samples[f % w.samples.size()];
            if (w.bits == 8)
                b.push_back((s >> 8) + 128);
            else
                add16(b, s & 0xffff);
        }
    return b;
}

Bytes resound(const char *name, int channels, int bits, int rate)
{
    Wave w = readwave(datafile(name));
    w.channels = channels;
    w.bits = bits;
    w.rate = rate;
    return writewave(w, w.samples.size());
}

Bytes repicture(const char *name, const Layout &l)
{
    return writebmp(loadbmp(datafile(name)), l);
}

Image blank(int w, int h)
{
    Image img;
    img.w = w;
    img.h = h;
    img.px.assign(w * h, 0x808080);
    return img;
}

// A data file with some header fields set to other values.
Bytes lying(const char *name, std::vector<std::pair<size_t, uint32_t>> fields)
{
    Bytes b = readbytes(datafile(name));
    for (auto [at, v] : fields)
        put32(b, at, v);
    return b;
}

Bytes cut(const char *name, size_t keep)
{
    Bytes b = readbytes(datafile(name));
    b.resize(keep);
    return b;
}

// An 8-bit or 4-bit run-length picture whose runs are far longer than its
// rows: the library's decoder writes past its bitmap on such a file.
Bytes overlongruns(int w, int h, int bits)
{
    Bytes b = writebmp(blank(w, h), {bits});
    size_t offbits = b[10] | b[11] << 8;
    b.resize(offbits);
    for (int i = 0; i < w * h / 64; i++) {
        b.push_back(255);
        b.push_back(bits == 8 ? 1 : 0x11);
    }
    b.insert(b.end(), {0, 1});
    put32(b, 2, b.size());
    put32(b, 30, bits == 8 ? 1 : 2);
    put32(b, 34, b.size() - offbits);
    return b;
}

// Each case: the copy of data/ with this one file replaced (or missing), and
// the second line of the message the game must give.
struct Damaged {
    const char *what;
    const char *file;
    std::function<Bytes()> bytes;  // null: the file is missing
    const char *reason;
};

const char *const unreadable = "it cannot be read";
const char *const notbmp = "it is not a BMP picture";
const char *const runlength = "it is run-length compressed; the game needs it uncompressed";
const char *const pastend = "its pixel array runs past the end of the file";

std::vector<Damaged> damagedcases()
{
    std::vector<Damaged> cases = {
        {"rle8_overlong_runs", "city1.bmp", [] { return overlongruns(640, 480, 8); }, runlength},
        {"rle4_overlong_runs", "hero.bmp", [] { return overlongruns(24, 16, 4); }, runlength},
        {"height_minus_2_to_31", "worldmap.bmp", [] { return lying("worldmap.bmp", {{22, 0x80000000}}); },
         "its rows run top-down (a negative height), which the game cannot load"},
        {"top_down_rows", "city2.bmp", [] { return lying("city2.bmp", {{22, uint32_t(-480)}}); },
         "its rows run top-down (a negative height), which the game cannot load"},
        {"size_65536_squared", "people.bmp", [] { return lying("people.bmp", {{18, 65536}, {22, 65536}}); },
         "it is larger than 4096 pixels across or down"},
        {"width_4097", "city3.bmp", [] { return lying("city3.bmp", {{18, 4097}}); },
         "it is larger than 4096 pixels across or down"},
        {"width_zero", "city4.bmp", [] { return lying("city4.bmp", {{18, 0}}); }, "its width or height is zero"},
        {"height_zero", "hero.bmp", [] { return lying("hero.bmp", {{22, 0}}); }, "its width or height is zero"},
        {"width_negative", "city5.bmp", [] { return lying("city5.bmp", {{18, uint32_t(-640)}}); },
         "its width is negative"},
        {"cut_in_half", "city5.bmp", [] { return cut("city5.bmp", 640 * 240 * 3); }, pastend},
        {"cut_by_one_byte", "people.bmp", [] { return cut("people.bmp", readbytes(datafile("people.bmp")).size() - 1); },
         pastend},
        {"height_grown", "city1.bmp", [] { return lying("city1.bmp", {{22, 481}}); }, pastend},
        {"offset_past_end", "hero.bmp", [] { return lying("hero.bmp", {{10, 1u << 31}}); }, pastend},
        {"offset_inside_headers", "worldmap.bmp", [] { return lying("worldmap.bmp", {{10, 20}}); },
         "its pixel array starts inside its headers"},
        {"cut_inside_header", "city2.bmp", [] { return cut("city2.bmp", 30); }, "the file ends inside its header"},
        {"header_size_108", "hero.bmp", [] { return lying("hero.bmp", {{14, 108}}); },
         "its header size is not one the game can read (40 or 12 bytes)"},
        {"bit_depth_12", "people.bmp", [] {
             Bytes b = readbytes(datafile("people.bmp"));
             put16(b, 28, 12);
             return b;
         }, "its bit depth is not 1, 4, 8, 16, 24 or 32"},
        {"compression_jpeg", "city3.bmp", [] { return lying("city3.bmp", {{30, 4}}); },
         "its compression is not one the game can read"},
        {"bitfields_at_24_bits", "city4.bmp", [] { return lying("city4.bmp", {{30, 3}}); },
         "its compression is not one the game can read"},
        {"pixel_past_palette", "people.bmp", [] {
             Bytes b = writebmp(blank(40, 8), {8});  // a palette of one grey
             b[b[10] | b[11] << 8] = 1;
             return b;
         }, "a pixel names a colour that its palette does not have"},
        {"a_sound_as_picture", "worldmap.bmp", [] { return readbytes(datafile("hit.wav")); }, notbmp},
        {"map_10x10", "worldmap.bmp", [] { return writebmp(blank(10, 10), {24}); },
         "it is 10x10 pixels; it must be 640x354"},
        {"city_one_row_short", "city3.bmp", [] { return writebmp(blank(640, 479), {24}); },
         "it is 640x479 pixels; it must be 640x480"},
        {"hero_8x8", "hero.bmp", [] { return writebmp(blank(8, 8), {24}); },
         "it is 8x8 pixels; it must be at least 24x16"},
        {"people_8x8", "people.bmp", [] { return writebmp(blank(8, 8), {24}); },
         "it is 8x8 pixels; it must be at least 40x8"},
        {"no_frames", "hit.wav", [] { return writewave(readwave(datafile("hit.wav")), 0); }, "it holds no sound"},
        {"rate_zero", "wings.wav", [] {
             Bytes b = readbytes(datafile("wings.wav"));
             put32(b, 24, 0);
             return b;
         }, "its sample rate is not above zero, so it cannot be played"},
        {"cut_in_data", "select.wav", [] { return cut("select.wav", 1000); }, "the sound cannot be read"},
        {"a_picture_as_sound", "select.wav", [] { return readbytes(datafile("hero.bmp")); },
         "the sound cannot be read"},
    };
    for (const char *name : datafiles) {
        cases.push_back({"missing", name, nullptr, unreadable});
        bool picture = std::string(name).find(".bmp") != std::string::npos;
        cases.push_back({"empty", name, [] { return Bytes(); }, picture ? notbmp : "the sound cannot be read"});
    }
    return cases;
}

std::string casename(const std::string &file, const std::string &what)
{
    std::string n = file + "_" + what;
    for (char &c : n)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return n;
}

// A copy of data/ with one file replaced by these bytes (none: left out).
struct Datacopy {
    Tempdir dir;
    Datacopy(const char *replaced, const std::function<Bytes()> &bytes)
    {
        for (const char *name : datafiles)
            if (name != std::string(replaced))
                fs::copy_file(datafile(name), dir.path + "/" + name);
        if (bytes) {
            Bytes b = bytes();
            std::ofstream(dir.path + "/" + replaced, std::ios::binary)
                .write(reinterpret_cast<const char *>(b.data()), b.size());
        }
    }
};

class Damagedfile : public testing::TestWithParam<Damaged> {};

TEST_P(Damagedfile, IsNamedWithItsFaultAndEndsTheRun)
{
    const Damaged &d = GetParam();
    Datacopy copy(d.file, d.bytes);
    Game g(24, copy.dir.path);
    ASSERT_TRUE(g.run.waitexit(5000)) << "still running with " << d.file << " " << d.what;
    EXPECT_EQ(g.run.signal, 0) << "killed by a signal";
    EXPECT_TRUE(g.run.exited);
    EXPECT_EQ(g.run.code, 1);
    std::string message = std::string("Error loading data file ") + d.file + "\n" + d.reason + "\n";
    EXPECT_EQ(g.run.out(), message);
    EXPECT_NE(g.run.err().find(message), std::string::npos) << g.run.err();
}

INSTANTIATE_TEST_SUITE_P(Each, Damagedfile, testing::ValuesIn(damagedcases()),
                         [](const testing::TestParamInfo<Damaged> &info) {
                             return casename(info.param.file, info.param.what);
                         });

// Valid files in layouts other than the generator's: the game starts on
// them and ends on Escape with nothing to say. Where the layout keeps every
// colour of the world map, the map shows exactly as with the committed file.
struct Validfile {
    const char *what;
    const char *file;
    std::function<Bytes()> bytes;
    bool samemap;
};

std::vector<Validfile> validcases()
{
    return {
        {"32_bits", "worldmap.bmp", [] { return repicture("worldmap.bmp", {32}); }, true},
        {"32_bits_bitfields", "worldmap.bmp", [] { return repicture("worldmap.bmp", {32, true}); }, true},
        {"os2_header", "worldmap.bmp", [] { return repicture("worldmap.bmp", {24, false, true}); }, true},
        {"gap_before_pixels", "worldmap.bmp", [] { return repicture("worldmap.bmp", {24, false, false, 16}); },
         true},
        {"16_bits", "city1.bmp", [] { return repicture("city1.bmp", {16}); }, false},
        {"16_bits_565", "city2.bmp", [] { return repicture("city2.bmp", {16, true}); }, false},
        {"8_bits_paletted", "city3.bmp", [] { return repicture("city3.bmp", {8}); }, false},
        {"8_bits_os2", "city4.bmp", [] { return repicture("city4.bmp", {8, false, true}); }, false},
        {"8_bits_paletted", "hero.bmp", [] { return repicture("hero.bmp", {8}); }, false},
        {"4_bits", "people.bmp", [] { return repicture("people.bmp", {4}); }, false},
        {"1_bit", "city5.bmp", [] { return repicture("city5.bmp", {1}); }, false},
        {"8_bit_mono", "hit.wav", [] { return resound("hit.wav", 1, 8, 22050); }, false},
        {"16_bit_stereo", "wings.wav", [] { return resound("wings.wav", 2, 16, 22050); }, false},
        {"8_bit_stereo_44100", "select.wav", [] { return resound("select.wav", 2, 8, 44100); }, false},
        {"16_bit_mono_11025", "hit.wav", [] { return resound("hit.wav", 1, 16, 11025); }, false},
    };
}

class Otherlayout : public testing::TestWithParam<Validfile> {};

TEST_P(Otherlayout, StillPlays)
{
    const Validfile &v = GetParam();
    Datacopy copy(v.file, v.bytes);
    Game g(24, copy.dir.path);
    if (v.samemap) {
        ASSERT_TRUE(walkintro(g)) << g.run.out();
    } else {
        ASSERT_TRUE(g.x.waitfor([](const Image &s) { return captionpage(s, "Tolvenor presents", nullptr); }))
            << g.run.out();
    }
    ASSERT_TRUE(g.run.running());
    g.x.hold("Escape");
    ASSERT_TRUE(g.run.waitexit());
    EXPECT_EQ(g.run.code, 0);
    EXPECT_EQ(g.run.out().find("Error loading"), std::string::npos) << g.run.out();
}

INSTANTIATE_TEST_SUITE_P(Each, Otherlayout, testing::ValuesIn(validcases()),
                         [](const testing::TestParamInfo<Validfile> &info) {
                             return casename(info.param.file, info.param.what);
                         });

} // namespace
