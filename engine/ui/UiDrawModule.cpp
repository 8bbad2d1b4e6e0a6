#include "engine/ui/UiDrawModule.h"

#include "engine/render/RenderModule.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void UiDrawModule::Render() {
    if (app_.config().headless) return;
    // Canvases go over the scene's frame; none is drawn when the scene was not.
    RenderModule* scene = RenderModule::Current();
    if (!scene || scene->headless() || !scene->drewThisFrame()) return;
    UiSystem::BuildDrawList(list_);
    renderer_.Draw(list_, scene->backend(), UiLayout::ScreenSize());
}

ENGINE_REGISTER_MODULE(UiDrawModule)

}  // namespace engine
