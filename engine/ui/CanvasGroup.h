#pragma once
// CanvasGroup: fades a whole subtree (its alpha multiplies every graphic below it) and
// can make the subtree let taps through. Prefab fields: "alpha" (default 1),
// "blocksRaycasts" (default true).
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup final : public ComponentOf<CanvasGroup> {
public:
    static constexpr const char* kTypeName = "CanvasGroup";

    float alpha = 1.0f;
    bool blocksRaycasts = true;

    void Deserialize(PrefabReader& reader) override;
};

}  // namespace engine
