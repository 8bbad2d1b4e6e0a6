#pragma once
// FrameBuilder: turns the RenderWorld into DrawLists for one camera — culling against the
// view, grouping by (mesh, material) into instanced draws, and baking small single-use
// meshes of one material (the ground cells cut by the hole) into one merged draw.
//
// Cost per frame is linear in the registered elements (renderers with a mesh), never in the
// scene's objects; no allocation once the lists have grown to the scene's size.
//
// A renderer whose property block holds only the shader's instance inputs stays in the
// shared draw; a block with other values (uniforms, textures, matrices), and every
// transparent renderer (drawn back to front), get a draw of their own.
#include <cstdint>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/DrawList.h"
#include "engine/render/Frustum.h"

namespace engine {

struct DrawElement;
class Shader;
class Material;
class PropertySheet;

struct CullParams {
    Frustum frustum;
    Vector3 cameraPosition;
    uint32_t cullingMask = 0xFFFFFFFFu;  // bit per object layer
    // Shadow casters whose bounding sphere is smaller (world units) are left out.
    float minRadius = 0;
};

class FrameBuilder {
public:
    // Opaque meshes of a mergeable shader whose visible renderers have at most this many
    // vertices in all are baked into world space and drawn with every other such mesh of
    // their material.
    static constexpr size_t kMergeVertexLimit = 1024;

    // Shadow casters: the mesh's visible instances that together have at most this many
    // vertices are baked into one merged depth-only draw with every other such mesh.
    static constexpr size_t kShadowMergeVertexLimit = 4096;

    void BuildView(const CullParams& params, DrawList& opaque, DrawList& transparent);
    // Shadow casters inside the light's frustum and at least params.minRadius in size; drawn
    // with `casterShader`: one instanced draw per mesh with many vertices in view, one merged
    // draw for all the others.
    void BuildShadowCasters(const CullParams& params, Shader& casterShader, DrawList& casters);

    // Writes one instance record (model matrix, then the shader's inputs from `block`, else
    // from the material) to `out`, which has room for shader.instanceStride() floats.
    static void WriteRecord(float* out, const Matrix4x4& model, const Shader& shader,
                            const float* defaults, const PropertySheet& block);
    // The material's values of the shader's instance inputs (stride - 16 floats).
    static void MaterialDefaults(const Shader& shader, const Material& material,
                                 std::vector<float>& out);
    // Whether every value of `block` is an instance input of `shader`.
    static bool BlockFitsInstances(const PropertySheet& block, const Shader& shader);

private:
    struct MergeItem {
        DrawElement* element;
        Material* material;
        // Items of one group and material make one draw: opaque meshes group by material,
        // a transparent renderer's parts by their renderer (drawn at its nearest part).
        const void* group;
        float distance = 0;
    };
    bool Visible(DrawElement& e, const CullParams& params) const;
    // The element's instance inputs (stride - 16 floats); `fits` tells whether its block
    // holds instance inputs only.
    const float* InstanceValues(DrawElement& e, const Shader& shader, const Material& material,
                                const float* defaults, bool& fits);
    void EmitMerged(DrawList& list, bool positionsOnly);
    // One instanced command drawing `elements` with `mesh`; each element's record of `stride`
    // floats starts with its model matrix. Returns the first record.
    static float* AppendInstanced(DrawList& list, Mesh* mesh, Material* material,
                                  const std::vector<DrawElement*>& elements, uint32_t stride);

    std::vector<MergeItem> merge_;
    std::vector<DrawElement*> solo_;
    std::vector<MergeItem> parts_;  // transparent elements that may merge with their renderer's
    std::vector<DrawElement*> visible_;  // a bucket's visible instanced members
    std::vector<float> defaults_;
    std::vector<float> scratch_;
};

}  // namespace engine
