#pragma once
// UiRenderer: hands a UiDrawList to the render back-end, one screen draw per command (quads
// sharing a texture are batched by the list), over the window's framebuffer, stretched from
// UI screen pixels over the whole drawable. UI materials blend by alpha and neither test
// nor write depth; the back-end's programs, textures and state apply as for the scene.
//
// Every UI shader gets these values from the renderer: u_screenSize (pixels), u_texture
// (the command's texture) and u_rectPixels (the drawn rectangle's size in pixels); the
// rest come from the command's material (a value it lacks reads as 0). Main thread only.
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/PropertySheet.h"
#include "engine/render/ScreenDraw.h"

namespace engine {

class RenderBackend;
class UiDrawList;

class UiRenderer {
public:
    // A material with the UI's state and `shader` (nullptr: the default UI shader,
    // "Shaders/UIDefault").
    static Material NewMaterial(std::shared_ptr<Shader> shader);

    // `screenSize`: the space of the list's positions. A UI shader that does not compile is a
    // ResourceError naming the file.
    void Draw(const UiDrawList& list, RenderBackend& backend, Vector2 screenSize);

private:
    std::unique_ptr<Material> default_;  // made at the first draw (reads the shader file)
    std::vector<PropertySheet> values_;  // per command; kept, so a warm frame allocates nothing
    std::vector<ScreenDraw> draws_;
};

}  // namespace engine
