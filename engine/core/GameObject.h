#pragma once
// GameObject: a named node of the scene with a tag, a layer, an active flag, a transform
// and components. Scene objects are owned by the Scene (create with GameObject::Create or
// Instantiate, remove with Destroy); prefab templates are GameObjects outside any scene,
// owned by the resource cache, whose components never go live.
//
// Cost: an object with no behaviour and no renderer/collider is never visited per frame.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Behaviour;

class GameObject final : public Object {
public:
    // A new, active root object in the current scene.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Tags are interned: an object stores a 16-bit id into one table of tag names.
    const std::string& tag() const;
    void SetTag(std::string_view tag);
    bool CompareTag(std::string_view tag) const { return this->tag() == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);  // 0..31

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    Scene* scene() const { return scene_; }
    // Destroy has been called; the object goes at the end of the frame.
    bool IsDestroying() const { return destroying_; }

    // Adds a component; for a live object its Awake / activation runs before this returns.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component) {
        return Attach(std::move(component));
    }

    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_base_of_v<T, Transform>) {
            return const_cast<Transform*>(&transform_);
        } else if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
            // A final type is found by its tag alone (no RTTI walk).
            for (auto& c : components_)
                if (c->TypeTag() == Component::TagOf<T>()) return static_cast<T*>(c.get());
            return nullptr;
        } else {
            for (auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
            return nullptr;
        }
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth-first, this object first. Inactive objects are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && scene_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    // In the order added; the list's storage comes from the object heap, as the object's.
    using ComponentList =
        std::vector<std::unique_ptr<Component>, ObjectAllocator<std::unique_ptr<Component>>>;
    const ComponentList& components() const { return components_; }

    // Calls f(Behaviour*) for every live behaviour of this object (trigger and tap events).
    template <class F>
    void ForEachLiveBehaviour(F&& f) const;

    // Scene-wide search by name among active objects (slow: for start-up only).
    static GameObject* Find(std::string_view name);

private:
    friend class Scene;
    friend class Transform;
    friend struct ObjectCloner;
    explicit GameObject(std::string name, Scene* scene);

    Component* Attach(std::unique_ptr<Component> c);
    void OnParentChanged();
    void UpdateHierarchyActive(bool active);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_ && scene_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* c : transform_.children())
            c->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    // Ordered to leave no padding (the tag and layer fill the room after Object's slot).
    uint16_t tag_ = 0;  // 0: "Untagged"
    int16_t layer_ = 0;
    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool hasBehaviour_ = false;
    uint32_t sceneIndex_ = 0;
    Scene* scene_ = nullptr;
    Transform transform_;
    ComponentList components_;
};

// Destroys a scene object and its children at the end of the frame.
// Destroying twice, or destroying null, does nothing.
void Destroy(GameObject* object);

}  // namespace engine

#include "engine/core/Behaviour.h"

namespace engine {
template <class F>
void GameObject::ForEachLiveBehaviour(F&& f) const {
    if (!hasBehaviour_) return;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->IsLive()) continue;
        if (c->IsBehaviour()) f(static_cast<Behaviour*>(c));
    }
}
}  // namespace engine
