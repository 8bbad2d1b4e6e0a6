#pragma once
// Transform: position, rotation and scale of a GameObject relative to its parent, and the
// ordered list of its children. Embedded in its GameObject (not heap-allocated).
//
// The local-to-world matrix is cached and recomputed lazily; any change marks the
// transform and its whole subtree dirty and bumps their `Version()`, which engine systems
// (physics) compare to notice that a script moved an object.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform final : public ComponentOf<Transform> {
public:
    static constexpr const char* kTypeName = "Transform";
    Transform() = default;
    // A copy has the local pose, not the parent, the children or the cached matrix.
    Transform(const Transform& other) : ComponentOf<Transform>(other), local_(other.local_) {}
    ~Transform() override = default;

    // World space.
    Vector3 position() const;
    void SetPosition(const Vector3& worldPosition);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& worldRotation);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // World scale, ignoring rotation-induced skew.
    Vector3 lossyScale() const;

    // Parent space.
    const Vector3& localPosition() const { return local_.position; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return local_.rotation; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localEulerAngles() const { return local_.rotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    const Vector3& localScale() const { return local_.scale; }
    void SetLocalScale(const Vector3& s);
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }

    // Hierarchy. SetParent(p, true) keeps the world position, rotation and scale;
    // SetParent(p, false) keeps the local values. A null parent makes a root.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t index) const { return children_[index]; }
    const std::vector<Transform*>& children() const { return children_.list(); }
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    // Finds a descendant by a path of child names ("Body/Head"); nullptr if none.
    Transform* Find(std::string_view path) const;
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;

    uint32_t Version() const { return version_; }

    void RemapReferences(const ObjectRemap&) override {}

private:
    friend class GameObject;
    friend struct ObjectCloner;
    friend class Scene;
    void MarkDirty();

    // The pose in parent space: what a copy takes, whole.
    struct Local {
        Vector3 position = Vector3::Zero();
        Quaternion rotation = Quaternion::Identity();
        Vector3 scale = Vector3::One();
    };
    Local local_;
    // The place in the hierarchy and the cached matrix: a copy starts without them.
    Transform* parent_ = nullptr;
    // Most objects have no children: the list is allocated on first use (8 bytes when empty).
    class Children {
    public:
        Children() = default;
        Children(const Children&) {}  // a copied transform starts without children
        size_t size() const { return v_ ? v_->size() : 0; }
        bool empty() const { return size() == 0; }
        Transform* operator[](size_t i) const { return (*v_)[i]; }
        const std::vector<Transform*>& list() const { return v_ ? *v_ : Empty(); }
        std::vector<Transform*>& mutableList() {
            if (!v_) v_ = std::make_unique<std::vector<Transform*>>();
            return *v_;
        }
        void push_back(Transform* t) { mutableList().push_back(t); }
        void clear() { v_.reset(); }
        auto begin() const { return list().begin(); }
        auto end() const { return list().end(); }

    private:
        static const std::vector<Transform*>& Empty() {
            static const std::vector<Transform*> empty;
            return empty;
        }
        std::unique_ptr<std::vector<Transform*>> v_;
    };
    Children children_;
    mutable Matrix4x4 localToWorld_;
    mutable bool dirty_ = true;
    uint32_t version_ = 0;
};

}  // namespace engine
