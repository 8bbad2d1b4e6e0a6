#pragma once
// AsyncTest: a development check that stands in the main scene with no effect on play
// (type name "AsyncTest"). When created it loads the sparrow's model and keeps it; before
// its first frame it writes "asd" to the debug log.
#include "engine/core/Behaviour.h"

namespace game {

class AsyncTest : public engine::BehaviourOf<AsyncTest> {
public:
    static constexpr const char* kTypeName = "AsyncTest";

    engine::GameObject* sparrow = nullptr;  // the model's template; the loader's cache owns it

    void Awake() override;
    void Start() override;
};

}  // namespace game
