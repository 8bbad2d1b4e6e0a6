#pragma once
// Shared by the animal tests: the main scene with a hole, and helpers to enter an area
// (its sub-areas and animals loaded as the flow loads them) and to tap a scene point
// through the real tap path (the main camera's ray).
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "game/Scripts/Animals/Animal.h"
#include "game/Scripts/Animals/Gecko/Gecko.h"
#include "game/Scripts/Animals/Sparrow/Sparrow.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/ObjectPool.h"
#include "game/Scripts/Player/PlayerController.h"
#include "tests/game/GameTestSupport.h"

namespace game::test {

class AnimalFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        hole = ObjectPool::GetObject("PlayerController")->GetComponent<PlayerController>();
        MarchingCube::Instance->playerController = hole;
        hole->pos = engine::Vector3(0, 0, -150);  // far from every animal
        hole->transform()->SetPosition(hole->pos);
    }
    // A flat fixed floor under the whole town at height 0, for tests that do not build
    // the ground.
    void AddFloor() {
        engine::GameObject* floor = engine::GameObject::Create("TestFloor");
        floor->transform()->SetPosition(engine::Vector3(100, -0.5f, 50));
        floor->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(700, 1, 600));
    }
    // Enters the game state on `area` and loads its sub-areas, then its animals.
    void EnterArea(int area) {
        flow->SetCurrAreaIndex(area);
        flow->ChangeState(GameFlowStateEnum::GameState);
        flow->LoadCurrAreaGOs();
        StepFrames(static_cast<int>(flow->CurrAreaData().miniAreaDatas.size()) + 2);
    }
    template <class T>
    static std::vector<T*> Live() {
        std::vector<T*> out;
        for (const auto& go : engine::Scene::Current()->objects())
            if (go->activeInHierarchy() && !go->IsDestroying())
                if (T* t = go->GetComponent<T>()) out.push_back(t);
        return out;
    }
    // A tap (down, then up a frame later) where the main camera shows `world`.
    void TapAt(engine::Vector3 world) {
        engine::Camera* cam = engine::Camera::main();
        ASSERT_NE(cam, nullptr);
        const engine::Vector3 s = cam->WorldToScreenPoint(world);
        ASSERT_GT(s.z, 0) << "behind the camera";
        using T = engine::InputEvent::Type;
        app->QueueInput({T::PointerDown, 1, {s.x, s.y}});
        app->Step();
        app->QueueInput({T::PointerUp, 1, {s.x, s.y}});
        app->Step();
    }
    // Points the main camera straight down at `target` from `height` above it.
    // (The rig's pick, and the camera itself, for runs that do not drive the rig.)
    void LookDownAt(engine::Vector3 target, float height = 6) {
        const engine::Vector3 at = target + engine::Vector3(0, height, -0.01f);
        const engine::Quaternion down = engine::Quaternion::Euler(89.9f, 0, 0);
        for (engine::Transform* t :
             {framework->vc_main->transform(), framework->mainCamera->transform()}) {
            t->SetPosition(at);
            t->SetRotation(down);
        }
        framework->SetMainPriority(100);
        StepFrames(3);
    }

    PlayerController* hole = nullptr;
};

}  // namespace game::test
