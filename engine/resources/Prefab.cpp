/*
 * Turns prefab and scene JSON into trees of template objects and copies those trees into the
 * current scene. BuildSet reads a file and drives a Builder in two passes: BuildNode creates
 * objects and components, then DeserializeAll fills in component fields through a PrefabReader.
 * Copying runs CloneTree, then RemapReferences on the copied components, then Activate; that order
 * must hold because behaviours start at Activate. Prefab templates stay in a cache that owns them,
 * while a scene's templates live only during LoadScene.
 */
#include "engine/resources/Prefab.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileSystem.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/JsonRecord.h"
#include "engine/resources/Resources.h"

namespace engine {

// Builds and copies object trees; the one place that creates objects outside the scene.
struct ObjectCloner {
    // Template objects (scene == nullptr) are owned by `owner`.
    static GameObject* NewObject(std::string name, Scene* scene,
                                 std::vector<std::unique_ptr<GameObject>>* owner) {
        // With a scene, its list takes ownership; without one, `owner` must be non-null, as it
        // takes the object. The returned pointer survives growth of either list, because the lists
        // hold unique_ptrs.
        if (scene) {
            auto obj = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
            GameObject* raw = obj.get();
            raw->sceneIndex_ = static_cast<uint32_t>(scene->objects_.size());
            scene->objects_.push_back(std::move(obj));
            return raw;  // dormant: activeInHierarchy stays false until Activate
        }
        owner->push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), nullptr)));
        return owner->back().get();
    }

    // Sets both directions of the parent link; a null `parent` leaves the child a root. It does
    // not detach the child from an earlier parent, so the child must be unlinked.
    static void Link(GameObject* child, Transform* parent) {
        if (!parent) return;
        child->transform_.parent_ = parent;
        parent->children_.push_back(&child->transform_);
        child->transform_.MarkDirty();
    }

    // Takes ownership and sets the back pointer, but raises no Awake or OnEnable; in a scene copy
    // those wait for Activate.
    static void AddDormant(GameObject* go, std::unique_ptr<Component> c) {
        c->gameObject_ = go;
        if (c->IsBehaviour()) go->hasBehaviour_ = true;
        go->components_.push_back(std::move(c));
    }

    // The copy of `original` is named `name`, its descendants as their originals.
    static GameObject* CloneTree(const GameObject* original, Scene* scene, Transform* parent,
                                 std::vector<std::unique_ptr<GameObject>>* owner,
                                 ObjectRemap& remap, std::vector<Component*>& copies,
                                 std::string name) {
        // Copies the object, then its components, then its children, recording each pair in
        // `remap`. References inside the clones may still point into the original on return, so
        // the caller must run RemapReferences over `copies` afterwards.
        GameObject* copy = NewObject(std::move(name), scene, owner);
        copy->tag_ = original->tag_;
        copy->layer_ = original->layer_;
        copy->activeSelf_ = original->activeSelf_;
        copy->transform_.local_ = original->transform_.local_;
        Link(copy, parent);
        remap.Add(original, copy);
        remap.Add(&original->transform_, &copy->transform_);
        copy->components_.reserve(original->components_.size());
        for (auto& c : original->components_) {
            auto clone = c->Clone();
            remap.Add(c.get(), clone.get());
            copies.push_back(clone.get());
            AddDormant(copy, std::move(clone));
        }
        for (Transform* child : original->transform_.children_)
            CloneTree(child->gameObject(), scene, &copy->transform_, owner, remap, copies,
                      child->gameObject()->name_);
        return copy;
    }

    // Raises activation (Awake, OnEnable) top-down over a freshly built scene tree.
    static void Activate(GameObject* root) {
        Transform* p = root->transform_.parent_;
        // A root without a parent counts as having an active one; under an inactive parent the
        // tree stays inactive whatever its own flag says.
        bool parentActive = !p || p->gameObject()->activeInHierarchy_;
        root->UpdateHierarchyActive(parentActive && root->activeSelf_);
    }

    static void SetActiveSelf(GameObject* go, bool active) { go->activeSelf_ = active; }

    // Reads one component entry; every field of it must be one the component knows.
    static void Deserialize(Component* c, const std::string& file, const Json& entry,
                            const std::function<GameObject*(const std::string&)>& resolve,
                            const std::string& objectName) {
        PrefabReader reader;
        reader.file_ = file;
        reader.entry_ = &entry;
        reader.resolve_ = resolve;
        c->Deserialize(reader);
        for (auto& [key, value] : entry.items()) {
            // The builder has already used "type". The other keys must be in used_, which Read,
            // ReadObject and ReadObjects fill; Has does not, so a key that is only tested counts
            // as unknown.
            if (key == "type") continue;
            if (std::find(reader.used_.begin(), reader.used_.end(), key) == reader.used_.end())
                reader.Fail("unknown field \"" + key + "\" on object \"" + objectName + "\"");
        }
    }

    static void SetLocal(GameObject* go, const Vector3& p, const Quaternion& q, const Vector3& s) {
        go->transform_.local_ = {p, q, s};
        go->transform_.MarkDirty();
    }
};

bool PrefabReader::Has(const char* key) const {
    return entry_->contains(key);
}

// The body is visible only in this file, so a component that reads a further type needs an
// instantiation in the list below, or linking fails.
template <class T>
bool PrefabReader::Read(const char* key, T& out) {
    auto it = entry_->find(key);
    if (it == entry_->end()) return false;
    used_.push_back(key);
    // JsonFieldError derives from the library's exception, so one catch covers strict and library
    // errors alike. A bad second list element reads: field "size": [1]: expected a number, got
    // "x".
    try {
        json_strict::Read(*it, out);
    } catch (const Json::exception& e) {
        Fail(std::string("field \"") + key + "\": " + e.what());
    }
    return true;
}

// The field types components read.
template bool PrefabReader::Read(const char*, int32_t&);
template bool PrefabReader::Read(const char*, uint32_t&);
template bool PrefabReader::Read(const char*, uint64_t&);
template bool PrefabReader::Read(const char*, float&);
template bool PrefabReader::Read(const char*, double&);
template bool PrefabReader::Read(const char*, bool&);
template bool PrefabReader::Read(const char*, std::string&);
template bool PrefabReader::Read(const char*, Vector2&);
template bool PrefabReader::Read(const char*, Vector2Int&);
template bool PrefabReader::Read(const char*, Vector3&);
template bool PrefabReader::Read(const char*, Vector4&);
template bool PrefabReader::Read(const char*, Quaternion&);
template bool PrefabReader::Read(const char*, Color&);
template bool PrefabReader::Read(const char*, Json&);
template bool PrefabReader::Read(const char*, std::vector<std::string>&);
template bool PrefabReader::Read(const char*, std::vector<float>&);

// Absent and null both give nullptr, but a path that leads nowhere is an error, so a misspelt path
// is not mistaken for an empty field.
GameObject* PrefabReader::ReadObject(const char* key) {
    auto it = entry_->find(key);
    if (it == entry_->end()) return nullptr;
    used_.push_back(key);
    // The key is already marked as used, so an explicit null is not reported as an unknown field.
    if (it->is_null()) return nullptr;
    if (!it->is_string()) Fail(std::string("field \"") + key + "\": expected an object path");
    GameObject* go = resolve_(it->get<std::string>());
    if (!go)
        Fail(std::string("field \"") + key + "\": no object at path \"" + it->get<std::string>() +
             "\"");
    return go;
}

// Stricter than ReadObject: null is refused both as the whole value and as an element. Order and
// repeated paths are kept.
std::vector<GameObject*> PrefabReader::ReadObjects(const char* key) {
    std::vector<GameObject*> out;
    auto it = entry_->find(key);
    if (it == entry_->end()) return out;
    used_.push_back(key);
    if (!it->is_array())
        Fail(std::string("field \"") + key + "\": expected an array of object paths");
    for (const Json& path : *it) {
        if (!path.is_string())
            Fail(std::string("field \"") + key + "\": expected an object path, got " + path.dump());
        GameObject* go = resolve_(path.get<std::string>());
        if (!go)
            Fail(std::string("field \"") + key + "\": no object at path \"" +
                 path.get<std::string>() + "\"");
        out.push_back(go);
    }
    return out;
}

void PrefabReader::Fail(const std::string& problem) const {
    std::string type = entry_ && entry_->contains("type") && (*entry_)["type"].is_string()
                           ? (*entry_)["type"].get<std::string>()
                           : std::string("?");
    throw ResourceError(file_, "component " + type + ": " + problem);
}

namespace {

// `objects` owns the whole set in one flat list, descendants included; `roots` and the parent and
// child links are plain pointers into it.
struct TemplateSet {
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<GameObject*> roots;
};

std::unordered_map<std::string, std::unique_ptr<TemplateSet>>& TemplateCache() {
    static std::unordered_map<std::string, std::unique_ptr<TemplateSet>> cache;
    return cache;
}

std::set<std::string>& Loading() {
    static std::set<std::string> loading;
    return loading;
}

// A component created in the first pass, waiting for its fields. `entry` points into the parsed
// JSON, which must outlive DeserializeAll.
struct PendingComponent {
    Component* component;
    const Json* entry;
    GameObject* object;
};

class Builder {
public:
    Builder(std::string file, TemplateSet& set) : file_(std::move(file)), set_(set) {}

    // Object trees are built recursively; deeper ones are refused before the stack runs out.
    static constexpr int kMaxDepth = 256;

    GameObject* BuildNode(const Json& node, Transform* parent, int depth = 0) {
        // The root is depth 0, so a node at depth 256 is accepted and one at 257 is refused.
        if (depth > kMaxDepth)
            Fail("objects nested more than " + std::to_string(kMaxDepth) + " levels deep");
        if (!node.is_object()) Fail("an object node must be a JSON object, got " + node.dump());
        static const std::set<std::string> known = {"name",     "tag",      "layer", "active",
                                                    "position", "rotation", "scale", "components",
                                                    "children", "prefab"};
        for (auto& [key, value] : node.items())
            if (!known.count(key)) Fail("unknown field \"" + key + "\" in object node");

        GameObject* go = nullptr;
        // The included prefab is loaded as a cached template and copied into this set, so the
        // overrides below change the copy and not the shared base. Copied components already have
        // their fields; only those listed in this node are queued.
        if (node.contains("prefab")) {
            std::string path = Get<std::string>(node, "prefab");
            Resources::CheckPath(path, file_);
            GameObject* base = PrefabLoader::Load(path);
            ObjectRemap remap;
            std::vector<Component*> copies;
            go = ObjectCloner::CloneTree(base, nullptr, parent, &set_.objects, remap, copies,
                                         base->name());
            for (Component* c : copies) c->RemapReferences(remap);
            if (node.contains("name")) go->SetName(Get<std::string>(node, "name"));
        } else {
            if (!node.contains("name")) Fail("object node without \"name\"");
            go = ObjectCloner::NewObject(Get<std::string>(node, "name"), nullptr, &set_.objects);
            ObjectCloner::Link(go, parent);
        }
        // From here both branches share the code: a field that is present overrides, and an absent
        // one keeps the value of the base prefab or new object.
        if (node.contains("tag")) go->SetTag(Get<std::string>(node, "tag"));
        if (node.contains("layer")) go->SetLayer(Get<int>(node, "layer"));
        if (node.contains("active")) ObjectCloner::SetActiveSelf(go, Get<bool>(node, "active"));
        Transform* t = go->transform();
        // SetLocal replaces all three values at once, so absent ones are read back first: a node
        // with only "position" keeps its rotation and scale.
        ObjectCloner::SetLocal(
            go, node.contains("position") ? Get<Vector3>(node, "position") : t->localPosition(),
            node.contains("rotation") ? Get<Quaternion>(node, "rotation") : t->localRotation(),
            node.contains("scale") ? Get<Vector3>(node, "scale") : t->localScale());
        if (node.contains("components")) {
            const Json& list = node["components"];
            if (!list.is_array()) Fail("\"components\" of \"" + go->name() + "\" must be an array");
            for (const Json& entry : list) {
                if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
                    Fail("a component of \"" + go->name() + "\" has no \"type\"");
                std::string type = entry["type"].get<std::string>();
                auto c = ComponentRegistry::Create(type);
                if (!c)
                    Fail("unknown component type \"" + type + "\" on object \"" + go->name() +
                         "\"");
                // The raw pointer is taken before the move and stays valid, since only ownership
                // passes to the object.
                pending_.push_back({c.get(), &entry, go});
                ObjectCloner::AddDormant(go, std::move(c));
            }
        }
        if (node.contains("children")) {
            const Json& list = node["children"];
            if (!list.is_array()) Fail("\"children\" of \"" + go->name() + "\" must be an array");
            for (const Json& child : list) BuildNode(child, t, depth + 1);
        }
        return go;
    }

    // Second pass: every object exists, so references resolve.
    void DeserializeAll(const std::function<GameObject*(const std::string&)>& resolve) {
        // Components come in creation order, so a reference may lead to one whose own fields are
        // not read yet. Deserialize can rely on the target existing, not on its values.
        for (const PendingComponent& p : pending_)
            ObjectCloner::Deserialize(p.component, file_, *p.entry, resolve, p.object->name());
    }

    [[noreturn]] void Fail(const std::string& problem) const {
        throw ResourceError(file_, problem);
    }

private:
    template <class T>
    T Get(const Json& node, const char* key) const {
        try {
            return node.at(key).get<T>();
        } catch (const Json::exception& e) {
            Fail(std::string("field \"") + key + "\": " + e.what());
        }
    }

    std::string file_;
    TemplateSet& set_;
    std::vector<PendingComponent> pending_;
};

GameObject* ResolveFrom(Transform* root, const std::string& path) {
    if (path.empty() || path == ".") return root->gameObject();
    Transform* t = root->Find(path);
    return t ? t->gameObject() : nullptr;
}

std::vector<std::pair<std::string, PrefabLoader::ModelSource>>& ModelSources() {
    static std::vector<std::pair<std::string, PrefabLoader::ModelSource>> sources;
    return sources;
}

// The model source that reads `path` when it has no prefab file; nullptr if none.
const std::pair<std::string, PrefabLoader::ModelSource>* FindModelSource(const std::string& path) {
    // A prefab file takes precedence over a model of the same path, and among models the source
    // registered first wins. The result points into the ModelSources vector, so it must not be
    // kept across AddModelSource.
    if (FileSystem::Exists(Resources::FilePath(path, ".prefab.json"))) return nullptr;
    for (auto& source : ModelSources())
        if (FileSystem::Exists(Resources::FilePath(path, source.first.c_str()))) return &source;
    return nullptr;
}

std::unique_ptr<TemplateSet> BuildSet(const std::string& path, const char* extension, bool scene) {
    const auto* model = scene ? nullptr : FindModelSource(path);
    std::string fileUnderRoot = path + (model ? model->first.c_str() : extension);
    std::string full = Resources::Root() + "/" + fileUnderRoot;
    // A prefab enters the cache only once fully built, so a cycle comes back here: if A includes B
    // and B includes A, the second build of A finds its path and throws instead of recursing
    // without end.
    if (Loading().count(full)) throw ResourceError(full, "prefab includes itself");
    // Must live until DeserializeAll is done, since the builder's pending components point into
    // it.
    Json json = model ? model->second(path) : Resources::LoadJsonFile(fileUnderRoot);
    // Entered only after the file was read, so a read error leaves no entry behind. From here the
    // guard removes it on return and on an exception alike.
    Loading().insert(full);
    struct Guard {
        std::string f;
        ~Guard() { Loading().erase(f); }
    } guard{full};

    auto set = std::make_unique<TemplateSet>();
    Builder builder(full, *set);
    if (scene) {
        if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array())
            throw ResourceError(full, "a scene file needs an \"objects\" array");
        for (const Json& node : json["objects"])
            set->roots.push_back(builder.BuildNode(node, nullptr));
    } else {
        set->roots.push_back(builder.BuildNode(json, nullptr));
    }
    TemplateSet* s = set.get();
    builder.DeserializeAll([s, scene](const std::string& p) -> GameObject* {
        if (!scene) return ResolveFrom(s->roots[0]->transform(), p);
        // Scene files: the first name is a root object's.
        std::string first = p.substr(0, p.find('/'));
        for (GameObject* r : s->roots)
            if (r->name() == first)
                return p.size() == first.size()
                           ? r
                           : ResolveFrom(r->transform(), p.substr(first.size() + 1));
        return nullptr;
    });
    return set;
}

}  // namespace

GameObject* PrefabLoader::TryLoad(const std::string& path) {
    auto& cache = TemplateCache();
    if (auto it = cache.find(path); it != cache.end()) return it->second->roots[0];
    if (!FileSystem::Exists(Resources::FilePath(path, ".prefab.json")) && !FindModelSource(path))
        return nullptr;
    return Load(path);
}

bool PrefabLoader::IsCached(const std::string& path) {
    return TemplateCache().count(path) != 0;
}

namespace {
// The template loaded or found last, by its entry in the cache (entries stay put until
// ClearCache): a run of copies of one prefab finds it by one comparison.
struct LastLoaded {
    // Points at the key inside the map node, which a rehash does not move. Null before the first
    // Load and after ClearCache.
    const std::string* path = nullptr;
    GameObject* root = nullptr;
};
LastLoaded& Last() {
    static LastLoaded last;
    return last;
}
}  // namespace

GameObject* PrefabLoader::Load(const std::string& path) {
    LastLoaded& last = Last();
    if (last.path && *last.path == path) return last.root;
    auto& cache = TemplateCache();
    auto it = cache.find(path);
    // BuildSet may call Load again for included prefabs and grow the map, so `it` is taken afresh
    // from emplace. If the build throws, this path is not cached and the next Load tries again.
    if (it == cache.end()) it = cache.emplace(path, BuildSet(path, ".prefab.json", false)).first;
    // Set after the build, because nested loads overwrite `last` with the prefabs they include.
    last = {&it->first, it->second->roots[0]};
    return last.root;
}

std::vector<GameObject*> PrefabLoader::LoadScene(const std::string& path) {
    // The set is local and not cached: each call reads the file again, and the templates are
    // destroyed on return.
    auto set = BuildSet(path, ".scene.json", true);
    Scene* scene = Scene::Current();
    ObjectRemap remap;
    std::vector<Component*> copies;
    std::vector<GameObject*> roots;
    // One remap serves all roots, so references between root trees are found too. Copying,
    // remapping and activating are separate loops, so the first Awake already sees all the file's
    // objects with their references in place.
    for (GameObject* r : set->roots)
        roots.push_back(
            ObjectCloner::CloneTree(r, scene, nullptr, nullptr, remap, copies, r->name()));
    for (Component* c : copies) c->RemapReferences(remap);
    for (GameObject* r : roots) ObjectCloner::Activate(r);
    return roots;
}

void PrefabLoader::ClearCache() {
    // Reset together with the cache, since it points into it. Root pointers handed out by Load
    // dangle after the clear.
    Last() = {};
    TemplateCache().clear();
}

void PrefabLoader::AddModelSource(std::string extension, ModelSource source) {
    ModelSources().emplace_back(std::move(extension), std::move(source));
}

namespace {

// The remap and the list of copies one Instantiate works with, kept from call to call so
// that copying a small prefab allocates only what the copy keeps (a block of the ground is
// copied tens of thousands of times). They are in use only while the tree is copied and its
// references are remapped, before anything in the copy runs; a use inside that (none is
// known) gets scratch of its own.
class CloneScratch {
public:
    // The first scratch on a thread claims the shared buffers; one created while that is alive
    // finds Busy set and allocates its own. Clearing drops the pointers left by the previous copy.
    CloneScratch() : shared_(!Busy()), own_(shared_ ? nullptr : std::make_unique<Buffers>()) {
        if (shared_) Busy() = true;
        buffers().remap.Clear();
        buffers().copies.clear();
    }
    ~CloneScratch() {
        // Only the instance that claimed the buffers releases them, so the end of a nested one
        // leaves the outer claim standing.
        if (shared_) Busy() = false;
    }
    CloneScratch(const CloneScratch&) = delete;
    CloneScratch& operator=(const CloneScratch&) = delete;

    ObjectRemap& remap() { return buffers().remap; }
    std::vector<Component*>& copies() { return buffers().copies; }

private:
    struct Buffers {
        ObjectRemap remap;
        std::vector<Component*> copies;
    };
    static Buffers& Shared() {
        static thread_local Buffers buffers;
        return buffers;
    }
    static bool& Busy() {
        static thread_local bool busy = false;
        return busy;
    }
    Buffers& buffers() { return own_ ? *own_ : Shared(); }

    // Must stay declared before own_, whose initialiser reads it: members are initialised in
    // declaration order.
    const bool shared_;
    const std::unique_ptr<Buffers> own_;
};

// Copies `original` into the current scene, unlinked and dormant, with its references
// remapped into the copy.
GameObject* CopyTree(const GameObject* original, Transform* parent) {
    // The copy is linked when `parent` is given. The scratch is released on return, before the
    // caller activates the copy, so an Awake that instantiates something can use the shared
    // buffers again.
    CloneScratch scratch;
    constexpr std::string_view kSuffix = "(Clone)";
    std::string name;
    name.reserve(original->name().size() + kSuffix.size());
    name.append(original->name()).append(kSuffix);
    GameObject* copy = ObjectCloner::CloneTree(original, Scene::Current(), parent, nullptr,
                                               scratch.remap(), scratch.copies(), std::move(name));
    // Pointers to objects outside the copied tree have no entry in the remap and stay as they are.
    for (Component* c : scratch.copies()) c->RemapReferences(scratch.remap());
    return copy;
}

}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    GameObject* copy = CopyTree(original, parent);
    ObjectCloner::Activate(copy);
    return copy;
}

GameObject* Instantiate(const GameObject* original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
    if (!original) return nullptr;
    GameObject* copy = CopyTree(original, nullptr);
    // `position` and `rotation` are world values, converted here to local ones. Under an
    // unrotated, unscaled parent at x = 10, x = 12 becomes local x = 2; under a parent turned 90
    // degrees about y, 120 degrees about y becomes 30.
    Vector3 p = parent ? parent->InverseTransformPoint(position) : position;
    Quaternion q = parent ? parent->rotation().Inverse() * rotation : rotation;
    ObjectCloner::Link(copy, parent);
    // The scale stays the original's local one, so a scaled parent still scales the copy. Placing
    // it before Activate lets Awake and OnEnable find it in its final position.
    ObjectCloner::SetLocal(copy, p, q, original->transform()->localScale());
    ObjectCloner::Activate(copy);
    return copy;
}

}  // namespace engine
