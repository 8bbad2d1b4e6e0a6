/*
 * Plays the game by queueing pointer events, driven once per frame from Update. Each frame first
 * lifts a finger left down by a tap, then steers or releases the stick, then handles the screen
 * that belongs to the current flow state. Two pointer ids keep taps and steering apart. Steer
 * holds the stick and asks ChooseTarget for a goal; ChooseTarget ranks the flow's object lists and
 * the lakes, leaving out what is on the ignore list that Steer fills when a target cannot be
 * reached.
 */
#include "game/Scripts/Debug/AutoPlay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ads/LocalAdSdk.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/App.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/GameFrameWork.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/MainGame/Water.h"
#include "game/Scripts/Player/PlayerController.h"
#include "game/Scripts/UI/GameEndUI.h"
#include "game/Scripts/UI/MainUI.h"
#include "game/Scripts/UI/MapTagUI.h"
#include "game/Scripts/UI/UIManager.h"

namespace game {

namespace {

using engine::InputEvent;
using engine::Vector2;
using engine::Vector3;

// The newest live screen with behaviour T on canvas `canvas`; null if none.
template <class T>
T* FindScreen(const UIManager& ui, CanvasEnum canvas) {
    T* found = nullptr;
    size_t index = static_cast<size_t>(canvas);
    if (index >= ui.canvas.size()) return nullptr;
    for (engine::Transform* t : ui.canvas[index]->children()) {
        engine::GameObject* go = t->gameObject();
        // A screen that is closing or hidden cannot take a tap, so it must not hide a live one
        // from the search.
        if (go->IsDestroying() || !go->activeInHierarchy()) continue;
        if (T* screen = go->GetComponent<T>()) found = screen;
    }
    return found;
}

// The centre of a widget's rectangle in screen pixels; false when it is not on a canvas.
bool ScreenCentre(const engine::Component& widget, Vector2& centre) {
    auto* rect = widget.gameObject()->GetComponent<engine::RectTransform>();
    Vector2 corners[4];
    if (!rect || !rect->GetScreenCorners(corners)) return false;
    // Corners 0 and 2 are taken as opposite ones, so their mean is the centre: (100, 200) and
    // (300, 260) give (200, 230).
    centre = (corners[0] + corners[2]) * 0.5f;
    return true;
}

// Half the larger horizontal extent of one collider's shape, object space.
float HalfExtent(const engine::Collider::Shape& shape) {
    using Kind = engine::Collider::Shape::Kind;
    switch (shape.kind) {
        case Kind::Box:
            // Height is left out, since only the width across the ground matters: a box of 2 x 5 x
            // 6 gives 3.
            return 0.5f * std::max(shape.size.x, shape.size.z);
        case Kind::Sphere:
            return shape.radius;
        case Kind::Capsule:
        case Kind::Cylinder:
            // Lying along x or z, the length counts; standing, the radius.
            return shape.direction == 1 ? shape.radius
                                        : std::max(shape.radius, 0.5f * shape.height);
        case Kind::Mesh:
            return 0.5f * std::max(shape.size.x, shape.size.z);
    }
    return 0;
}

// Whether a rewarded video covers the screen.
bool VideoShowing() {
    const engine::LocalAdSdk* ads = engine::LocalAdSdk::Current();
    return ads && ads->VideoShowing();
}

}  // namespace

void AutoPlay::Install() {
    engine::GameObject::Create("AutoPlay")->AddComponent<AutoPlay>();
}

float AutoPlay::Footprint(const engine::GameObject& go) {
    float extent = 0;
    for (engine::Collider* c : go.GetComponentsInChildren<engine::Collider>()) {
        // Triggers have no solid body. An object with no other colliders ends up with a footprint
        // of 0 and so fits any hole with a positive radius.
        if (c->isTrigger()) continue;
        Vector3 scale = c->gameObject()->transform()->lossyScale();
        // The larger horizontal scale is applied to the larger extent, whichever axis each came
        // from, so the result errs on the large side: a 4 x 1 box scaled by 1 in x and 3 in z
        // counts as 6. The largest single collider decides; the extents are not added up.
        extent = std::max(
            extent, HalfExtent(c->Describe()) * std::max(std::abs(scale.x), std::abs(scale.z)));
    }
    return extent;
}

void AutoPlay::Update() {
    const float dt = engine::Time::DeltaTime();
    // Own clock for the expiry times in ignored_, summed as a double so that small frame steps are
    // not lost in a long run.
    now_ += dt;
    engine::App* app = engine::App::Current();
    // Comes before the early return below, so a finger put down is lifted even when the flow has
    // no state in the next frame.
    if (tapUpPending_) {
        app->QueueInput({InputEvent::Type::PointerUp, kTapFinger, tapAt_});
        tapUpPending_ = false;
    }
    GameFrameWork* framework = GameFrameWork::instance;
    if (!framework || !framework->gameFlow->currState) return;

    PlayerController* hole =
        MarchingCube::Instance ? MarchingCube::Instance->playerController : nullptr;
    // Steering depends on the hole, not on the flow state: the stick is let go whenever the hole
    // may not move.
    if (hole && hole->canMove && hole->joystick)
        Steer(*hole);
    else
        ReleaseStick();

    const UIManager& ui = *framework->uiManager;
    switch (framework->gameFlow->currState->state) {
        case GameFlowStateEnum::StartState:
            if (MainUI* menu = FindScreen<MainUI>(ui, CanvasEnum::canvasTwo))
                TapWhenSeen(menu, menu->startBtn, menuDelay);
            break;
        case GameFlowStateEnum::GameState:
            if (MapTagUI* map = FindScreen<MapTagUI>(ui, CanvasEnum::canvasTwo)) ChooseArea(*map);
            break;
        case GameFlowStateEnum::EndState:
            if (GameEndUI* end = FindScreen<GameEndUI>(ui, CanvasEnum::canvasThree))
                TapWhenSeen(end, end->btn_continue, endScreenDelay);
            break;
        default:
            break;
    }
}

// Called every frame the screen is up, and each call adds one frame to the viewing time. With a
// delay of 1 s and frames of 0.25 s the fourth call taps.
void AutoPlay::TapWhenSeen(engine::Component* screen, engine::Button* button, float delay) {
    if (tappedScreen_ == screen || !button) return;
    if (seenScreen_ != screen) {
        seenScreen_ = screen;
        seenSeconds_ = 0;
    }
    seenSeconds_ += engine::Time::DeltaTime();
    Vector2 at;
    // Leaving here does not mark the screen as tapped, so a button with no position yet is tried
    // again next frame.
    if (seenSeconds_ < delay || tapUpPending_ || !ScreenCentre(*button, at)) return;
    Tap(at);
    tappedScreen_ = screen;
}

// Works through at most two taps per map: first a badged tag, then an open one. The open tag ends
// the work on this map; the badged tag only restarts the clock, because its video may still fail
// to bring an area.
void AutoPlay::ChooseArea(MapTagUI& map) {
    if (VideoShowing()) {
        mapSeconds_ = 0;  // watched to the end; patience counts from the close
        return;
    }
    // Another map object means the map was opened anew, so both taps are available again.
    if (mapScreen_ != &map) {
        mapScreen_ = &map;
        mapSeconds_ = 0;
        badgeTapped_ = false;
        areaTapped_ = false;
    }
    mapSeconds_ += engine::Time::DeltaTime();
    if (areaTapped_ || tapUpPending_ || mapSeconds_ < (badgeTapped_ ? videoPatience : mapDelay))
        return;
    // What the map shows: visible tags, badged or not.
    const MapTagUI_Item* badged = nullptr;
    const MapTagUI_Item* open = nullptr;
    for (const auto& item : map.mapTagUI_Items) {
        if (!item->GO->activeInHierarchy()) continue;
        if (item->ADFrame->activeInHierarchy()) {
            if (!badged) badged = item.get();
        } else {
            open = item.get();  // the last visible one: the highest index
        }
    }
    // Once a badge was tapped only open tags count, even if that badge is still shown; otherwise
    // the bot would keep asking for the same video.
    const MapTagUI_Item* choice = !badgeTapped_ && badged ? badged : open;
    Vector2 at;
    if (!choice || !ScreenCentre(*choice->btn, at)) return;
    Tap(at);
    if (choice == badged) {
        badgeTapped_ = true;
        // The wait for the video starts at the tap, not when the map appeared.
        mapSeconds_ = 0;
    } else {
        areaTapped_ = true;
    }
}

void AutoPlay::Tap(Vector2 at) {
    engine::App::Current()->QueueInput({InputEvent::Type::PointerDown, kTapFinger, at});
    // Remembered so that the finger is lifted exactly where it went down.
    tapAt_ = at;
    tapUpPending_ = true;
}

// Called every frame without steering, so it does nothing unless the finger is down. The target is
// dropped too, so the next turn starts with a fresh search.
void AutoPlay::ReleaseStick() {
    if (!stickHeld_) return;
    engine::App::Current()->QueueInput({InputEvent::Type::PointerUp, kStickFinger, stickCentre_});
    stickHeld_ = false;
    target_ = nullptr;
}

void AutoPlay::Steer(const PlayerController& hole) {
    engine::App* app = engine::App::Current();
    engine::Joystick* stick = hole.joystick.Get();
    // A new turn's stick, or a press the stick did not take (it lands a frame after it is
    // queued): lift the finger and put it down again.
    if (stickHeld_ && (heldStick_ != stick || (++framesHeld_ > 2 && !stick->IsPressed()))) {
        ReleaseStick();
        // The new press waits for the next call, so lifting and pressing do not fall in the same
        // frame.
        return;
    }
    if (!stickHeld_) {
        if (!ScreenCentre(*stick, stickCentre_)) return;
        // Past the knob's travel whatever the canvas scale: the ring is wider than it.
        Vector2 corners[4];
        engine::RectTransform* ring = stick->background();
        // Without a ring, a quarter of the screen's width is used: 270 pixels on a screen 1080
        // wide.
        stickTravel_ = ring && ring->GetScreenCorners(corners)
                           ? (corners[2].x - corners[0].x)
                           : 0.25f * engine::Input::ScreenSize().x;
        app->QueueInput({InputEvent::Type::PointerDown, kStickFinger, stickCentre_});
        stickHeld_ = true;
        heldStick_ = stick;
        framesHeld_ = 0;
        sinceRetarget_ = retargetSeconds;  // look for a target at once
        return;
    }

    const float dt = engine::Time::DeltaTime();
    const Vector3 p = hole.transform()->position();
    sinceRetarget_ += dt;
    engine::GameObject* target = target_.Get();
    if (!target || !target->activeInHierarchy() || sinceRetarget_ >= retargetSeconds) {
        sinceRetarget_ = 0;
        engine::GameObject* next = ChooseTarget(hole);
        // Finding the same target again must leave closest_ and sinceCloser_ alone. A search runs
        // every retargetSeconds (0.25 s), so resetting them each time would keep the timer from
        // ever reaching stuckSeconds (3 s).
        if (next != target) {
            target_ = next;
            target = next;
            closest_ = std::numeric_limits<float>::max();
            sinceCloser_ = 0;
        }
    }

    Vector2 dir;
    if (target) {
        const Vector3 t = target->transform()->position();
        dir = Vector2(t.x - p.x, t.z - p.z);
        const float distance = dir.Magnitude();
        const Water* lake = target->GetComponent<Water>();
        // A lake of radius 10 and a hole of radius 2 stop the approach at 8.3 from the centre. For
        // a hole wider than the lake the max keeps the limit at progressMetres.
        if (lake && distance <= std::max(lake->Radius() - hole.radius, 0.0f) + progressMetres) {
            // Over the water: stay while it runs into the hole.
            dir = Vector2();
            sinceCloser_ = 0;
        } else if (distance < closest_ - progressMetres) {
            closest_ = distance;
            sinceCloser_ = 0;
        } else if ((sinceCloser_ += dt) >= stuckSeconds) {
            ignored_.emplace_back(target, now_ + ignoreSeconds);
            // With no target left, the next call searches at once instead of waiting for
            // retargetSeconds.
            target_ = nullptr;
        }
        dir = dir.Normalized();
    }
    // Joystick right moves the hole toward +x, up toward +z.
    app->QueueInput(
        {InputEvent::Type::PointerMove, kStickFinger, stickCentre_ + dir * stickTravel_});
}

// Expired entries do not count here, even while they are still in the list.
bool AutoPlay::Ignored(const engine::GameObject* go) const {
    for (const auto& [ref, until] : ignored_)
        if (ref == go && until > now_) return true;
    return false;
}

// best and bestDistance are carried in and out, so several lists can compete in one search.
// bestDistance is a squared distance here, which orders candidates the same way without a square
// root.
void AutoPlay::ConsiderAll(const std::vector<engine::GameObject*>& objects,
                           const PlayerController& hole, engine::GameObject*& best,
                           float& bestDistance, bool animals) const {
    const Vector3 p = hole.transform()->position();
    const engine::Vector4& b = hole.bound;
    // An all-zero bound means no limit. Otherwise x and y are the lowest x and z, and z and w the
    // highest.
    const bool bounded = b != engine::Vector4::Zero();
    for (engine::GameObject* go : objects) {
        if (!go || !go->activeInHierarchy()) continue;
        if (!animals && go->CompareTag("Animal")) continue;
        const Vector3 q = go->transform()->position();
        // On the ground, not already falling, and within the hole's reach.
        if (q.y < -0.5f || !go->GetComponent<engine::Rigidbody>()) continue;
        // The hole's radius widens the bound: with x ending at 50 and a radius of 2, an object at
        // 51.5 is a candidate and one at 53 is not.
        if (bounded && (q.x < b.x - hole.radius || q.x > b.z + hole.radius ||
                        q.z < b.y - hole.radius || q.z > b.w + hole.radius))
            continue;
        const float dx = q.x - p.x, dz = q.z - p.z;
        const float distance = dx * dx + dz * dz;
        // The cheap tests come first, because Footprint walks all the object's colliders.
        if (distance >= bestDistance || Ignored(go)) continue;
        if (Footprint(*go) >= hole.radius) continue;
        best = go;
        bestDistance = distance;
    }
}

engine::GameObject* AutoPlay::ChooseTarget(const PlayerController& hole) {
    // Drops entries whose time is up, which also keeps the list from growing over a long run.
    std::erase_if(ignored_, [this](const auto& entry) { return entry.second <= now_; });
    const GameFlow& flow = *GameFrameWork::instance->gameFlow;
    engine::GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    // What stands still first; the animals, which run from the hole, once nothing else of
    // the area is left (a gecko with nowhere else to run is cornered sooner).
    for (bool animals : {false, true}) {
        for (const auto& list : flow.areasGO) ConsiderAll(list, hole, best, bestDistance, animals);
        if (best) break;
    }
    // With nothing of the area left to take, a lake within the hole's reach is worth the
    // trip before the town's scattered buildings and props.
    if (!best) best = NearestLake(hole);
    if (best) return best;
    // Reached only while best is null, so bestDistance is still at its maximum and buildings and
    // props compete on equal terms.
    ConsiderAll(flow.buildings, hole, best, bestDistance);
    ConsiderAll(flow.props, hole, best, bestDistance);
    return best;
}

engine::GameObject* AutoPlay::NearestLake(const PlayerController& hole) const {
    const Vector3 p = hole.transform()->position();
    const engine::Vector4& b = hole.bound;
    const bool bounded = b != engine::Vector4::Zero();
    engine::GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    Water::ForEach([&](Water& lake) {
        engine::GameObject* go = lake.gameObject();
        // Returning from the lambda skips this one lake; the walk goes on.
        if (!go->activeInHierarchy() || Ignored(go)) return;
        const Vector3 q = go->transform()->position();
        // Unlike in ConsiderAll there is no margin: the lake's centre itself must lie within the
        // bound.
        if (bounded && (q.x < b.x || q.x > b.z || q.z < b.y || q.z > b.w)) return;
        const float dx = q.x - p.x, dz = q.z - p.z;
        // A true distance is needed here, because lakeReach is in world units and not squared.
        const float distance = std::sqrt(dx * dx + dz * dz);
        if (distance > lakeReach || distance >= bestDistance) return;
        best = go;
        bestDistance = distance;
    });
    return best;
}

ENGINE_REGISTER_COMPONENT(AutoPlay)

}  // namespace game
