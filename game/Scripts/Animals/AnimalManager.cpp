/*
 * Puts the animals into an area and keeps track of them. CreateAnim picks the spawn routine by the
 * current area index: area 0 gets geckos taken from ConfigDataManager, area 1 gets sparrows copied
 * from one template. A sparrow's type is the set of states added to it and the state_canSwitch
 * lists that link them; entering Idle then starts it. GameEnd removes the sparrows, while
 * AliveCount looks at both kinds.
 */
#include "game/Scripts/Animals/AnimalManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/resources/Prefab.h"
#include "game/Scripts/Animals/Gecko/Gecko.h"
#include "game/Scripts/Animals/GeckoInfo.h"
#include "game/Scripts/Animals/Sparrow/Sparrow.h"
#include "game/Scripts/Animals/Sparrow/State/Sparrow_StateClicked.h"
#include "game/Scripts/Animals/Sparrow/State/Sparrow_StateDestroy.h"
#include "game/Scripts/Animals/Sparrow/State/Sparrow_StateFly.h"
#include "game/Scripts/Animals/Sparrow/State/Sparrow_StateIdle.h"
#include "game/Scripts/Animals/Sparrow/State/Sparrow_StateMove.h"
#include "game/Scripts/Excel/ConfigDataManager.h"
#include "game/Scripts/Excel/ConfigEnum.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/GameFrameWork.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;
using S = AnimalStateEnum;

namespace {
Quaternion Yaw(float degrees) {
    return Quaternion::Euler(0, degrees, 0);
}
}  // namespace

AnimalManager::AnimalManager()
    : sparrow_template(engine::PrefabLoader::Load("Model/Animals/Animals_Sparrow")) {}

void AnimalManager::CreateAnim() {
    // Area 0 starts with its first gecko group only; AreaZero_MiniTwo needs a call of its own.
    // Other area numbers spawn nothing.
    switch (GameFrameWork::instance->gameFlow->currAreaIndex) {
        case 0:
            AreaZero_MiniOne();
            break;
        case 1:
            AreaOne();
            break;
        default:
            break;
    }
}

void AnimalManager::SpawnGeckos(const std::vector<GeckoInfo>& spawns, engine::Vector4 moveBound,
                                size_t subArea) {
    GameFlow& flow = *GameFrameWork::instance->gameFlow;
    for (const GeckoInfo& info : spawns) {
        engine::GameObject* go =
            ConfigDataManager::Temp(geckoConfigID, static_cast<int>(ConfigEnum::dicAnimalsConfig));
        auto* gecko = go->GetComponent<Gecko>();
        // Position, rotation and bound are handed over before Idle is entered, so the state does
        // not start on a gecko without them.
        gecko->Init(info.pos, info.rotate, moveBound);
        gecko->ChangeState(S::Idle);
        // at() throws std::out_of_range when there is no entry for the sub-area, so the flow's
        // lists must exist before geckos are spawned.
        flow.areasGO.at(subArea).push_back(go);
        // An object handed out again may already be listed; a second entry would make AliveCount
        // count that gecko twice.
        if (std::find(geckos_.begin(), geckos_.end(), go) == geckos_.end()) geckos_.emplace_back(go);
    }
}

void AnimalManager::AreaZero_MiniOne() {
    SpawnGeckos({{{98, 0.2f, -19}, Yaw(-110)},
                 {{92, 0.2f, -17}, Yaw(-52)},
                 {{93, 0.2f, -24}, Yaw(80)},
                 {{84, 0.2f, -22}, Yaw(65)},
                 {{88.7f, 0.2f, -19.8f}, Yaw(-62)}},
                {83.6f, -25, 94.5f, -14}, 0);
}

void AnimalManager::AreaZero_MiniTwo() {
    SpawnGeckos({{{106.7f, 0.2f, -18.5f}, Yaw(-193)},
                 {{107.5f, 0.2f, -24}, Yaw(-14)},
                 {{67.7f, 0.2f, -18.6f}, Yaw(51)},
                 {{80, 0.2f, -25.5f}, Yaw(-34)},
                 {{103, 0.2f, -26}, Yaw(145)}},
                {71, -32, 110, -10}, 1);
}

void AnimalManager::AreaOne() {
    for (int i = 0; i < 2; ++i) {
        // The start is drawn from x 101 to 108 and z 26 to 35, the same rectangle passed below as
        // the move range, so a sparrow begins inside its own range.
        const float x = engine::Random::Range(101.0f, 108.0f);
        const float z = engine::Random::Range(26.0f, 35.0f);
        Sparrow_TypeOne({x, 4.76f, z}, Quaternion::Identity(), {101, 4.76f, 26}, {108, 4.76f, 35},
                        FlyEndPos(50));
    }
    Sparrow_TypeTwo({96.5f, 6.9f, 22.5f}, Yaw(-43), FlyEndPos(50));
    Sparrow_TypeTwo({97.2f, 6.9f, 22.5f}, Yaw(-4), FlyEndPos(50));
    // The first flight ends at (100, 5, 34), away from the starting point, and the second at a
    // corner of the map.
    Sparrow_TypeThree({84.8f, 4.1f, 33.4f}, Yaw(90), {100, 5, 34}, FlyEndPos(50));
}

Vector3 AnimalManager::FlyEndPos(float height) const {
    // Two separate draws choose x or z of mapBound for the x coordinate and y or w for the z
    // coordinate, which gives one of four corners. A bound of (0, 10, 50, 60) and height 50 can
    // give (0, 50, 10), (0, 50, 60), (50, 50, 10) or (50, 50, 60).
    const float x = engine::Random::Range(0, 2) == 0 ? mapBound.x : mapBound.z;
    const float z = engine::Random::Range(0, 2) == 0 ? mapBound.y : mapBound.w;
    return {x, height, z};
}

engine::GameObject* AnimalManager::NewSparrow(Vector3 initPos, Quaternion quaternion) {
    engine::GameObject* go = engine::Instantiate(sparrow_template);
    go->transform()->SetPosition(initPos);
    go->transform()->SetRotation(quaternion);
    // All three sparrow types are created through here, so each copy is in the list that GameEnd
    // destroys and AliveCount reads.
    sparrows_.emplace_back(go);
    return go;
}

engine::GameObject* AnimalManager::Sparrow_TypeOne(Vector3 initPos, Quaternion quaternion,
                                                   Vector3 StateMove_rangeMin,
                                                   Vector3 StateMove_rangeMax,
                                                   Vector3 flyBezierERndPoint) {
    engine::GameObject* go = NewSparrow(initPos, quaternion);
    auto* sparrow = go->GetComponent<Sparrow>();
    auto* idle = sparrow->AddState<Sparrow_StateIdle>(S::Idle);
    auto* move = sparrow->AddState<Sparrow_StateMove>(S::Move, StateMove_rangeMin, StateMove_rangeMax);
    auto* clicked = sparrow->AddState<Sparrow_StateClicked>(S::Clicked);
    auto* fly = sparrow->AddState<Sparrow_StateFly>(S::Fly, flyBezierERndPoint, Vector3::Zero());
    sparrow->AddState<Sparrow_StateDestroy>(S::Destroy);
    // The lists link Idle and Move both ways, Clicked to Move or Fly, and Fly to Destroy. None of
    // them names Clicked, so that state is entered by some other route.
    idle->state_canSwitch = {S::Move};
    move->state_canSwitch = {S::Idle};
    clicked->state_canSwitch = {S::Move, S::Fly};
    fly->state_canSwitch = {S::Destroy};
    // Comes last because ChangeState runs Idle's EnterState at once; the states and their lists
    // should be complete by then.
    sparrow->ChangeState(S::Idle);
    return go;
}

engine::GameObject* AnimalManager::Sparrow_TypeTwo(Vector3 initPos, Quaternion quaternion,
                                                   Vector3 flyBezierERndPoint) {
    engine::GameObject* go = NewSparrow(initPos, quaternion);
    auto* sparrow = go->GetComponent<Sparrow>();
    sparrow->AddState<Sparrow_StateIdle>(S::Idle);
    auto* clicked = sparrow->AddState<Sparrow_StateClicked>(S::Clicked);
    auto* fly = sparrow->AddState<Sparrow_StateFly>(S::Fly, flyBezierERndPoint, Vector3::Zero());
    sparrow->AddState<Sparrow_StateDestroy>(S::Destroy);
    // This type has no Move state, so Clicked leads to Fly alone. Naming Move in a list here would
    // only make ChangeState log an error and stay in the current state.
    clicked->state_canSwitch = {S::Fly};
    fly->state_canSwitch = {S::Destroy};
    sparrow->ChangeState(S::Idle);
    return go;
}

engine::GameObject* AnimalManager::Sparrow_TypeThree(Vector3 initPos, Quaternion quaternion,
                                                     Vector3 flyOneBezierEndPoint,
                                                     Vector3 flyTwoBezierEndPoint) {
    engine::GameObject* go = NewSparrow(initPos, quaternion);
    auto* sparrow = go->GetComponent<Sparrow>();
    sparrow->AddState<Sparrow_StateIdle>(S::Idle);
    auto* clicked = sparrow->AddState<Sparrow_StateClicked>(S::Clicked);
    auto* fly =
        sparrow->AddState<Sparrow_StateFly>(S::Fly, flyOneBezierEndPoint, flyTwoBezierEndPoint);
    sparrow->AddState<Sparrow_StateDestroy>(S::Destroy);
    clicked->state_canSwitch = {S::Fly};
    // With two end points, Fly may lead back to Idle as well as on to Destroy, which leaves room
    // for a landing between the flights. The other two types list Destroy alone.
    fly->state_canSwitch = {S::Idle, S::Destroy};
    sparrow->ChangeState(S::Idle);
    return go;
}

void AnimalManager::GameEnd() {
    // Covers only the objects instantiated by this class. The geckos came from ConfigDataManager,
    // so they are not destroyed here and stay in geckos_.
    for (const auto& ref : sparrows_) engine::Destroy(ref.Get());
    sparrows_.clear();
}

int AnimalManager::AliveCount() const {
    int n = 0;
    // Entries stay in the list until GameEnd, so a reference may have lost its object; one already
    // marked for destruction is not counted either. If one of the 5 sparrows of AreaOne is being
    // destroyed, this loop gives 4.
    for (const auto& ref : sparrows_)
        if (ref && !ref->IsDestroying()) ++n;
    // Geckos are judged by activity instead: one switched off, itself or through a parent, stays
    // listed but is not counted.
    for (const auto& ref : geckos_)
        if (ref && ref->activeInHierarchy()) ++n;
    return n;
}

}  // namespace game
