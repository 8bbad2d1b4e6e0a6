/*
 * Stores a render target's descriptor with width and height raised to at least 1, and returns
 * before Touch when the given descriptor and width match what is stored.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(const RenderTextureDescriptor& desc) {
    SetDescriptor(desc);
    wrapMode_ = WrapMode::Clamp;
}

void RenderTexture::SetDescriptor(const RenderTextureDescriptor& desc) {
    if (desc == desc_ && width_ == std::max(desc.width, 1)) return;
    desc_ = desc;
    desc_.width = std::max(desc.width, 1);
    desc_.height = std::max(desc.height, 1);
    width_ = desc_.width;
    height_ = desc_.height;
    Touch();
}

}  // namespace engine
