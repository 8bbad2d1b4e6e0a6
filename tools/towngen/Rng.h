#pragma once
// Deterministic random numbers for the generator (SplitMix64). The standard library's
// distributions differ between implementations, so every draw is made here: the same
// seed gives the same town on every machine.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace towngen {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}

    uint64_t NextU64();
    // [0, 1)
    double Next01();
    // [lo, hi)
    double Range(double lo, double hi) { return lo + (hi - lo) * Next01(); }
    // [lo, hi]
    int RangeInt(int lo, int hi);
    bool Chance(double p) { return Next01() < p; }
    template <class T>
    const T& Pick(const std::vector<T>& items) {
        return items[static_cast<size_t>(RangeInt(0, static_cast<int>(items.size()) - 1))];
    }
    // An independent stream derived from this one and a label, so that adding draws in one
    // part of the town does not reshuffle every other part.
    Rng Fork(uint64_t label) const;

private:
    uint64_t state_;
};

}  // namespace towngen
