// SPDX-License-Identifier: MIT
// The little-endian fields of the data files' headers (BMP and WAV), read
// and written a byte at a time, whatever the machine's own order.
#ifndef MERAVOSS_LITTLEENDIAN_H
#define MERAVOSS_LITTLEENDIAN_H

#include <cstdint>

inline unsigned le16(const unsigned char *p)
{
    return p[0] | p[1] << 8;
}

inline uint32_t le32(const unsigned char *p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}

inline void put32(unsigned char *p, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        p[i] = v >> 8 * i & 255;
}

#endif
