// SPDX-License-Identifier: MIT
// A sound's bytes through the game's WAV reader, and what it made of them
// looked at from outside: the data chunk found again by a plain walk of
// the chunks, and the sample's ends compared with the file's bytes there.
#include "soundtrial.h"
#include "wavread.h"
#include <cstdint>

namespace {

uint32_t le32(const unsigned char *p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}

// Where the first data chunk's bytes start, walking from the top (0: none).
size_t datachunk(const unsigned char *data, size_t size)
{
    for (size_t at = 12; at + 8 <= size;) {
        uint32_t len = le32(data + at + 4);
        if (data[at] == 'd' && data[at + 1] == 'a' && data[at + 2] == 't' && data[at + 3] == 'a')
            return at + 8;
        at += 8 + size_t(len) + (len & 1);
    }
    return 0;
}

// Value i of the sample as the file holds it, in the library's form.
unsigned filevalue(const unsigned char *at, int bits, size_t i)
{
    return bits == 8 ? at[i] : (at[2 * i] | at[2 * i + 1] << 8) ^ 0x8000;
}

unsigned samplevalue(const SAMPLE *s, size_t i)
{
    return s->bits == 8 ? static_cast<const unsigned char *>(s->data)[i]
                        : static_cast<const unsigned short *>(s->data)[i];
}

} // namespace

Soundtrial trysound(const unsigned char *data, size_t size)
{
    Soundtrial t = {nullptr, false, false, false, false};
    Wavinfo info;
    t.refused = checkwav(data, size, info);
    if (t.refused)
        return t;
    SAMPLE *s = decodewav(data, info);
    if (!s)
        return t;
    t.decoded = true;
    size_t channels = s->stereo ? 2 : 1, values = size_t(s->len) * channels;
    size_t bytes = values * s->bits / 8;
    size_t start = datachunk(data, size);
    t.fits = start >= 44 && start == info.data && start + bytes <= size;
    t.playable = (s->bits == 8 || s->bits == 16) && s->len > 0 && s->freq >= int(lowestrate) &&
                 s->freq <= int(highestrate);
    t.same = t.fits && samplevalue(s, 0) == filevalue(data + start, s->bits, 0) &&
             samplevalue(s, values - 1) == filevalue(data + start, s->bits, values - 1);
    destroy_sample(s);
    return t;
}
