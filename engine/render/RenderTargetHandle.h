#pragma once
// RenderTargetHandle: what a command draws into or reads from — a render texture, the
// colour target of the camera being rendered (resolved when the command runs), or the
// window's own framebuffer.
#include <cstdint>

namespace engine {

class RenderTexture;

class RenderTargetHandle {
public:
    enum class Kind : uint8_t { None, Texture, CameraTarget, Backbuffer };

    RenderTargetHandle() = default;
    explicit RenderTargetHandle(RenderTexture* texture)
        : kind_(texture ? Kind::Texture : Kind::None), texture_(texture) {}
    static RenderTargetHandle CameraTarget() { return RenderTargetHandle(Kind::CameraTarget); }
    static RenderTargetHandle Backbuffer() { return RenderTargetHandle(Kind::Backbuffer); }

    Kind kind() const { return kind_; }
    RenderTexture* texture() const { return texture_; }
    bool IsValid() const { return kind_ != Kind::None; }
    bool operator==(const RenderTargetHandle&) const = default;

private:
    explicit RenderTargetHandle(Kind kind) : kind_(kind) {}
    Kind kind_ = Kind::None;
    RenderTexture* texture_ = nullptr;
};

}  // namespace engine
