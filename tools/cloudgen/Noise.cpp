/*
 * Hashes lattice coordinates into repeatable pseudo-random values and builds gradient and cell
 * noise from them, singly or summed in octaves. Cell indices are wrapped by the period just for
 * hashing, while offsets and distances use the unwrapped position, so opposite edges meet without
 * a seam. The octave sums scale position and period together, which keeps every layer repeating
 * over the same span. The seed is the sole state and is only read here, so calls can come in any
 * order.
 */
#include "Noise.h"

#include <algorithm>
#include <cmath>

namespace cloudgen {
namespace {

// The remainder takes the sign of i, so negatives are shifted up: -1 with period 4 gives 3. The
// period must be above zero.
int Wrap(int i, int period) {
    int m = i % period;
    return m < 0 ? m + period : m;
}

double Fade(double t) {
    // Slope and curvature are zero at 0 and 1, so neighbouring cells join without creases.
    return t * t * t * (t * (t * 6 - 15) + 10);
}

double Lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

}  // namespace

double Noise::Hash(int x, int y, int z, uint32_t salt) const {
    // The salt separates independent streams over the same cell; reusing one correlates the
    // results.
    uint32_t h = seed_ ^ (salt * 0x9E3779B9u);
    for (uint32_t v :
         {static_cast<uint32_t>(x), static_cast<uint32_t>(y), static_cast<uint32_t>(z)}) {
        h ^= v + 0x7F4A7C15u + (h << 6) + (h >> 2);
        h *= 0x85EBCA6Bu;
        h ^= h >> 13;
        h *= 0xC2B2AE35u;
        h ^= h >> 16;
    }
    // The top 24 bits convert exactly, and the largest result stays just below 1.
    return static_cast<double>(h >> 8) / static_cast<double>(1u << 24);
}

double Noise::Perlin3(P3 p, int period) const {
    // Floor, not a bare cast: -0.25 must give cell -1 and fraction 0.75.
    const int x0 = static_cast<int>(std::floor(p.x)), y0 = static_cast<int>(std::floor(p.y)),
              z0 = static_cast<int>(std::floor(p.z));
    const double fx = p.x - x0, fy = p.y - y0, fz = p.z - z0;
    double corner[2][2][2];
    for (int dz = 0; dz < 2; ++dz)
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) {
                const int cx = Wrap(x0 + dx, period), cy = Wrap(y0 + dy, period),
                          cz = Wrap(z0 + dz, period);
                // A random unit gradient: a point on the sphere from two hashes.
                const double u = Hash(cx, cy, cz, 1) * 2 - 1;
                const double a = Hash(cx, cy, cz, 2) * 6.283185307179586;
                // Uniform height and angle spread directions evenly over the sphere; u stays
                // within -1..1, so the root is real.
                const double s = std::sqrt(1 - u * u);
                const double gx = s * std::cos(a), gy = s * std::sin(a), gz = u;
                corner[dz][dy][dx] = gx * (fx - dx) + gy * (fy - dy) + gz * (fz - dz);
            }
    const double u = Fade(fx), v = Fade(fy), w = Fade(fz);
    const double x00 = Lerp(corner[0][0][0], corner[0][0][1], u);
    const double x10 = Lerp(corner[0][1][0], corner[0][1][1], u);
    const double x01 = Lerp(corner[1][0][0], corner[1][0][1], u);
    const double x11 = Lerp(corner[1][1][0], corner[1][1][1], u);
    return Lerp(Lerp(x00, x10, v), Lerp(x01, x11, v), w) * 1.5;
}

double Noise::Perlin2(double x, double y, int period) const {
    return Perlin3({x, y, 0.5}, period);
}

double Noise::Worley3(P3 p, int period) const {
    const int cx = static_cast<int>(std::floor(p.x)), cy = static_cast<int>(std::floor(p.y)),
              cz = static_cast<int>(std::floor(p.z));
    double best = 9.0;
    for (int dz = -1; dz <= 1; ++dz)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = cx + dx, y = cy + dy, z = cz + dz;
                const int wx = Wrap(x, period), wy = Wrap(y, period), wz = Wrap(z, period);
                // Jitter comes from the wrapped cell but is added to the unwrapped one: with
                // period 4, cell -1 borrows cell 3's point.
                const double px = x + Hash(wx, wy, wz, 3), py = y + Hash(wx, wy, wz, 4),
                             pz = z + Hash(wx, wy, wz, 5);
                const double d =
                    (px - p.x) * (px - p.x) + (py - p.y) * (py - p.y) + (pz - p.z) * (pz - p.z);
                best = std::min(best, d);
            }
    // Points outside the 27 cells searched are at least 1 away, so the cap keeps the result exact.
    return std::min(std::sqrt(best), 1.0);
}

double Noise::Worley2(double x, double y, int period) const {
    const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    double best = 9.0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int gx = cx + dx, gy = cy + dy;
            const int wx = Wrap(gx, period), wy = Wrap(gy, period);
            const double px = gx + Hash(wx, wy, 0, 6), py = gy + Hash(wx, wy, 0, 7);
            best = std::min(best, (px - x) * (px - x) + (py - y) * (py - y));
        }
    return std::min(std::sqrt(best), 1.0);
}

double Noise::PerlinFbm3(P3 p, int period, int octaves, double gain) const {
    double sum = 0, amp = 1, norm = 0, f = 1;
    for (int i = 0; i < octaves; ++i) {
        // With period 4, the third octave has f = 4 and period 16. At least one octave is needed,
        // or norm stays 0.
        sum += amp * Perlin3({p.x * f, p.y * f, p.z * f}, period * static_cast<int>(f));
        norm += amp;
        amp *= gain;
        f *= 2;
    }
    return sum / norm;
}

double Noise::PerlinFbm2(double x, double y, int period, int octaves, double gain) const {
    return PerlinFbm3({x, y, 0.5}, period, octaves, gain);
}

double Noise::WorleyFbm3(P3 p, int period, int octaves) const {
    double sum = 0, amp = 1, norm = 0, f = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * (1 - Worley3({p.x * f, p.y * f, p.z * f}, period * static_cast<int>(f)));
        norm += amp;
        amp *= 0.5;
        f *= 2;
    }
    return sum / norm;
}

double Noise::WorleyFbm2(double x, double y, int period, int octaves) const {
    double sum = 0, amp = 1, norm = 0, f = 1;
    for (int i = 0; i < octaves; ++i) {
        // Inverting before summing keeps each term in 0..1, so dividing by norm (1.5 for two
        // octaves) does too.
        sum += amp * (1 - Worley2(x * f, y * f, period * static_cast<int>(f)));
        norm += amp;
        amp *= 0.5;
        f *= 2;
    }
    return sum / norm;
}

}  // namespace cloudgen
