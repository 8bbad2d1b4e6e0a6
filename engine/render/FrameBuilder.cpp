#include "engine/render/FrameBuilder.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace engine {
namespace {

void WriteValue(float* dst, const Shader::InstanceInput& in, const PropertySheet::Entry& e) {
    if (in.type == ShaderValueType::Int) {
        int32_t v = e.intValue;
        std::memcpy(dst, &v, 4);
        return;
    }
    for (int c = 0; c < in.components; ++c) dst[c] = e.value[c];
}

// Software prefetch: the elements of a bucket live inside their renderers, scattered over
// the heap, and a frame walks tens of thousands of them; asking for the next ones early
// hides most of the memory latency.
inline void Prefetch(const void* p, int lines) {
#if defined(__GNUC__) || defined(__clang__)
    for (int i = 0; i < lines; ++i) __builtin_prefetch(static_cast<const char*>(p) + 64 * i);
#else
    (void)p;
    (void)lines;
#endif
}

// Prefetch distances, in elements: the element itself first, what it points to later.
constexpr size_t kAheadElement = 8, kAheadTargets = 4;

inline void PrefetchAhead(const std::vector<DrawElement*>& members, size_t i) {
    if (i + kAheadElement < members.size()) Prefetch(members[i + kAheadElement], 2);
    if (i + kAheadTargets < members.size()) {
        const DrawElement* next = members[i + kAheadTargets];
        Prefetch(next->transform, 4);
        Prefetch(next->renderer, 2);
    }
}

float MaxScale(const Matrix4x4& m) {
    float sx = m.GetColumn(0).XYZ().SqrMagnitude(), sy = m.GetColumn(1).XYZ().SqrMagnitude(),
          sz = m.GetColumn(2).XYZ().SqrMagnitude();
    return std::sqrt(std::max(sx, std::max(sy, sz)));
}

}  // namespace

void FrameBuilder::MaterialDefaults(const Shader& shader, const Material& material,
                                    std::vector<float>& out) {
    out.assign(static_cast<size_t>(shader.instanceStride() - Shader::kMatrixFloats), 0.0f);
    for (const Shader::InstanceInput& in : shader.instanceInputs())
        if (const PropertySheet::Entry* e = material.properties().Find(in.id);
            e && e->kind != PropertyKind::Matrix && e->kind != PropertyKind::Texture)
            WriteValue(&out[in.offset - Shader::kMatrixFloats], in, *e);
}

bool FrameBuilder::BlockFitsInstances(const PropertySheet& block, const Shader& shader) {
    for (const PropertySheet::Entry& e : block.entries()) {
        if (e.kind == PropertyKind::Matrix || e.kind == PropertyKind::Texture) return false;
        if (!shader.FindInstanceInput(e.id)) return false;
    }
    return true;
}

void FrameBuilder::WriteRecord(float* out, const Matrix4x4& model, const Shader& shader,
                               const float* defaults, const PropertySheet& block) {
    std::memcpy(out, model.m, sizeof(model.m));
    const int extra = shader.instanceStride() - Shader::kMatrixFloats;
    if (extra == 0) return;
    std::memcpy(out + Shader::kMatrixFloats, defaults, sizeof(float) * extra);
    for (const PropertySheet::Entry& e : block.entries()) {
        if (e.kind == PropertyKind::Matrix || e.kind == PropertyKind::Texture) continue;
        if (const Shader::InstanceInput* in = shader.FindInstanceInput(e.id))
            WriteValue(out + in->offset, *in, e);
    }
}

const float* FrameBuilder::InstanceValues(DrawElement& e, const Shader& shader,
                                          const Material& material, const float* defaults,
                                          bool& fits) {
    const Renderer& r = *e.renderer;
    const PropertySheet& block = r.propertySheet();
    const int extra = shader.instanceStride() - Shader::kMatrixFloats;
    if (extra > DrawElement::kCachedFloats) {
        scratch_.resize(static_cast<size_t>(shader.instanceStride()));
        WriteRecord(scratch_.data(), Matrix4x4::Identity(), shader, defaults, block);
        fits = block.Empty() || BlockFitsInstances(block, shader);
        return scratch_.data() + Shader::kMatrixFloats;
    }
    const uint32_t bv = r.blockVersion(), mv = material.properties().Version();
    if (e.valuesShader != &shader || e.valuesMaterial != &material || e.valuesBlockVersion != bv ||
        e.valuesMaterialVersion != mv) {
        if (extra > 0) std::memcpy(e.values, defaults, sizeof(float) * static_cast<size_t>(extra));
        for (const PropertySheet::Entry& entry : block.entries()) {
            if (entry.kind == PropertyKind::Matrix || entry.kind == PropertyKind::Texture) continue;
            if (const Shader::InstanceInput* in = shader.FindInstanceInput(entry.id))
                WriteValue(e.values + (in->offset - Shader::kMatrixFloats), *in, entry);
        }
        e.blockFits = block.Empty() || BlockFitsInstances(block, shader);
        e.valuesShader = &shader;
        e.valuesMaterial = &material;
        e.valuesBlockVersion = bv;
        e.valuesMaterialVersion = mv;
    }
    fits = e.blockFits;
    return e.values;
}

bool FrameBuilder::Visible(DrawElement& e, const CullParams& params) const {
    const uint32_t tv = e.transform->Version(), mv = e.mesh->Version();
    if (tv != e.transformVersion || mv != e.meshVersion) {
        const Matrix4x4& m = e.transform->localToWorldMatrix();
        const Bounds& b = e.mesh->bounds();
        e.center = m.MultiplyPoint3x4(b.Center());
        e.radius = (b.Size() * 0.5f).Magnitude() * MaxScale(m);
        e.transformVersion = tv;
        e.meshVersion = mv;
    }
    return params.frustum.IntersectsSphere(e.center, e.radius);
}

void FrameBuilder::BuildView(const CullParams& params, DrawList& opaque, DrawList& transparent) {
    opaque.Clear();
    transparent.Clear();
    opaque.overrideShader = transparent.overrideShader = nullptr;
    merge_.clear();
    solo_.clear();
    for (DrawBucket* b : RenderWorld::Buckets()) {
        Material* mat = b->material;
        Shader* shader = mat->shader();
        Mesh* mesh = b->mesh;
        if (!shader || mesh->triangles().empty()) continue;
        const bool isTransparent = mat->IsTransparent();
        const size_t vertices = b->members.size() * mesh->VertexCount();
        // Renderers merge only when their shader takes no values of its own per instance:
        // merged, the ground cells (whose atlas square is such a value) went undrawn.
        const bool plain = shader->instanceStride() == Shader::kMatrixFloats;
        const bool merge = !isTransparent && plain &&
                           ((b->members.size() == 1 && vertices <= kMergeVertexLimit) ||
                            (mat->cull() == CullMode::Back && vertices <= kMergeManyVertexLimit));
        const uint32_t stride = static_cast<uint32_t>(shader->instanceStride());
        MaterialDefaults(*shader, *mat, defaults_);
        const uint32_t first = static_cast<uint32_t>(opaque.instanceData.size());
        const size_t extraBytes = sizeof(float) * (stride - Shader::kMatrixFloats);
        const bool allLayers = params.cullingMask == 0xFFFFFFFFu;
        uint32_t count = 0;
        const auto& members = b->members;
        for (size_t i = 0; i < members.size(); ++i) {
            PrefetchAhead(members, i);
            DrawElement* e = members[i];
            if (!allLayers &&
                !(params.cullingMask & (1u << (e->renderer->gameObject()->layer() & 31))))
                continue;
            if (!Visible(*e, params)) continue;
            bool fits = true;
            const float* values = InstanceValues(*e, *shader, *mat, defaults_.data(), fits);
            if (isTransparent || !fits) {
                solo_.push_back(e);
                continue;
            }
            if (merge) {
                merge_.push_back({e, mat});
                continue;
            }
            const size_t at = opaque.instanceData.size();
            opaque.instanceData.resize(at + stride);
            float* out = opaque.instanceData.data() + at;
            std::memcpy(out, e->transform->localToWorldMatrix().m,
                        sizeof(float) * Shader::kMatrixFloats);
            if (extraBytes) std::memcpy(out + Shader::kMatrixFloats, values, extraBytes);
            ++count;
        }
        if (count) {
            DrawCommand c;
            c.mesh = mesh;
            c.material = mat;
            c.first = first;
            c.count = count;
            c.stride = stride;
            opaque.commands.push_back(c);
            opaque.instances += count;
        }
    }
    for (DrawElement* e : solo_) {
        Material* mat = e->material;
        Shader* shader = mat->shader();
        DrawList& list = mat->IsTransparent() ? transparent : opaque;
        const uint32_t stride = static_cast<uint32_t>(shader->instanceStride());
        MaterialDefaults(*shader, *mat, defaults_);
        const PropertySheet& block = e->renderer->propertySheet();
        DrawCommand c;
        c.mesh = e->mesh;
        c.material = mat;
        c.block = BlockFitsInstances(block, *shader) ? nullptr : &block;
        c.first = static_cast<uint32_t>(list.instanceData.size());
        c.count = 1;
        c.stride = stride;
        c.distance = (e->center - params.cameraPosition).Magnitude();
        list.instanceData.resize(list.instanceData.size() + stride);
        WriteRecord(list.instanceData.data() + c.first, e->transform->localToWorldMatrix(), *shader,
                    defaults_.data(), block);
        list.commands.push_back(c);
        ++list.instances;
    }
    EmitMerged(opaque, false);
    std::sort(opaque.commands.begin(), opaque.commands.end(),
              [](const DrawCommand& a, const DrawCommand& b) {
                  if (a.material->renderQueue() != b.material->renderQueue())
                      return a.material->renderQueue() < b.material->renderQueue();
                  if (a.material->shader() != b.material->shader())
                      return a.material->shader() < b.material->shader();
                  if (a.material != b.material) return a.material < b.material;
                  return a.mesh < b.mesh;
              });
    std::sort(transparent.commands.begin(), transparent.commands.end(),
              [](const DrawCommand& a, const DrawCommand& b) {
                  if (a.material->renderQueue() != b.material->renderQueue())
                      return a.material->renderQueue() < b.material->renderQueue();
                  return a.distance > b.distance;
              });
}

void FrameBuilder::BuildShadowCasters(const CullParams& params, Shader& casterShader,
                                      DrawList& casters) {
    casters.Clear();
    casters.overrideShader = &casterShader;
    merge_.clear();
    const uint32_t stride = static_cast<uint32_t>(casterShader.instanceStride());
    for (DrawBucket* b : RenderWorld::Buckets()) {
        Mesh* mesh = b->mesh;
        if (b->casters == 0 || !b->material->shader() || mesh->triangles().empty()) continue;
        solo_.clear();
        const auto& members = b->members;
        for (size_t i = 0; i < members.size(); ++i) {
            PrefetchAhead(members, i);
            DrawElement* e = members[i];
            if (!e->castShadows || !Visible(*e, params) || e->radius < params.minRadius) continue;
            solo_.push_back(e);
        }
        if (solo_.empty()) continue;
        // Few vertices in all: baked into the one merged draw of depth-only casters.
        if (solo_.size() * mesh->VertexCount() <= kShadowMergeVertexLimit) {
            for (DrawElement* e : solo_) merge_.push_back({e, nullptr});
            continue;
        }
        DrawCommand c;
        c.mesh = mesh;
        c.material = b->material;
        c.first = static_cast<uint32_t>(casters.instanceData.size());
        c.count = static_cast<uint32_t>(solo_.size());
        c.stride = stride;
        casters.instanceData.resize(casters.instanceData.size() + solo_.size() * stride);
        float* out = casters.instanceData.data() + c.first;
        for (DrawElement* e : solo_) {
            std::memcpy(out, e->transform->localToWorldMatrix().m,
                        sizeof(float) * Shader::kMatrixFloats);
            out += stride;
        }
        casters.commands.push_back(c);
        casters.instances += c.count;
    }
    solo_.clear();
    EmitMerged(casters, true);
}

void FrameBuilder::EmitMerged(DrawList& list, bool positionsOnly) {
    if (merge_.empty()) return;
    std::sort(merge_.begin(), merge_.end(),
              [](const MergeItem& a, const MergeItem& b) { return a.material < b.material; });
    size_t i = 0;
    while (i < merge_.size()) {
        Material* mat = merge_[i].material;
        Shader* shader = positionsOnly ? nullptr : mat->shader();
        const int extra = shader ? shader->instanceStride() - Shader::kMatrixFloats : 0;
        const uint32_t stride = static_cast<uint32_t>(DrawList::kMergedBaseFloats + extra);
        if (shader) MaterialDefaults(*shader, *mat, defaults_);
        DrawCommand c;
        c.kind = DrawCommand::Kind::Merged;
        c.material = mat;
        c.first = static_cast<uint32_t>(list.mergedIndices.size());
        c.stride = stride;
        float values[Shader::kMatrixFloats + 64];
        for (; i < merge_.size() && merge_[i].material == mat; ++i) {
            DrawElement* e = merge_[i].element;
            const Mesh& mesh = *e->mesh;
            const Matrix4x4& m = e->transform->localToWorldMatrix();
            if (shader && extra <= 64)
                WriteRecord(values, m, *shader, defaults_.data(), e->renderer->propertySheet());
            const uint32_t base = static_cast<uint32_t>(list.mergedVertices.size() / stride);
            const auto& v = mesh.vertices();
            const auto& n = mesh.normals();
            const auto& uv = mesh.uv();
            const auto& col = mesh.colors();
            const size_t at = list.mergedVertices.size();
            list.mergedVertices.resize(at + v.size() * stride);
            float* out = list.mergedVertices.data() + at;
            if (positionsOnly) {
                // Depth only: the position is all the caster shader reads (the rest of the
                // vertex stays as resize() zeroed it).
                for (size_t k = 0; k < v.size(); ++k, out += stride) {
                    Vector3 p = m.MultiplyPoint3x4(v[k]);
                    out[0] = p.x, out[1] = p.y, out[2] = p.z;
                }
            }
            for (size_t k = 0; !positionsOnly && k < v.size(); ++k, out += stride) {
                Vector3 p = m.MultiplyPoint3x4(v[k]);
                Vector3 nn = k < n.size() ? m.MultiplyVector(n[k]).Normalized() : Vector3::Up();
                Vector2 t = k < uv.size() ? uv[k] : Vector2::Zero();
                Color cc = k < col.size() ? col[k] : Color::White();
                out[0] = p.x, out[1] = p.y, out[2] = p.z;
                out[3] = nn.x, out[4] = nn.y, out[5] = nn.z;
                out[6] = t.x, out[7] = t.y;
                out[8] = cc.r, out[9] = cc.g, out[10] = cc.b, out[11] = cc.a;
                if (extra > 0 && extra <= 64)
                    std::memcpy(out + DrawList::kMergedBaseFloats, values + Shader::kMatrixFloats,
                                sizeof(float) * extra);
            }
            const auto& tris = mesh.triangles();
            for (size_t k = 0; k + 2 < tris.size(); k += 3) {
                if (tris[k] >= v.size() || tris[k + 1] >= v.size() || tris[k + 2] >= v.size())
                    continue;
                list.mergedIndices.insert(list.mergedIndices.end(),
                                          {base + tris[k], base + tris[k + 1], base + tris[k + 2]});
            }
            ++list.instances;
        }
        c.count = static_cast<uint32_t>(list.mergedIndices.size()) - c.first;
        if (c.count) list.commands.push_back(c);
    }
}

}  // namespace engine
