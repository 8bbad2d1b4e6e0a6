#pragma once
// Component: something attached to a GameObject. Components are owned by their object.
//
// Engine components (renderers, colliders, ...) hear about activation through
// OnActivated / OnDeactivated, which the scene calls when the component becomes live in the
// scene (its object active in hierarchy and, for behaviours, enabled) and when it stops
// being live. Components on prefab templates (objects outside the scene) never go live.
//
// Cloning: Instantiate copies components with Clone(); a component holding pointers or Refs
// to objects of its own tree overrides RemapReferences so the copy points into the copy.
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace nlohmann {
template <typename, typename>
struct adl_serializer;
}

namespace engine {

class GameObject;
class Transform;
class PrefabReader;
class ObjectRemap;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other) {}
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    // The registered type name used in prefab files ("MeshRenderer", "BlockNode").
    virtual const char* TypeName() const = 0;
    virtual std::unique_ptr<Component> Clone() const = 0;

    // Reads this component's scene-set fields from its prefab entry.
    virtual void Deserialize(PrefabReader& reader);
    // After cloning: re-point references into the cloned tree.
    virtual void RemapReferences(const ObjectRemap&) {}

    // Live in the scene: object active in hierarchy (and enabled, for behaviours).
    bool IsLive() const { return live_; }
    // A Behaviour (told without RTTI: activation and cloning ask it for every component).
    bool IsBehaviour() const { return behaviour_; }

    // One address per concrete component type (ComponentOf supplies it), so a lookup of a
    // final type compares addresses instead of walking RTTI.
    virtual const void* TypeTag() const { return nullptr; }
    template <class T>
    static const void* TagOf() {
        return &tagOf<T>;
    }

protected:
    virtual void OnActivated() {}
    virtual void OnDeactivated() {}
    // Called once, before the component is freed (after OnDeactivated if it was live).
    virtual void OnDestroyed() {}

private:
    friend class GameObject;
    friend class Scene;
    friend class Behaviour;
    friend struct ObjectCloner;
    void SetLive(bool live);

    template <class T>
    static inline const char tagOf = 0;

    // The flags first: they fill the room after Object's slot index.
    bool live_ = false;
    bool behaviour_ = false;  // set by Behaviour's constructors
    GameObject* gameObject_ = nullptr;
};

// CRTP helper that supplies TypeName and Clone for a component type.
//   class MeshFilter : public ComponentOf<MeshFilter> { static constexpr const char* kTypeName =
//   "MeshFilter"; };
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    const char* TypeName() const override { return Derived::kTypeName; }
    const void* TypeTag() const override { return Component::TagOf<Derived>(); }
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
