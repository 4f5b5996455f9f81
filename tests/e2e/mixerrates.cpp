// SPDX-License-Identifier: MIT
// The library's mixer, heard: one sound of one second at each sample rate
// named in $MIXERRATES (spaces between), played one after another through
// the library's sound driver (under the tests, ALSA's file plugin), with a
// stretch of silence between them. Each sound holds one steady value, so
// that the capture shows exactly how long the mixer played it. A voice
// that has not ended after $MIXERWAIT ms (default 3000) is stopped. Prints
// the mixer's rate, then one line a sound: its rate and whether its voice
// ended by itself.
#include <allegro.h>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

int main()
{
    const char *rates = getenv("MIXERRATES");
    const char *waits = getenv("MIXERWAIT");
    int wait = waits ? atoi(waits) : 3000;
    if (!rates || allegro_init() != 0 || install_timer() != 0) {
        printf("cannot start\n");
        return 1;
    }
    if (install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr) != 0 || !digi_driver || digi_driver->id == DIGI_NONE) {
        printf("no sound: %s\n", allegro_error);
        return 1;
    }
    printf("mixer %d\n", get_mixer_frequency());
    std::istringstream list(rates);
    long rate;
    while (list >> rate) {
        SAMPLE *s = create_sample(16, 0, int(rate), int(rate));
        if (!s)
            return 1;
        unsigned short *v = static_cast<unsigned short *>(s->data);
        for (long i = 0; i < rate; i++)
            v[i] = 0x8000 + 12000;
        int voice = play_sample(s, 255, 128, 1000, 0);
        int waited = 0;
        while (voice_get_position(voice) >= 0 && waited < wait) {
            rest(5);
            waited += 5;
        }
        bool ended = voice_get_position(voice) < 0;
        stop_sample(s);
        printf("%ld %s\n", rate, ended ? "ended" : "stopped");
        fflush(stdout);
        rest(150);
        destroy_sample(s);
    }
    rest(300);
    return 0;
}
END_OF_MAIN()
