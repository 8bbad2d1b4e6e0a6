/*
 * Copying, release and sampling changes for the state that textures share.
 */
#include "engine/render/Texture.h"

namespace engine {

// gpu_ and version_ are left at their initial values, so the copy never shares the source's GPU
// handle.
Texture::Texture(const Texture& other)
    : Object(other),
      width_(other.width_),
      height_(other.height_),
      filterMode_(other.filterMode_),
      wrapMode_(other.wrapMode_) {}

Texture::~Texture() {
    GpuReleaseQueue::Release(GpuKind::Texture, gpu_);
}

void Texture::SetFilterMode(FilterMode m) {
    if (filterMode_ == m) return;
    filterMode_ = m;
    Touch();
}

void Texture::SetWrapMode(WrapMode m) {
    if (wrapMode_ == m) return;
    wrapMode_ = m;
    Touch();
}

}  // namespace engine
