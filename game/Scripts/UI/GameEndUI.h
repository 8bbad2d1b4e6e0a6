#pragma once
// GameEndUI: the end-of-turn screen (type name "GameEndUI", screen "UI/GameEndUI" on
// canvasThree, shown by the end state). When created it takes the hole's score; after a
// one-second pause it counts the score label down to 0 in about `fadeTime` seconds while
// the coin label counts up, one coin per hundred points plus one at the end. It only
// animates labels: the end state adds the coins to the save record.
//
// Continue closes the loading mask (empty text) and then destroys this screen and calls
// GameFrameWork::GameEnd. Taps after the first are ignored: a second hand-over would end
// the next turn as it begins.
//
// It also shows the best score, "最高分 N" (the turn's score when it beats the record), and
// a new-record badge when it does. It reads the record when created, before the end state
// raises maxScore.
//
// Prefab fields: "S" and "Coin" (object paths of Text labels; Coin's template text shows
// until the first coin), "btn_continue" (object path of a Button); optional "best" (object
// path of a Text) and "newRecord" (object path of the badge, shown only on a new record).
// Main thread only.
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class GameEndUI : public engine::BehaviourOf<GameEndUI> {
public:
    static constexpr const char* kTypeName = "GameEndUI";

    engine::Text* S = nullptr;                // scene; the points still to count
    engine::Text* Coin = nullptr;             // scene; the coins counted so far
    engine::Button* btn_continue = nullptr;   // scene
    int32_t score = 0;                        // points still to count down
    int32_t gainCoin = 0;                     // coins shown
    float fadeTime = 4;                       // seconds of the count-down
    float speed = 0;                          // points per second
    engine::Text* best = nullptr;             // scene; the best score
    engine::GameObject* newRecord = nullptr;  // scene; the new-record badge
    int32_t bestScore = 0;                    // shown in `best`
    bool isNewRecord = false;                 // this turn beat the record

    void Deserialize(engine::PrefabReader& reader) override;
    void RemapReferences(const engine::ObjectRemap& remap) override;
    void Awake() override;

    void Btn_continue();
    // Bound to nothing that the game shows; does nothing.
    void Btn_backToMian() {}
    engine::Routine AnimationIE();
    // "最高分 1234".
    static std::string BestText(int32_t bestScore);

private:
    bool continuing_ = false;  // the hand-over has started
};

}  // namespace game
