#pragma once
// ClampedParameter: a float or int volume parameter held within [min, max]. Every value it
// is given (set, copied or blended) is stored clamped.
#include <type_traits>

#include "engine/render/volume/VolumeParameter.h"

namespace engine {

template <class T>
class ClampedParameter : public VolumeParameter<T> {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, int>,
                  "clamped parameters are float or int");

public:
    // Requires min <= max.
    ClampedParameter(T value, T min, T max, bool overrides = false)
        : VolumeParameter<T>(value, overrides), min_(min), max_(max) {
        assert(min <= max);
        this->value_ = Constrain(value);
    }

    T min() const { return min_; }
    T max() const { return max_; }

protected:
    T Constrain(T value) const override {
        return value < min_ ? min_ : (value > max_ ? max_ : value);
    }

private:
    T min_;
    T max_;
};

using ClampedFloatParameter = ClampedParameter<float>;
using ClampedIntParameter = ClampedParameter<int>;

}  // namespace engine
