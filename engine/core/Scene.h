#pragma once
// Scene: owns every scene GameObject, the lists of behaviours that receive per-frame events,
// the timed-routine scheduler and the end-of-frame destruction queue. One scene is current
// at a time (the App's); GameObject::Create and Instantiate put objects into it.
//
// Event lists hold only started, live behaviours that override the event; removal leaves a
// hole that is compacted at the end of the frame, so adding or removing during iteration is
// safe and iteration order is the order in which behaviours joined. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;

    static Scene* Current();
    void MakeCurrent();

    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    void Destroy(GameObject* object);

    // Frame phases, called by engine::App in this order.
    void RunFixedUpdate();
    void RunStart();
    void RunUpdate();
    void RunRoutines(int64_t frame, double time);
    void RunLateUpdate();
    void EndOfFrame();

    RoutineScheduler& routines() { return routines_; }
    size_t ObjectCount() const { return objects_.size(); }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Root objects in creation order.
    std::vector<GameObject*> RootObjects() const;
    // Number of behaviours in each per-frame list (for tests and benchmarks).
    size_t UpdateListSize() const;

    // Destroys every object now (scene teardown), raising OnDisable / OnDestroy.
    void Clear();

private:
    friend class Behaviour;
    friend class GameObject;
    friend struct ObjectCloner;
    enum List { kUpdate = 0, kLateUpdate = 1, kFixedUpdate = 2 };

    void Listen(Behaviour* b);
    void Unlisten(Behaviour* b);
    void QueueStart(Behaviour* b);
    template <int L, class F>
    void RunList(F&& call);
    void Compact(int list);
    void DestroyNow(GameObject* object);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> lists_[3];
    bool listHoles_[3] = {false, false, false};
    // Refs: a behaviour destroyed before its first frame simply reads as empty here.
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Ref<Behaviour>> startScratch_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<GameObject*> destroyScratch_;
    RoutineScheduler routines_;
};

}  // namespace engine
