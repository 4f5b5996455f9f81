// SPDX-License-Identifier: MIT
// Data files that are damaged, or that lie in their headers, each alone in
// a copy of data/: the real game names the file and what is wrong, and ends
// with status 1 within seconds, never by a signal or a hang. Valid files in
// other layouts (paletted, 16 and 32 bits, other headers, 8-bit and stereo
// sounds, other rates) still play.
#include "session.h"
#include "bytes.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <allegro.h>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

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

// The same sound as audio editors write it: an odd-sized LIST chunk with
// its pad byte before the format, another odd chunk between the format and
// the data, and one after; with the extensible format header if asked.
Bytes editedwave(const Wave &w, bool extensible, bool padded)
{
    Bytes plain = writewave(w, w.samples.size());
    Bytes data(plain.begin() + 36, plain.end());  // the data chunk, header and all
    Bytes b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    if (padded) {
        b.insert(b.end(), {'L', 'I', 'S', 'T'});
        add32(b, 17);
        b.insert(b.end(), {'I', 'N', 'F', 'O', 'I', 'S', 'F', 'T', 5, 0, 0, 0, 'T', 'o', 'o', 'l', 0, 0});
    }
    b.insert(b.end(), {'f', 'm', 't', ' '});
    add32(b, extensible ? 40 : 16);
    add16(b, extensible ? 0xfffe : 1);
    add16(b, w.channels);
    add32(b, w.rate);
    add32(b, w.rate * w.channels * w.bits / 8);
    add16(b, w.channels * w.bits / 8);
    add16(b, w.bits);
    if (extensible) {
        add16(b, 22);
        add16(b, w.bits);
        add32(b, w.channels == 2 ? 3 : 4);  // front left and right, or front centre
        b.insert(b.end(), {1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xaa, 0, 0x38, 0x9b, 0x71});
    }
    if (padded) {
        b.insert(b.end(), {'f', 'a', 'c', 't'});
        add32(b, 3);
        b.insert(b.end(), {1, 2, 3, 0});
    }
    b.insert(b.end(), data.begin(), data.end());
    if (padded) {
        b.insert(b.end(), {'J', 'U', 'N', 'K'});
        add32(b, 1);
        b.insert(b.end(), {0x5a, 0});
    }
    put32(b, 4, b.size() - 8);
    return b;
}

Bytes edited(const char *name, int channels, int bits, bool extensible, bool padded)
{
    Wave w = readwave(datafile(name));
    w.channels = channels;
    w.bits = bits;
    return editedwave(w, extensible, padded);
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
    std::function<Bytes()> bytes;  // null: the file is missing (or placed)
    std::string reason;
    std::function<void(const std::string &)> place = nullptr;  // makes the file at this path
    long memory = 0;               // the game's address space is limited to this (bytes), if given
};

const char *const unreadable = "there is no such file";
const char *const notregular = "it is not a regular file";
const char *const notwav = "it is not a WAV sound";
const char *const cutheader = "the file ends inside its header";
// The largest picture and sound file the game reads: a 4096x4096 picture at
// 32 bits with a 124-byte header, its masks and 256 colours; a minute of
// 192 kHz 16-bit stereo sound with 4 KiB of chunks.
const long long mostpicture = 4096LL * 4096 * 4 + 14 + 124 + 12 + 256 * 4;
const long long mostsound = 60LL * 192000 * 4 + 4096;
// An address space in which the game runs (the memory test below shows it)
// but cannot hold the largest picture file besides itself.
const long memorylimit = 64L << 20;

std::string ratefault(long long rate)
{
    return "its sample rate is " + std::to_string(rate) + " Hz; the game plays 8000 to 192000 Hz";
}

std::string sizefault(long long size, const char *kind, long long most)
{
    return "it is " + std::to_string(size) + " bytes; a " + kind + " may be at most " + std::to_string(most);
}

// A file of this many bytes that takes no room on the disk.
std::function<void(const std::string &)> sparse(long long size)
{
    return [size](const std::string &path) {
        std::ofstream(path, std::ios::binary).put(0);
        ASSERT_EQ(truncate(path.c_str(), size), 0);
    };
}

Bytes withrate(const char *name, uint32_t rate)
{
    Bytes b = readbytes(datafile(name));
    put32(b, 24, rate);
    return b;
}

Bytes withformat(const char *name, size_t at, unsigned v)
{
    Bytes b = readbytes(datafile(name));
    put16(b, at, v);
    return b;
}
const char *const notbmp = "it is not a BMP picture";
const char *const runpastrow = "a run passes the end of its row";
const char *const pastend = "its pixel array runs past the end of the file";

std::vector<Damaged> damagedcases()
{
    std::vector<Damaged> cases = {
        {"rle8_overlong_runs", "city1.bmp", [] { return overlongruns(640, 480, 8); }, runpastrow},
        {"rle4_overlong_runs", "hero.bmp", [] { return overlongruns(24, 16, 4); }, runpastrow},
        {"height_minus_2_to_31", "worldmap.bmp", [] { return lying("worldmap.bmp", {{22, 0x80000000}}); },
         "it is larger than 4096 pixels across or down"},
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
        {"header_size_64", "hero.bmp", [] { return lying("hero.bmp", {{14, 64}}); },
         "its header size is not one the game can read (12, 40, 52, 56, 108 or 124 bytes)"},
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
        {"less_than_a_frame", "wings.wav", [] {
             Bytes b = writewave(readwave(datafile("wings.wav")), 0);
             b.push_back(1);  // one byte of a two-byte frame
             put32(b, 40, 1);
             return b;
         }, "it holds no sound"},
        {"rate_zero", "wings.wav", [] { return withrate("wings.wav", 0); }, ratefault(0)},
        {"rate_7999", "hit.wav", [] { return resound("hit.wav", 1, 16, 7999); }, ratefault(7999)},
        {"rate_192001", "select.wav", [] { return resound("select.wav", 2, 8, 192001); }, ratefault(192001)},
        {"rate_172", "wings.wav", [] { return withrate("wings.wav", 172); }, ratefault(172)},
        {"rate_2_to_20", "hit.wav", [] { return withrate("hit.wav", 1 << 20); }, ratefault(1 << 20)},
        {"rate_4000000000", "select.wav", [] { return withrate("select.wav", 4000000000u); },
         ratefault(4000000000LL)},
        {"cut_in_data", "select.wav", [] { return cut("select.wav", 1000); },
         "its sound data runs past the end of the file"},
        {"cut_at_43", "select.wav", [] { return cut("select.wav", 43); }, cutheader},
        {"cut_at_40", "hit.wav", [] { return cut("hit.wav", 40); }, cutheader},
        {"cut_in_format", "wings.wav", [] { return cut("wings.wav", 30); }, cutheader},
        {"cut_in_riff_header", "select.wav", [] { return cut("select.wav", 8); }, cutheader},
        {"cut_after_format", "hit.wav", [] { return cut("hit.wav", 36); }, "it has no data chunk, so it holds no sound"},
        {"riff_but_not_wave", "wings.wav", [] {
             Bytes b = readbytes(datafile("wings.wav"));
             b[8] = 'A';
             return b;
         }, notwav},
        {"format_chunk_short", "select.wav", [] { return lying("select.wav", {{16, 14}}); },
         "its format chunk is shorter than a format header"},
        {"float_format", "hit.wav", [] { return withformat("hit.wav", 20, 3); },
         "its format is 3, not PCM (1), which the game cannot read"},
        {"six_channels", "wings.wav", [] { return withformat("wings.wav", 22, 6); },
         "it has 6 channels; the game plays mono or stereo"},
        {"24_bits", "select.wav", [] { return withformat("select.wav", 34, 24); },
         "its samples are 24 bits; the game plays 8 or 16"},
        {"block_size_wrong", "hit.wav", [] { return withformat("hit.wav", 32, 5); },
         "its block size does not match its channels and bits"},
        {"extensible_float", "wings.wav", [] {
             Bytes b = edited("wings.wav", 1, 16, true, false);
             b[44] = 3;  // the sub-format's first byte: IEEE float
             return b;
         }, "its extensible format is not PCM, which the game cannot read"},
        {"extensible_cut_short", "select.wav", [] {
             Bytes b = edited("select.wav", 1, 16, true, false);
             put16(b, 36, 0);  // no extension after all
             return b;
         }, "its extensible format header is cut short"},
        {"data_before_format", "hit.wav", [] {
             Bytes b = readbytes(datafile("hit.wav"));
             Bytes moved(b.begin(), b.begin() + 12);
             moved.insert(moved.end(), b.begin() + 36, b.end());
             moved.insert(moved.end(), b.begin() + 12, b.begin() + 36);
             return moved;
         }, "its sound data comes before its format chunk"},
        {"list_past_end", "wings.wav", [] {
             Bytes b = edited("wings.wav", 1, 16, false, true);
             put32(b, 16, 1u << 30);
             return b;
         }, "a chunk before its sound data runs past the end of the file"},
        {"a_picture_as_sound", "select.wav", [] { return readbytes(datafile("hero.bmp")); }, notwav},
        {"fifo", "city1.bmp", nullptr, notregular,
         [](const std::string &path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }},
        {"fifo", "hit.wav", nullptr, notregular,
         [](const std::string &path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }},
        {"dev_zero", "city1.bmp", nullptr, notregular,
         [](const std::string &path) { fs::create_symlink("/dev/zero", path); }},
        {"dev_zero", "wings.wav", nullptr, notregular,
         [](const std::string &path) { fs::create_symlink("/dev/zero", path); }},
        {"dangling_symlink", "people.bmp", nullptr, unreadable,
         [](const std::string &path) { fs::create_symlink(path + ".gone", path); }},
        {"symlink_loop", "hit.wav", nullptr, "it cannot be read (Too many levels of symbolic links)",
         [](const std::string &path) { fs::create_symlink(path, path); }},
        {"directory", "worldmap.bmp", nullptr, notregular, [](const std::string &path) { fs::create_directory(path); }},
        {"directory", "select.wav", nullptr, notregular, [](const std::string &path) { fs::create_directory(path); }},
        {"sparse_2_gb", "city1.bmp", nullptr, sizefault(1LL << 31, "picture", mostpicture), sparse(1LL << 31)},
        // Under a limit that cannot hold it, too: it is never read.
        {"sparse_2_gb_limited", "city1.bmp", nullptr, sizefault(1LL << 31, "picture", mostpicture),
         sparse(1LL << 31), memorylimit},
        {"one_byte_too_large", "hero.bmp", nullptr, sizefault(mostpicture + 1, "picture", mostpicture),
         sparse(mostpicture + 1)},
        {"one_byte_too_large", "hit.wav", nullptr, sizefault(mostsound + 1, "sound", mostsound),
         sparse(mostsound + 1)},
        // The largest picture the game takes, in an address space that
        // cannot hold it as well as the game.
        {"largest_picture_limited", "city2.bmp", [] { return writebmp(blank(4096, 4096), {32}); },
         "there is not enough memory to load it", nullptr, memorylimit},
        {"largest_sound_limited", "wings.wav", [] {
             Wave w = readwave(datafile("wings.wav"));
             w.channels = 2;
             w.rate = 192000;
             return writewave(w, (mostsound - 4096) / 4);
         }, "there is not enough memory to load it", nullptr, memorylimit},
        // A picture that is read whole under the limit, but whose bitmap (and
        // its copy at the screen's depth) then finds no room: memory, too.
        // Without the limit it is read and refused for its size.
        {"large_picture", "city5.bmp", [] { return writebmp(blank(2048, 2048), {24}); },
         "it is 2048x2048 pixels; it must be 640x480"},
        {"large_picture_limited", "city5.bmp", [] { return writebmp(blank(2048, 2048), {24}); },
         "there is not enough memory to load it", nullptr, memorylimit},
    };
    for (const char *name : datafiles) {
        cases.push_back({"missing", name, nullptr, unreadable});
        bool picture = std::string(name).find(".bmp") != std::string::npos;
        cases.push_back({"empty", name, [] { return Bytes(); }, picture ? notbmp : notwav});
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

// A copy of data/ with one file replaced by these bytes, or made by place
// (neither: left out).
struct Datacopy {
    Tempdir dir;
    Datacopy(const char *replaced, const std::function<Bytes()> &bytes,
             const std::function<void(const std::string &)> &place = nullptr)
    {
        for (const char *name : datafiles)
            if (name != std::string(replaced))
                fs::copy_file(datafile(name), dir.path + "/" + name);
        if (place)
            place(dir.path + "/" + replaced);
        if (bytes) {
            Bytes b = bytes();
            std::ofstream(dir.path + "/" + replaced, std::ios::binary)
                .write(reinterpret_cast<const char *>(b.data()), b.size());
        }
    }
};

// The game on a data directory, as Game starts it, but through prlimit
// when its address space is to be limited.
struct Limitedrun {
    Xserver x;
    Soundhome home;
    Tempdir nopath, bin;
    std::string launch;
    Program run;
    // allegrorc: the library's configuration in the home, if given; more:
    // more of the environment.
    Limitedrun(const std::string &dir, long memory, const std::string &allegrorc = "",
               const std::vector<std::string> &more = {})
        : launch(launcher(bin.path, memory, home.path, allegrorc)), run(launch, dir, environment(more))
    {
    }
    std::vector<std::string> environment(const std::vector<std::string> &more)
    {
        std::vector<std::string> env = gameenv(x.display, home.path, nopath.path);
        env.insert(env.end(), more.begin(), more.end());
        return env;
    }
    static std::string launcher(const std::string &bin, long memory, const std::string &home,
                                const std::string &allegrorc)
    {
        if (!allegrorc.empty())
            std::ofstream(home + "/.allegrorc") << allegrorc;
        if (!memory)
            return gamebinary();
        std::string path = bin + "/limited";
        std::ofstream(path) << "#!/bin/sh\nexec /usr/bin/prlimit --as=" << memory << " " << gamebinary() << "\n";
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }
};

class Damagedfile : public testing::TestWithParam<Damaged> {};

TEST_P(Damagedfile, IsNamedWithItsFaultAndEndsTheRun)
{
    const Damaged &d = GetParam();
    Datacopy copy(d.file, d.bytes, d.place);
    Limitedrun g(copy.dir.path, d.memory);
    ASSERT_TRUE(g.run.waitexit(5000)) << "still running with " << d.file << " " << d.what;
    EXPECT_EQ(g.run.signal, 0) << "killed by a signal";
    EXPECT_TRUE(g.run.exited);
    EXPECT_EQ(g.run.code, 1);
    std::string message = std::string("Error loading data file ") + d.file + "\n" + d.reason + "\n";
    EXPECT_EQ(g.run.out(), "");
    EXPECT_EQ(g.run.err(), message);
}

// The limit of the cases above leaves the game room enough to start and
// play on its own files.
TEST(Memorylimit, LeavesTheGameRoomToStart)
{
    Limitedrun g(gamedata(), memorylimit);
    ASSERT_TRUE(g.x.waitfor([](const Image &s) { return captionpage(s, "Tolvenor presents", nullptr); }))
        << g.run.out() << g.run.err();
    g.x.hold("Escape");
    ASSERT_TRUE(g.run.waitexit());
    EXPECT_EQ(g.run.code, 0) << g.run.err();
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
        {"padded_chunks", "hit.wav", [] { return edited("hit.wav", 1, 16, false, true); }, false},
        {"extensible_16_bits", "wings.wav", [] { return edited("wings.wav", 1, 16, true, false); }, false},
        {"extensible_8_bit_stereo_padded", "hit.wav", [] { return edited("hit.wav", 2, 8, true, true); }, false},
        {"rate_8000", "hit.wav", [] { return resound("hit.wav", 1, 16, 8000); }, false},
        {"rate_192000", "wings.wav", [] { return resound("wings.wav", 2, 16, 192000); }, false},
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

// ---- the library's key table

// A configuration of the library's, in the home (~/.allegrorc) or in the
// directory that $ALLEGRO names (allegro.cfg), whose [xkeymap] sends X key codes to the
// library's keys. Entries outside the keyboard's range are each named on
// standard error and left out, before the first key can reach them; the
// others still count: the key pressed ends the game, Escape itself or
// whatever key an entry sends to Escape.
struct Keytable {
    const char *what;
    bool inhome;
    std::string entries;            // $a stands for the X key code of the letter a
    const char *press;              // the key that must end the game
    std::vector<std::string> left;  // the entries named, as "keycodeN = M"
};

std::string keyline(const std::string &entry)
{
    return "The library's configuration: [xkeymap] " + entry +
           " is outside the keyboard's range (key codes 8 to 255, keys 1 to 126) and is left out\n";
}

std::vector<Keytable> keytables()
{
    std::string esc = std::to_string(KEY_ESC);
    return {
        {"escape_to_key_10000000", true, "keycode9 = 10000000\n", "Escape", {"keycode9 = 10000000"}},
        {"escape_to_key_127", false, "keycode9 = 127\n", "Escape", {"keycode9 = 127"}},
        {"escape_to_negative_key", true, "keycode9 = -3\n", "Escape", {"keycode9 = -3"}},
        {"hex_past_the_keys", false, "keycode9 = 0x7fffffff\n", "Escape", {"keycode9 = 0x7fffffff"}},
        {"x_key_code_300", true, "keycode300 = 5\nkeycode7 = 5\n", "Escape", {"keycode300 = 5", "keycode7 = 5"}},
        {"a_to_escape_kept", true, "keycode$a = " + esc + "\n", "a", {}},
        {"a_to_escape_kept_beside_a_bad_one", false, "keycode$a = " + esc + "\nkeycode9 = 200\n", "a",
         {"keycode9 = 200"}},
    };
}

class Librarykeys : public testing::TestWithParam<Keytable> {};

TEST_P(Librarykeys, OutOfRangeEntriesAreNamedAndLeftOut)
{
    const Keytable &k = GetParam();
    // The X key code of the letter a, as every Xvfb of ours has it.
    std::string a;
    {
        Xserver probe;
        a = std::to_string(XKeysymToKeycode(static_cast<Display *>(probe.dpy), XStringToKeysym("a")));
    }
    std::string entries = k.entries;
    for (size_t at; (at = entries.find("$a")) != std::string::npos;)
        entries.replace(at, 2, a);
    std::string config = "[system]\n[xkeymap]\n" + entries;
    Tempdir cfgdir;
    std::vector<std::string> more;
    if (!k.inhome) {
        std::ofstream(cfgdir.path + "/allegro.cfg") << config;
        more.push_back("ALLEGRO=" + cfgdir.path);
    }
    Limitedrun g(gamedata(), 0, k.inhome ? config : "", more);
    ASSERT_TRUE(g.x.waitfor([](const Image &s) { return captionpage(s, "Tolvenor presents", nullptr); }))
        << g.run.err();
    ASSERT_TRUE(g.run.running());
    g.x.hold(k.press);
    ASSERT_TRUE(g.run.waitexit()) << "still running with " << k.press << " held";
    EXPECT_EQ(g.run.signal, 0) << "killed by a signal";
    EXPECT_EQ(g.run.code, 0);
    std::string err = g.run.err(), named;
    for (size_t at = 0; (at = err.find("The library's configuration", at)) != std::string::npos;) {
        size_t end = err.find('\n', at);
        named += err.substr(at, end + 1 - at);
        at = end;
    }
    std::string expected;
    for (const std::string &entry : k.left)
        expected += keyline(entry);
    EXPECT_EQ(named, expected);
}

INSTANTIATE_TEST_SUITE_P(Each, Librarykeys, testing::ValuesIn(keytables()),
                         [](const testing::TestParamInfo<Keytable> &info) { return std::string(info.param.what); });

// ---- what is heard

// The mix of a capture (left + right, resting at 0) from a block before
// its first frame of sound on: a voice starts with a block, and its first
// samples may be silent.
std::vector<double> heardmix(const std::string &raw)
{
    Bytes b = readbytes(raw);
    std::vector<double> mix;
    for (size_t i = 0; i + 4 <= b.size(); i += 4) {
        int left = b[i] | b[i + 1] << 8, right = b[i + 2] | b[i + 3] << 8;
        mix.push_back(left + right - 2 * 0x8000);
    }
    size_t first = 0;
    while (first < mix.size() && mix[first] == 0)
        first++;
    mix.erase(mix.begin(), mix.begin() + (first > 1024 ? first - 1024 : 0));
    return mix;
}

// How well the capture matches one voice of these samples at half the
// mixing rate, left and right added (the mixer steps half a sample a frame,
// in between by linear interpolation): the best normalised correlation
// over the first block's offsets, 1 for the same sound.
double likeness(const std::vector<double> &mix, const std::vector<int> &samples)
{
    std::vector<double> v(2 * samples.size());
    for (size_t i = 0; i < samples.size(); i++) {
        v[2 * i] = 2.0 * samples[i];
        v[2 * i + 1] = samples[i] + (i + 1 < samples.size() ? samples[i + 1] : 0);
    }
    double best = 0;
    for (size_t lag = 0; lag < 2048 && lag + v.size() <= mix.size(); lag++) {
        double xy = 0, xx = 0, yy = 0;
        for (size_t i = 0; i < v.size(); i++) {
            xy += mix[lag + i] * v[i];
            xx += mix[lag + i] * mix[lag + i];
            yy += v[i] * v[i];
        }
        if (xx > 0 && yy > 0)
            best = std::max(best, xy / std::sqrt(xx * yy));
    }
    return best;
}

// A select sound in another layout, made of the landing's samples so that
// it cannot be mistaken for the committed one: the first Space of the intro
// plays it, and what is heard is the landing, not the select sound.
struct Heardfile {
    const char *what;
    std::function<Bytes()> bytes;
};

class Heardlayout : public testing::TestWithParam<Heardfile> {};

TEST_P(Heardlayout, PlaysTheSoundInTheFile)
{
    Datacopy copy("select.wav", GetParam().bytes);
    Game g(24, copy.dir.path);
    ASSERT_TRUE(g.x.waitfor([](const Image &s) { return captionpage(s, "Tolvenor presents", nullptr); }))
        << g.run.out();
    ASSERT_TRUE(g.x.pressuntil("space", [&](const Image &) { return g.home.heard(); }));
    ASSERT_TRUE(g.home.fallssilent());
    g.x.hold("Escape");
    ASSERT_TRUE(g.run.waitexit());
    EXPECT_EQ(g.run.code, 0);
    std::vector<double> mix = heardmix(g.home.raw);
    int rate = 0;
    std::vector<int> landing = loadsound(datafile("hit.wav"), rate);
    std::vector<int> select = loadsound(datafile("select.wav"), rate);
    EXPECT_GT(likeness(mix, landing), 0.999);
    EXPECT_LT(likeness(mix, select), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Each, Heardlayout,
                         testing::Values(Heardfile{"padded_chunks", [] { return edited("hit.wav", 1, 16, false, true); }},
                                         Heardfile{"extensible", [] { return edited("hit.wav", 1, 16, true, false); }},
                                         Heardfile{"extensible_padded",
                                                   [] { return edited("hit.wav", 1, 16, true, true); }}),
                         [](const testing::TestParamInfo<Heardfile> &info) { return std::string(info.param.what); });


} // namespace
