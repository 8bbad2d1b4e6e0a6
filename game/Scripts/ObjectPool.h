#pragma once
// ObjectPool: the one place through which the game loads model resources and data assets.
//
// Scene objects are recycled by key: the key of a pooled object is the name it carries.
// SetObject deactivates an object and queues it under its name, if a queue of that name
// exists; GetObject hands out the oldest queued object of its key, or a new copy of the
// model. Queues are made the first time a key is asked for and never removed; nothing is
// ever evicted. Data assets are loaded once per resource path and the same copy is shared
// by every caller. A static class; Init() starts it empty. Main thread only.
#include <deque>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/Resources.h"

namespace game {

class ObjectPool {
public:
    struct DataAssetEntry {
        std::type_index type = typeid(void);
        std::shared_ptr<void> asset;
    };

    // Idle objects by key, oldest first; every queued object is inactive.
    static inline std::unordered_map<std::string, std::deque<engine::Ref<engine::GameObject>>> pool;
    // Data assets already loaded, by resource path.
    static inline std::unordered_map<std::string, DataAssetEntry> dataAssets;

    static void Init();

    // The key is keyName, or modelName when keyName is empty. Reuses the oldest idle object
    // of the key, otherwise copies the model resource at modelName (ResourceError if there
    // is none) and, when keyName is given, names the copy by it. Returned active.
    static engine::GameObject* GetObject(const std::string& modelName,
                                         const std::string& keyName = {});
    // Queues `go` under its current name and deactivates it; an object whose name has no
    // queue is left untouched. Returning an object twice queues it twice.
    static void SetObject(engine::GameObject* go);

    // The shared copy of the data asset at `name`, loaded on first use (ResourceError when
    // missing or not matching T field for field). nullptr when the asset already loaded
    // under `name` is of another type.
    template <class T>
    static T* GetDataAsset(const std::string& name) {
        auto it = dataAssets.find(name);
        if (it == dataAssets.end()) {
            auto asset = std::make_shared<T>(engine::Resources::LoadDataAsset<T>(name));
            it = dataAssets.emplace(name, DataAssetEntry{typeid(T), std::move(asset)}).first;
        }
        if (it->second.type != typeid(T)) return nullptr;
        return static_cast<T*>(it->second.asset.get());
    }
};

}  // namespace game
