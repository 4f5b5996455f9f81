// SPDX-License-Identifier: MIT
// The file writers: 24-bit BMP pictures, RGBA PNG with stored (uncompressed)
// deflate blocks, and 16-bit mono PCM WAV sounds. All little helpers put
// their numbers byte by byte, so the files are the same on every machine.
#include <cstdio>
#include <cstdlib>

#include "gendata.h"

typedef std::vector<unsigned char> Bytes;

static void le16(Bytes &b, unsigned v)
{
    b.push_back(v & 255);
    b.push_back((v >> 8) & 255);
}

static void le32(Bytes &b, unsigned v)
{
    le16(b, v & 0xffff);
    le16(b, v >> 16);
}

static void be32(Bytes &b, unsigned v)
{
    b.push_back(v >> 24);
    b.push_back((v >> 16) & 255);
    b.push_back((v >> 8) & 255);
    b.push_back(v & 255);
}

static void text(Bytes &b, const char *s)
{
    while (*s)
        b.push_back(*s++);
}

static void save(const std::string &path, const Bytes &b)
{
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(b.data(), 1, b.size(), f) != b.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "gendata: cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

// Rows bottom up, blue green red, each row padded to four bytes.
void writebmp(const std::string &path, const Picture &p)
{
    const int headers = 14 + 40;
    int rowbytes = (p.w * 3 + 3) / 4 * 4;
    Bytes b;
    text(b, "BM");
    le32(b, headers + rowbytes * p.h);
    le32(b, 0);
    le32(b, headers);
    le32(b, 40);
    le32(b, p.w);
    le32(b, p.h);
    le16(b, 1);      // planes
    le16(b, 24);     // bits per pixel
    le32(b, 0);      // no compression
    le32(b, rowbytes * p.h);
    le32(b, 2835);   // 72 dots per inch, in dots per metre
    le32(b, 2835);
    le32(b, 0);      // no palette
    le32(b, 0);
    for (int y = p.h - 1; y >= 0; y--) {
        for (int x = 0; x < p.w; x++) {
            unsigned c = p.px[y * p.w + x];
            b.push_back(blue(c));
            b.push_back(green(c));
            b.push_back(red(c));
        }
        for (int pad = p.w * 3; pad < rowbytes; pad++)
            b.push_back(0);
    }
    save(path, b);
}

static unsigned crc32(const unsigned char *d, size_t n)
{
    unsigned c = 0xffffffff;
    for (size_t i = 0; i < n; i++) {
        c ^= d[i];
        for (int k = 0; k < 8; k++)
            c = (c >> 1) ^ (0xedb88320 & (0 - (c & 1)));
    }
    return c ^ 0xffffffff;
}

static unsigned adler32(const Bytes &d)
{
    const unsigned modulus = 65521;
    unsigned a = 1, s = 0;
    for (unsigned char v : d) {
        a = (a + v) % modulus;
        s = (s + a) % modulus;
    }
    return (s << 16) | a;
}

// A PNG chunk: length, type, data, and the CRC of type and data.
static void chunk(Bytes &png, const char *type, const Bytes &data)
{
    be32(png, data.size());
    size_t start = png.size();
    text(png, type);
    png.insert(png.end(), data.begin(), data.end());
    be32(png, crc32(png.data() + start, png.size() - start));
}

void writepng(const std::string &path, const Icon &icon)
{
    const Picture &p = icon.picture;
    Bytes png;
    png.push_back(0x89);
    text(png, "PNG\r\n");
    png.push_back(0x1a);
    png.push_back('\n');

    Bytes header;
    be32(header, p.w);
    be32(header, p.h);
    header.push_back(8);  // bits per channel
    header.push_back(6);  // red green blue alpha
    header.push_back(0);  // deflate
    header.push_back(0);  // adaptive filters
    header.push_back(0);  // no interlace
    chunk(png, "IHDR", header);

    // Each row starts with filter type 0: the bytes as they are.
    Bytes raw;
    for (int y = 0; y < p.h; y++) {
        raw.push_back(0);
        for (int x = 0; x < p.w; x++) {
            unsigned c = p.px[y * p.w + x];
            raw.push_back(red(c));
            raw.push_back(green(c));
            raw.push_back(blue(c));
            raw.push_back(icon.alpha[y * p.w + x]);
        }
    }
    // The zlib stream: header, stored blocks of at most 65535 bytes, adler32.
    const size_t storedmax = 65535;
    Bytes z;
    z.push_back(0x78);
    z.push_back(0x01);
    for (size_t at = 0; at < raw.size(); at += storedmax) {
        size_t n = std::min(storedmax, raw.size() - at);
        z.push_back(at + n == raw.size() ? 1 : 0);  // last block flag, type stored
        le16(z, n);
        le16(z, ~n & 0xffff);
        z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
    }
    be32(z, adler32(raw));
    chunk(png, "IDAT", z);
    chunk(png, "IEND", Bytes());
    save(path, png);
}

void writewav(const std::string &path, const Sound &s)
{
    const int channels = 1, bits = 16;
    int blockalign = channels * bits / 8;
    Bytes b;
    text(b, "RIFF");
    le32(b, 36 + s.size() * blockalign);
    text(b, "WAVE");
    text(b, "fmt ");
    le32(b, 16);
    le16(b, 1);  // PCM
    le16(b, channels);
    le32(b, samplerate);
    le32(b, samplerate * blockalign);
    le16(b, blockalign);
    le16(b, bits);
    text(b, "data");
    le32(b, s.size() * blockalign);
    for (short v : s)
        le16(b, (unsigned short)v);
    save(path, b);
}
