/*
 * Keeps one DrawElement registered in RenderWorld while there is something to draw. Activation,
 * linking and mesh changes all end in Refresh, which fills the entry or removes it. The entry
 * holds copies of raw pointers, so a changed mesh or material shows only after another Refresh.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshRenderer)

MeshRenderer::~MeshRenderer() {
    // The world must let go of the entry before the unique_ptr frees it.
    if (element_) RenderWorld::Remove(*element_);
    if (filter_) filter_->renderer_ = nullptr;
}

const DrawElement& MeshRenderer::element() const {
    static const DrawElement unregistered{};
    return element_ ? *element_ : unregistered;
}

Mesh* MeshRenderer::mesh() const {
    return filter_ ? filter_->mesh() : nullptr;
}

void MeshRenderer::Link(MeshFilter* filter) {
    // The old filter forgets this renderer first, so that its destructor or SetSharedMesh can't
    // call back into a renderer it no longer feeds.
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
    // With no filter mesh() is null, so Refresh removes the entry whatever ShouldDraw says.
    filter_ = nullptr;
    Refresh();
}

void MeshRenderer::Refresh() {
    Mesh* m = mesh();
    if (!ShouldDraw() || !m) {
        // Freed, not kept: pooled renderers (ground cells) idle without a mesh for long.
        if (element_) RenderWorld::Remove(*element_);
        element_.reset();
        return;
    }
    if (!element_) element_ = std::make_unique<DrawElement>();
    DrawElement& e = *element_;
    e.renderer = this;
    e.transform = transform();
    e.mesh = m;
    e.material = sharedMaterial().get();
    e.castShadows = castShadows();
    RenderWorld::Add(e);
}

// World-space box; without a mesh, a zero-size box at the origin.
Bounds MeshRenderer::bounds() const {
    Mesh* m = mesh();
    if (!m) return {};
    return TransformBounds(m->bounds(), transform()->localToWorldMatrix());
}

}  // namespace engine
