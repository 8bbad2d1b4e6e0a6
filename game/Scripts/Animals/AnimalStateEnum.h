#pragma once
// The states an animal can be in; each animal registers the ones it has (Animal::allState).
#include <cstdint>
#include <string>

namespace game {

enum class AnimalStateEnum : int32_t {
    None = 0,
    Idle = 1,
    Move = 2,
    Clicked = 3,
    Destroy = 4,
    Fly = 5,
    Jump = 6,
    Fall = 7,
    RunAway = 8,
};

// The member's name ("Idle"); the number for a value outside the enumeration.
inline std::string ToString(AnimalStateEnum state) {
    switch (state) {
        case AnimalStateEnum::None: return "None";
        case AnimalStateEnum::Idle: return "Idle";
        case AnimalStateEnum::Move: return "Move";
        case AnimalStateEnum::Clicked: return "Clicked";
        case AnimalStateEnum::Destroy: return "Destroy";
        case AnimalStateEnum::Fly: return "Fly";
        case AnimalStateEnum::Jump: return "Jump";
        case AnimalStateEnum::Fall: return "Fall";
        case AnimalStateEnum::RunAway: return "RunAway";
    }
    return std::to_string(static_cast<int32_t>(state));
}

}  // namespace game
