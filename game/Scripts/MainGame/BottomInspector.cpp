/*
 * Scores objects as they leave the trigger volume. OnTriggerExit filters out those remembered in
 * released_, then Temp looks up the score, runs the stage's handler, grows the hole, moves the
 * volume and updates the save counters. Start must run first, since it sets the table pointers and
 * the stored position they rely on.
 */
#include "game/Scripts/MainGame/BottomInspector.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/Scripts/Animals/AnimalManager.h"
#include "game/Scripts/Archive/ArchiveManager.h"
#include "game/Scripts/Excel/ConfigDataManager.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/GameFrameWork.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/Player/PlayerController.h"

namespace game {

namespace {
template <class Row>
int32_t Lookup(const std::unordered_map<std::string, Row>* table, const std::string& name) {
    auto it = table->find(name);
    return it == table->end() ? 0 : it->second.IncreaseRadius;
}
}  // namespace

void BottomInspector::Start() {
    const ConfigDataManager& config = *GameFrameWork::instance->configDataManager;
    dicBallsConfig = &config.dicBallsConfig;
    dicBuildingsConfig = &config.dicBuildingsConfig;
    dicNaturesConfig = &config.dicNaturesConfig;
    dicPropsConfig = &config.dicPropsConfig;
    dicVehiclesConfig = &config.dicVehiclesConfig;
    dicAnimalConfig = &config.dicAnimalConfig;
    pos = transform()->position();
}

void BottomInspector::OnTriggerExit(engine::Collider* other) {
    engine::GameObject* go = other->gameObject();
    // Emptying the list while a stage is listening lets an object that comes back in a later turn
    // score again.
    if (GameFrameWork::instance->gameFlow->fallGOAction)
        released_.clear();
    else if (std::find(released_.begin(), released_.end(), go) != released_.end())
        return;
    Temp(go->transform());
    // Tested after Temp, because the handler it runs may deactivate the object; one that is still
    // active can leave the volume again.
    if (go->activeInHierarchy()) released_.push_back(go);
}

int32_t BottomInspector::ScoreOf(const engine::GameObject& go) const {
    const std::string& tag = go.tag();
    const std::string& name = go.name();
    if (tag == "Balls") return Lookup(dicBallsConfig, name);
    if (tag == "Buildings") return Lookup(dicBuildingsConfig, name);
    if (tag == "Natures") return Lookup(dicNaturesConfig, name);
    if (tag == "Prop") return Lookup(dicPropsConfig, name);
    if (tag == "Vehicle") return Lookup(dicVehiclesConfig, name);
    if (tag == "Animal") return Lookup(dicAnimalConfig, name);
    engine::Debug::Log(name + "==字典里没有");
    return 0;
}

void BottomInspector::Temp(engine::Transform* trans) {
    engine::GameObject* go = trans->gameObject();
    GameFrameWork* framework = GameFrameWork::instance;
    // Taken before the handler runs, so nothing the handler does to the object alters its score. A
    // score of 0 skips no later step.
    const int32_t score = ScoreOf(*go);
    ++swallowedCount;

    // Through a copy: a stage's handler installs the next stage's handler while it runs.
    if (auto handler = framework->gameFlow->fallGOAction) handler(go);

    // Before the first turn there is no hole to grow (an object can only fall here then by
    // leaving the ground some other way).
    PlayerController* hole =
        MarchingCube::Instance ? MarchingCube::Instance->playerController : nullptr;
    if (hole) hole->AddRadius(score);
    if (auto* body = go->GetComponent<engine::Rigidbody>())
        body->SetVelocity(engine::Vector3::Zero());
    if (hole) {
        // Uses the radius as it stands after AddRadius: a target radius of 4 puts the volume at 4
        // * -0.5 - 5 = -7.
        pos.y = hole->targetRadius * -0.5f - 5;
        transform()->SetPosition(pos);
    }

    ArchiveManager& archive = *framework->archiveManager;
    // An animal with another name fails the two later tag tests as well, so it raises no counter;
    // neither do balls, natures and props.
    if (go->CompareTag("Animal") && go->name() == framework->animalManager->geckoConfigID)
        archive.AddSwallowGeckoCount();
    else if (go->CompareTag("Buildings"))
        archive.AddSwallowBuildingCount();
    else if (go->CompareTag("Vehicle"))
        archive.AddSwallowVehicleCount();

    // Raised last, so listeners run after the calls that grow the hole and raise the save
    // counters.
    framework->gameFlow->SwallowAction.Invoke(go, score);
}

ENGINE_REGISTER_COMPONENT(BottomInspector)

}  // namespace game
