// SPDX-License-Identifier: MIT
// A picture file's headers read before anything else reads its pixels. The
// library's loader trusts them: run-length compressed rows that overrun, a
// height of -2^31 or a size that overflows crash it, top-down rows come out
// as nothing, a pixel array cut short shows white, and a pixel past its
// palette shows whatever memory held. So every header is read here, and
// only plain bottom-up uncompressed rows of 24 or 32 bits, of at most
// 4096 x 4096 pixels, all there in the file, ever reach the library
// (bmpread.cpp turns the other forms into that one first).
#include "bmpread.h"
#include "littleendian.h"

// A red, green or blue mask: not empty, inside the pixel, one run of bits.
static const char *badmask(uint32_t m, unsigned bits)
{
    if (m == 0)
        return "its red, green or blue bit mask is empty";
    if (bits == 16 && m > 0xffff)
        return "a bit mask has bits outside its 16-bit pixels";
    uint32_t run = m >> __builtin_ctz(m);
    if ((run & (run + 1)) != 0)
        return "a bit mask is not one run of adjacent bits";
    return nullptr;
}

const char *readheader(const unsigned char *file, size_t size, Bmpheader &h)
{
    const size_t fileheader = 14;
    if (size < fileheader + 4 || file[0] != 'B' || file[1] != 'M')
        return "it is not a BMP picture";
    h.offbits = le32(file + 10);
    h.infosize = le32(file + 14);
    unsigned s = h.infosize;
    if (s != 12 && s != 40 && s != 52 && s != 56 && s != 108 && s != 124)
        return "its header size is not one the game can read (12, 40, 52, 56, 108 or 124 bytes)";
    if (size < fileheader + h.infosize)
        return "the file ends inside its header";

    const unsigned char *info = file + fileheader;
    h.compression = bmprgb;
    if (h.infosize == 12) {
        h.w = le16(info + 4);
        h.h = le16(info + 6);
        h.bits = le16(info + 10);
    } else {
        h.w = (int32_t)le32(info + 4);
        h.h = (int32_t)le32(info + 8);
        h.bits = le16(info + 14);
        h.compression = le32(info + 16);
    }
    if (h.w == 0 || h.h == 0)
        return "its width or height is zero";
    if (h.w < 0)
        return "its width is negative";
    if (h.w > maxpicture || h.h > maxpicture || -h.h > maxpicture)
        return "it is larger than 4096 pixels across or down";
    unsigned bits = h.bits;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return "its bit depth is not 1, 4, 8, 16, 24 or 32";

    // Masks follow a 40-byte header (three, or four with an alpha mask);
    // the longer headers hold them at the same place, inside.
    bool masked = h.compression == bmpmasks || h.compression == bmpalphamasks;
    bool runlength = h.compression == bmprle8 || h.compression == bmprle4;
    if (runlength && bits != (h.compression == bmprle8 ? 8u : 4u))
        return "its run-length compression is not the one for its bit depth";
    if (runlength && h.h < 0)
        return "it is run-length compressed with its rows top-down, which BMP pictures cannot be";
    if (h.compression != bmprgb && !runlength && !(masked && (bits == 16 || bits == 32)))
        return "its compression is not one the game can read";
    h.palette = fileheader + h.infosize;
    if (masked && h.infosize == 40)
        h.palette += h.compression == bmpalphamasks ? 16 : 12;
    if (masked && h.palette > size)
        return "the file ends inside its bit masks";
    if (masked) {
        for (int c = 0; c < 3; c++) {
            h.masks[c] = le32(info + 40 + 4 * c);
            if (const char *why = badmask(h.masks[c], bits))
                return why;
        }
        if ((h.masks[0] & h.masks[1]) | (h.masks[0] & h.masks[2]) | (h.masks[1] & h.masks[2]))
            return "its bit masks overlap";
    }

    if (h.offbits < h.palette)
        return "its pixel array starts inside its headers";
    int64_t rows = h.h < 0 ? -h.h : h.h;
    h.rowbytes = (h.w * bits + 31) / 32 * 4;
    if (!runlength && h.offbits + h.rowbytes * rows > size)
        return "its pixel array runs past the end of the file";
    // As many palette entries as fit between the headers and the pixels, as
    // the library reads them.
    h.entry = h.infosize == 12 ? 3 : 4;
    h.colours = bits <= 8 ? (h.offbits - h.palette) / h.entry : 0;
    if (h.colours > 256)
        h.colours = 256;
    return nullptr;
}

bool plainform(const Bmpheader &h)
{
    return (h.infosize == 12 || h.infosize == 40) && h.compression == bmprgb && h.h > 0 && h.bits >= 24;
}

const char *checkbmp(const unsigned char *file, size_t size)
{
    Bmpheader h;
    if (const char *why = readheader(file, size, h))
        return why;
    if (!plainform(h))
        return "its form is not the plain one the library reads";
    return nullptr;
}
