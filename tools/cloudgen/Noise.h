#pragma once
// Tileable noise on a periodic lattice: every function repeats with its `period` (in
// lattice cells) along each axis, so textures made from whole periods wrap seamlessly.
// Deterministic: the same seed and arguments always give the same values.
#include <cstdint>

namespace cloudgen {

struct P3 {
    double x, y, z;
};

class Noise {
public:
    explicit Noise(uint32_t seed) : seed_(seed) {}

    // Gradient (Perlin) noise at p (lattice units), about -1..1, period `period` cells.
    double Perlin3(P3 p, int period) const;
    double Perlin2(double x, double y, int period) const;
    // Distance from p to the nearest feature point of a jittered grid with `period` cells a
    // side (one point per cell), in cell widths: 0 at a point, about 0..1.
    double Worley3(P3 p, int period) const;
    double Worley2(double x, double y, int period) const;

    // Octaves of the above, each twice the frequency and `gain` times the amplitude of the
    // one before; normalised to the same range as one octave.
    double PerlinFbm3(P3 p, int period, int octaves, double gain = 0.5) const;
    double PerlinFbm2(double x, double y, int period, int octaves, double gain = 0.5) const;
    // 1 - Worley, layered; 1 at the feature points (the puffs).
    double WorleyFbm3(P3 p, int period, int octaves) const;
    double WorleyFbm2(double x, double y, int period, int octaves) const;

    // A hash of integer coordinates and a salt, uniform in [0, 1).
    double Hash(int x, int y, int z, uint32_t salt) const;

private:
    uint32_t seed_;
};

}  // namespace cloudgen
