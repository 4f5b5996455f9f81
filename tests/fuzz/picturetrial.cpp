// SPDX-License-Identifier: MIT
// A picture's bytes as start-up reads them: into the plain form, through
// the header check and, if they pass, the library's decoder.
#include "picturetrial.h"
#include "bmpread.h"
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

int32_t field(const unsigned char *data, size_t size, size_t at, int bytes)
{
    if (at + bytes > size)
        return 0;
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; i--)
        v = v << 8 | data[at + i];
    return int32_t(v);
}

} // namespace

void starttrials()
{
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
}

Trial trypicture(const unsigned char *data, size_t size)
{
    Trial t = {nullptr, false, 0, 0, 0, 0, false};
    bool os2 = field(data, size, 14, 4) == 12;
    t.headerw = field(data, size, 18, os2 ? 2 : 4);
    int32_t h = field(data, size, os2 ? 20 : 22, os2 ? 2 : 4);
    t.headerh = h < 0 && h != INT32_MIN ? -h : h;
    std::vector<unsigned char> plain;
    if (!plainbmp(data, size, plain) && !plain.empty())
        t.plainrefused = checkbmp(plain.data(), plain.size()) != nullptr;
    BITMAP *b;
    t.refused = readpicture(data, size, b);
    if (b) {
        t.decoded = true;
        t.w = b->w;
        t.h = b->h;
        destroy_bitmap(b);
    }
    return t;
}
