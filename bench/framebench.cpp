// SPDX-License-Identifier: MIT
// What one frame of each screen costs, without the wait for the timer and
// the copy to the screen, beside a plain copy of a 640x480 picture: the
// ratio shows how close a frame comes to the cost of moving its pixels.
#include "game.h"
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
    srand(1);   // no sound is installed: play_sample starts nothing
}

static void screenframe(benchmark::State &state, int screen)
{
    Mainvars m;
    m.mapx = m.mapy = 160;
    m.screentimer = 0;
    m.captionindex = 3;
    m.currentcity = 2;
    for (int i = 0; i < jumpercount; i++)
        spawnjumper(m, i);
    for (Point &p : m.trail)
        p = {164, 164};
    for (auto _ : state) {
        gamestate = screen;
        if (screen == storyscreen)
            m.currentcity = 2;   // London's four lines
        runframe(m);
        benchmark::ClobberMemory();
    }
}

static void introframe(benchmark::State &s) { screenframe(s, intro); }
static void mapframe(benchmark::State &s) { screenframe(s, mapscreen); }
static void cityframe(benchmark::State &s) { screenframe(s, cityscreen); }
static void storyframe(benchmark::State &s) { screenframe(s, storyscreen); }

static void memorycopy(benchmark::State &state)
{
    std::vector<char> from(screenwidth * screenheight * 4, 1), to(from.size());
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

BENCHMARK(memorycopy);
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
