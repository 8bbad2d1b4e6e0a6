/*
 * Shows debug lines and a frame counter on an overlay. Deserialize and RemapReferences bind the
 * scene's objects; Init(true) then wires the buttons and loads the line template, which
 * SendDebugInfo needs. Lines pass between a shown and an idle queue, and LayOutLines places the
 * active ones by their order among the content's children, not by the queues.
 */
#include "game/DebugUI/DebugUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/GameFrameWork.h"

namespace game {

namespace {
constexpr const char* kLineTemplate = "MyDebugUIText";
}  // namespace

void DebugUI::Deserialize(engine::PrefabReader& reader) {
    hideBtn = reader.ReadComponent<engine::Button>("hideBtn");
    clearBtn = reader.ReadComponent<engine::Button>("clearBtn");
    exitBtn = reader.ReadComponent<engine::Button>("exitBtn");
    toTwoStateBtn = reader.ReadComponent<engine::Button>("toTwoStateBtn");
    BG = reader.ReadObject("BG");
    contentGO = reader.ReadObject("contentGO");
    frame = reader.ReadComponent<engine::Text>("frame");
    const char* required[] = {"hideBtn", "clearBtn",  "exitBtn", "toTwoStateBtn",
                              "BG",      "contentGO", "frame"};
    // Runs parallel to `required`: both lists must keep the same order, or a missing reference is
    // reported under another field's name.
    const void* values[] = {hideBtn, clearBtn, exitBtn, toTwoStateBtn, BG, contentGO, frame};
    for (size_t i = 0; i < std::size(required); ++i)
        if (!values[i]) reader.Fail(std::string("missing field \"") + required[i] + "\"");
}

// A copy takes the field pointers whole, so each must be exchanged here for its counterpart; a
// field added to DebugUIFields needs a line here too.
void DebugUI::RemapReferences(const engine::ObjectRemap& remap) {
    hideBtn = remap(hideBtn);
    clearBtn = remap(clearBtn);
    exitBtn = remap(exitBtn);
    toTwoStateBtn = remap(toTwoStateBtn);
    BG = remap(BG);
    contentGO = remap(contentGO);
    frame = remap(frame);
}

void DebugUI::Init(bool enable) {
    if (!enable) {
        // Leaves isInit untouched, so an overlay that was never set up goes on dropping lines in
        // SendDebugInfo.
        gameObject()->SetActive(false);
        return;
    }
    if (isInit) return;
    isInit = true;
    if (debugUIInstance) {
        // A second overlay: it goes, and sets nothing up (its handlers would outlive it).
        engine::Destroy(gameObject());
        return;
    }
    debugUIInstance = this;
    // The first direct child with a label wins. Without one hideBtnText stays null, which ToggleBG
    // allows for.
    for (engine::Transform* child : hideBtn->gameObject()->transform()->children())
        if (auto* label = child->gameObject()->GetComponent<engine::Text>()) {
            hideBtnText = label;
            break;
        }
    hideBtn->onClick.Add(this, &DebugUI::ToggleBG);
    clearBtn->onClick.Add(this, &DebugUI::ClearLines);
    exitBtn->onClick.Add([] { Quit(); });
    toTwoStateBtn->onClick.Add([] { ToStageTwo(); });
    DebugTextItemTemplate = engine::PrefabLoader::Load(kLineTemplate);
    textItemsQueue_Used.clear();
    textItemsQueue_Idle.clear();
}

void DebugUI::SendDebugInfo(const std::string& info) {
    if (!isInit) return;
    const std::string line = "DenbgInfo：" + info;
    if (!textItemsQueue_Idle.empty()) {
        textItemsQueue_Used.push_back(std::move(textItemsQueue_Idle.front()));
        textItemsQueue_Idle.pop_front();
        textItemsQueue_Used.back().SetText(line);
    } else if (textItemsQueue_Used.size() >= kMaxLines) {
        // Full: the oldest shown line becomes the newest.
        DebugTextItem item = std::move(textItemsQueue_Used.front());
        textItemsQueue_Used.pop_front();
        item.SetText(line);
        // LayOutLines goes by sibling order, so without this move the newest text would stay in
        // the oldest line's place.
        if (engine::GameObject* g = item.go.Get()) g->transform()->SetAsLastSibling();
        textItemsQueue_Used.push_back(std::move(item));
    } else {
        // Reached only with no idle line and fewer than kMaxLines shown, so the two queues
        // together never hold more than 200 copies.
        engine::GameObject* copy =
            engine::Instantiate(DebugTextItemTemplate, contentGO->transform());
        textItemsQueue_Used.emplace_back(line, copy);
    }
    LayOutLines();
}

void DebugUI::ToggleBG() {
    const bool show = !BG->activeSelf();
    BG->SetActive(show);
    // The label names what the next tap does: "隐藏" (hide) while the panel is shown, "显示" (show)
    // while it is hidden.
    if (hideBtnText) hideBtnText->SetText(show ? "隐藏" : "显示");
}

void DebugUI::ClearLines() {
    // Taking from the front and adding at the back keeps the lines in order. No new layout is
    // needed, as no line stays shown.
    while (!textItemsQueue_Used.empty()) {
        textItemsQueue_Used.front().Dispose();
        textItemsQueue_Idle.push_back(std::move(textItemsQueue_Used.front()));
        textItemsQueue_Used.pop_front();
    }
}

void DebugUI::Quit() {
    engine::Application::Quit();
}

void DebugUI::ToStageTwo() {
    // Only while a turn is played: elsewhere stage two would read an area never entered
    // and start a second clock over the map or the end screen.
    GameFrameWork* framework = GameFrameWork::instance;
    if (!framework || !framework->gameFlow) return;
    GameFlow& flow = *framework->gameFlow;
    if (!flow.beginTime || !flow.currState) return;
    switch (flow.currState->state) {
        case GameFlowStateEnum::GameState:
        // Stages two and three are accepted as well, so a tap there asks for stage two again.
        case GameFlowStateEnum::GameStateStageTwo:
        case GameFlowStateEnum::GameStateStageThree:
            flow.ChangeState(GameFlowStateEnum::GameStateStageTwo);
            break;
        default:
            break;
    }
}

void DebugUI::LayOutLines() {
    auto* content = contentGO->GetComponent<engine::RectTransform>();
    // Without a RectTransform the room is 0, and every line laid out below is collapsed.
    const float room = content ? content->rect().size.y : 0;
    float y = 0;  // from the content's bottom edge, upward
    const auto& children = contentGO->transform()->children();
    // Walks backwards, so the last active sibling gets y = 0, the bottom place.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::GameObject* line = (*it)->gameObject();
        // Idle lines are inactive and take up no height.
        if (!line->activeSelf()) continue;
        auto* rect = line->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        // Anchors the line to the full width of the bottom edge with its pivot on its own lower
        // edge: y is then the line's bottom, and a sizeDelta width of 0 means as wide as the
        // content.
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 0};
        rect->pivot = {0.5f, 0};
        rect->sizeDelta = {0, kLineHeight};
        rect->anchoredPosition = {0, y};
        // With a room of 100, lines at y = 0, 30 and 60 fit (60 + 30 = 90), while the one at 90
        // would need 120 and is scaled to zero. The extra 0.5 absorbs rounding. A collapsed line
        // stays active, so a later layout can bring it back to full scale.
        const bool fits = y + kLineHeight <= room + 0.5f;
        line->transform()->SetLocalScale(fits ? engine::Vector3::One() : engine::Vector3(0, 0, 1));
        y += kLineHeight;
    }
}

void DebugUI::Update() {
    time += engine::Time::DeltaTime();
    frameCount += 1;
    // Counts the frames until more than one second has gathered: at 0.4 s a frame, the third
    // brings time to 1.2 and "3" is shown. Both counters then restart from zero.
    if (time > 1) {
        time = 0;
        frame->SetText(std::to_string(frameCount));
        frameCount = 0;
    }
}

void DebugUI::OnDestroy() {
    // Only the registered overlay clears the pointer, so destroying a duplicate leaves the first
    // one in place.
    if (debugUIInstance == this) debugUIInstance = nullptr;
}

ENGINE_REGISTER_COMPONENT(DebugUI)

}  // namespace game
