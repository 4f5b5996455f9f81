// SPDX-License-Identifier: MIT
// The library's BMP decoder fed from memory through a packfile of our own,
// behind the game's header check.
#include "picturetrial.h"
#include "game.h"
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

struct Memory {
    const unsigned char *data;
    size_t size, at;
};

int mclose(void *)
{
    return 0;
}

int mgetc(void *u)
{
    Memory *m = static_cast<Memory *>(u);
    return m->at < m->size ? m->data[m->at++] : EOF;
}

int mungetc(int c, void *u)
{
    Memory *m = static_cast<Memory *>(u);
    if (m->at == 0)
        return EOF;
    m->at--;
    return c;
}

long mread(void *p, long n, void *u)
{
    Memory *m = static_cast<Memory *>(u);
    size_t take = n < 0 ? 0 : std::min<size_t>(n, m->size - m->at);
    memcpy(p, m->data + m->at, take);
    m->at += take;
    return take;
}

int mputc(int, void *)
{
    return EOF;
}

long mwrite(const void *, long, void *)
{
    return 0;
}

int mseek(void *u, int offset)
{
    Memory *m = static_cast<Memory *>(u);
    if (offset < 0 || size_t(offset) > m->size - m->at)
        return -1;
    m->at += offset;
    return 0;
}

int meof(void *u)
{
    Memory *m = static_cast<Memory *>(u);
    return m->at >= m->size;
}

int merror(void *)
{
    return 0;
}

const PACKFILE_VTABLE memoryfile = {mclose, mgetc, mungetc, mread, mputc, mwrite, mseek, meof, merror};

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
    Trial t = {checkbmp(data, size), false, 0, 0, 0, 0};
    bool os2 = field(data, size, 14, 4) == 12;
    t.headerw = field(data, size, 18, os2 ? 2 : 4);
    t.headerh = field(data, size, os2 ? 20 : 22, os2 ? 2 : 4);
    if (t.refused)
        return t;
    Memory m = {data, size, 0};
    PACKFILE *f = pack_fopen_vtable(&memoryfile, &m);
    PALETTE pal;
    BITMAP *b = load_bmp_pf(f, pal);
    pack_fclose(f);
    if (b) {
        t.decoded = true;
        t.w = b->w;
        t.h = b->h;
        destroy_bitmap(b);
    }
    return t;
}
