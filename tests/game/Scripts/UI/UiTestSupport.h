#pragma once
// Helpers of the screen tests: the game fixture with the hole in place, widgets found by
// path, taps on a widget through the scripted input, and a state wrapper that counts its
// entries.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/App.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/GameFlow/BaseState.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/Player/PlayerController.h"
#include "game/Scripts/UI/LoadingUI.h"
#include "game/Scripts/UI/MapTagUI.h"
#include "game/Scripts/UI/UIManager.h"
#include "tests/game/GameTestSupport.h"

namespace game::test {

template <class T>
T* FindIn(engine::GameObject* root, const char* path) {
    engine::Transform* t = root->transform()->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// The centre of a widget in screen pixels (origin bottom-left).
inline engine::Vector2 ScreenCentre(engine::GameObject* widget) {
    engine::Vector2 corners[4];
    auto* rect = widget->GetComponent<engine::RectTransform>();
    EXPECT_TRUE(rect && rect->GetScreenCorners(corners)) << widget->name();
    return (corners[0] + corners[2]) * 0.5f;
}

// The newest live copy of template `name` on a canvas; null if none.
inline engine::GameObject* FindScreen(const UIManager& ui, CanvasEnum canvas,
                                      const std::string& name) {
    engine::GameObject* found = nullptr;
    for (engine::Transform* t : ui.canvas.at(static_cast<size_t>(canvas))->children())
        if (t->gameObject()->name() == name + "(Clone)" && !t->gameObject()->IsDestroying())
            found = t->gameObject();
    return found;
}

// The map of the areas while it is up; null otherwise.
inline MapTagUI* FindMap(const UIManager& ui) {
    engine::GameObject* go = FindScreen(ui, CanvasEnum::canvasTwo, "MapTagUI");
    return go ? go->GetComponent<MapTagUI>() : nullptr;
}

// Each visible tag of `map` stands with its pivot (its pin's dot) where the main camera
// draws its area's start point, and that point is on the screen.
inline void ExpectTagsOnTheirStartPoints(const MapTagUI& map, const SceneData& scene) {
    const engine::Vector2 screen = engine::Input::ScreenSize();
    for (const auto& item : map.mapTagUI_Items) {
        if (!item->GO->activeSelf()) continue;
        SCOPED_TRACE(item->areaIndex);
        engine::Vector2 corners[4];
        ASSERT_TRUE(item->rectTrans->GetScreenCorners(corners));
        const engine::Vector3 start = engine::Camera::main()->WorldToScreenPoint(
            scene.areasData[static_cast<size_t>(item->areaIndex)].initPos);
        EXPECT_NEAR((corners[0].x + corners[3].x) * 0.5f, start.x, 1.0f);
        EXPECT_NEAR(corners[0].y, start.y, 1.0f);
        EXPECT_GT(start.x, 0);
        EXPECT_LT(start.x, screen.x);
        EXPECT_GT(start.y, 0);
        EXPECT_LT(start.y, screen.y);
    }
}

// The hole, as the ground manager keeps it once a turn has started.
inline PlayerController* PlaceHole(int32_t score) {
    auto* hole = engine::GameObject::Create("PlayerController")->AddComponent<PlayerController>();
    hole->score = score;
    hole->canMove = true;
    MarchingCube::Instance->playerController = hole;
    return hole;
}

// Wraps a state of the flow and counts how often it is entered.
class CountingState : public BaseState {
public:
    CountingState(std::unique_ptr<BaseState> inner, int* entries)
        : BaseState(inner->gameFlow, inner->state), inner_(std::move(inner)), entries_(entries) {}
    void EnterState() override {
        ++*entries_;
        inner_->EnterState();
    }
    void ExitState() override { inner_->ExitState(); }

private:
    std::unique_ptr<BaseState> inner_;
    int* entries_;
};

class ScreenFixture : public GameFixture {
protected:
    UIManager* ui() const { return framework->uiManager; }
    LoadingUI* mask() const { return ui()->loadingUI; }
    float MaskRadius() const { return mask()->maskImage->material()->GetFloat("_Radius"); }
    float LabelAlpha() const { return mask()->loadingShowText->color.a; }

    engine::GameObject* ScreenOn(CanvasEnum canvas, const std::string& name) const {
        return FindScreen(*ui(), canvas, name);
    }
    PlayerController* PlaceHole(int32_t score) { return test::PlaceHole(score); }
    // A finger down on the widget's centre in one frame and lifted in the next: the
    // button's handlers run at the start of the second frame.
    void Tap(engine::GameObject* widget) {
        const engine::Vector2 at = ScreenCentre(widget);
        app->QueueInput({engine::InputEvent::Type::PointerDown, 0, at});
        app->Step();
        app->QueueInput({engine::InputEvent::Type::PointerUp, 0, at});
        app->Step();
    }
    // Counts the entries of a state from now on; the state must not be the current one.
    int* EntriesOf(GameFlowStateEnum value) {
        auto& slot = flow->allState[value];
        auto counter = std::make_unique<int>(0);
        int* raw = counter.get();
        counters_.push_back(std::move(counter));
        slot = std::make_unique<CountingState>(std::move(slot), raw);
        return raw;
    }

private:
    std::vector<std::unique_ptr<int>> counters_;
};

}  // namespace game::test
