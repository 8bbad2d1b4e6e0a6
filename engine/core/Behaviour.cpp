/*
 * Turns a component's live state into game events and scene registration. Going live runs Awake
 * once, then OnEnable, and then either joins the scene's event lists or queues for Start. Each
 * callback may switch the behaviour off, so liveness is checked again after it.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Behaviour::Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {
    // Component's copy constructor does not carry this flag over, so it is set again.
    behaviour_ = true;
}

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GameObject* go = gameObject();
    // Outside a scene only the flag is stored.
    if (go && go->scene()) SetLive(enabled && go->activeInHierarchy() && !go->IsDestroying());
}

void Behaviour::OnActivated() {
    Scene* scene = gameObject()->scene();
    if (!awoken_) {
        awoken_ = true;
        Awake();
        if (!IsLive()) return;  // Awake deactivated us
    }
    OnEnable();
    if (!IsLive()) return;
    if (started_)
        scene->Listen(this);
    else
        scene->QueueStart(this);
}

void Behaviour::OnDeactivated() {
    Scene* scene = gameObject()->scene();
    scene->Unlisten(this);
    scene->routines().StopAll(this);
    OnDisable();
}

void Behaviour::OnDestroyed() {
    Scene* scene = gameObject()->scene();
    if (!scene) return;
    scene->routines().StopAll(this);
    // A behaviour that never woke gets no OnDestroy.
    if (awoken_) OnDestroy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!IsLive()) return {};
    return gameObject()->scene()->routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (GameObject* go = gameObject(); go && go->scene()) go->scene()->routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    if (GameObject* go = gameObject(); go && go->scene()) go->scene()->routines().StopAll(this);
}

}  // namespace engine
