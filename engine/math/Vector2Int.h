/*
 * Does integer 2D arithmetic with exact equality and a matching hash, so values can key hash
 * containers. Lengths and the implicit conversion to Vector2 leave the integer domain for float,
 * while the way back is explicit, through the floor, ceil or round helpers. Integer results must
 * fit in int.
 */
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

// Integer 2D vector, e.g. grid cells or pixel sizes.
struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int inX, int inY) : x(inX), y(inY) {}

    static constexpr Vector2Int Zero() { return {0, 0}; }
    static constexpr Vector2Int One() { return {1, 1}; }
    static constexpr Vector2Int Up() { return {0, 1}; }
    static constexpr Vector2Int Down() { return {0, -1}; }
    static constexpr Vector2Int Left() { return {-1, 0}; }
    static constexpr Vector2Int Right() { return {1, 0}; }

    constexpr int operator[](int index) const {
        // With NDEBUG defined the assert vanishes, and then every index except 0 selects y.
        assert(index >= 0 && index < 2);
        return index == 0 ? x : y;
    }
    constexpr int& operator[](int index) {
        assert(index >= 0 && index < 2);
        return index == 0 ? x : y;
    }

    // The sum must fit in int: (30000, 30000) gives 1800000000, which does, while (40000, 40000)
    // would need 3200000000. Magnitude squares in float, so that bound does not apply to it.
    constexpr int SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const {
        const float fx = static_cast<float>(x);
        const float fy = static_cast<float>(y);
        return Mathf::Sqrt(fx * fx + fy * fy);
    }

    constexpr Vector2 ToVector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    // Lossless for |components| < 2^24, so allowed implicitly.
    constexpr operator Vector2() const { return ToVector2(); }

    friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2Int operator-(Vector2Int v) { return {-v.x, -v.y}; }
    // The scale is an int, so in v * 0.5f it is converted to 0. Call ToVector2() first to scale by
    // a fraction.
    friend constexpr Vector2Int operator*(Vector2Int v, int s) { return {v.x * s, v.y * s}; }
    friend constexpr Vector2Int operator*(int s, Vector2Int v) { return {v.x * s, v.y * s}; }
    // Component-wise product.
    friend constexpr Vector2Int operator*(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
    constexpr Vector2Int& operator+=(Vector2Int v) { return *this = *this + v; }
    constexpr Vector2Int& operator-=(Vector2Int v) { return *this = *this - v; }
    constexpr Vector2Int& operator*=(int s) { return *this = *this * s; }

    // Exact, unlike the tolerant comparison of Vector2, so equal values also have equal hashes.
    friend constexpr bool operator==(Vector2Int a, Vector2Int b) { return a.x == b.x && a.y == b.y; }
    friend constexpr bool operator!=(Vector2Int a, Vector2Int b) { return !(a == b); }

    static float Distance(Vector2Int a, Vector2Int b) { return (a - b).Magnitude(); }
    static constexpr Vector2Int Min(Vector2Int a, Vector2Int b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2Int Max(Vector2Int a, Vector2Int b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }

    static Vector2Int FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
    static Vector2Int CeilToInt(Vector2 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
    static Vector2Int RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }
};

}  // namespace engine

namespace std {
template <>
struct hash<engine::Vector2Int> {
    // Packs both components into 64 bits and runs a 64-bit mixer over them so
    // neighbouring grid cells land in different buckets (libstdc++'s integer
    // hash is the identity, which clusters badly for grid keys).
    size_t operator()(engine::Vector2Int v) const noexcept {
        // Going through uint32_t prevents sign extension: a negative y widened directly would fill
        // the upper half with ones and wipe out x. Here (1, -1) packs to 0x00000001FFFFFFFF.
        uint64_t h = (static_cast<uint64_t>(static_cast<uint32_t>(v.x)) << 32) | static_cast<uint32_t>(v.y);
        // A multiply carries only upward, so each shift brings high bits, where x sits, down to
        // the low ones. These steps are reversible (both multipliers are odd), so distinct cells
        // keep distinct 64-bit values.
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ULL;
        h ^= h >> 33;
        return static_cast<size_t>(h);
    }
};
}  // namespace std
