// SPDX-License-Identifier: MIT
// Planning the whole-game end-to-end run on the game's own rules: the
// sweeping bot of sweep.h played frame by frame on gamecore, from many
// seeds, with the bot's key changes landing a frame late at random, as
// XTEST presses do; and a whole game played by the bot of wholebot.h,
// written out as a replay the game plays (meravoss --replay FILE).
//   planpeace cities FIRST COUNT LATEPERCENT SECONDS
//   planpeace games FIRST COUNT TRIES LATEPERCENT SECONDS
//   planpeace replay SEED FILE      (in data/: it reads worldmap.bmp)
#include "machine.h"
#include "replay.h"
#include "rules.h"
#include "sweep.h"
#include "wholebot.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

// The city entry as the map makes it: the map hero over city c's landmark,
// the one pixel of the region table the planner needs (it loads no map).
static void enter(Game &g, int c)
{
    g.screen = mapscreen;
    g.mapx = landmarks[c].x;
    g.mapy = landmarks[c].y + maptop;
    regions[g.mapy][g.mapx] = c;
    Soundstarts starts;
    changescreen(g, tocity, starts);
}

// Frames to peace in city c from the rand state as it stands, or -1 past
// limit. late: the chance in percent that a frame reads the keys before
// the bot's last change has reached the game.
static int playcity(Game &g, int c, int late, std::mt19937 &jitter, int limit)
{
    enter(g, c);
    Soundstarts starts;
    Sweeper bot(maxx, maxy, sweeprows[c][0]);
    Keys before, latest;   // the bot's last two decisions
    for (int f = 1; f <= limit; f++) {
        tick(g, held(int(jitter() % 100) < late ? before : latest), starts);
        if (g.screen != cityscreen)
            return f;
        if (f % rowframes == 0)
            bot.restart(sweeprows[c][f / rowframes % 2]);
        before = latest;
        latest = bot.decide(g.herox, g.heroy);
    }
    return -1;
}

// Each city from count rand states: how many did not come to peace, the
// mean and the slowest.
static void eachcity(unsigned first, int count, int late, int limit)
{
    for (int c = 0; c < cities; c++) {
        int fails = 0, slowest = 0, sum = 0;
        for (int t = 0; t < count; t++) {
            Game g = newgame(first + t);
            std::mt19937 jitter(t + 1);
            int f = playcity(g, c, late, jitter, limit);
            if (f < 0)
                fails++;
            else
                slowest = std::max(slowest, f), sum += f;
        }
        std::printf("city %d: %d of %d not at peace, mean %d, slowest %d frames\n", c, fails, count,
                    fails < count ? sum / (count - fails) : 0, slowest);
    }
}

// Whole games in the run's order from each seed: the frames of each
// city with no late keys, then how many of tries runs with late keys
// brought all five to peace, and the slowest of them.
static void wholegames(unsigned first, int count, int tries, int late, int limit)
{
    for (unsigned seed = first; seed < first + count; seed++) {
        std::printf("seed %u:", seed);
        Game g = newgame(seed);
        std::mt19937 none(1);
        for (int c : cityorder)
            std::printf(" %d", playcity(g, c, 0, none, limit));
        int good = 0, slowest = 0;
        for (int t = 0; t < tries; t++) {
            std::mt19937 jitter(t + 1);
            Game mt = newgame(seed);
            bool all = true;
            int total = 0;
            for (int k = 0; k < cities && all; k++) {
                int f = playcity(mt, cityorder[k], late, jitter, limit);
                all = f > 0;
                total += f;
            }
            good += all;
            if (all)
                slowest = std::max(slowest, total);
        }
        std::printf("  late keys: %d of %d whole games, slowest %d frames\n", good, tries, slowest);
    }
}

// The whole game from seed by the bot, its input written to file as the
// game records it; the map's regions from the working directory's world map.
static int writereplay(unsigned seed, const char *file)
{
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
    BITMAP *map = load_bitmap(datafiles[worldmapfile].name, nullptr);
    if (!map) {
        std::fprintf(stderr, "planpeace: no %s in the working directory\n", datafiles[worldmapfile].name);
        return 1;
    }
    makeregions(map);
    Game g = newgame(seed);
    Wholebot bot;
    Recording rec;
    Soundstarts starts;
    bool written = rec.start(file, seed);
    while (written && !g.quitrequested && rec.frames < maxreplayframes) {
        Input in = bot.decide(g);
        written = rec.add(in);
        tick(g, in, starts);
    }
    if (!written || !rec.finish()) {
        std::fprintf(stderr, "planpeace: cannot write %s: %s\n", file, rec.why.c_str());
        return 1;
    }
    std::printf("%s: seed %u, %ld frames, %s\n", file, seed, rec.frames,
                g.quitrequested ? "to the end" : "not to the end");
    return g.quitrequested ? 0 : 1;
}

int main(int argc, char **argv)
{
    bool cityrun = argc == 6 && std::string(argv[1]) == "cities";
    bool gamerun = argc == 7 && std::string(argv[1]) == "games";
    bool replayrun = argc == 4 && std::string(argv[1]) == "replay";
    if (!cityrun && !gamerun && !replayrun) {
        std::fprintf(stderr, "usage: planpeace cities FIRST COUNT LATEPERCENT SECONDS\n"
                             "       planpeace games FIRST COUNT TRIES LATEPERCENT SECONDS\n"
                             "       planpeace replay SEED FILE\n");
        return 2;
    }
    if (replayrun)
        return writereplay(std::strtoul(argv[2], nullptr, 10), argv[3]);

    unsigned first = std::strtoul(argv[2], nullptr, 10);
    int count = std::atoi(argv[3]);
    if (cityrun)
        eachcity(first, count, std::atoi(argv[4]), std::atoi(argv[5]) * 30);
    else
        wholegames(first, count, std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]) * 30);
    return 0;
}
