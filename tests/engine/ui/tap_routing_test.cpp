// Taps go to the topmost widget that takes them and only otherwise to the world; buttons
// click on release over themselves and show a pressed look while held.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/App.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInputModule.h"

using namespace engine;

namespace {

// Stands in for the world's tap receiver (physics picks colliders at Order 0).
struct WorldTaps final : AppModule {
    std::vector<Vector2>* log;
    explicit WorldTaps(std::vector<Vector2>* l) : log(l) {}
    int Order() const override { return 0; }
    bool Tap(Vector2 p) override {
        log->push_back(p);
        return true;
    }
};

struct TapTest : ::testing::Test {
    App app{AppConfig{}};
    std::vector<Vector2> worldTaps;
    Canvas* canvas = nullptr;

    void SetUp() override {
        app.AddModule(std::make_unique<WorldTaps>(&worldTaps));
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    }

    // A button of 100 x 100 pixels centred at `center` (screen 720 x 1280).
    Button* MakeButton(Vector2 center, int* clicks, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create("Button", parent ? parent : canvas->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchoredPosition = center - Vector2(360, 640);
        go->AddComponent<Image>();
        auto* b = go->AddComponent<Button>();
        b->onClick.Add([clicks] { ++*clicks; });
        return b;
    }
    void Down(Vector2 p, int id = 0) { app.QueueInput({InputEvent::Type::PointerDown, id, p}); }
    void Move(Vector2 p, int id = 0) { app.QueueInput({InputEvent::Type::PointerMove, id, p}); }
    void Up(Vector2 p, int id = 0) { app.QueueInput({InputEvent::Type::PointerUp, id, p}); }
};

}  // namespace

TEST_F(TapTest, ButtonTakesTheTapAndTheWorldBehindItHearsNothing) {
    int clicks = 0;
    Button* button = MakeButton({200, 300}, &clicks);
    Down({210, 310});
    app.Step();
    EXPECT_EQ(clicks, 0);  // a click is a release over the button
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(button->targetGraphic()->stateTint, button->pressedColor);
    Up({210, 310});
    app.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(button->targetGraphic()->stateTint, button->normalColor);
    EXPECT_TRUE(worldTaps.empty());

    // Beside the button the tap goes on to the world.
    Down({500, 900});
    Up({500, 900});
    app.Step();
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(worldTaps.size(), 1u);
    EXPECT_EQ(worldTaps[0], Vector2(500, 900));
}

TEST_F(TapTest, ReleaseDecidesTheClick) {
    int clicks = 0;
    MakeButton({200, 300}, &clicks);
    struct Row {
        std::vector<Vector2> path;  // down at the first point, moves, up at the last
        bool sameFrame;
        int expectedClicks;
    };
    const Row rows[] = {
        {{{200, 300}, {200, 300}}, true, 1},               // down and up within one frame
        {{{200, 300}, {249, 349}}, false, 1},              // moved, released still over it
        {{{200, 300}, {400, 300}}, false, 0},              // dragged off and released beside it
        {{{200, 300}, {400, 300}, {210, 300}}, false, 1},  // dragged off and back
    };
    int i = 0;
    for (const Row& row : rows) {
        clicks = 0;
        Down(row.path.front());
        if (!row.sameFrame) app.Step();
        for (size_t k = 1; k + 1 < row.path.size(); ++k) {
            Move(row.path[k]);
            app.Step();
        }
        Up(row.path.back());
        app.Step();
        EXPECT_EQ(clicks, row.expectedClicks) << "row " << i;
        ++i;
    }
    EXPECT_TRUE(worldTaps.empty());
    EXPECT_EQ(app.GetModule<UiInputModule>()->CaptureCount(), 0u);
}

TEST_F(TapTest, TopmostWidgetWins) {
    int lower = 0, upper = 0, otherCanvas = 0;
    MakeButton({200, 300}, &lower);
    Button* upperButton = MakeButton({220, 300}, &upper);  // later sibling: drawn above
    auto tap = [&](Vector2 p) {
        Down(p);
        Up(p);
        app.Step();
    };
    tap({210, 300});
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 0);

    // A canvas of a higher sort order is above, whatever the creation order.
    Canvas* top = GameObject::Create("Top")->AddComponent<Canvas>();
    top->sortOrder = 5;
    MakeButton({210, 300}, &otherCanvas, top->transform());
    tap({210, 300});
    EXPECT_EQ(otherCanvas, 1);
    EXPECT_EQ(upper, 1);
    top->sortOrder = -5;
    tap({210, 300});
    EXPECT_EQ(upper, 2);

    // A label over the button lets the tap through to it (labels are not targets).
    GameObject* label = GameObject::Create("Label", upperButton->transform());
    label->AddComponent<RectTransform>();
    label->AddComponent<Text>()->SetText("OK");
    tap({220, 300});
    EXPECT_EQ(upper, 3);

    // An image that is a raycast target covers the button, handler or not.
    GameObject* cover = GameObject::Create("Cover", canvas->transform());
    cover->AddComponent<RectTransform>()->anchoredPosition = Vector2(220, 300) - Vector2(360, 640);
    Image* coverImage = cover->AddComponent<Image>();
    tap({220, 300});
    EXPECT_EQ(upper, 3);
    coverImage->raycastTarget = false;
    tap({220, 300});
    EXPECT_EQ(upper, 4);
    // A canvas group that does not block lets taps through its whole subtree.
    coverImage->raycastTarget = true;
    cover->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    tap({220, 300});
    EXPECT_EQ(upper, 5);
    EXPECT_TRUE(worldTaps.empty());
}

TEST_F(TapTest, InactiveOrDisabledButtons) {
    int clicks = 0;
    Button* button = MakeButton({200, 300}, &clicks);
    auto tap = [&] {
        Down({200, 300});
        Up({200, 300});
        app.Step();
    };
    button->SetInteractable(false);
    tap();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(worldTaps.empty());  // still covers the world
    EXPECT_EQ(button->targetGraphic()->stateTint, button->disabledColor);

    button->SetInteractable(true);
    button->gameObject()->SetActive(false);
    tap();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(worldTaps.size(), 1u);  // nothing of the UI is there now

    // Deactivated while held: the press is dropped, no click on release.
    button->gameObject()->SetActive(true);
    Down({200, 300});
    app.Step();
    button->gameObject()->SetActive(false);
    button->gameObject()->SetActive(true);
    Up({200, 300});
    app.Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsPressed());

    // Destroyed while held: the capture goes quietly.
    Down({200, 300});
    app.Step();
    Destroy(button->gameObject());
    app.Step();
    Up({200, 300});
    app.Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(app.GetModule<UiInputModule>()->CaptureCount(), 0u);
}

TEST_F(TapTest, HandlerThatDestroysItsScreenDuringTheClick) {
    int clicks = 0;
    GameObject* screen = GameObject::Create("Screen", canvas->transform());
    Button* button = MakeButton({200, 300}, &clicks, screen->transform());
    button->onClick.Add([screen] { Destroy(screen); });
    Down({200, 300});
    Up({200, 300});
    app.Step();
    app.Step();
    EXPECT_EQ(clicks, 1);
    Down({200, 300});
    Up({200, 300});
    app.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(worldTaps.size(), 1u);
}
