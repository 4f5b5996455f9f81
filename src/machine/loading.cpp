// SPDX-License-Identifier: MIT
// Loading the eleven data files into their globals, each checked before the
// game may use it, and the colour depths start-up asks for.
#include "machine.h"
#include "bmpread.h"
#include "wavread.h"
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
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
const char *const outofmemory = "there is not enough memory to load it";

static const char *refuse(const char *name, const char *why)
{
    snprintf(reason, sizeof reason, "Error loading data file %s\n%s\n", name, why);
    return reason;
}

// A data file read whole, if it is a regular file no larger than most:
// opened so that a FIFO or a device cannot block it, and its size known
// before any byte is read. Null, or what is wrong with it.
static const char *readfile(const std::string &path, size_t most, const char *kind,
                            std::vector<unsigned char> &bytes)
{
    // Why the system would not open or read it, in its own words.
    static char unreadable[128];
    auto cannot = [](int error) {
        snprintf(unreadable, sizeof unreadable, "it cannot be read (%s)", strerror(error));
        return unreadable;
    };
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? "there is no such file" : cannot(errno);
    struct stat st;
    const char *why = nullptr;
    if (fstat(fd, &st) != 0)
        why = cannot(errno);
    else if (!S_ISREG(st.st_mode))
        why = "it is not a regular file";
    else if (uintmax_t(st.st_size) > most) {
        static char toolarge[128];
        snprintf(toolarge, sizeof toolarge, "it is %ju bytes; a %s may be at most %zu", uintmax_t(st.st_size),
                 kind, most);
        why = toolarge;
    }
    if (!why) {
        bytes.resize(st.st_size);  // may throw std::bad_alloc, which loaddata answers
        size_t have = 0;
        while (have < bytes.size()) {
            ssize_t n = read(fd, bytes.data() + have, bytes.size() - have);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                why = cannot(errno);
                break;
            }
            if (n == 0)
                break;
            have += n;
        }
        bytes.resize(have);  // a file cut while it was read is judged as it was read
    }
    close(fd);
    return why;
}

static const char *loadpicture(const std::vector<unsigned char> &bytes, const Datafile &d, BITMAP *&b)
{
    if (const char *why = readpicture(bytes.data(), bytes.size(), b))
        return refuse(d.name, why);
    bool fits = d.atleast ? b->w >= d.w && b->h >= d.h : b->w == d.w && b->h == d.h;
    if (!fits) {
        char why[128];
        snprintf(why, sizeof why, "it is %dx%d pixels; it must be %s%dx%d", b->w, b->h,
                 d.atleast ? "at least " : "", d.w, d.h);
        return refuse(d.name, why);
    }
    return nullptr;
}

static const char *loadsound(const std::vector<unsigned char> &bytes, const Datafile &d, SAMPLE *&s)
{
    Wavinfo info;
    if (const char *why = checkwav(bytes.data(), bytes.size(), info))
        return refuse(d.name, why);
    s = decodewav(bytes.data(), info);
    if (!s)
        return refuse(d.name, outofmemory);
    return nullptr;
}

const char *loaddata(const std::string &dir)
{
    std::string prefix = dir.empty() ? "" : dir + "/";
    for (int i = 0; i < datafilecount; i++) {
        const Datafile &d = datafiles[i];
        bool picture = i < picturecount;
        const char *why;
        // Memory that runs out on the way is named with the file, never an abort.
        try {
            std::vector<unsigned char> bytes;
            why = readfile(prefix + d.name, picture ? maxpicturefile : maxsoundfile, picture ? "picture" : "sound",
                           bytes);
            if (why)
                why = refuse(d.name, why);
            else
                why = picture ? loadpicture(bytes, d, *pictures[i]) : loadsound(bytes, d, *sounds[i - picturecount]);
        } catch (const std::bad_alloc &) {
            why = refuse(d.name, outofmemory);
        }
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
