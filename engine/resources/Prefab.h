#pragma once
// Prefab templates and Instantiate.
//
// A prefab file ("<path>.prefab.json") holds one node; a scene file ("<path>.scene.json")
// holds {"objects": [node, ...]}. A node:
//   { "name": "Block", "tag": "Untagged", "layer": 0, "active": true,
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "MeshRenderer", "material": "Materials/Ground", ... } ],
//     "children": [ node, ... ],
//     "prefab": "Model/Prop/Bench" }     // optional: start from another prefab's template
//                                        // (or a model file's, see AddModelSource)
// Only "name" is required. Component entries hold their type's scene-set fields; a field
// naming an object of the same file holds its path of names from the root ("." is the
// root; in a scene the first name is a root object's). Unknown fields are errors.
//
// Loading builds template objects that live outside the scene; Instantiate copies them
// into the scene (components through Clone + RemapReferences) and then activates the copy,
// so Awake / OnEnable of every behaviour in it run before Instantiate returns.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/JsonMath.h"
#include "engine/resources/ResourceError.h"

namespace engine {

// Maps template objects to their copies while instantiating. A small tree (a pooled block, a
// prop: a handful of objects and components) is searched linearly, which beats hashing and
// allocates once; a large one (a scene) moves to a hash map.
class ObjectRemap {
public:
    template <class T>
    T* operator()(T* p) const {
        if (!p) return p;
        Object* to = Find(static_cast<const Object*>(p));
        return to ? static_cast<T*>(to) : p;
    }
    template <class T>
    Ref<T> operator()(const Ref<T>& r) const {
        return Ref<T>((*this)(r.Get()));
    }
    void Add(const Object* from, Object* to) {
        if (map_.empty()) {
            for (auto& entry : small_)
                if (entry.first == from) {
                    entry.second = to;
                    return;
                }
            if (small_.size() < kSmall) {
                if (small_.empty()) small_.reserve(kSmall);
                small_.emplace_back(from, to);
                return;
            }
        }
        if (map_.empty()) map_.insert(small_.begin(), small_.end());
        map_[from] = to;
    }
    // Forgets every entry and keeps the room.
    void Clear() {
        small_.clear();
        if (!map_.empty()) map_.clear();
    }

private:
    static constexpr size_t kSmall = 16;
    Object* Find(const Object* from) const {
        if (!map_.empty()) {
            auto it = map_.find(from);
            return it == map_.end() ? nullptr : it->second;
        }
        for (const auto& [key, to] : small_)
            if (key == from) return to;
        return nullptr;
    }

    std::vector<std::pair<const Object*, Object*>> small_;
    std::unordered_map<const Object*, Object*> map_;
};

// What a component's Deserialize reads its fields through.
class PrefabReader {
public:
    const std::string& file() const { return file_; }
    const Json& entry() const { return *entry_; }
    bool Has(const char* key) const;

    // Optional field: leaves `out` as it is when absent; wrong type is an error. T is one of
    // the types read strictly by JsonRecord.h (numbers, bool, text, the math types of
    // JsonMath.h and lists of them); Prefab.cpp instantiates the ones components use.
    template <class T>
    bool Read(const char* key, T& out);
    template <class T>
    void Require(const char* key, T& out) {
        if (!Read(key, out)) Fail(std::string("missing field \"") + key + "\"");
    }
    // An object of the same file, by path; nullptr when the field is absent or null.
    GameObject* ReadObject(const char* key);
    // An array of such paths, in order; empty when the field is absent.
    std::vector<GameObject*> ReadObjects(const char* key);
    template <class C>
    C* ReadComponent(const char* key) {
        GameObject* go = ReadObject(key);
        if (!go) return nullptr;
        C* c = go->GetComponent<C>();
        if (!c)
            Fail(std::string("field \"") + key + "\": object \"" + go->name() +
                 "\" has no such component");
        return c;
    }
    // As ReadComponent, and a missing (or null) field is an error.
    template <class C>
    C* RequireComponent(const char* key) {
        C* c = ReadComponent<C>(key);
        if (!c) Fail(std::string("missing field \"") + key + "\"");
        return c;
    }
    [[noreturn]] void Fail(const std::string& problem) const;

private:
    friend struct ObjectCloner;
    std::string file_;
    const Json* entry_ = nullptr;
    std::vector<std::string> used_;
    std::function<GameObject*(const std::string&)> resolve_;
};

// Loads prefab and scene files into templates (cached by path; the cache owns them).
class PrefabLoader {
public:
    // The template root of "<path>.prefab.json"; ResourceError if missing or malformed.
    static GameObject* Load(const std::string& path);
    // As Load, but nullptr when the file does not exist (malformed is still an error).
    static GameObject* TryLoad(const std::string& path);
    // Whether the template of `path` is loaded already (Load would read nothing).
    static bool IsCached(const std::string& path);
    // Builds the objects of "<path>.scene.json" into the current scene; returns its roots.
    static std::vector<GameObject*> LoadScene(const std::string& path);
    static void ClearCache();

    // Model files that stand in for a missing "<path>.prefab.json" (glTF models): `source`
    // turns "<path><extension>" into a prefab node, which is then built like a file's.
    using ModelSource = std::function<Json(const std::string& path)>;
    static void AddModelSource(std::string extension, ModelSource source);
};

// Copies a template (or any object) into the current scene. The copy's root is named
// "<name>(Clone)", has the original's local position, rotation and scale, and is made a
// child of `parent` if given (local values kept).
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);

}  // namespace engine
