#pragma once
// MinParameter: a float or int volume parameter that never goes below `min`. Every value it
// is given (set, copied or blended) is stored raised to the minimum if below it.
#include <type_traits>

#include "engine/render/volume/VolumeParameter.h"

namespace engine {

template <class T>
class MinParameter : public VolumeParameter<T> {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, int>,
                  "minimum-bounded parameters are float or int");

public:
    MinParameter(T value, T min, bool overrides = false)
        : VolumeParameter<T>(value, overrides), min_(min) {
        this->value_ = Constrain(value);
    }

    T min() const { return min_; }

protected:
    T Constrain(T value) const override { return value < min_ ? min_ : value; }

private:
    T min_;
};

using MinFloatParameter = MinParameter<float>;
using MinIntParameter = MinParameter<int>;

}  // namespace engine
