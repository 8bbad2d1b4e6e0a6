/*
 * Turns each command of a draw list into one ScreenDraw and submits them together with the list's
 * vertices and indices. The per-draw uniforms go into a PropertySheet of their own, because the
 * back-end receives all draws in one call after the loop.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/render/RenderBackend.h"
#include "engine/render/Shader.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiTexture.h"

namespace engine {

Material UiRenderer::NewMaterial(std::shared_ptr<Shader> shader) {
    Material m(std::move(shader));
    m.SetRenderQueue(Material::kQueueTransparent);
    m.SetBlend(BlendMode::Alpha);
    m.SetCull(CullMode::Off);
    m.SetZTest(false);
    m.SetZWrite(false);
    return m;
}

void UiRenderer::Draw(const UiDrawList& list, RenderBackend& backend, Vector2 screenSize) {
    if (list.commands().empty()) return;
    if (!default_)
        default_ = std::make_unique<Material>(NewMaterial(Shader::Find("Shaders/UIDefault")));
    static const int kScreenSize = ShaderPropertyId::Get("u_screenSize");
    static const int kTexture = ShaderPropertyId::Get("u_texture");
    static const int kRectPixels = ShaderPropertyId::Get("u_rectPixels");
    const auto& commands = list.commands();
    // Grown before the loop and not inside it: draws_ holds pointers to these sheets, and a resize
    // would leave them dangling. It never shrinks, so sheets past the command count simply go
    // unused.
    if (values_.size() < commands.size()) values_.resize(commands.size());
    draws_.clear();
    for (size_t i = 0; i < commands.size(); ++i) {
        const UiDrawCommand& c = commands[i];
        PropertySheet& v = values_[i];
        v.SetVector(kScreenSize, Vector4(screenSize.x, screenSize.y, 0, 0));
        v.SetVector(kRectPixels, Vector4(c.rectPixels.x, c.rectPixels.y, 0, 0));
        // Not owned: the list's textures outlive the frame it is drawn in.
        v.SetTexture(kTexture, std::shared_ptr<Texture>(std::shared_ptr<Texture>(), c.texture));
        draws_.push_back(
            {c.material ? c.material : default_.get(), &v, c.firstIndex, c.indexCount});
    }
    // The null target selects the window's framebuffer.
    backend.SetRenderTarget(nullptr);
    backend.DrawScreen(list.vertices(), list.indices(), draws_);
}

}  // namespace engine
