#pragma once
// Behaviour: a component of the game's own code that receives the engine's events.
//
// Event order within one frame (engine::App):
//   taps -> fixed steps (FixedUpdate, physics, triggers) -> Start of new behaviours
//   -> Update -> timed routines -> LateUpdate -> render -> end-of-frame destruction.
// Awake runs once when the behaviour first becomes live (inside AddComponent / Instantiate
// for active objects, before they return), followed by OnEnable. Start runs once before the
// behaviour's first Update. OnDisable runs when it stops being live (object deactivated,
// behaviour disabled, object destroyed); OnDestroy last, at the end of the frame of Destroy.
//
// Behaviours that do not override Update / LateUpdate / FixedUpdate cost nothing per frame:
// the base implementation tells the scene, which drops them from that list.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;

class Behaviour : public Component {
public:
    Behaviour() { behaviour_ = true; }
    Behaviour(const Behaviour& other);
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return IsLive(); }

    // Starts a timed routine owned by this behaviour. It runs at once up to its first wait.
    // Returns an empty handle if the behaviour is not live (the routine is dropped).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Events; all optional.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { skip_ |= kSkipUpdate; }
    virtual void LateUpdate() { skip_ |= kSkipLateUpdate; }
    virtual void FixedUpdate() { skip_ |= kSkipFixedUpdate; }
    // The other collider of a trigger contact; transient: do not store.
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    // A tap on a collider of this object (after the UI declined it).
    virtual void OnTap() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnDestroyed() override;

private:
    friend class Scene;
    static constexpr uint8_t kSkipUpdate = 1, kSkipLateUpdate = 2, kSkipFixedUpdate = 4;

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool queuedStart_ = false;
    uint8_t skip_ = 0;
    // Positions in the scene's event lists (-1: not listed).
    int32_t listIndex_[3] = {-1, -1, -1};
};

// CRTP helper for game behaviours: supplies TypeName and Clone.
template <class Derived>
using BehaviourOf = ComponentOf<Derived, Behaviour>;

}  // namespace engine
