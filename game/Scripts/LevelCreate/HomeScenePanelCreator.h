#pragma once
// HomeScenePanelCreator: marks the home screen's panel areas in the level editor's scene
// (type name "HomeScenePanelCreator"); its one operation does nothing.
#include "engine/core/Behaviour.h"

namespace game {

class HomeScenePanelCreator : public engine::BehaviourOf<HomeScenePanelCreator> {
public:
    static constexpr const char* kTypeName = "HomeScenePanelCreator";

    void Temp() {}
};

}  // namespace game
