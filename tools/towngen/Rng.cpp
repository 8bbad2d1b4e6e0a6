/*
 * Every draw advances one 64-bit state by a fixed step and scrambles the result, so values depend
 * on how many draws came before.
 */
#include "Rng.h"

namespace towngen {

uint64_t Rng::NextU64() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::Next01() {
    return static_cast<double>(NextU64() >> 11) * (1.0 / 9007199254740992.0);
}

int Rng::RangeInt(int lo, int hi) {
    // An empty range returns lo without using a draw.
    if (hi <= lo) return lo;
    uint64_t span = static_cast<uint64_t>(hi - lo) + 1;
    return lo + static_cast<int>(NextU64() % span);
}

Rng Rng::Fork(uint64_t label) const {
    // The parent's state stays put, so repeating a label before its next draw repeats the stream.
    Rng r(state_ ^ (label * 0xD6E8FEB86659FD93ull));
    r.NextU64();
    return r;
}

}  // namespace towngen
