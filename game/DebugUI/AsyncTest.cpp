/*
 * Registers a component whose Awake keeps the pointer returned by the prefab loader and whose
 * Start writes a log line.
 */
#include "game/DebugUI/AsyncTest.h"

#include "engine/core/Debug.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"

namespace game {

void AsyncTest::Awake() {
    sparrow = engine::PrefabLoader::Load("Model/Animals/Animals_Sparrow");
}

void AsyncTest::Start() {
    engine::Debug::Log("asd");
}

ENGINE_REGISTER_COMPONENT(AsyncTest)

}  // namespace game
