#pragma once
// UiDrawList: the quads of one frame's UI, in draw order, grouped into commands that share
// a texture and material. Built on the CPU by the UI traversal and consumed by the UI
// renderer; cleared and refilled every frame with its capacity kept (no allocation once
// warm).
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/ScreenDraw.h"

namespace engine {

class UiTexture;
class Material;

// Positions in screen pixels (origin bottom-left); v = 0 at the top row of the image.
using UiVertex = ScreenVertex;

struct UiDrawCommand {
    UiTexture* texture;
    const Material* material;  // nullptr: the default UI material
    uint32_t firstIndex;
    uint32_t indexCount;
    Vector2 rectPixels;  // size of the drawn rectangle in pixels (custom shaders)
};

class UiDrawList {
public:
    void Clear();
    // corners: bottom-left, top-left, top-right, bottom-right (screen pixels); uvMin is the
    // texture coordinate at the top-left corner, uvMax at the bottom-right.
    void AddQuad(const Vector2 corners[4], Vector2 uvMin, Vector2 uvMax, Color color,
                 UiTexture* texture, const Material* material, Vector2 rectPixels);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<UiDrawCommand>& commands() const { return commands_; }

private:
    std::vector<UiVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<UiDrawCommand> commands_;
};

}  // namespace engine
