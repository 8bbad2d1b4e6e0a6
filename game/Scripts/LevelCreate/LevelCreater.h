#pragma once
// LevelCreater: marks the root of the level editor's scene (type name "LevelCreater"); it
// carries no behaviour. The editor itself (sinkhole --edit) gathers the panels and placed
// objects into the level data.
#include "engine/core/Behaviour.h"

namespace game {

class LevelCreater : public engine::BehaviourOf<LevelCreater> {
public:
    static constexpr const char* kTypeName = "LevelCreater";
};

}  // namespace game
