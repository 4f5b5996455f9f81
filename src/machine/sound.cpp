// SPDX-License-Identifier: MIT
// The sound: the mixer started without the drivers' chatter, the game's
// three sounds and the frame's sound starts played in order, the player's
// volume steps and mute, the voices held through a pause, and the caption
// that shows the level for a second after each change.
#include "sound.h"
#include "machine.h"
#include "settings.h"
#include <allegro/internal/aintern.h>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

SAMPLE *hit;
SAMPLE *wings;
SAMPLE *selectwav;

// Every sample plays once, at full volume, centred, at its own speed (the
// player's level is the mixer's).
void playstarts(const Soundstarts &starts)
{
    SAMPLE *const samples[] = {hit, wings, selectwav};
    for (int i = 0; i < starts.count; i++)
        play_sample(samples[starts.sound[i]], 255, pan, pitch, 0);
}

// The mixer and its voices, as the game has always set them: 32 voices at
// 1/16 of full scale each (machine.h), so that the loudest moment of play
// stays under full scale.
static bool tryinstall()
{
    return install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr) == 0;
}

void startsound()
{
    // Every driver the library probes may complain on standard error (ALSA
    // without a card prints a dozen lines): while they probe, standard
    // error goes nowhere.
    fflush(stderr);
    int kept = dup(2), null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (kept >= 0 && null >= 0)
        dup2(null, 2);
    if (null >= 0)
        close(null);
    reserve_voices(soundvoices, 0);
    set_volume_per_voice(voicevolume);
    bool started = tryinstall();
    // Without a device the library's silent driver has no voices to
    // reserve: it is taken as it comes.
    if (!started) {
        reserve_voices(-1, -1);
        started = tryinstall();
    }
    fflush(stderr);
    if (kept >= 0) {
        dup2(kept, 2);
        close(kept);
    }
    if (!started)
        fprintf(stderr, "Error initialising sound system: %s\n", allegro_error);
}

// The steps are even shares of the library's full 255; mute is 0, which
// the mixer turns into silence, not into a quiet hiss.
int mixvolume(int level, bool mute)
{
    return mute ? 0 : level * 255 / loudest;
}

void setloudness(int level, bool mute)
{
    set_volume(mixvolume(level, mute), -1);
}

// The voices holdvoices(true) stopped, to start again.
static bool held[VIRTUAL_VOICES];

void holdvoices(bool hold)
{
    if (!digi_driver || digi_driver->id == DIGI_NONE)
        return;
    for (int v = 0; v < VIRTUAL_VOICES; v++) {
        if (hold && voice_check(v) && voice_get_position(v) >= 0) {
            voice_stop(v);
            held[v] = true;
        } else if (!hold && held[v]) {
            held[v] = false;
            if (voice_check(v))
                voice_start(v);
        }
    }
}

static int captionleft;          // frames the caption still shows
static char caption[16];

void showloudness(int level, bool mute)
{
    if (mute || level == 0)
        snprintf(caption, sizeof caption, "Sound off");
    else
        snprintf(caption, sizeof caption, "Volume %d", level);
    captionleft = captionframes;
}

void drawloudness(BITMAP *to)
{
    if (captionleft <= 0)
        return;
    captionleft--;
    textout_ex(to, font, caption, captionx, captiony, makecol(255, 255, 255), makecol(0, 0, 0));
}
