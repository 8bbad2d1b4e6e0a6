#pragma once
// GameUI: the HUD of a running turn (type name "GameUI", screen "UI/GameUI" on canvasThree).
// It shows the time left and the hole's score, and during the three seconds after the time
// runs out widens an effect on `image` through its material's "_Width" (4/3 per second,
// reaching 4). Its Start is what starts the turn timer.
//
// Subscriptions, from Start until the HUD is destroyed:
//   GameFlow::FixedUpdateAction              -> Timer (after the timer moved on)
//   PlayerController::ScoreChangeAction      -> ScoreChange
//   GameFlow::GameTimeEnd_ThreeSecondAction  -> GameTimeEnd_ThreeSecondAction
// When destroyed it unsubscribes and sets "_Width" back to 0.
//
// Beyond the turn's figures it gives the turn its feel: a "+N" pop-up rising over the hole
// for each scored object (GameFlow::SwallowAction; a copy of `popupTemplate`), and a short
// pulse of the score's pill on each score change.
//
// Prefab fields: "timeTxt", "scoreTxt" (object paths of Text labels), "image" (object path
// of the effect's Image); optional "popupTemplate" (object path of an inactive ScorePopup)
// and "scorePulse" (object path of what pulses; default the score label's parent).
// Main thread only.
#include <cstdint>

#include "engine/core/Ref.h"
#include "game/Scripts/UI/UIBase.h"

namespace engine {
class GameObject;
class Image;
class Material;
class Transform;
class Text;
}  // namespace engine

namespace game {

class PlayerController;

class GameUI : public engine::ComponentOf<GameUI, UIBase> {
public:
    static constexpr const char* kTypeName = "GameUI";

    engine::Text* timeTxt = nullptr;              // scene
    engine::Text* scoreTxt = nullptr;             // scene
    engine::Image* image = nullptr;               // scene; its material has "_Width"
    engine::Material* imageMaterial = nullptr;    // image's own material, taken in Awake
    float maxWidth = 4;                           // "_Width" at the end of the three seconds
    float imageMaterialSpeed = 4.0f / 3.0f;       // "_Width" per second of the end count
    engine::GameObject* popupTemplate = nullptr;  // scene; null: no pop-ups
    engine::Transform* scorePulse = nullptr;      // scene
    static constexpr float kPulseSeconds = 0.25f;
    static constexpr float kPulseScale = 0.2f;  // extra size at the pulse's height

    void Deserialize(engine::PrefabReader& reader) override;
    void RemapReferences(const engine::ObjectRemap& remap) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // timeTxt from GameFlow::gameTime: whole seconds, "m:ss" from one minute up, else "ss".
    void Timer();
    // scoreTxt = the score in decimal.
    void ScoreChange(int32_t score);
    // "_Width" = imageMaterialSpeed x `time` (seconds since the time ran out).
    void GameTimeEnd_ThreeSecondAction(float time);
    // A "+score" pop-up over the hole's far rim.
    void ShowPopup(engine::GameObject* swallowed, int32_t score);

private:
    engine::Ref<PlayerController> hole_;  // whose ScoreChangeAction Start joined
    float pulseAge_ = kPulseSeconds;      // seconds since the last score change
};

}  // namespace game
