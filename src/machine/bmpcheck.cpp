// SPDX-License-Identifier: MIT
// A picture file's headers read before the library decodes it. The library's
// loader trusts them: run-length compressed rows that overrun, a height of
// -2^31 or a size that overflows crash it, and a pixel array cut short shows
// white. Only plain bottom-up rows of 1, 4, 8, 16, 24 or 32 bits, of at
// most 4096 x 4096 pixels, all there in the file and naming only colours of
// their palette, get past this check.
#include "game.h"
#include <cstdint>

static uint32_t le32(const unsigned char *p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24;
}

static unsigned le16(const unsigned char *p)
{
    return p[0] | p[1] << 8;
}

const char *checkbmp(const unsigned char *file, size_t size)
{
    const size_t fileheader = 14;
    if (size < fileheader + 4 || file[0] != 'B' || file[1] != 'M')
        return "it is not a BMP picture";
    uint32_t offbits = le32(file + 10);
    uint32_t infosize = le32(file + 14);
    if (infosize != 40 && infosize != 12)
        return "its header size is not one the game can read (40 or 12 bytes)";
    if (size < fileheader + infosize)
        return "the file ends inside its header";

    const unsigned char *info = file + fileheader;
    int64_t w, h;
    unsigned bits, compression = 0;
    if (infosize == 12) {
        w = le16(info + 4);
        h = le16(info + 6);
        bits = le16(info + 10);
    } else {
        w = (int32_t)le32(info + 4);
        h = (int32_t)le32(info + 8);
        bits = le16(info + 14);
        compression = le32(info + 16);
    }
    if (w == 0 || h == 0)
        return "its width or height is zero";
    if (w < 0)
        return "its width is negative";
    if (h < 0)
        return "its rows run top-down (a negative height), which the game cannot load";
    if (w > maxpicture || h > maxpicture)
        return "it is larger than 4096 pixels across or down";
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return "its bit depth is not 1, 4, 8, 16, 24 or 32";
    if (compression == 1 || compression == 2)
        return "it is run-length compressed; the game needs it uncompressed";
    bool bitfields = compression == 3 && (bits == 16 || bits == 32);
    if (compression != 0 && !bitfields)
        return "its compression is not one the game can read";

    uint64_t headers = fileheader + infosize + (bitfields ? 12 : 0);
    uint64_t rowbytes = (w * bits + 31) / 32 * 4;
    if (offbits < headers)
        return "its pixel array starts inside its headers";
    if (offbits + rowbytes * h > size)
        return "its pixel array runs past the end of the file";

    // The library takes as many palette entries as fit between the headers
    // and the pixels; a pixel beyond them would show whatever its memory held.
    if (bits <= 8) {
        uint64_t colours = (offbits - headers) / (infosize == 12 ? 3 : 4);
        for (int64_t y = 0; y < h && colours < 256; y++) {
            const unsigned char *row = file + offbits + y * rowbytes;
            for (int64_t x = 0; x < w; x++) {
                unsigned shift = 8 - bits - (x * bits) % 8;
                if ((row[x * bits / 8] >> shift & ((1u << bits) - 1)) >= colours)
                    return "a pixel names a colour that its palette does not have";
            }
        }
    }
    return nullptr;
}
