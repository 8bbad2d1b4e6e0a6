/*
 * Turns the buckets of RenderWorld into draw lists on the CPU: an opaque and a transparent list
 * for a camera, or one depth-only list of shadow casters. Elements are culled against the frustum,
 * then leave as instanced records, as single draws, or as small meshes baked together in world
 * space. Bounds and instance values are cached on the elements and recomputed when a version
 * changes. The work lists are members shared by the builds, so one builder can't run two builds at
 * once.
 */
#include "engine/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace engine {
namespace {

// An Int input keeps its bit pattern in the float slot: 1 is stored as the bits 0x00000001, not as
// 1.0f. Other types copy as many components as the input declares.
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
    // One request per 64 bytes, so 2 lines cover 128 bytes. A prefetch is a hint and doesn't fault
    // on a bad address.
    for (int i = 0; i < lines; ++i) __builtin_prefetch(static_cast<const char*>(p) + 64 * i);
#else
    (void)p;
    (void)lines;
#endif
}

// Prefetch distances, in elements: the element itself first, what it points to later.
constexpr size_t kAheadElement = 8, kAheadTargets = 4;

// At i = 0 this asks for element 8 and for the transform and renderer of element 4. Finding those
// two pointers reads the element itself, which is why its own request goes out four steps earlier.
inline void PrefetchAhead(const std::vector<DrawElement*>& members, size_t i) {
    if (i + kAheadElement < members.size()) Prefetch(members[i + kAheadElement], 2);
    if (i + kAheadTargets < members.size()) {
        const DrawElement* next = members[i + kAheadTargets];
        Prefetch(next->transform, 4);
        Prefetch(next->renderer, 2);
    }
}

// Length of the longest of the three axis columns: scales of 1, 2 and 3 give sqrt(9) = 3.
// Comparing squares leaves a single square root.
float MaxScale(const Matrix4x4& m) {
    float sx = m.GetColumn(0).XYZ().SqrMagnitude(), sy = m.GetColumn(1).XYZ().SqrMagnitude(),
          sz = m.GetColumn(2).XYZ().SqrMagnitude();
    return std::sqrt(std::max(sx, std::max(sy, sz)));
}

}  // namespace

// `out` holds the part of a record that follows the matrix, so input offsets are shifted down by
// kMatrixFloats. Inputs the material doesn't set, or sets to a matrix or texture, stay 0.
void FrameBuilder::MaterialDefaults(const Shader& shader, const Material& material,
                                    std::vector<float>& out) {
    out.assign(static_cast<size_t>(shader.instanceStride() - Shader::kMatrixFloats), 0.0f);
    for (const Shader::InstanceInput& in : shader.instanceInputs())
        if (const PropertySheet::Entry* e = material.properties().Find(in.id);
            e && e->kind != PropertyKind::Matrix && e->kind != PropertyKind::Texture)
            WriteValue(&out[in.offset - Shader::kMatrixFloats], in, *e);
}

// One matrix, texture or property without an instance input is enough to make the renderer need a
// draw of its own, with its sheet attached. An empty sheet fits.
bool FrameBuilder::BlockFitsInstances(const PropertySheet& block, const Shader& shader) {
    for (const PropertySheet::Entry& e : block.entries()) {
        if (e.kind == PropertyKind::Matrix || e.kind == PropertyKind::Texture) return false;
        if (!shader.FindInstanceInput(e.id)) return false;
    }
    return true;
}

// Layers the record: matrix, then material defaults, then the renderer's own values, which must
// come last to override the defaults. `out` needs room for instanceStride() floats. Entries that
// can't be instance inputs are skipped here; BuildView passes them on through the command's block.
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

// Returns the floats that follow the matrix, and in `fits` whether the whole sheet can travel as
// instance inputs. The result points into the element's cache or into scratch_, and the next call
// may overwrite scratch_, so copy the values first.
const float* FrameBuilder::InstanceValues(DrawElement& e, const Shader& shader,
                                          const Material& material, const float* defaults,
                                          bool& fits) {
    const Renderer& r = *e.renderer;
    const PropertySheet& block = r.propertySheet();
    const int extra = shader.instanceStride() - Shader::kMatrixFloats;
    // Too many floats for the element's cache: a full record is built on every call, with an
    // identity matrix as filler that the returned pointer skips.
    if (extra > DrawElement::kCachedFloats) {
        scratch_.resize(static_cast<size_t>(shader.instanceStride()));
        WriteRecord(scratch_.data(), Matrix4x4::Identity(), shader, defaults, block);
        fits = block.Empty() || BlockFitsInstances(block, shader);
        return scratch_.data() + Shader::kMatrixFloats;
    }
    // The cache is keyed by shader, material and the versions of both property sheets. `defaults`
    // needs no check of its own, as it is derived from the shader and material.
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

// Tests a bounding sphere against the frustum. A box of size (2, 2, 2) has a half diagonal of
// about 1.73, so under a scale of 2 the radius is about 3.46. The callers read e.center and
// e.radius afterwards, so this must run before them to refresh the cache.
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

// Sorts the elements of each bucket by how they can be drawn: visible_ for instancing or merging,
// solo_ for single draws, parts_ for transparent pieces that may join others of their renderer.
// Commands are sorted last, once single and merged draws are in the lists too.
void FrameBuilder::BuildView(const CullParams& params, DrawList& opaque, DrawList& transparent) {
    opaque.Clear();
    transparent.Clear();
    opaque.overrideShader = transparent.overrideShader = nullptr;
    merge_.clear();
    solo_.clear();
    parts_.clear();
    for (DrawBucket* b : RenderWorld::Buckets()) {
        Material* mat = b->material;
        Shader* shader = mat->shader();
        Mesh* mesh = b->mesh;
        if (!shader || mesh->triangles().empty()) continue;
        const bool isTransparent = mat->IsTransparent();
        const uint32_t stride = static_cast<uint32_t>(shader->instanceStride());
        MaterialDefaults(*shader, *mat, defaults_);
        const size_t extraBytes = sizeof(float) * (stride - Shader::kMatrixFloats);
        const bool allLayers = params.cullingMask == 0xFFFFFFFFu;
        visible_.clear();
        const auto& members = b->members;
        for (size_t i = 0; i < members.size(); ++i) {
            PrefetchAhead(members, i);
            DrawElement* e = members[i];
            // Layer 5 tests bit 0x20; the & 31 keeps the shift within the 32 bits of the mask.
            // With all layers on, the game object isn't touched at all.
            if (!allLayers &&
                !(params.cullingMask & (1u << (e->renderer->gameObject()->layer() & 31))))
                continue;
            if (!Visible(*e, params)) continue;
            bool fits = true;
            InstanceValues(*e, *shader, *mat, defaults_.data(), fits);  // fills the cache
            if (isTransparent && fits && shader->mergeable() &&
                mesh->VertexCount() <= kMergeVertexLimit) {
                // The renderer is the group key, so that parts of one renderer with the same
                // material can be found next to each other later.
                parts_.push_back(
                    {e, mat, e->renderer, (e->center - params.cameraPosition).Magnitude()});
                continue;
            }
            // Transparent elements stay apart to be sorted by distance, and an opaque one whose
            // sheet doesn't fit can't share a draw with others.
            if (isTransparent || !fits) {
                solo_.push_back(e);
                continue;
            }
            visible_.push_back(e);
        }
        if (visible_.empty()) continue;
        // Few vertices in view: baked into world space with every other such mesh of the
        // material, one draw for them all.
        if (!isTransparent && shader->mergeable() &&
            visible_.size() * mesh->VertexCount() <= kMergeVertexLimit) {
            // With the material as the group, meshes from different buckets of that material end
            // up in one run. The limit is checked per bucket: 10 visible copies of a 24-vertex
            // mesh count as 240.
            for (DrawElement* e : visible_) merge_.push_back({e, mat, mat});
            continue;
        }
        // AppendInstanced fills in the matrices and the loop below adds the remaining floats of
        // each record. `out` stays valid because nothing grows instanceData in between.
        float* out = AppendInstanced(opaque, mesh, mat, visible_, stride);
        if (extraBytes) {
            for (DrawElement* e : visible_) {
                // Cached on the element by the visibility pass (recomputed only when the
                // shader needs more floats than an element caches).
                bool fits = true;
                std::memcpy(out + Shader::kMatrixFloats,
                            InstanceValues(*e, *shader, *mat, defaults_.data(), fits), extraBytes);
                out += stride;
            }
        }
    }
    // A transparent renderer of several parts (an animal that fades) is one merged draw; a
    // part alone is drawn as any other transparent element.
    std::sort(parts_.begin(), parts_.end(), [](const MergeItem& a, const MergeItem& b) {
        return a.group != b.group ? a.group < b.group : a.material < b.material;
    });
    // [i, j) is a run with the same renderer and material. Runs of one go to solo_, longer ones
    // are packed at the front of parts_. `kept` never passes k, so no unread item is overwritten:
    // runs of 1, 3 and 2 leave one element in solo_ and kept = 5.
    size_t kept = 0;
    for (size_t i = 0, j = 0; i < parts_.size(); i = j) {
        for (j = i + 1; j < parts_.size() && parts_[j].group == parts_[i].group &&
                        parts_[j].material == parts_[i].material;
             ++j) {
        }
        if (j - i == 1)
            solo_.push_back(parts_[i].element);
        else
            for (size_t k = i; k < j; ++k) parts_[kept++] = parts_[k];
    }
    parts_.resize(kept);
    for (DrawElement* e : solo_) {
        Material* mat = e->material;
        Shader* shader = mat->shader();
        // solo_ mixes transparent elements with opaque ones whose sheet didn't fit, so the list is
        // picked per element.
        DrawList& list = mat->IsTransparent() ? transparent : opaque;
        const uint32_t stride = static_cast<uint32_t>(shader->instanceStride());
        MaterialDefaults(*shader, *mat, defaults_);
        const PropertySheet& block = e->renderer->propertySheet();
        DrawCommand c;
        c.mesh = e->mesh;
        c.material = mat;
        // A null block means the record already carries all the renderer's values. Otherwise the
        // command borrows the renderer's sheet, which must stay alive until the list has been
        // drawn.
        c.block = BlockFitsInstances(block, *shader) ? nullptr : &block;
        // `first` counts floats, not records: with 40 floats already in the list, this record
        // starts at 40.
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
    // merge_ holds the opaque items at this point, so they must be emitted before it is refilled
    // with the transparent parts.
    EmitMerged(opaque, false);
    merge_.assign(parts_.begin(), parts_.end());
    EmitMerged(transparent, false);
    // Render queue decides first. Within a queue, comparing pointers just brings draws with the
    // same shader, material and mesh together; their order has no other meaning.
    std::sort(opaque.commands.begin(), opaque.commands.end(),
              [](const DrawCommand& a, const DrawCommand& b) {
                  if (a.material->renderQueue() != b.material->renderQueue())
                      return a.material->renderQueue() < b.material->renderQueue();
                  if (a.material->shader() != b.material->shader())
                      return a.material->shader() < b.material->shader();
                  if (a.material != b.material) return a.material < b.material;
                  return a.mesh < b.mesh;
              });
    // Farther draws come first within a queue, as blending needs what lies behind to be drawn
    // already: distance 12 goes before 5. Equal distances may land in either order.
    std::sort(transparent.commands.begin(), transparent.commands.end(),
              [](const DrawCommand& a, const DrawCommand& b) {
                  if (a.material->renderQueue() != b.material->renderQueue())
                      return a.material->renderQueue() < b.material->renderQueue();
                  return a.distance > b.distance;
              });
}

// Here solo_ holds the casters of the current bucket rather than single draws. The stride is that
// of the caster shader, and floats of a record beyond the matrix stay 0.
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
            // Visible has to come before the radius test, because it refreshes e->radius. Casters
            // smaller than minRadius are dropped.
            if (!e->castShadows || !Visible(*e, params) || e->radius < params.minRadius) continue;
            solo_.push_back(e);
        }
        if (solo_.empty()) continue;
        // Few vertices in all: baked into the one merged draw of depth-only casters.
        if (solo_.size() * mesh->VertexCount() <= kShadowMergeVertexLimit) {
            // Null material and group are equal for all items, so EmitMerged sees a single run and
            // makes one draw across materials.
            for (DrawElement* e : solo_) merge_.push_back({e, nullptr, nullptr});
            continue;
        }
        AppendInstanced(casters, mesh, b->material, solo_, stride);
    }
    solo_.clear();
    EmitMerged(casters, true);
}

// Appends one command and a record per element, of which only the matrix is written; the other
// floats are 0 until the caller fills them. Three elements with a stride of 20 add 60 floats. The
// returned pointer goes to the first new record and is lost as soon as instanceData grows.
float* FrameBuilder::AppendInstanced(DrawList& list, Mesh* mesh, Material* material,
                                     const std::vector<DrawElement*>& elements, uint32_t stride) {
    DrawCommand c;
    c.mesh = mesh;
    c.material = material;
    c.first = static_cast<uint32_t>(list.instanceData.size());
    c.count = static_cast<uint32_t>(elements.size());
    c.stride = stride;
    list.instanceData.resize(list.instanceData.size() + elements.size() * stride);
    float* first = list.instanceData.data() + c.first;
    float* out = first;
    for (DrawElement* e : elements) {
        std::memcpy(out, e->transform->localToWorldMatrix().m,
                    sizeof(float) * Shader::kMatrixFloats);
        out += stride;
    }
    list.commands.push_back(c);
    list.instances += c.count;
    return first;
}

// Emits one command for each run of items with the same group and material. The sort makes those
// runs contiguous; merge_ is reordered but not emptied, so the caller must refill or clear it
// before the next use.
void FrameBuilder::EmitMerged(DrawList& list, bool positionsOnly) {
    if (merge_.empty()) return;
    std::sort(merge_.begin(), merge_.end(), [](const MergeItem& a, const MergeItem& b) {
        return a.group != b.group ? a.group < b.group : a.material < b.material;
    });
    size_t i = 0;
    while (i < merge_.size()) {
        Material* mat = merge_[i].material;
        const void* group = merge_[i].group;
        Shader* shader = positionsOnly ? nullptr : mat->shader();
        const int extra = shader ? shader->instanceStride() - Shader::kMatrixFloats : 0;
        const uint32_t stride = static_cast<uint32_t>(
            positionsOnly ? DrawList::kMergedPositionFloats : DrawList::kMergedBaseFloats + extra);
        if (shader) MaterialDefaults(*shader, *mat, defaults_);
        // Commands of other strides share the vertex buffer: start this one's vertices at a
        // whole multiple of its stride, where the vertex pointers that step by it find them.
        const size_t pad = (stride - list.mergedVertices.size() % stride) % stride;
        list.mergedVertices.resize(list.mergedVertices.size() + pad);
        DrawCommand c;
        c.kind = DrawCommand::Kind::Merged;
        c.material = mat;
        c.first = static_cast<uint32_t>(list.mergedIndices.size());
        c.stride = stride;
        c.distance = merge_[i].distance;
        for (; i < merge_.size() && merge_[i].material == mat && merge_[i].group == group; ++i) {
            // The group sorts by its nearest part.
            c.distance = std::min(c.distance, merge_[i].distance);
            DrawElement* e = merge_[i].element;
            const Mesh& mesh = *e->mesh;
            const Matrix4x4& m = e->transform->localToWorldMatrix();
            bool fits = true;
            const float* values =
                extra > 0 ? InstanceValues(*e, *shader, *mat, defaults_.data(), fits) : nullptr;
            // Indices count vertices of this stride from the start of mergedVertices, so each
            // mesh's own indices are shifted by `base`. The padding above makes the division
            // exact.
            const uint32_t base = static_cast<uint32_t>(list.mergedVertices.size() / stride);
            const auto& v = mesh.vertices();
            const auto& n = mesh.normals();
            const auto& uv = mesh.uv();
            const auto& col = mesh.colors();
            const size_t at = list.mergedVertices.size();
            list.mergedVertices.resize(at + v.size() * stride);
            float* out = list.mergedVertices.data() + at;
            if (positionsOnly) {
                // Depth only: the position is all the caster shader reads.
                for (size_t k = 0; k < v.size(); ++k, out += stride) {
                    Vector3 p = m.MultiplyPoint3x4(v[k]);
                    out[0] = p.x, out[1] = p.y, out[2] = p.z;
                }
            }
            if (!positionsOnly) {
                // Normals turn by the cofactors of the 3x3 (the inverse transpose times the
                // determinant, right under any scale); under a uniform scale s their length
                // is s^2 for a unit normal, so one factor stands in for normalizing each.
                const float* a = m.m;
                // Each three values are the cross product of two matrix columns: second by third,
                // third by first, first by second.
                const float cof[9] = {a[5] * a[10] - a[6] * a[9], a[6] * a[8] - a[4] * a[10],
                                      a[4] * a[9] - a[5] * a[8],  a[9] * a[2] - a[10] * a[1],
                                      a[10] * a[0] - a[8] * a[2], a[8] * a[1] - a[9] * a[0],
                                      a[1] * a[6] - a[2] * a[5],  a[2] * a[4] - a[0] * a[6],
                                      a[0] * a[5] - a[1] * a[4]};
                const float s0 = a[0] * a[0] + a[1] * a[1] + a[2] * a[2];
                const float s1 = a[4] * a[4] + a[5] * a[5] + a[6] * a[6];
                const float s2 = a[8] * a[8] + a[9] * a[9] + a[10] * a[10];
                // The tolerance is relative: with s0 = 4 the other squared lengths may differ by
                // up to 0.0004.
                const bool uniform =
                    std::abs(s0 - s1) <= 1e-4f * s0 && std::abs(s0 - s2) <= 1e-4f * s0;
                // The first column dotted with the cross product of the other two is the
                // determinant. When it is negative the transform mirrors, which flips the cofactor
                // normals, and the sign turns them back.
                const float sign = a[0] * cof[0] + a[1] * cof[1] + a[2] * cof[2] < 0 ? -1.0f : 1.0f;
                // Under a uniform scale of 2, s0 is 4 and a unit normal comes out with length 4,
                // so a factor of 1/4 restores it. 0 marks the case where each normal is normalized
                // by itself.
                const float unit = uniform && s0 > 0 ? sign / s0 : 0.0f;
                const size_t normals = std::min(n.size(), v.size());
                for (size_t k = 0; k < v.size(); ++k, out += stride) {
                    const Vector3 p = m.MultiplyPoint3x4(v[k]);
                    out[0] = p.x, out[1] = p.y, out[2] = p.z;
                    // Missing attributes get fixed values (up, zero uv, white) so that every
                    // vertex fills the whole base layout. This fallback normal isn't turned by the
                    // transform.
                    Vector3 nn = Vector3::Up();
                    if (k < normals) {
                        const Vector3 q = n[k];
                        nn = {cof[0] * q.x + cof[3] * q.y + cof[6] * q.z,
                              cof[1] * q.x + cof[4] * q.y + cof[7] * q.z,
                              cof[2] * q.x + cof[5] * q.y + cof[8] * q.z};
                        nn = unit != 0 ? nn * unit : nn.Normalized() * sign;
                    }
                    out[3] = nn.x, out[4] = nn.y, out[5] = nn.z;
                    const Vector2 t = k < uv.size() ? uv[k] : Vector2::Zero();
                    const Color cc = k < col.size() ? col[k] : Color::White();
                    out[6] = t.x, out[7] = t.y;
                    out[8] = cc.r, out[9] = cc.g, out[10] = cc.b, out[11] = cc.a;
                    // A merged draw has no per-instance record, so the element's values are
                    // repeated in each of its vertices.
                    if (values)
                        std::memcpy(out + DrawList::kMergedBaseFloats, values,
                                    sizeof(float) * extra);
                }
            }
            const auto& tris = mesh.triangles();
            const size_t first = list.mergedIndices.size();
            // Room for whole triangles: 8 indices reserve 6, and the loop ignores the 2 left over.
            list.mergedIndices.resize(first + tris.size() / 3 * 3);
            uint32_t* idx = list.mergedIndices.data() + first;
            for (size_t k = 0; k + 2 < tris.size(); k += 3) {
                // A triangle with an index past the mesh's vertices is dropped whole, since adding
                // `base` would make it reach into another mesh's data. idx moves on for kept
                // triangles only.
                if (tris[k] >= v.size() || tris[k + 1] >= v.size() || tris[k + 2] >= v.size())
                    continue;
                idx[0] = base + tris[k], idx[1] = base + tris[k + 1], idx[2] = base + tris[k + 2];
                idx += 3;
            }
            // Cuts off the space reserved for dropped triangles, so the next mesh's indices follow
            // directly and the command's range has no gaps.
            list.mergedIndices.resize(static_cast<size_t>(idx - list.mergedIndices.data()));
            ++list.instances;
        }
        c.count = static_cast<uint32_t>(list.mergedIndices.size()) - c.first;
        // When no triangle of the run was kept, no command is added, though the vertices stay in
        // the buffer.
        if (c.count) list.commands.push_back(c);
    }
}

}  // namespace engine
