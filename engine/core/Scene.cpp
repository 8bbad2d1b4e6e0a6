/*
 * Carries a scene's objects and behaviours through the frame. Queued behaviours get Start in
 * RunStart and then join the lists that the later Run passes walk. Destroy only marks and queues;
 * EndOfFrame raises the events, frees the objects and closes the holes that removals left. An
 * object's sceneIndex_ and a behaviour's listIndex_ mirror positions in vectors, so code that
 * moves an entry must rewrite its index too.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
Scene* g_currentScene = nullptr;
}

Scene::Scene() {
    if (!g_currentScene) g_currentScene = this;
}

Scene::~Scene() {
    // Runs before the pointer is reset, so handlers raised by the teardown of a current scene
    // still find it through Current().
    Clear();
    if (g_currentScene == this) g_currentScene = nullptr;
}

Scene* Scene::Current() {
    return g_currentScene;
}
void Scene::MakeCurrent() {
    g_currentScene = this;
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(std::move(name), this));
    GameObject* raw = obj.get();
    raw->sceneIndex_ = static_cast<uint32_t>(objects_.size());
    objects_.push_back(std::move(obj));
    if (parent) {
        raw->transform_.parent_ = &parent->gameObject()->transform_;
        parent->children_.push_back(&raw->transform_);
        raw->transform_.MarkDirty();
    }
    bool parentActive = !parent || parent->gameObject()->activeInHierarchy();
    raw->activeInHierarchy_ = parentActive && raw->activeSelf_;
    return raw;
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->destroying_ || object->scene_ != this) return;
    // The whole subtree goes at the end of the frame; until then it lives on as it is.
    object->destroying_ = true;
    // Queued before its children: A with children B and C, where B holds D, gives A, B, D, C.
    destroyQueue_.push_back(object);
    for (Transform* c : object->transform_.children()) Destroy(c->gameObject());
}

void Scene::DestroyNow(GameObject* object) {
    // Disabled events for the object and its subtree first (children were queued after
    // their parent, so they are still here), then destroyed events, then free it.
    object->UpdateHierarchyActive(false);
    for (auto& c : object->components_) c->OnDestroyed();
    // If the parent was freed earlier in the pass, it has already nulled parent_ here, so its
    // freed child list is not touched.
    if (Transform* p = object->transform_.parent_) std::erase(p->children_.mutableList(), &object->transform_);
    for (Transform* c : object->transform_.children_) c->parent_ = nullptr;
    object->transform_.children_.clear();
    object->transform_.parent_ = nullptr;
    // Swap-remove from the owner list.
    uint32_t index = object->sceneIndex_;
    // With five objects and index 1, the object at 4 moves to 1 and takes 1 as its sceneIndex_.
    // The last object needs no swap.
    if (index != objects_.size() - 1) {
        std::swap(objects_[index], objects_.back());
        objects_[index]->sceneIndex_ = index;
    }
    objects_.pop_back();
}

void Scene::Listen(Behaviour* b) {
    // Ordered like the List enum, since l picks both the mask and the list.
    static constexpr uint8_t masks[3] = {Behaviour::kSkipUpdate, Behaviour::kSkipLateUpdate,
                                         Behaviour::kSkipFixedUpdate};
    for (int l = 0; l < 3; ++l) {
        if ((b->skip_ & masks[l]) || b->listIndex_[l] >= 0) continue;
        b->listIndex_[l] = static_cast<int32_t>(lists_[l].size());
        lists_[l].push_back(b);
    }
}

void Scene::Unlisten(Behaviour* b) {
    for (int l = 0; l < 3; ++l) {
        if (b->listIndex_[l] < 0) continue;
        // Nulled, not erased, so that other behaviours' indices and a RunList pass under way stay
        // right.
        lists_[l][static_cast<size_t>(b->listIndex_[l])] = nullptr;
        b->listIndex_[l] = -1;
        listHoles_[l] = true;
    }
}

void Scene::QueueStart(Behaviour* b) {
    if (b->queuedStart_) return;
    b->queuedStart_ = true;
    startQueue_.push_back(b);
}

template <int L, class F>
void Scene::RunList(F&& call) {
    static constexpr uint8_t mask = L == kUpdate ? Behaviour::kSkipUpdate
                                    : L == kLateUpdate ? Behaviour::kSkipLateUpdate
                                                       : Behaviour::kSkipFixedUpdate;
    auto& list = lists_[L];
    // Behaviours that join during the pass wait for the next one.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if (!b) continue;
        call(b);
        // A skip bit found set after the call drops the behaviour from later passes. The slot
        // check leaves listIndex_ alone if the call itself already unlisted it.
        if ((b->skip_ & mask) && list[i] == b) {
            list[i] = nullptr;
            b->listIndex_[L] = -1;
            listHoles_[L] = true;
        }
    }
}

void Scene::RunFixedUpdate() {
    RunList<kFixedUpdate>([](Behaviour* b) { b->FixedUpdate(); });
}

void Scene::RunStart() {
    // Behaviours made live during a Start wait for the next frame's pass.
    startScratch_.swap(startQueue_);
    startQueue_.clear();
    for (size_t i = 0; i < startScratch_.size(); ++i) {
        Behaviour* b = startScratch_[i].Get();
        if (!b) continue;
        b->queuedStart_ = false;
        if (b->started_) continue;
        if (!b->IsLive()) continue;  // started when it goes live again
        // Set before the call, so being queued again from within Start does not start it twice.
        b->started_ = true;
        b->Start();
        // Start may have deactivated it. If it is still live, its first Update, if it takes one,
        // comes in this same frame.
        if (b->IsLive()) Listen(b);
    }
    startScratch_.clear();
}

void Scene::RunUpdate() {
    RunList<kUpdate>([](Behaviour* b) { b->Update(); });
}

void Scene::RunRoutines(int64_t frame, double time) { routines_.Tick(frame, time); }

void Scene::RunLateUpdate() {
    RunList<kLateUpdate>([](Behaviour* b) { b->LateUpdate(); });
}

void Scene::Compact(int l) {
    if (!listHoles_[l]) return;
    auto& list = lists_[l];
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
        if (!list[r]) continue;
        // The write position is never ahead of the read position, so order is kept: [A, null, B]
        // becomes [A, B], and B's index goes from 2 to 1.
        list[r]->listIndex_[l] = static_cast<int32_t>(w);
        list[w++] = list[r];
    }
    list.resize(w);
    listHoles_[l] = false;
}

void Scene::EndOfFrame() {
    // Destroy handlers may destroy more objects: loop until the queue is empty.
    while (!destroyQueue_.empty()) {
        // Swapped out so that handlers queue into an empty vector and not into the one being
        // walked.
        destroyScratch_.swap(destroyQueue_);
        for (GameObject* o : destroyScratch_) DestroyNow(o);
        destroyScratch_.clear();
    }
    for (int l = 0; l < 3; ++l) Compact(l);
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->transform()->parent()) roots.push_back(o.get());
    return roots;
}

size_t Scene::UpdateListSize() const {
    return static_cast<size_t>(
        std::count_if(lists_[kUpdate].begin(), lists_[kUpdate].end(), [](auto* b) { return b; }));
}

void Scene::Clear() {
    // Destroy only queues, so objects_ does not change during this loop; its recursion brings in
    // the children.
    for (auto& o : objects_)
        if (!o->transform()->parent()) Destroy(o.get());
    EndOfFrame();
    startQueue_.clear();
}

}  // namespace engine
