#pragma once
// DebugUI: the on-screen debug overlay (type name "DebugUI"). The game switches it off at
// start-up with Init(false); its lines, buttons and frame counter come with the UI widgets.
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class DebugUI : public engine::BehaviourOf<DebugUI> {
public:
    static constexpr const char* kTypeName = "DebugUI";

    bool isInit = false;
    // The overlay that was set up first.
    static inline DebugUI* debugUIInstance = nullptr;

    // false: the overlay's object goes inactive and stays un-set-up.
    void Init(bool enable);
    // Adds a line; nothing unless the overlay was set up.
    void SendDebugInfo(const std::string& info);
    void OnDestroy() override;
};

}  // namespace game
