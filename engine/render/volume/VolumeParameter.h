#pragma once
// Volume parameters: one setting of a volume component, a value with an override flag.
//
// In a profile, the override flag says whether the setting takes part in blending: the
// stack blends only overridden parameters toward the profile's value, by the volume's
// weight. In the stack, the flag says whether any volume overrode the setting this frame.
//
// How values blend at weight t (0..1): floats, vectors and colours linearly; ints linearly
// and rounded to the nearest; bools, textures and other types switch to the incoming
// value as soon as t > 0. Bounded kinds (ClampedParameter, MinParameter) hold their bound
// on every write, blending included.
//
// Textures are held as plain pointers; they are owned by the renderer's resources, which
// outlive every profile and stack. Main thread only.
#include <cassert>
#include <cmath>
#include <type_traits>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture2D;
class Texture3D;

// The value types that profile files can set and generic tools can show.
enum class VolumeParameterKind {
    Float,
    Int,
    Bool,
    Vector2,
    Vector3,
    Vector4,
    Color,
    Texture2D,
    Texture3D,
    Other
};

template <class T>
constexpr VolumeParameterKind VolumeParameterKindOf() {
    if constexpr (std::is_same_v<T, float>)
        return VolumeParameterKind::Float;
    else if constexpr (std::is_same_v<T, int>)
        return VolumeParameterKind::Int;
    else if constexpr (std::is_same_v<T, bool>)
        return VolumeParameterKind::Bool;
    else if constexpr (std::is_same_v<T, Vector2>)
        return VolumeParameterKind::Vector2;
    else if constexpr (std::is_same_v<T, Vector3>)
        return VolumeParameterKind::Vector3;
    else if constexpr (std::is_same_v<T, Vector4>)
        return VolumeParameterKind::Vector4;
    else if constexpr (std::is_same_v<T, Color>)
        return VolumeParameterKind::Color;
    else if constexpr (std::is_same_v<T, Texture2D*>)
        return VolumeParameterKind::Texture2D;
    else if constexpr (std::is_same_v<T, Texture3D*>)
        return VolumeParameterKind::Texture3D;
    else
        return VolumeParameterKind::Other;
}

// The untyped face of a parameter, through which the stack blends any component.
class VolumeParameterBase {
public:
    virtual ~VolumeParameterBase() = default;

    bool overrideState = false;

    virtual VolumeParameterKind Kind() const = 0;
    // Copies the value and the override flag; `other` must hold the same value type.
    virtual void CopyFrom(const VolumeParameterBase& other) = 0;
    // Moves this value toward `other`'s by weight t (0..1); `other` holds the same value type.
    virtual void BlendToward(const VolumeParameterBase& other, float t) = 0;

protected:
    explicit VolumeParameterBase(bool overrides) : overrideState(overrides) {}
    VolumeParameterBase(const VolumeParameterBase&) = default;
    VolumeParameterBase& operator=(const VolumeParameterBase&) = default;
};

template <class T>
class VolumeParameter : public VolumeParameterBase {
public:
    explicit VolumeParameter(T value = T{}, bool overrides = false)
        : VolumeParameterBase(overrides), value_(value) {}

    const T& value() const { return value_; }
    // Stores `value` (within the bounds of a bounded kind); the override flag is unchanged.
    void SetValue(T value) { value_ = Constrain(value); }
    // Stores `value` and sets the override flag.
    void Override(T value) {
        overrideState = true;
        SetValue(value);
    }

    VolumeParameterKind Kind() const override { return VolumeParameterKindOf<T>(); }
    void CopyFrom(const VolumeParameterBase& other) override {
        const auto& o = Typed(other);
        overrideState = o.overrideState;
        value_ = Constrain(o.value_);
    }
    void BlendToward(const VolumeParameterBase& other, float t) override {
        value_ = Constrain(Interpolate(value_, Typed(other).value_, t));
    }

    // The blend rule of the type (see the top of this file); t is clamped to [0, 1].
    static T Interpolate(const T& from, const T& to, float t) {
        t = Mathf::Clamp01(t);
        if constexpr (std::is_same_v<T, float>) {
            return Mathf::LerpUnclamped(from, to, t);
        } else if constexpr (std::is_same_v<T, int>) {
            return static_cast<int>(
                std::lround(static_cast<double>(from) + (static_cast<double>(to) - from) * t));
        } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                             std::is_same_v<T, Vector4> || std::is_same_v<T, Color>) {
            return T::LerpUnclamped(from, to, t);
        } else {
            return t > 0.0f ? to : from;
        }
    }

protected:
    // Bounded kinds narrow every stored value here.
    virtual T Constrain(T value) const { return value; }

    T value_;

private:
    static const VolumeParameter& Typed(const VolumeParameterBase& other) {
        assert(dynamic_cast<const VolumeParameter*>(&other) &&
               "volume parameters of different value types");
        return static_cast<const VolumeParameter&>(other);
    }
};

using FloatParameter = VolumeParameter<float>;
using IntParameter = VolumeParameter<int>;
using BoolParameter = VolumeParameter<bool>;
using Vector2Parameter = VolumeParameter<Vector2>;
using Vector3Parameter = VolumeParameter<Vector3>;
using Vector4Parameter = VolumeParameter<Vector4>;
using ColorParameter = VolumeParameter<Color>;

}  // namespace engine
