/*
 * Turns a collision group's name into its bits by a linear search of a small constant table.
 */
#include "engine/physics/CollisionGroup.h"

namespace engine::CollisionGroup {
namespace {
struct Named {
    const char* name;
    uint32_t bits;
};
constexpr Named kNames[] = {{"Ground", Ground},
                            {"Objects", Objects},
                            {"Triggers", Triggers},
                            {"Tappable", Tappable},
                            {"All", All}};
}  // namespace

// The match is exact, case included: "ground" gives nullopt, "All" gives 15.
std::optional<uint32_t> FromName(std::string_view name) {
    for (const Named& n : kNames)
        if (name == n.name) return n.bits;
    return std::nullopt;
}

}  // namespace engine::CollisionGroup
