/*
 * Turns target handles, draw lists and recorded commands into back-end calls and counts the draws
 * and copies in the shared RenderStats. ExecuteCommandBuffer walks a buffer in recorded order:
 * targets, clears and draws go to the back-end, while global values are written to
 * Shader::Globals() at their place among them. Handles are resolved when a command runs, so a
 * CameraTarget handle means whatever SetCameraTarget last gave. Blit borrows intermediate textures
 * from a pool that lives as long as the context.
 */
#include "engine/render/RenderContext.h"

#include "engine/core/Debug.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Shader.h"

namespace engine {

RenderTexture* RenderContext::Resolve(const RenderTargetHandle& h) const {
    switch (h.kind()) {
        case RenderTargetHandle::Kind::Texture:
            return h.texture();
        case RenderTargetHandle::Kind::CameraTarget:
            return cameraTarget_;
        default:
            // The remaining kinds give nullptr, which the back-end takes as the window's
            // framebuffer.
            return nullptr;
    }
}

void RenderContext::SetRenderTarget(RenderTargetHandle target) {
    backend_.SetRenderTarget(Resolve(target));
}

void RenderContext::ClearRenderTarget(bool depth, bool color, const Color& c) {
    // The back-end takes colour before depth, the reverse of this method's parameters.
    backend_.Clear(color, depth, c);
}

void RenderContext::DrawRenderers(const DrawList& list, bool shadowPass) {
    if (list.commands.empty()) return;
    backend_.Draw(list);
    const int n = static_cast<int>(list.commands.size());
    stats_.drawCalls += n;
    stats_.instances += static_cast<int>(list.instances);
    if (shadowPass) stats_.shadowDrawCalls += n;
}

RenderTexture* RenderContext::GetTemporary(const RenderTextureDescriptor& desc) {
    // Only a free texture with an equal descriptor is reused. The pool owns each texture through a
    // unique_ptr, so pointers handed out survive the vector growing.
    for (Temp& t : temporaries_)
        if (!t.inUse && t.texture->descriptor() == desc) {
            t.inUse = true;
            return t.texture.get();
        }
    temporaries_.push_back({std::make_unique<RenderTexture>(desc), true});
    return temporaries_.back().texture.get();
}

void RenderContext::ReleaseTemporary(RenderTexture* rt) {
    // Marks the texture free but keeps it for the next matching request; a pointer from outside
    // the pool changes nothing.
    for (Temp& t : temporaries_)
        if (t.texture.get() == rt) t.inUse = false;
}

void RenderContext::Blit(const CommandBuffer::Command& c) {
    RenderTexture* src = Resolve(c.source);
    RenderTexture* dst = Resolve(c.dest);
    // nullptr is the window's framebuffer on either side.
    if (!c.material) {
        if (src == dst) return;
        backend_.Copy(src, dst);
        ++stats_.copies;
        return;
    }
    // A target cannot be sampled while drawn into, and the window cannot be sampled at all:
    // such a source is copied to an intermediate texture first.
    RenderTexture* temp = nullptr;
    Texture* sample = src;
    // A multisampled target is resolved into one the same way.
    if (src == dst || !src || src->descriptor().msaaSamples > 1) {
        RenderTextureDescriptor d;
        if (src) {
            d = src->descriptor();
            d.msaaSamples = 1;
        } else {
            // The window has no descriptor to copy, so the size follows the destination.
            d.width = dst ? dst->width() : 1;
            d.height = dst ? dst->height() : 1;
        }
        d.depth = DepthFormat::None;
        temp = GetTemporary(d);
        backend_.Copy(src, temp);
        ++stats_.copies;
        sample = temp;
    }
    // Set after the copy, so the draw lands in dst whatever target the copy left bound. dst stays
    // the current target afterwards.
    backend_.SetRenderTarget(dst);
    backend_.DrawFullScreen(*c.material, sample, false);
    ++stats_.drawCalls;
    ++stats_.fullScreenDraws;
    if (temp) ReleaseTemporary(temp);
}

void RenderContext::ExecuteCommandBuffer(CommandBuffer& cmd) {
    for (const CommandBuffer::Command& c : cmd.commands()) {
        switch (c.op) {
            case CommandBuffer::Op::SetRenderTarget:
                SetRenderTarget(c.dest);
                break;
            case CommandBuffer::Op::ClearRenderTarget:
                backend_.Clear(c.clearColor, c.clearDepth, Color::FromVector4(c.value));
                break;
            case CommandBuffer::Op::Blit:
                Blit(c);
                break;
            case CommandBuffer::Op::DrawFullScreen:
                // Skipped before the target changes, so later commands keep drawing where they
                // did.
                if (!c.material) break;
                SetRenderTarget(c.dest);
                backend_.DrawFullScreen(*c.material, nullptr, false);
                ++stats_.drawCalls;
                ++stats_.fullScreenDraws;
                break;
            case CommandBuffer::Op::SetGlobalFloat:
                Shader::Globals().SetFloat(c.id, c.value.x);
                break;
            case CommandBuffer::Op::SetGlobalVector:
                Shader::Globals().SetVector(c.id, c.value);
                break;
            case CommandBuffer::Op::SetGlobalMatrix:
                Shader::Globals().SetMatrix(c.id, c.matrix);
                break;
            case CommandBuffer::Op::SetGlobalTexture:
                Shader::Globals().SetTexture(c.id, c.texture);
                break;
            case CommandBuffer::Op::BeginSample:
                ++openSamples_;
                break;
            case CommandBuffer::Op::EndSample:
                // The count carries over from buffer to buffer; an unmatched end is logged and
                // leaves it at 0.
                if (openSamples_ == 0)
                    Debug::LogError("command buffer \"" + cmd.name() +
                                    "\": EndSample without BeginSample");
                else
                    --openSamples_;
                break;
        }
    }
}

}  // namespace engine
