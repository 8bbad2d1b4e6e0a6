#pragma once
// MyVolumeManager: switches the clouds on and off and fades their mask value per turn played
// (type name "MyVolumeManager", on the object that carries the clouds' volume). The volume
// and its cloud settings come with the render pipeline; until then the manager keeps its
// switch and fade speed only.
#include <functional>

#include "engine/core/Behaviour.h"

namespace game {

class MyVolumeManager : public engine::BehaviourOf<MyVolumeManager> {
public:
    static constexpr const char* kTypeName = "MyVolumeManager";

    bool isEnable = false;  // when false every operation does nothing
    float fadeSpeed = 0;    // mask units per second

    // Stores the switch and (de)activates the manager's object.
    void Init(bool enable);
    void VolumeCloud_SetEnable(bool enable);
    // Moves the mask to this turn's value, then calls `callback`.
    void VolumeCloud_SetMaskValue(std::function<void()> callback);
};

}  // namespace game
