/*
 * Keeps a node's tag, components and active state, and carries activation changes down the
 * transform tree. SetActive and OnParentChanged both work out one value, parent active and own
 * flag set and not being destroyed, and hand it to UpdateHierarchyActive, which switches this
 * node's components before recursing into its children. Creation and destruction go through the
 * scene. A node without a scene records its own flag but never activates anything.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"

#include <unordered_map>

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
    transform_.gameObject_ = this;
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Scene::Current()->CreateObject(std::move(name), parent);
}

namespace {
// The two members mirror each other: names[id] gives the text and ids the way back. Seeding both
// with "Untagged" makes id 0, the default tag_, valid from the start.
struct TagTable {
    std::vector<std::string> names{"Untagged"};
    std::unordered_map<std::string, uint16_t> ids{{"Untagged", 0}};
};
TagTable& Tags() {
    static TagTable table;
    return table;
}
}  // namespace

const std::string& GameObject::tag() const { return Tags().names[tag_]; }

void GameObject::SetTag(std::string_view tag) {
    TagTable& t = Tags();
    std::string key(tag);
    auto it = t.ids.find(key);
    if (it == t.ids.end()) {
        it = t.ids.emplace(key, static_cast<uint16_t>(t.names.size())).first;
        t.names.push_back(key);
    }
    tag_ = it->second;
}

void GameObject::SetLayer(int layer) { layer_ = static_cast<int16_t>(layer); }

Component* GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The back pointer and the list entry must be in place before SetLive, since handlers run
    // inside that call.
    raw->gameObject_ = this;
    if (raw->IsBehaviour()) hasBehaviour_ = true;
    components_.push_back(std::move(c));
    if (scene_ && activeInHierarchy_ && !destroying_)
        raw->SetLive(!raw->IsBehaviour() || static_cast<Behaviour*>(raw)->enabled());
    return raw;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (!scene_) return;
    // A root counts as having an active parent. Under an inactive parent the result stays false,
    // so only activeSelf_ changes.
    bool parentActive = !transform_.parent() || transform_.parent()->gameObject()->activeInHierarchy_;
    UpdateHierarchyActive(parentActive && active && !destroying_);
}

void GameObject::OnParentChanged() {
    if (!scene_) return;
    bool parentActive = !transform_.parent() || transform_.parent()->gameObject()->activeInHierarchy_;
    UpdateHierarchyActive(parentActive && activeSelf_ && !destroying_);
}

void GameObject::UpdateHierarchyActive(bool active) {
    if (activeInHierarchy_ == active) return;
    activeInHierarchy_ = active;
    // Components of this object first, then the children, in order. Index loops: handlers
    // may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!active) {
            c->SetLive(false);
        } else {
            c->SetLive(!c->IsBehaviour() || static_cast<Behaviour*>(c)->enabled());
        }
        // The nested call has already applied the newer state to the components, so going on would
        // overwrite it with the old one.
        if (activeInHierarchy_ != active) return;  // a handler flipped us back
    }
    for (size_t i = 0; i < transform_.childCount(); ++i) {
        GameObject* child = transform_.GetChild(i)->gameObject();
        child->UpdateHierarchyActive(active && child->activeSelf_ && !child->destroying_);
    }
}

GameObject* GameObject::Find(std::string_view name) {
    Scene* s = Scene::Current();
    if (!s) return nullptr;
    for (auto& o : s->objects())
        if (o->activeInHierarchy() && !o->IsDestroying() && o->name() == name) return o.get();
    return nullptr;
}

void Destroy(GameObject* object) {
    if (object && object->scene()) object->scene()->Destroy(object);
}

}  // namespace engine
