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
// Prefab fields: "S" and "Coin" (object paths of Text labels; Coin's template text shows
// until the first coin), "btn_continue" (object path of a Button). Main thread only.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class GameEndUI : public engine::BehaviourOf<GameEndUI> {
public:
    static constexpr const char* kTypeName = "GameEndUI";

    engine::Text* S = nullptr;               // scene; the points still to count
    engine::Text* Coin = nullptr;            // scene; the coins counted so far
    engine::Button* btn_continue = nullptr;  // scene
    int32_t score = 0;                       // points still to count down
    int32_t gainCoin = 0;                    // coins shown
    float fadeTime = 4;                      // seconds of the count-down
    float speed = 0;                         // points per second

    void Deserialize(engine::PrefabReader& reader) override;
    void RemapReferences(const engine::ObjectRemap& remap) override;
    void Awake() override;

    void Btn_continue();
    // Bound to nothing that the game shows; does nothing.
    void Btn_backToMian() {}
    engine::Routine AnimationIE();

private:
    bool continuing_ = false;  // the hand-over has started
};

}  // namespace game
