#include "game/Scripts/PreviewManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/GameFrameWork.h"
#include "game/Scripts/MC/BlockNode.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/ObjectPool.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {

// The panel area that opens the strip, and where its cells start along x (world units).
constexpr int32_t kFirstArea = 1;
constexpr float kFirstOffset = -50;
// From the far-end cell of the newest panel area to the first cell of the next one: one cell.
constexpr float kNextAreaGap = 20;
constexpr float kPixelsPerTile = 128;  // a top-level cell spans one atlas tile

void LogPoolCount(const char* text) {
    // The debug log is off in a normal run: build no text for it then.
    if (engine::Debug::Enabled())
        engine::Debug::Log(std::string(text) +
                           std::to_string(MarchingCube::Instance->blockNodePool.Count()));
}

void Remove(std::vector<int32_t>& list, int32_t value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
}

}  // namespace

PreviewManager::PreviewManager() {
    boundX = 60;
    previewManagerGO = engine::GameObject::Create("previewManagerGO");
    moveSpeed = 5;
    previewSO = ObjectPool::GetDataAsset<HomeScenePanelAreaPreviewAsset>(
        "LevelMap/ObjectDatas_SceneOne_Preview");
    const size_t count = previewSO ? previewSO->homeScenePanelAreas.size() : 0;
    // Both lists share the n indices between them: with room for all n, moving an index
    // from one to the other never allocates.
    scenePreviewAreaIndex.reserve(count);
    randomList.reserve(count);
    for (size_t i = 0; i < count; ++i) randomList.push_back(static_cast<int32_t>(i));
}

PreviewManager::~PreviewManager() {
    if (flow_) flow_->FixedUpdateAction.Remove(this, &PreviewManager::FixedStep);
}

void PreviewManager::Show() {
    areas.assign(previewSO->homeScenePanelAreas.size(), std::nullopt);
    CreateArea(kFirstArea, kFirstOffset);
    flow_ = GameFrameWork::instance->gameFlow.get();
    flow_->FixedUpdateAction.Add(this, &PreviewManager::FixedStep);
}

void PreviewManager::CreateArea(int32_t areaIndex, float offsetPos) {
    const auto slot = static_cast<size_t>(areaIndex);
    const std::vector<LevelMapData>& cells = previewSO->homeScenePanelAreas.at(slot).levelMapDatas;
    MarchingCube* ground = MarchingCube::Instance;
    engine::Transform* root = previewManagerGO->transform();
    std::vector<BlockNode*> blocks;
    blocks.reserve(cells.size());
    for (const LevelMapData& d : cells) {
        // A node of the ground manager's own, not one of its pool: the pool is still filling
        // in the background while the home screen is up.
        BlockNode* node = ground->MakeBlockNode();
        node->SetData(
            Vector3(static_cast<float>(d.pos.x) + offsetPos, 0, static_cast<float>(d.pos.y)), 0,
            Vector2(static_cast<float>(d.uvOffset.x) * kPixelsPerTile,
                    static_cast<float>(d.uvOffset.y) * kPixelsPerTile),
            d.rotate, d.layer);
        node->GO->transform()->SetParent(root, true);
        node->TopShow();
        blocks.push_back(node);
    }
    Remove(randomList, areaIndex);
    scenePreviewAreaIndex.push_back(areaIndex);
    areas.at(slot).emplace(areaIndex, std::move(blocks));
}

void PreviewManager::ChangeAreaPos(int32_t areaIndex, float offset) {
    const auto slot = static_cast<size_t>(areaIndex);
    const std::vector<LevelMapData>& cells = previewSO->homeScenePanelAreas.at(slot).levelMapDatas;
    const std::vector<BlockNode*>& blocks = areas.at(slot)->blocks;
    for (size_t i = 0; i < blocks.size(); ++i) {
        engine::Transform* t = blocks[i]->GO->transform();
        const Vector3 at = t->position();
        t->SetPosition(Vector3(static_cast<float>(cells[i].pos.x) + offset, at.y, at.z));
    }
    Remove(randomList, areaIndex);
    scenePreviewAreaIndex.push_back(areaIndex);
}

float PreviewManager::FarEndX(const PreviewArea& area) {
    return area.blocks.back()->GO->transform()->position().x;
}

void PreviewManager::FixedStep() {
    engine::Transform* root = previewManagerGO->transform();
    root->SetPosition(root->position() +
                      Vector3(-moveSpeed * engine::Time::FixedDeltaTime(), 0, 0));

    // Both read before either list changes; the same panel area when the strip holds one.
    const PreviewArea& oldest = *areas[static_cast<size_t>(scenePreviewAreaIndex.front())];
    const PreviewArea& newest = *areas[static_cast<size_t>(scenePreviewAreaIndex.back())];
    const float boundLeft = -static_cast<float>(boundX);
    const float boundRight = static_cast<float>(boundX);

    if (FarEndX(oldest) < boundLeft) {
        // Its nodes stay where they are until the panel area is drawn again.
        scenePreviewAreaIndex.erase(scenePreviewAreaIndex.begin());
        randomList.push_back(oldest.index);
    }

    // The preview data holds more panel areas than the view spans, so one is always left to
    // draw; with fewer, the strip waits for the next one to leave rather than read past the
    // end of the list.
    const float newestEnd = FarEndX(newest);
    if (newestEnd < boundRight && !randomList.empty()) {
        // Uniform in [0, count - 1): the most recent leaver, at the end, is skipped while
        // another is left; 0 when the list holds one entry.
        const int i = engine::Random::Range(0, static_cast<int>(randomList.size()) - 1);
        const float offset = newestEnd + kNextAreaGap;
        const int32_t k = randomList[static_cast<size_t>(i)];
        if (areas[static_cast<size_t>(k)])
            ChangeAreaPos(k, offset);
        else
            CreateArea(k, offset);
    }
}

void PreviewManager::Destroy() {
    if (areas.empty()) return;
    LogPoolCount("blockNodePool==PreviewManager(归还前):");
    for (std::optional<PreviewArea>& area : areas) {
        if (!area) continue;
        for (BlockNode*& node : area->blocks) {
            node->Destroy();  // no meshes, detached where it stands, into the ground's pool
            node = nullptr;
        }
    }
    LogPoolCount("blockNodePool==PreviewManager(归还后):");
    areas.clear();
    scenePreviewAreaIndex.clear();
    randomList.clear();
    if (flow_) flow_->FixedUpdateAction.Remove(this, &PreviewManager::FixedStep);
    flow_ = nullptr;
}

}  // namespace game
