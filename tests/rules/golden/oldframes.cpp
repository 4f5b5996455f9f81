// SPDX-License-Identifier: MIT
// The golden run played on the game as it stood before it became one value
// (commit b00f184: Mainvars, the globals, key[] and srand): each frame's
// hash and the samples it started, written to standard output in the form
// of frames.txt. Built and run by make.sh; it does not build on today's game.
#include "game.h"
#include "script.h"
#include <cerrno>
#include <initializer_list>
#include <cstdio>
#include <string>

static std::string started;

extern "C" int __wrap_play_sample(const SAMPLE *s, int vol, int pn, int freq, int loop)
{
    if (vol != 255 || pn != pan || freq != pitch || loop != 0) {
        fprintf(stderr, "a sample started at %d %d %d %d\n", vol, pn, freq, loop);
        exit(1);
    }
    started += s == hit ? 'h' : s == wings ? 'w' : s == selectwav ? 's' : '?';
    return 0;
}

int main()
{
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
    buffer = create_bitmap(screenwidth, screenheight);
    hit = create_sample(16, 0, 22050, 16);
    wings = create_sample(16, 0, 22050, 16);
    selectwav = create_sample(16, 0, 22050, 16);
    printf("# Made by tests/rules/golden/make.sh: the golden run of script.h played on\n"
           "# the game of commit b00f184. A run: its seed, then a line a frame, the\n"
           "# FNV-1a hash of the back buffer's 32-bit pixels after the frame and the\n"
           "# samples it started (h hit, w wings, s select; each at 255, pan 128,\n"
           "# pitch 1000, no loop), then the count of its frames.\n");
    for (unsigned seed : golden::seeds) {
        golden::makepictures(worldmap, city, herobmp, peoplebmp);
        Mainvars m;
        gamestate = intro;
        for (bool &c : completed)
            c = false;
        srand(seed);
        golden::Bot bot(seed);
        printf("seed %u\n", seed);
        int f = 0;
        while (f < golden::maxframes && !m.quitrequested) {
            golden::View v = {gamestate, m.captionindex, m.mapx,     m.mapy,     m.mapxvel,    m.mapyvel,
                              m.herox,   m.heroy,        m.heroxvel, m.heroyvel, m.currentcity, {}};
            for (int c = 0; c < cities; c++)
                v.completed[c] = completed[c];
            bool catchall;
            unsigned k = bot.keys(v, catchall);
            if (catchall)
                for (Jumper &j : m.jumpers)
                    j = {j.x, 300, 0, 0, caught};
            key[KEY_LEFT] = (k & golden::left) != 0;
            key[KEY_RIGHT] = (k & golden::right) != 0;
            key[KEY_UP] = (k & golden::up) != 0;
            key[KEY_DOWN] = (k & golden::down) != 0;
            key[KEY_SPACE] = (k & golden::space) != 0;
            started.clear();
            runframe(m);
            printf("%08x %s\n", golden::framehash(buffer), started.c_str());
            f++;
        }
        printf("end %d\n", f);
        for (BITMAP *b : {worldmap, city[0], city[1], city[2], city[3], city[4], herobmp, peoplebmp})
            destroy_bitmap(b);
    }
    return 0;
}
