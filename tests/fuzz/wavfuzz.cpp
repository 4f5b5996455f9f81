// SPDX-License-Identifier: MIT
// libFuzzer target: whatever bytes the game's WAV reader takes must make a
// playable sample whose values are the file's, read from inside the file.
// Built only with clang; run as
//   build-fuzz/tests/fuzz/wavfuzz -max_total_time=600 CORPUS tests/fuzz/soundcorpus
#include "soundtrial.h"
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Soundtrial t = trysound(data, size);
    if (t.decoded && !(t.fits && t.playable && t.same))
        abort();
    return 0;
}
