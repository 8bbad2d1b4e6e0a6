#include "engine/ui/UiDrawModule.h"

#include <SDL.h>

#include "engine/render/RenderModule.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void UiDrawModule::Render() {
    if (app_.config().headless || !SDL_GL_GetCurrentContext()) return;
    // Canvases go over the scene's frame; none is drawn when the scene was not.
    if (const RenderModule* scene = RenderModule::Current(); scene && !scene->drewThisFrame())
        return;
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (!window) return;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    if (w <= 0 || h <= 0) return;
    UiSystem::BuildDrawList(list_);
    renderer_.Draw(list_, w, h, UiLayout::ScreenSize());
}

ENGINE_REGISTER_MODULE(UiDrawModule)

}  // namespace engine
