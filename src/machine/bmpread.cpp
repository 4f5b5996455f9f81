// SPDX-License-Identifier: MIT
// An editor's BMP turned in memory into the plain form the library reads
// safely and whole: a 40-byte header, 24-bit rows bottom-up, nothing
// compressed, masked or paletted. Run-length codes are unpacked (every run,
// delta and end code bounded by the picture's size), top-down rows turned
// over, 16-bit and masked channels widened to 8 bits (the library widens
// a 5-bit green as if it had 6), and palette indices replaced by their
// colours (which the library would cut to 6 bits). The file on disk is
// never touched.
#include "bmpread.h"
#include "littleendian.h"
#include <cerrno>
#include <cstring>

// The 40-byte header of a plain 24-bit picture of w x rows, with room for
// its pixels after it; returns where the pixels start.
static size_t plainheaders(std::vector<unsigned char> &plain, int64_t w, int64_t rows)
{
    const uint32_t offbits = 54;
    uint32_t rowbytes = (w * 24 + 31) / 32 * 4;
    plain.assign(offbits + rowbytes * rows, 0);
    unsigned char *p = plain.data();
    p[0] = 'B';
    p[1] = 'M';
    put32(p + 2, plain.size());
    put32(p + 10, offbits);
    put32(p + 14, 40);
    put32(p + 18, w);
    put32(p + 22, rows);
    p[26] = 1;
    p[28] = 24;
    put32(p + 34, rowbytes * rows);
    put32(p + 38, 2835);
    put32(p + 42, 2835);
    return offbits;
}

// Run-length codes, two bytes each: a count and a colour (a run), or 0 and
// an escape: end of line, end of picture, a delta (two more bytes: right,
// up) or an absolute run of that many pixels, padded to an even length. The
// pixels go into index, one byte each, row 0 the bottom one; pixels no code
// reaches stay colour 0.
static const char *unrun(const unsigned char *data, const unsigned char *end, int64_t w,
                         int64_t rows, bool four, std::vector<unsigned char> &index)
{
    const char *endsearly = "its run-length data ends before the end of the picture";
    int64_t x = 0, y = 0;
    for (;;) {
        if (end - data < 2) {
            if (y == rows)
                return nullptr;  // every row ended, only the end code left out
            return endsearly;
        }
        unsigned count = data[0], code = data[1];
        data += 2;
        if (count == 0 && code == 1)
            return nullptr;
        if (count == 0 && code == 0) {
            if (y >= rows)
                return "an end of line passes the end of the picture";
            x = 0;
            y++;
            continue;
        }
        if (count == 0 && code == 2) {
            if (end - data < 2)
                return endsearly;
            int64_t right = data[0], up = data[1];
            data += 2;
            if (x + right > w || y + up >= rows)
                return "a delta moves out of the picture";
            x += right;
            y += up;
            continue;
        }
        // A run (count pixels, of code's colour or colours) or an absolute
        // run (code pixels, from the bytes that follow).
        unsigned n = count ? count : code;
        if (y >= rows)
            return "a run passes the end of the picture";
        if (x + n > w)
            return "a run passes the end of its row";
        unsigned char *row = index.data() + y * w + x;
        if (count) {
            for (unsigned i = 0; i < n; i++)
                row[i] = four ? (i & 1 ? code & 15 : code >> 4) : code;
        } else {
            size_t bytes = four ? (n + 1) / 2 : n, padded = (bytes + 1) & ~size_t(1);
            if (size_t(end - data) < padded)
                return endsearly;
            for (unsigned i = 0; i < n; i++)
                row[i] = four ? (i & 1 ? data[i / 2] & 15 : data[i / 2] >> 4) : data[i];
            data += padded;
        }
        x += n;
    }
}

// 16-bit pixels without masks hold 5 bits each of red, green and blue.
static const uint32_t fivefivefive[3] = {0x7c00, 0x03e0, 0x001f};

// A masked channel made 8 bits wide: a narrower one repeats its bits into
// the low ones (5 bits abcde give abcdeabc), as the library widens its own
// 15- and 16-bit colours; a wider one keeps its top 8.
static unsigned channel(uint32_t pixel, uint32_t mask)
{
    int shift = __builtin_ctz(mask), n = __builtin_popcount(mask);
    uint32_t v = (pixel & mask) >> shift;
    if (n >= 8)
        return v >> (n - 8);
    unsigned out = 0;
    for (int s = 8 - n; s > -n; s -= n)
        out |= s >= 0 ? v << s : v >> -s;
    return out;
}

const char *plainbmp(const unsigned char *file, size_t size, std::vector<unsigned char> &plain)
{
    plain.clear();
    Bmpheader h;
    if (const char *why = readheader(file, size, h))
        return why;
    if (plainform(h))
        return nullptr;
    int64_t rows = h.h < 0 ? -h.h : h.h;
    size_t at = plainheaders(plain, h.w, rows);
    uint64_t rowbytes = (h.w * 24 + 31) / 32 * 4;
    // Plain row y (from the bottom) is file row y, or file row rows - 1 - y
    // where the height is negative.
    auto fileline = [&](int64_t y) { return file + h.offbits + (h.h < 0 ? rows - 1 - y : y) * h.rowbytes; };

    // Paletted pictures, in their palette's own colours: the library keeps
    // only 6 bits of each, so it is given them as 24-bit ones.
    if (h.bits <= 8) {
        std::vector<unsigned char> index(h.w * rows, 0);
        if (h.compression != bmprgb) {
            if (h.offbits >= size)
                return "its run-length data ends before the end of the picture";
            if (const char *why = unrun(file + h.offbits, file + size, h.w, rows,
                                        h.compression == bmprle4, index))
                return why;
        } else {
            for (int64_t y = 0; y < rows; y++) {
                const unsigned char *from = fileline(y);
                for (int64_t x = 0; x < h.w; x++) {
                    unsigned shift = 8 - h.bits - (x * h.bits) % 8;
                    index[y * h.w + x] = from[x * h.bits / 8] >> shift & ((1u << h.bits) - 1);
                }
            }
        }
        for (int64_t y = 0; y < rows; y++) {
            unsigned char *to = plain.data() + at + y * rowbytes;
            for (int64_t x = 0; x < h.w; x++) {
                unsigned i = index[y * h.w + x];
                if (i >= h.colours)
                    return "a pixel names a colour that its palette does not have";
                memcpy(to + 3 * x, file + h.palette + i * h.entry, 3);
            }
        }
        return nullptr;
    }

    for (int64_t y = 0; y < rows; y++) {
        const unsigned char *from = fileline(y);
        unsigned char *to = plain.data() + at + y * rowbytes;
        for (int64_t x = 0; x < h.w; x++) {
            if (h.compression == bmprgb && h.bits != 16) {
                memcpy(to + 3 * x, from + h.bits / 8 * x, 3);
                continue;
            }
            uint32_t pixel = h.bits == 32 ? le32(from + 4 * x) : le16(from + 2 * x);
            const uint32_t *masks = h.compression == bmprgb ? fivefivefive : h.masks;
            for (int c = 0; c < 3; c++)
                to[3 * x + 2 - c] = channel(pixel, masks[c]);
        }
    }
    return nullptr;
}

const char *readpicture(const unsigned char *file, size_t size, BITMAP *&b)
{
    b = nullptr;
    std::vector<unsigned char> plain;
    if (const char *why = plainbmp(file, size, plain))
        return why;
    if (!plain.empty()) {
        file = plain.data();
        size = plain.size();
    }
    if (const char *why = checkbmp(file, size))
        return why;
    // The plain form has passed every check, so the decoder fails where the
    // bitmap (or its copy at the screen's depth) finds no memory, and the
    // system says so.
    errno = 0;
    b = decodebmp(file, size);
    if (b)
        return nullptr;
    return errno == ENOMEM ? outofmemory : "the picture cannot be read";
}
