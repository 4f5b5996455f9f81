// SPDX-License-Identifier: MIT
// Loading the eleven data files into their globals, each checked before the
// game may use it, and the colour depths start-up asks for.
#include "game.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// The globals the files fill, in the order of datafiles.
static BITMAP **const pictures[picturecount] = {&worldmap, &city[0], &city[1], &city[2],
                                                &city[3],  &city[4], &herobmp, &peoplebmp};
static SAMPLE **const sounds[datafilecount - picturecount] = {&hit, &wings, &selectwav};

// The library's BMP decoder reads the bytes that were checked, from memory
// through a packfile of our own, never the file again.
struct Memoryread {
    const unsigned char *data;
    size_t size, at;
};

static int mclose(void *)
{
    return 0;
}

static int mgetc(void *u)
{
    Memoryread *m = static_cast<Memoryread *>(u);
    return m->at < m->size ? m->data[m->at++] : EOF;
}

static int mungetc(int c, void *u)
{
    Memoryread *m = static_cast<Memoryread *>(u);
    if (m->at == 0)
        return EOF;
    m->at--;
    return c;
}

static long mread(void *p, long n, void *u)
{
    Memoryread *m = static_cast<Memoryread *>(u);
    size_t take = n < 0 ? 0 : std::min<size_t>(n, m->size - m->at);
    memcpy(p, m->data + m->at, take);
    m->at += take;
    return take;
}

static int mputc(int, void *)
{
    return EOF;
}

static long mwrite(const void *, long, void *)
{
    return 0;
}

static int mseek(void *u, int offset)
{
    Memoryread *m = static_cast<Memoryread *>(u);
    if (offset < 0 || size_t(offset) > m->size - m->at)
        return -1;
    m->at += offset;
    return 0;
}

static int meof(void *u)
{
    Memoryread *m = static_cast<Memoryread *>(u);
    return m->at >= m->size;
}

static int merror(void *)
{
    return 0;
}

static const PACKFILE_VTABLE memoryfile = {mclose, mgetc, mungetc, mread, mputc, mwrite, mseek, meof, merror};


BITMAP *decodebmp(const unsigned char *file, size_t size)
{
    Memoryread m = {file, size, 0};
    PACKFILE *f = pack_fopen_vtable(&memoryfile, &m);
    if (!f)
        return nullptr;
    // Palette entries a picture leaves out stay black, not whatever the
    // library's own palette held (it converts all 256 entries).
    PALETTE pal;
    memset(pal, 0, sizeof pal);
    BITMAP *b = load_bmp_pf(f, pal);
    pack_fclose(f);
    return b;
}

static char reason[512];

static const char *refuse(const char *name, const char *why)
{
    snprintf(reason, sizeof reason, "Error loading data file %s\n%s\n", name, why);
    return reason;
}

static bool readfile(const std::string &path, std::vector<unsigned char> &bytes)
{
    FILE *f = fopen(path.c_str(), "rb");
    if (!f)
        return false;
    unsigned char chunk[65536];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    bool ok = !ferror(f);
    fclose(f);
    return ok;
}

static const char *loadpicture(const std::vector<unsigned char> &bytes, const Datafile &d, BITMAP *&b)
{
    if (const char *why = checkbmp(bytes.data(), bytes.size()))
        return refuse(d.name, why);
    b = decodebmp(bytes.data(), bytes.size());
    if (!b)
        return refuse(d.name, "the picture cannot be read");
    bool fits = d.atleast ? b->w >= d.w && b->h >= d.h : b->w == d.w && b->h == d.h;
    if (!fits) {
        char why[128];
        snprintf(why, sizeof why, "it is %dx%d pixels; it must be %s%dx%d", b->w, b->h,
                 d.atleast ? "at least " : "", d.w, d.h);
        return refuse(d.name, why);
    }
    return nullptr;
}

static const char *loadsound(const std::string &path, const Datafile &d, SAMPLE *&s)
{
    s = load_sample(path.c_str());
    if (!s)
        return refuse(d.name, "the sound cannot be read");
    if (s->len == 0)
        return refuse(d.name, "it holds no sound");
    // At a rate of 0 or below the mixer never moves through the sample: the
    // voice would stay taken for the rest of the run.
    if (s->freq < 1)
        return refuse(d.name, "its sample rate is not above zero, so it cannot be played");
    return nullptr;
}

const char *loaddata(const std::string &dir)
{
    std::string prefix = dir.empty() ? "" : dir + "/";
    for (int i = 0; i < datafilecount; i++) {
        const Datafile &d = datafiles[i];
        std::string path = prefix + d.name;
        std::vector<unsigned char> bytes;
        if (!readfile(path, bytes))
            return refuse(d.name, "it cannot be read");
        const char *why = i < picturecount ? loadpicture(bytes, d, *pictures[i])
                                           : loadsound(path, d, *sounds[i - picturecount]);
        if (why)
            return why;
    }
    return nullptr;
}

// An 8-bit desktop would put the game in palette mode, where the sprites'
// mask colour and the skies' gradients are lost: the library converts a
// true-colour mode for it instead.
int modedepths(int desktop, int depths[3])
{
    if (desktop == 8) {
        depths[0] = 32;
        depths[1] = 24;
        depths[2] = 16;
        return 3;
    }
    depths[0] = desktop == 0 ? 32 : desktop;
    return 1;
}
