// SPDX-License-Identifier: MIT
// What one frame of each screen costs, without the wait for the timer and
// the copy to the screen, beside a plain copy of a 640x480 picture: the
// ratio shows how close a frame comes to the cost of moving its pixels.
// And what the copy to the screen costs with the frame enlarged n times
// (n = 1 to 4), beside a plain copy of as many screen bytes and beside the
// library's stretch_blit.
#include "machine.h"
#include "rules.h"
#include <benchmark/benchmark.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

static void startgame()
{
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
    buffer = create_bitmap(screenwidth, screenheight);
    if (const char *why = loaddata(DATADIR)) {
        fputs(why, stderr);
        exit(1);
    }
    makeregions(worldmap);
}

static void screenframe(benchmark::State &state, int screen)
{
    Game g = newgame(1);
    g.mapx = g.mapy = 160;
    g.screentimer = 0;
    g.captionindex = 3;
    g.currentcity = 2;
    for (int i = 0; i < jumpercount; i++)
        spawnjumper(g, i);
    for (Point &p : g.trail)
        p = {164, 164};
    Soundstarts starts;
    for (auto _ : state) {
        g.screen = screen;
        if (screen == storyscreen)
            g.currentcity = 2;   // London's four lines
        tick(g, Input(), starts);
        playstarts(starts);
        drawgame(g, buffer);
        benchmark::ClobberMemory();
    }
}

static void introframe(benchmark::State &s) { screenframe(s, intro); }
static void mapframe(benchmark::State &s) { screenframe(s, mapscreen); }
static void cityframe(benchmark::State &s) { screenframe(s, cityscreen); }
static void storyframe(benchmark::State &s) { screenframe(s, storyscreen); }

// A plain copy of the bytes of a 640n x 480n picture at 32 bits.
static void memorycopy(benchmark::State &state)
{
    size_t n = state.range(0);
    std::vector<char> from(screenwidth * n * screenheight * n * 4, 1), to(from.size());
    for (auto _ : state) {
        memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
    }
}

static void pictureblit(benchmark::State &state)
{
    for (auto _ : state) {
        blit(city[0], buffer, 0, 0, 0, 0, screenwidth, screenheight);
        benchmark::ClobberMemory();
    }
}

// The back buffer, holding a city frame, onto a screen-sized picture n times
// larger: with the game's own enlargement, and with the library's.
static void presentframe(benchmark::State &state, bool library)
{
    int n = state.range(0);
    Game g = newgame(1);
    g.screen = cityscreen;
    Soundstarts starts;
    tick(g, Input(), starts);
    drawgame(g, buffer);
    BITMAP *to = create_bitmap(screenwidth * n, screenheight * n);
    for (auto _ : state) {
        if (library)
            stretch_blit(buffer, to, 0, 0, screenwidth, screenheight, 0, 0, to->w, to->h);
        else
            enlarge(buffer, to, n, 0, 0);
        benchmark::ClobberMemory();
    }
    destroy_bitmap(to);
}

static void enlargement(benchmark::State &s) { presentframe(s, false); }
static void stretchblit(benchmark::State &s) { presentframe(s, true); }

BENCHMARK(memorycopy)->DenseRange(1, 4);
BENCHMARK(enlargement)->DenseRange(1, 4);
BENCHMARK(stretchblit)->DenseRange(1, 4);
BENCHMARK(pictureblit);
BENCHMARK(introframe);
BENCHMARK(mapframe);
BENCHMARK(cityframe);
BENCHMARK(storyframe);

int main(int argc, char **argv)
{
    startgame();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
