#pragma once
// AutoPlay: the bot of sinkhole --autoplay (type name "AutoPlay", on an object Install
// makes). It plays with the inputs a player has and nothing else: it taps the main menu's
// start button, picks an area on the map, steers the hole with a finger held on the
// joystick toward the nearest object the hole can swallow, and taps continue on the
// end-of-turn screen. With nothing of the area left to take, it heads for a nearby lake and
// waits over it while it drains. On the map it takes a newly offered area (a tag with the video
// badge) when there is one and watches the video to its end; otherwise, or when no video came, it
// takes the unlocked area with the highest index. It reads the scene (where things are, how
// big they are, which screen is up) as a player looks at the screen; it never calls a rule
// of the game.
//
// Taps go down in one frame and up in the next, through engine::App::QueueInput, on the
// centre of the button's rectangle. The stick is pressed at the centre of the joystick's
// area and dragged past the knob's travel in the direction to go (full deflection).
//
// Main thread only; lives as long as the scene.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Button;
class Component;
class Joystick;
}  // namespace engine

namespace game {

class MapTagUI;
class PlayerController;

class AutoPlay : public engine::BehaviourOf<AutoPlay> {
public:
    static constexpr const char* kTypeName = "AutoPlay";

    float menuDelay = 1.0f;       // seconds the main menu is looked at before start
    float endScreenDelay = 3.0f;  // seconds the end screen is watched before continue
    float mapDelay = 1.0f;        // seconds the map is looked at before a tag is tapped
    // Seconds to wait, after tapping a badged tag or after its video closed, before taking
    // an unlocked area instead (the video did not come, or brought no reward).
    float videoPatience = 3.0f;
    float retargetSeconds = 0.25f;  // how often the nearest object is looked for again
    // A target not come closer to by `progressMetres` within `stuckSeconds` is left alone
    // for `ignoreSeconds` (it may be wedged, or too big after all).
    float stuckSeconds = 3.0f;
    float progressMetres = 0.3f;
    float ignoreSeconds = 20.0f;
    // Once the area's own objects are all taken, a lake no farther than this (world units)
    // is headed for, and the hole stays over it while it drains.
    float lakeReach = 120.0f;

    void Update() override;

    // Adds the bot to the scene, once the framework has started.
    static void Install();

    // Half the larger horizontal extent of an object's solid colliders, world units: the
    // radius a hole needs to take it whole.
    static float Footprint(const engine::GameObject& go);

private:
    static constexpr int kTapFinger = 1;  // pointer ids of a touch screen
    static constexpr int kStickFinger = 2;

    // Taps `button` once per screen `screen`, after the screen was shown for `delay` s.
    void TapWhenSeen(engine::Component* screen, engine::Button* button, float delay);
    void ChooseArea(MapTagUI& map);
    void Tap(engine::Vector2 at);
    void Steer(const PlayerController& hole);
    void ReleaseStick();
    engine::GameObject* ChooseTarget(const PlayerController& hole);
    bool Ignored(const engine::GameObject* go) const;
    engine::GameObject* NearestLake(const PlayerController& hole) const;
    // `animals`: whether objects tagged "Animal" are candidates too.
    void ConsiderAll(const std::vector<engine::GameObject*>& objects, const PlayerController& hole,
                     engine::GameObject*& best, float& bestDistance, bool animals = true) const;

    bool tapUpPending_ = false;
    engine::Vector2 tapAt_;
    engine::Ref<engine::Component> seenScreen_;  // the screen being looked at
    float seenSeconds_ = 0;
    engine::Ref<engine::Component> tappedScreen_;  // the screen already tapped
    engine::Ref<engine::Component> mapScreen_;     // the map being looked at
    float mapSeconds_ = 0;      // since it was shown, a badged tag was tapped, or a video closed
    bool badgeTapped_ = false;  // a tag with the video badge was tapped on this map
    bool areaTapped_ = false;   // an unlocked area's tag was tapped on this map
    bool stickHeld_ = false;
    engine::Ref<engine::Joystick> heldStick_;  // the stick the finger was put on
    int framesHeld_ = 0;
    engine::Vector2 stickCentre_;  // screen pixels
    float stickTravel_ = 0;        // screen pixels
    engine::Ref<engine::GameObject> target_;
    float sinceRetarget_ = 0;
    float closest_ = 0;      // nearest the hole came to the target, metres
    float sinceCloser_ = 0;  // seconds since it came nearer by progressMetres
    // Objects given up on, with the time (since start) until which they stay ignored.
    std::vector<std::pair<engine::Ref<engine::GameObject>, double>> ignored_;
    double now_ = 0;
};

}  // namespace game
