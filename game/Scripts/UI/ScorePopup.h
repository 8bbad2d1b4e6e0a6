#pragma once
// ScorePopup: one "+N" over the hole (type name "ScorePopup"; the HUD makes one for each
// scored object from its template). It pops up from 60% size, rises `rise` canvas units
// over `lifetime` seconds, fades out (its CanvasGroup) over the last `fadeSeconds` and then
// destroys its object. Game time: it stands still while the game is paused.
#include <string>

#include "engine/math/Vector2.h"
#include "game/Scripts/UI/UIBase.h"

namespace game {

class ScorePopup : public engine::ComponentOf<ScorePopup, UIBase> {
public:
    static constexpr const char* kTypeName = "ScorePopup";

    float lifetime = 0.9f;      // seconds
    float fadeSeconds = 0.35f;  // seconds, at the end of the lifetime
    float rise = 150;           // canvas units
    float age = 0;              // seconds since it appeared

    // Shows `text` on every label below it, places it at `anchoredPosition` (its start)
    // and restarts it.
    void Begin(engine::Vector2 anchoredPosition, const std::string& text);
    void Update() override;

private:
    void Apply();  // position, scale and alpha at `age`
    engine::Vector2 start_;
};

}  // namespace game
