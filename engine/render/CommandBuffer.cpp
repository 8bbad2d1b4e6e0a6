/*
 * Each recording method appends one Command through Push and sets just the fields its op needs,
 * leaving the others at their defaults. Nothing is drawn here: commands keep their call order and
 * are read back through commands(). Property names are turned into integer ids while recording,
 * whereas sample names stay views into the caller's string.
 */
#include "engine/render/CommandBuffer.h"

#include "engine/render/ShaderPropertyId.h"

namespace engine {

// The reference points into commands_ and holds only until the next Push, which may reallocate the
// vector, so fill it before recording anything else.
CommandBuffer::Command& CommandBuffer::Push(Op op) {
    commands_.emplace_back();
    commands_.back().op = op;
    return commands_.back();
}

void CommandBuffer::SetRenderTarget(RenderTargetHandle target) {
    Push(Op::SetRenderTarget).dest = target;
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, const Color& color) {
    Command& c = Push(Op::ClearRenderTarget);
    c.clearDepth = clearDepth;
    c.clearColor = clearColor;
    c.value = color.ToVector4();
}

void CommandBuffer::Blit(RenderTargetHandle source, RenderTargetHandle dest, Material* material,
                         int pass) {
    Command& c = Push(Op::Blit);
    c.source = source;
    c.dest = dest;
    c.material = material;
    c.pass = pass;
}

void CommandBuffer::DrawFullScreen(Material* material, RenderTargetHandle dest) {
    Command& c = Push(Op::DrawFullScreen);
    c.material = material;
    c.dest = dest;
}

void CommandBuffer::SetGlobalFloat(std::string_view name, float v) {
    Command& c = Push(Op::SetGlobalFloat);
    c.id = ShaderPropertyId::Get(name);
    c.value = Vector4(v, 0, 0, 0);
}

void CommandBuffer::SetGlobalVector(std::string_view name, const Vector4& v) {
    Command& c = Push(Op::SetGlobalVector);
    c.id = ShaderPropertyId::Get(name);
    c.value = v;
}

void CommandBuffer::SetGlobalMatrix(std::string_view name, const Matrix4x4& m) {
    Command& c = Push(Op::SetGlobalMatrix);
    c.id = ShaderPropertyId::Get(name);
    c.matrix = m;
}

// The command shares ownership of the texture, so the texture stays alive until Clear drops the
// command.
void CommandBuffer::SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Command& c = Push(Op::SetGlobalTexture);
    c.id = ShaderPropertyId::Get(name);
    c.texture = std::move(texture);
}

void CommandBuffer::BeginSample(std::string_view name) {
    Push(Op::BeginSample).name = name;
}
void CommandBuffer::EndSample(std::string_view name) {
    Push(Op::EndSample).name = name;
}

}  // namespace engine
