// SPDX-License-Identifier: MIT
// The three sounds, made from integer oscillators, filtered noise and
// decaying envelopes at 22050 samples a second. Each fades in and out so it
// starts and ends without a click, and is scaled to its own peak. The mixer
// gives every voice a sixteenth of full scale and a hovering catch starts
// wings 25 times at once, so wings keeps its peaks low: a soft beat of
// even noise rather than sharp gusts.
#include <algorithm>
#include <cstdlib>

#include "gendata.h"

// Phases run 0 to phaseturn - 1 for one full turn.
const int phaseturn = 65536;
const int fullscale = 32767;
const int one = 16384;  // 1 in the filters' 14-bit fixed point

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
    const int ln2 = 45426;  // ln 2 in 16.16
    return 65536 - ln2 / halflife;
}

// A decaying envelope, 65536 at its start.
struct Decay {
    int level, factor;
};
static Decay decay(int halflifems) { return {65536, decayfactor(ms(halflifems))}; }
static int next(Decay &d)
{
    int now = d.level;
    d.level = (int)((long long)d.level * d.factor >> 16);
    return now;
}
static int scaled(int s, int level) { return (int)((long long)s * level >> 16); }

// A band-pass filter (a state-variable filter) around centrehz, its width
// centrehz * 10 / q10; at its centre it passes q10 / 10 times its input.
struct Bandpass {
    int f, damp;
    long long low, band;
};
static Bandpass bandpass(int centrehz, int q10)
{
    int f = (int)(2LL * sine(phaseturn / 2 * centrehz / samplerate) * one / fullscale);
    return {f, one * 10 / q10, 0, 0};
}
static int filter(Bandpass &b, int in)
{
    b.low += b.f * b.band >> 14;
    long long high = in - b.low - (b.damp * b.band >> 14);
    b.band += b.f * high >> 14;
    return (int)b.band;
}

// White noise, -fullscale to fullscale.
static int white(unsigned &seed) { return randomto(seed, 2 * fullscale + 1) - fullscale; }

// Ramps the first and last samples to silence, the start along a curve so
// that the first millisecond stays faint, then scales the sound so that its
// largest sample is peak.
static Sound finish(std::vector<int> v, int peak, int fadein, int fadeout)
{
    int n = v.size(), top = 1;
    for (int i = 0; i < n; i++) {
        long long s = v[i];
        if (i < fadein)
            s = s * i / fadein * i / fadein;
        if (n - 1 - i < fadeout)
            s = s * (n - 1 - i) / fadeout;
        v[i] = (int)s;
        top = std::max(top, std::abs(v[i]));
    }
    Sound out(n);
    for (int i = 0; i < n; i++)
        out[i] = (short)((long long)v[i] * peak / top);
    return out;
}

// A body landing on the pavement: a dull thud. A low tone gliding down from
// 230 to 150 Hz with its second and third harmonics (what a small speaker
// can play of it), dying fast, under the slap of a short burst of noise in
// the middle of the voice's range; gone in 190 ms.
Sound makehit()
{
    int n = ms(190);
    std::vector<int> v(n);
    unsigned seed = 0x7a11;
    Bandpass slap = bandpass(900, 8);
    Decay body = decay(28), overtones = decay(20), burst = decay(6);
    int phase = 0;
    for (int i = 0; i < n; i++) {
        int left = n - i;
        int millihz = 150000 + (int)(80000LL * left / n * left / n);
        phase = (phase + step(millihz)) & (phaseturn - 1);
        int tone = scaled(sine(phase), next(body));
        int harmonics = scaled(sine(2 * phase) * 4 / 5 + sine(3 * phase) / 2, next(overtones));
        int noise = scaled(filter(slap, white(seed)), next(burst));
        v[i] = tone + harmonics + noise;
    }
    return finish(v, fullscale * 9 / 10, ms(5), ms(30));
}

// A wing beat: two soft strokes of air, noise band-passed round 1 kHz that
// swells and dies away, the second stroke a little lower and softer than
// the first. The noise is evened out before the envelope, so the strokes
// have no sharp gusts in them.
Sound makewings()
{
    int n = ms(330);
    std::vector<int> v(n);
    struct Stroke {
        int start, rise, hold, fall, centrehz, loud;  // loud in 256ths
    };
    const Stroke strokes[2] = {{0, ms(45), ms(35), ms(85), 1100, 256},
                               {ms(150), ms(45), ms(35), ms(100), 850, 220}};
    for (const Stroke &s : strokes) {
        unsigned seed = 0x3f1a + s.centrehz;
        Bandpass air = bandpass(s.centrehz, 9), again = bandpass(s.centrehz, 9);
        int length = s.rise + s.hold + s.fall;
        for (int i = 0; i < length && s.start + i < n; i++) {
            int x = filter(again, filter(air, white(seed)) / 2);
            // Even out the loudest moments of the noise: soft limiting.
            const int knee = fullscale / 4;
            x = (int)((long long)x * knee / (knee + std::abs(x)));
            int env = i < s.rise ? 256 * i / s.rise
                    : i < s.rise + s.hold ? 256
                    : 256 - 256 * (i - s.rise - s.hold) / s.fall;
            v[s.start + i] += x * env / 256 * s.loud / 256;
        }
    }
    return finish(v, fullscale * 4 / 10, ms(3), ms(20));
}

// A soft chime: two struck notes a fourth apart, G5 then C6, each ringing
// with the partials of a small bell bar (1, 2.76 and 5.4 times its note),
// the higher partials fading first.
Sound makeselect()
{
    int n = ms(450);
    std::vector<int> v(n);
    const int notes[2] = {783991, 1046502};  // millihertz
    const int starts[2] = {0, ms(90)};
    const int ratios[3] = {1000, 2756, 5404};  // partials, thousandths of the note
    const int levels[3] = {1000, 320, 110};
    const int halflives[3] = {110, 45, 20};  // ms
    for (int k = 0; k < 2; k++)
        for (int p = 0; p < 3; p++) {
            int phase = 0, st = step((int)((long long)notes[k] * ratios[p] / 1000));
            Decay ring = decay(halflives[p]);
            for (int i = starts[k]; i < n; i++) {
                phase = (phase + st) & (phaseturn - 1);
                int attack = std::min(i - starts[k], ms(4));
                v[i] += scaled(sine(phase) * levels[p] / 1000, next(ring)) * attack / ms(4);
            }
        }
    return finish(v, fullscale * 7 / 20, ms(4), ms(40));
}
