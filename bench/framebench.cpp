// SPDX-License-Identifier: MIT
// What one frame of each screen costs, without the wait for the timer and
// the copy to the screen, beside a plain copy of a 640x480 picture: the
// ratio shows how close a frame comes to the cost of moving its pixels.
#include "game.h"
#include <benchmark/benchmark.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

static BITMAP *loadpicture(const char *name)
{
    std::string path = std::string(DATADIR) + "/" + name;
    BITMAP *b = load_bitmap(path.c_str(), nullptr);
    if (!b) {
        fprintf(stderr, "cannot load %s\n", path.c_str());
        exit(1);
    }
    return b;
}

static SAMPLE *loadsound(const char *name)
{
    std::string path = std::string(DATADIR) + "/" + name;
    SAMPLE *s = load_sample(path.c_str());
    if (!s) {
        fprintf(stderr, "cannot load %s\n", path.c_str());
        exit(1);
    }
    return s;
}

static void startgame()
{
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
    buffer = create_bitmap(screenwidth, screenheight);
    worldmap = loadpicture("worldmap.bmp");
    const char *names[] = {"city1.bmp", "city2.bmp", "city3.bmp", "city4.bmp", "city5.bmp"};
    for (int c = 0; c < cities; c++)
        city[c] = loadpicture(names[c]);
    herobmp = loadpicture("hero.bmp");
    peoplebmp = loadpicture("people.bmp");
    hit = loadsound("hit.wav");
    wings = loadsound("wings.wav");
    selectwav = loadsound("select.wav");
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
