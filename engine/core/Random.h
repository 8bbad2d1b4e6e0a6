#pragma once
// Seeded random source (xoshiro128**). Deterministic for a seed across platforms.
#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    // Uniform in [0, 1].
    static float Value();
    static uint32_t NextUInt();
};

}  // namespace engine
