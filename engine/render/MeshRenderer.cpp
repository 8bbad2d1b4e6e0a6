#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshRenderer)

MeshRenderer::~MeshRenderer() {
    RenderWorld::Remove(element_);
    if (filter_) filter_->renderer_ = nullptr;
}

Mesh* MeshRenderer::mesh() const {
    return filter_ ? filter_->mesh() : nullptr;
}

void MeshRenderer::Link(MeshFilter* filter) {
    if (filter_ && filter_ != filter) filter_->renderer_ = nullptr;
    filter_ = filter;
    if (filter_) filter_->renderer_ = this;
    Refresh();
}

void MeshRenderer::OnActivated() {
    MeshFilter* f = gameObject()->GetComponent<MeshFilter>();
    filter_ = nullptr;
    Link(f && f->IsLive() ? f : nullptr);
}

void MeshRenderer::OnDeactivated() {
    if (filter_) filter_->renderer_ = nullptr;
    filter_ = nullptr;
    Refresh();
}

void MeshRenderer::Refresh() {
    Mesh* m = mesh();
    if (!ShouldDraw() || !m) {
        RenderWorld::Remove(element_);
        return;
    }
    element_.renderer = this;
    element_.transform = transform();
    element_.mesh = m;
    element_.material = sharedMaterial().get();
    element_.castShadows = castShadows();
    RenderWorld::Add(element_);
}

Bounds MeshRenderer::bounds() const {
    Mesh* m = mesh();
    if (!m) return {};
    return TransformBounds(m->bounds(), transform()->localToWorldMatrix());
}

}  // namespace engine
