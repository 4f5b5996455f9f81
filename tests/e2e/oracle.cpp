// SPDX-License-Identifier: MIT
// The library itself as the oracle: its font drawn by textout_ex and its
// bitmap and sample loaders, run in the test process with no display at all.
#define ALLEGRO_NO_MAGIC_MAIN
#include <allegro.h>

#include "harness.h"

#include <cerrno>
#include <stdexcept>

// A failed start throws before the flag is set, so the next call tries again.
static void startlibrary()
{
    static bool started = false;
    if (started)
        return;
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        throw std::runtime_error("cannot start the library without a display");
    // Bitmaps created or loaded from here on hold eight bits a channel, so colours come back exact
    // and can be compared for equality.
    set_color_depth(32);
    started = true;
}

// Unpacks each pixel by the bitmap's own depth, so the result doesn't depend on its channel order.
// The caller still owns bmp.
static Image fromallegro(BITMAP *bmp)
{
    Image img;
    img.w = bmp->w;
    img.h = bmp->h;
    img.px.resize(size_t(img.w) * img.h);
    int depth = bitmap_color_depth(bmp);
    for (int y = 0; y < img.h; y++)
        for (int x = 0; x < img.w; x++) {
            int c = getpixel(bmp, x, y);
            img.px[size_t(y) * img.w + x] = rgb(getr_depth(depth, c), getg_depth(depth, c),
                                                getb_depth(depth, c));
        }
    return img;
}

Image textimage(const std::string &text, int fg, int bg)
{
    startlibrary();
    if (text.empty())
        return Image();
    BITMAP *bmp = create_bitmap(text_length(font, text.c_str()), text_height(font));
    if (!bmp)
        throw std::runtime_error("create_bitmap failed");
    // A background of zero or more is painted too, so every pixel of the fresh bitmap gets a
    // defined colour.
    textout_ex(bmp, font, text.c_str(), 0, 0, makecol(fg >> 16, (fg >> 8) & 255, fg & 255),
               makecol(bg >> 16, (bg >> 8) & 255, bg & 255));
    Image img = fromallegro(bmp);
    destroy_bitmap(bmp);
    return img;
}

int textdiff(const Image &screen, int x, int y, const std::string &text, int fg, int bg)
{
    Image t = textimage(text, fg, bg);
    int n = 0;
    for (int ty = 0; ty < t.h; ty++)
        for (int tx = 0; tx < t.w; tx++) {
            int sx = x + tx, sy = y + ty;
            // The bounds come first, so at() never reads outside the screen. Text 136 pixels wide
            // at x = 600 on a 640-wide screen has 96 columns outside, which count as 768
            // differences.
            if (sx < 0 || sy < 0 || sx >= screen.w || sy >= screen.h ||
                screen.at(sx, sy) != t.at(tx, ty))
                n++;
        }
    return n;
}

bool showstext(const Image &screen, int x, int y, const std::string &text, int fg, int bg)
{
    // Empty text has no pixels to differ and would otherwise match anywhere.
    return !text.empty() && textdiff(screen, x, y, text, fg, bg) == 0;
}

Image loadbmp(const std::string &path)
{
    startlibrary();
    BITMAP *bmp = load_bitmap(path.c_str(), nullptr);
    if (!bmp)
        throw std::runtime_error("cannot load " + path);
    Image img = fromallegro(bmp);
    destroy_bitmap(bmp);
    return img;
}

std::vector<int> loadsound(const std::string &path, int &freq)
{
    startlibrary();
    SAMPLE *s = load_sample(path.c_str());
    if (!s)
        throw std::runtime_error("cannot load " + path);
    // len counts frames, and a stereo frame holds two values.
    std::vector<int> v(s->len * (s->stereo ? 2 : 1));
    // Samples are unsigned around a midpoint: 8-bit 128 becomes 0, 255 becomes 32512 and 0 becomes
    // -32768.
    for (size_t i = 0; i < v.size(); i++)
        v[i] = s->bits == 16 ? ((const unsigned short *)s->data)[i] - 32768
                             : (((const unsigned char *)s->data)[i] - 128) * 256;
    freq = s->freq;
    destroy_sample(s);
    return v;
}
