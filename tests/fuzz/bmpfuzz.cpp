// SPDX-License-Identifier: MIT
// libFuzzer target: whatever bytes the game's reading lets through must
// decode without a fault, to the size the header gives, and the plain form
// it makes of any of them must pass the check. Built only with clang
// (cmake -DCMAKE_CXX_COMPILER=clang++-14); run as
//   build-fuzz/tests/fuzz/bmpfuzz -max_total_time=600 CORPUS tests/fuzz/corpus
#include "picturetrial.h"
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool started = (starttrials(), true);
    (void)started;
    Trial t = trypicture(data, size);
    if (t.decoded && (t.w != t.headerw || t.h != t.headerh))
        abort();
    if (t.plainrefused)
        abort();
    return 0;
}
