#pragma once
// Where a text block sits in its rectangle: vertical (upper / middle / lower) and
// horizontal (left / center / right) placement. Prefab form: the member's name,
// e.g. "MiddleCenter".
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class TextAnchor : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

std::optional<TextAnchor> ParseTextAnchor(std::string_view name);

}  // namespace engine
