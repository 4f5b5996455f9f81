// SPDX-License-Identifier: MIT
// The game's three sounds, and the frame's sound starts played in order.
#include "machine.h"

SAMPLE *hit;
SAMPLE *wings;
SAMPLE *selectwav;

// Every sample plays once, at full volume, centred, at its own speed.
void playstarts(const Soundstarts &starts)
{
    SAMPLE *const samples[] = {hit, wings, selectwav};
    for (int i = 0; i < starts.count; i++)
        play_sample(samples[starts.sound[i]], 255, pan, pitch, 0);
}
