#pragma once
// EditorObject: marks a placed object in the level editor (type name "EditorObject"). It
// carries no behaviour (its creation and per-frame hooks are empty, so it is left out of
// the frame). The editor reads the placement from the object's name (its table key) and
// transform.
#include "engine/core/Behaviour.h"

namespace game {

class EditorObject : public engine::BehaviourOf<EditorObject> {
public:
    static constexpr const char* kTypeName = "EditorObject";
};

}  // namespace game
