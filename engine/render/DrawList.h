#pragma once
// DrawList: the draws of one pass of one camera, built on the CPU (FrameBuilder) and
// executed by a back-end. Kept from frame to frame: Clear keeps every array's capacity.
//
// Instanced: `count` instances of `mesh`, one record of `stride` floats each starting at
// `first` in instanceData (model matrix, then the shader's instance inputs).
// Merged: small meshes of one material baked into world space on the CPU — `count`
// indices from `first` in mergedIndices into mergedVertices, `stride` floats per vertex
// (position, normal, uv, colour, then the shader's instance inputs; in a list drawn with
// an override shader, depth only, the position alone).
#include <cstdint>
#include <vector>

namespace engine {

class Mesh;
class Material;
class Shader;
class PropertySheet;

struct DrawCommand {
    enum class Kind : uint8_t { Instanced, Merged };
    Kind kind = Kind::Instanced;
    Mesh* mesh = nullptr;
    Material* material = nullptr;
    // Values that are not instance inputs (a renderer with its own uniforms or textures).
    const PropertySheet* block = nullptr;
    uint32_t first = 0;
    uint32_t count = 0;
    uint32_t stride = 0;
    float distance = 0;  // from the camera (sorting transparent draws)
};

struct DrawList {
    static constexpr int kMergedBaseFloats = 12;     // position 3, normal 3, uv 2, colour 4
    static constexpr int kMergedPositionFloats = 3;  // depth-only lists: the position

    std::vector<DrawCommand> commands;
    std::vector<float> instanceData;
    std::vector<float> mergedVertices;
    std::vector<uint32_t> mergedIndices;
    // When set, every command is drawn with this shader and depth-only state (shadows).
    Shader* overrideShader = nullptr;
    uint32_t instances = 0;  // instances and merged meshes drawn

    void Clear() {
        commands.clear();
        instanceData.clear();
        mergedVertices.clear();
        mergedIndices.clear();
        instances = 0;
    }
};

}  // namespace engine
