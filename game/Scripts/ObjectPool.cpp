#include "game/Scripts/ObjectPool.h"

#include "engine/resources/Prefab.h"

namespace game {

void ObjectPool::Init() {
    pool.clear();
    dataAssets.clear();
}

engine::GameObject* ObjectPool::GetObject(const std::string& modelName,
                                          const std::string& keyName) {
    const std::string& key = keyName.empty() ? modelName : keyName;
    auto& queue = pool[key];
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
