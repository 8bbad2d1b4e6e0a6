/*
 * A colour value type of four floats whose arithmetic works channel by channel, alpha included.
 * Hex input goes through FromRGBA8, and the compound assignments and both lerps rest on the binary
 * operators, so a change to those reaches them too. Results are not clamped, so a caller that
 * needs channels in [0, 1] must limit them itself.
 */
#pragma once

#include <cassert>
#include <cstdint>

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace engine {

// Linear RGBA colour, each channel nominally in [0, 1] (values outside are
// allowed, e.g. for HDR intensities). Alpha 1 is opaque.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float inR, float inG, float inB, float inA = 1.0f) : r(inR), g(inG), b(inB), a(inA) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    // Transparent black.
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // 0..255 per channel mapped to 0..1 (255 -> exactly 1).
    static constexpr Color FromRGBA8(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                     std::uint8_t alpha = 255) {
        // The float divisor avoids integer division: 51 gives 0.2, not 0.
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }
    // 0xRRGGBBAA, as written in art tools.
    static constexpr Color FromHexRGBA(std::uint32_t rgba) {
        // Each cast keeps only the low byte after the shift. 0xFF8000FF splits into 255, 128, 0
        // and 255, giving about (1, 0.502, 0, 1).
        return FromRGBA8(static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
                         static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba));
    }
    static constexpr Color FromVector4(Vector4 v) { return {v.x, v.y, v.z, v.w}; }
    constexpr Vector4 ToVector4() const { return {r, g, b, a}; }

    constexpr float operator[](int index) const {
        // The index must be 0 to 3 for r, g, b, a; the selection below treats any other value as
        // alpha once asserts are compiled out.
        assert(index >= 0 && index < 4);
        return index == 0 ? r : (index == 1 ? g : (index == 2 ? b : a));
    }
    // Returns a reference to the channel itself, so c[3] = 0 changes the alpha of c.
    constexpr float& operator[](int index) {
        assert(index >= 0 && index < 4);
        return index == 0 ? r : (index == 1 ? g : (index == 2 ? b : a));
    }

    // Alpha adds up as well: Red() + Green() is (1, 1, 0, 2), which does not equal Yellow().
    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    // Channel-wise product (tinting).
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    // Fades alpha together with the colour: White() * 0.5f has alpha 0.5. Follow with WithAlpha to
    // set the opacity separately.
    friend constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
    friend constexpr Color operator*(float s, Color c) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
    // The divisor is not checked; zero follows float rules and gives infinities or NaN.
    friend constexpr Color operator/(Color c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }
    constexpr Color& operator+=(Color c) { return *this = *this + c; }
    constexpr Color& operator-=(Color c) { return *this = *this - c; }
    constexpr Color& operator*=(Color c) { return *this = *this * c; }
    constexpr Color& operator*=(float s) { return *this = *this * s; }

    // Same rule as vectors: squared RGBA difference below 1e-10.
    friend constexpr bool operator==(Color x, Color y) { return (x - y).ToVector4().SqrMagnitude() < Mathf::VectorEqualSqrEpsilon; }
    // Equality is a tolerance, so it is not transitive: channels 0.000008 apart compare equal, but
    // two such steps add up to 0.000016 and compare unequal. A colour with a NaN channel differs
    // even from itself.
    friend constexpr bool operator!=(Color x, Color y) { return !(x == y); }

    // t is clamped to [0, 1].
    static constexpr Color Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, Mathf::Clamp01(t)); }
    // A t outside [0, 1] extrapolates: from 0.2 to 0.6 with t = 1.5 gives 0.8.
    static constexpr Color LerpUnclamped(Color from, Color to, float t) { return from + (to - from) * t; }

    // Same colour with a different alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

}  // namespace engine
