/*
 * Turns an alignment name into its enum value by its position in a table, so kNames must keep the
 * enum's order ("MiddleCenter", index 4, is value 4); matching is exact, case included, and an
 * unknown name gives nullopt.
 */
#include "engine/ui/TextAnchor.h"

namespace engine {

std::optional<TextAnchor> ParseTextAnchor(std::string_view name) {
    static constexpr std::string_view kNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                  "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                  "LowerLeft",  "LowerCenter",  "LowerRight"};
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (kNames[i] == name) return static_cast<TextAnchor>(i);
    return std::nullopt;
}

}  // namespace engine
