#include "game/Scripts/Animals/AnimalManager.h"

#include "engine/resources/Prefab.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/GameFrameWork.h"

namespace game {

AnimalManager::AnimalManager()
    : sparrow_template(engine::PrefabLoader::Load("Model/Animals/Animals_Sparrow")) {}

void AnimalManager::CreateAnim() {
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

// The spawns need the Gecko and Sparrow behaviours of the animal framework.
void AnimalManager::AreaZero_MiniOne() {}

void AnimalManager::AreaOne() {}

}  // namespace game
