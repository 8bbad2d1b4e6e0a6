#include "engine/anim/AnimationModule.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace engine {

void AnimationModule::Render() {
    const float dt = Time::DeltaTime();
    // Index loops: nothing here activates objects, but the lists must survive if it did.
    for (size_t i = 0; i < Animation::Live().size(); ++i) Animation::Live()[i]->Advance(dt);
    for (size_t i = 0; i < Animator::Live().size(); ++i) Animator::Live()[i]->Step(dt);
}

ENGINE_REGISTER_MODULE(AnimationModule)

}  // namespace engine
