// SPDX-License-Identifier: MIT
// The three sounds, made from integer oscillators, filtered noise and
// decaying envelopes at 22050 samples a second. Each is under half a second,
// fades in and out so it starts and ends without a click, and is scaled to
// its own peak: wings can start 25 times in one frame, so it stays soft.
#include <algorithm>
#include <cstdlib>

#include "gendata.h"

// Phases run 0 to phaseturn - 1 for one full turn.
const int phaseturn = 65536;
const int fullscale = 32767;

// Milliseconds to samples.
static int ms(int t) { return t * samplerate / 1000; }

// A sine of a phase, -fullscale to fullscale, by Bhaskara's rational
// approximation on each half turn (within a fifth of a percent).
static int sine(int phase)
{
    const long long half = phaseturn / 2;
    long long x = phase & (phaseturn - 1);
    int sign = 1;
    if (x >= half) {
        x -= half;
        sign = -1;
    }
    long long t = x * (half - x);
    return sign * (int)(16 * t * fullscale / (5 * half * half - 4 * t));
}

// Phase step of a tone of hz, in millihertz for slow glides.
static int step(int millihz)
{
    return (int)((long long)millihz * phaseturn / 1000 / samplerate);
}

// The factor, in 16.16 fixed point, by which an envelope shrinks each sample
// so that it halves every halflife samples: 1 - ln 2 / halflife.
static int decayfactor(int halflife)
{
    const int one = 65536;
    const int ln2 = 45426;  // ln 2 in 16.16
    return one - ln2 / halflife;
}

// Scales the sound so its largest sample is peak, then ramps the first and
// last samples to silence.
static Sound finish(std::vector<int> v, int peak, int fadein, int fadeout)
{
    int top = 1;
    for (int s : v)
        top = std::max(top, std::abs(s));
    Sound out(v.size());
    int n = v.size();
    for (int i = 0; i < n; i++) {
        long long s = (long long)v[i] * peak / top;
        if (i < fadein)
            s = s * i / fadein;
        if (n - 1 - i < fadeout)
            s = s * (n - 1 - i) / fadeout;
        out[i] = (short)s;
    }
    return out;
}

// A dull thud: a low tone gliding down from 110 to 45 Hz under a short
// burst of muffled noise, gone in a quarter of a second.
Sound makehit()
{
    int n = ms(300);
    std::vector<int> v(n);
    unsigned seed = 0x7a11;
    int phase = 0, env = 65536, noise = 0;
    int fall = decayfactor(ms(45));
    for (int i = 0; i < n; i++) {
        int millihz = 45000 + 65000 * (n - i) / n * (n - i) / n;
        phase = (phase + step(millihz)) & (phaseturn - 1);
        // One-pole low pass: the noise keeps only its rumble.
        int white = randomto(seed, 2 * fullscale + 1) - fullscale;
        noise += (white - noise) / 12;
        int burst = i < ms(40) ? noise / 2 * (ms(40) - i) / ms(40) : 0;
        v[i] = (int)((long long)(sine(phase) + burst) * env >> 16);
        env = (int)((long long)env * fall >> 16);
    }
    return finish(v, fullscale * 7 / 10, ms(8), ms(20));
}

// A soft wing beat: breathy noise that swells and dies away like one
// stroke of a big wing, with a faint low flutter in it.
Sound makewings()
{
    int n = ms(260);
    std::vector<int> v(n);
    unsigned seed = 0x3f1a;
    int lowpass = 0, slower = 0, phase = 0;
    int swell = ms(60);
    for (int i = 0; i < n; i++) {
        int white = randomto(seed, 2 * fullscale + 1) - fullscale;
        lowpass += (white - lowpass) / 4;
        slower += (lowpass - slower) / 3;
        // Band of air: the quick low pass minus a part of the slower one.
        int air = lowpass - slower / 2;
        int env = i < swell ? i * 256 / swell : 256 * (n - i) / (n - swell) * (n - i) / (n - swell);
        phase = (phase + step(38000)) & (phaseturn - 1);
        int flutter = 192 + sine(phase) / 512;  // 128 to 256
        v[i] = air * env / 256 * flutter / 256;
    }
    return finish(v, fullscale / 6, ms(4), ms(30));
}

// A clear chime: two bell notes a fifth apart, each with a quieter octave
// above it, ringing out.
Sound makeselect()
{
    int n = ms(420);
    std::vector<int> v(n);
    const int notes[2] = {987767, 1479978};  // B5 and F#6, millihertz
    const int starts[2] = {0, ms(70)};
    int fall = decayfactor(ms(80));
    for (int k = 0; k < 2; k++) {
        int phase = 0, overtone = 0, env = 65536;
        for (int i = starts[k]; i < n; i++) {
            phase = (phase + step(notes[k])) & (phaseturn - 1);
            overtone = (overtone + step(2 * notes[k])) & (phaseturn - 1);
            int s = sine(phase) + sine(overtone) / 4;
            int attack = std::min(i - starts[k], ms(3));
            v[i] += (int)((long long)s * env >> 16) * attack / ms(3);
            env = (int)((long long)env * fall >> 16);
        }
    }
    return finish(v, fullscale * 6 / 10, ms(2), ms(40));
}
