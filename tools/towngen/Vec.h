#pragma once
// Small value types of the generator. The tool links nothing of the engine, so it carries
// its own: world units, y up, the ground plane is x-z.
#include <cmath>
#include <cstdint>

namespace towngen {

inline constexpr double kPi = 3.14159265358979323846;

struct Vec2 {
    double x = 0, y = 0;
};

struct Vec3 {
    double x = 0, y = 0, z = 0;

    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(double s) const { return {x * s, y * s, z * s}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    double Dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    Vec3 Cross(const Vec3& o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    double Length() const { return std::sqrt(Dot(*this)); }
    Vec3 Normalized() const {
        double l = Length();
        return l > 1e-12 ? *this * (1.0 / l) : Vec3{};
    }
};

// Linear colour, 0..1 per channel.
struct Rgb {
    double r = 1, g = 1, b = 1;
};

// "#RRGGBB" at compile time.
constexpr Rgb Hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

inline Rgb Scale(Rgb c, double k) {
    auto clamp = [](double v) { return v < 0 ? 0.0 : v > 1 ? 1.0 : v; };
    return {clamp(c.r * k), clamp(c.g * k), clamp(c.b * k)};
}

inline Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Rotation about the vertical axis, degrees. As in the engine (left-handed, y up), a
// positive angle turns +z (forward) toward +x (right).
inline Vec3 RotateY(const Vec3& v, double degrees) {
    double a = degrees * 3.14159265358979323846 / 180.0;
    double c = std::cos(a), s = std::sin(a);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

// Rectangle on the ground plane: minimum x, minimum z, maximum x, maximum z (the layout
// of the level data's bounds).
struct Rect {
    double minX = 0, minZ = 0, maxX = 0, maxZ = 0;

    bool Contains(double x, double z) const {
        return x >= minX && x <= maxX && z >= minZ && z <= maxZ;
    }
    bool Overlaps(const Rect& o) const {
        return minX < o.maxX && o.minX < maxX && minZ < o.maxZ && o.minZ < maxZ;
    }
    Rect Inset(double d) const { return {minX + d, minZ + d, maxX - d, maxZ - d}; }
    double Width() const { return maxX - minX; }
    double Depth() const { return maxZ - minZ; }
    double CenterX() const { return (minX + maxX) / 2; }
    double CenterZ() const { return (minZ + maxZ) / 2; }
};

}  // namespace towngen
