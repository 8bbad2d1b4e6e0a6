/*
 * Stores each pose relative to the parent and derives world values on demand from the parent
 * chain. Pose setters write the local value and call MarkDirty, which spreads through the subtree;
 * the next matrix read rebuilds what it needs, ancestors first. World setters convert into parent
 * space and then use the local ones. A child's parent_ and its parent's child list must agree, so
 * hierarchy changes edit both.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

void Transform::MarkDirty() {
    // Steps on even when already dirty, so a second move before the matrix is rebuilt still shows
    // in the version.
    ++version_;
    if (dirty_) {
        // Invariant: a dirty transform's subtree is dirty too; only versions move on.
        for (Transform* c : children_) c->MarkDirty();
        return;
    }
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        Matrix4x4 local = Matrix4x4::TRS(local_.position, local_.rotation, local_.scale);
        // The local matrix applies first, then the parent's. The recursive call also cleans the
        // ancestors, so a clean transform has no dirty one above it.
        localToWorld_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return localToWorld_;
}

Vector3 Transform::position() const {
    if (!parent_) return local_.position;
    return localToWorldMatrix().GetPosition();
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    Quaternion q = local_.rotation;
    for (const Transform* t = parent_; t; t = t->parent_) q = t->local_.rotation * q;
    return q;
}

void Transform::SetRotation(const Quaternion& q) {
    // Solves parent * local = q for local.
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = local_.scale;
    for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->local_.scale);
    return s;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return localToWorldMatrix().Inverse().MultiplyPoint3x4(p);
}

void Transform::SetLocalPosition(const Vector3& p) {
    local_.position = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    local_.rotation = q;
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
    local_.scale = s;
    MarkDirty();
}
void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    local_.position = p;
    local_.rotation = q;
    MarkDirty();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf counts the transform itself, so this also refuses making it its own parent.
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    Vector3 worldPos;
    Quaternion worldRot;
    Vector3 worldScale;
    if (worldPositionStays) {
        // The world pose must be read before relinking, while the old parent chain still defines
        // it.
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    if (parent_) std::erase(parent_->children_.mutableList(), this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        if (parent_) {
            local_.position = parent_->InverseTransformPoint(worldPos);
            local_.rotation = parent_->rotation().Inverse() * worldRot;
            Vector3 ps = parent_->lossyScale();
            // World scale 6 under a parent scale of 2 gives local 3. A parent scale of 0 gives 0
            // instead of a division by zero.
            auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
            local_.scale =
                Vector3(div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z));
        } else {
            local_.position = worldPos;
            local_.rotation = worldRot;
            local_.scale = worldScale;
        }
    }
    MarkDirty();
    // Called last, when the links, the pose and the dirty marks are all settled.
    gameObject()->OnParentChanged();
}

size_t Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_.list();
    return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& s = parent_->children_.mutableList();
    // Removed first, so index counts positions among the other siblings: in [A, B, C], moving A to
    // 1 gives [B, A, C]. Larger values are clamped to the end.
    std::erase(s, this);
    index = std::min(index, s.size());
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(SIZE_MAX); }

// An empty path returns this transform. At each level the first child with a matching name is
// taken, without going back to try a later sibling of the same name.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(t);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

// A transform counts as a child of itself; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

}  // namespace engine
