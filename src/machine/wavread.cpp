// SPDX-License-Identifier: MIT
// A WAV file walked chunk by chunk, as audio editors write them: any chunks
// before, between and after the format and the data (a LIST of odd size
// followed by its pad byte), the plain PCM format header or the extensible
// one with the PCM sub-format, 8 or 16 bits, mono or stereo, at a rate the
// mixer can step. The samples go into a sample of the library's own.
#include "wavread.h"
#include "littleendian.h"
#include <cstdio>
#include <cstring>

static char why[160];

// The extensible header's sub-format that says plain PCM.
static const unsigned char pcmguid[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                          0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71};

static const char *readformat(const unsigned char *f, uint32_t len, Wavinfo &info)
{
    if (len < 16)
        return "its format chunk is shorter than a format header";
    unsigned tag = le16(f);
    info.channels = le16(f + 2);
    info.rate = le32(f + 4);
    unsigned align = le16(f + 12);
    info.bits = le16(f + 14);
    if (tag == 0xfffe) {
        if (len < 40 || le16(f + 16) < 22)
            return "its extensible format header is cut short";
        if (memcmp(f + 24, pcmguid, sizeof pcmguid) != 0)
            return "its extensible format is not PCM, which the game cannot read";
        if (le16(f + 18) > info.bits)
            return "its extensible format gives more valid bits than its samples hold";
    } else if (tag != 1) {
        snprintf(why, sizeof why, "its format is %u, not PCM (1), which the game cannot read", tag);
        return why;
    }
    if (info.channels != 1 && info.channels != 2) {
        snprintf(why, sizeof why, "it has %u channels; the game plays mono or stereo", info.channels);
        return why;
    }
    if (info.bits != 8 && info.bits != 16) {
        snprintf(why, sizeof why, "its samples are %u bits; the game plays 8 or 16", info.bits);
        return why;
    }
    if (align != info.channels * info.bits / 8)
        return "its block size does not match its channels and bits";
    // Outside these rates the mixer cannot step through the sound, or does
    // so at a rate so far from its own that it ends late.
    if (info.rate < lowestrate || info.rate > highestrate) {
        snprintf(why, sizeof why, "its sample rate is %lu Hz; the game plays %lu to %lu Hz",
                 (unsigned long)info.rate, (unsigned long)lowestrate, (unsigned long)highestrate);
        return why;
    }
    return nullptr;
}

const char *checkwav(const unsigned char *file, size_t size, Wavinfo &info)
{
    info = Wavinfo{};
    static const char riff[] = "RIFF";
    if (size == 0 || memcmp(file, riff, size < 4 ? size : 4) != 0 ||
        (size >= 12 && memcmp(file + 8, "WAVE", 4) != 0))
        return "it is not a WAV sound";
    const char *cut = "the file ends inside its header";
    if (size < 12)
        return cut;

    bool format = false;
    for (size_t at = 12;;) {
        if (at >= size)
            return format ? "it has no data chunk, so it holds no sound" : "it has no format chunk";
        if (size - at < 8)
            return cut;
        const unsigned char *id = file + at;
        uint32_t len = le32(file + at + 4);
        size_t body = at + 8, left = size - body;
        if (memcmp(id, "fmt ", 4) == 0) {
            if (len > left)
                return cut;
            if (const char *bad = readformat(file + body, len, info))
                return bad;
            format = true;
        } else if (memcmp(id, "data", 4) == 0) {
            if (!format)
                return "its sound data comes before its format chunk";
            if (len > left)
                return "its sound data runs past the end of the file";
            info.data = body;
            info.frames = len / (info.channels * info.bits / 8);
            if (info.frames == 0)
                return "it holds no sound";
            return nullptr;
        } else if (len > left) {
            return "a chunk before its sound data runs past the end of the file";
        }
        // Every chunk is padded to an even length.
        at = body + len + (len & 1);
    }
}

SAMPLE *decodewav(const unsigned char *file, const Wavinfo &info)
{
    SAMPLE *s = create_sample(info.bits, info.channels == 2, info.rate, info.frames);
    if (!s)
        return nullptr;
    size_t values = info.frames * info.channels;
    const unsigned char *from = file + info.data;
    if (info.bits == 8) {
        memcpy(s->data, from, values);
    } else {
        // Signed in the file, unsigned in the library's samples.
        unsigned short *to = static_cast<unsigned short *>(s->data);
        for (size_t i = 0; i < values; i++)
            to[i] = le16(from + 2 * i) ^ 0x8000;
    }
    return s;
}
