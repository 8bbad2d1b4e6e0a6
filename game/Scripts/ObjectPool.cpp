#include "game/Scripts/ObjectPool.h"

#include "engine/resources/Prefab.h"

namespace game {

namespace {
// The queue of the key asked for last: a run of requests for one key (the ground's blocks,
// tens of thousands) finds it by one comparison instead of a hash lookup. Queues are never
// removed but by Init, which forgets this.
const std::string* lastKey = nullptr;
std::deque<engine::Ref<engine::GameObject>>* lastQueue = nullptr;
}  // namespace

void ObjectPool::Init() {
    lastKey = nullptr;
    lastQueue = nullptr;
    pool.clear();
    dataAssets.clear();
}

engine::GameObject* ObjectPool::GetObject(const std::string& modelName,
                                          const std::string& keyName) {
    const std::string& key = keyName.empty() ? modelName : keyName;
    if (!lastKey || *lastKey != key) {
        auto it = pool.try_emplace(key).first;
        lastKey = &it->first;
        lastQueue = &it->second;
    }
    auto& queue = *lastQueue;
    engine::GameObject* go = nullptr;
    while (!go && !queue.empty()) {
        // A queued object can only be gone if something outside the game destroyed it
        // (scene teardown); such an entry is dropped, never handed out.
        engine::GameObject* head = queue.front().Get();
        queue.pop_front();
        if (head && !head->IsDestroying()) go = head;
    }
    if (!go) {
        go = engine::Instantiate(engine::PrefabLoader::Load(modelName));
        if (!keyName.empty()) go->SetName(keyName);
    }
    go->SetActive(true);
    return go;
}

void ObjectPool::SetObject(engine::GameObject* go) {
    if (!go) return;
    auto it = pool.find(go->name());
    if (it == pool.end()) return;
    it->second.push_back(go);
    go->SetActive(false);
}

}  // namespace game
