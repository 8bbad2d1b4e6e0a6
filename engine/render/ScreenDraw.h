#pragma once
// ScreenDraw: triangles laid out in pixels over the whole render target, drawn after the
// scene without depth (the UI's quads). The vertices and indices of a frame are uploaded
// once; each draw is a run of indices with its own material and values.
#include <cstdint>

namespace engine {

class Material;
class PropertySheet;

// Vertex inputs of screen shaders, by fixed location: 0 a_position (vec2, pixels with the
// origin bottom-left), 1 a_uv, 2 a_local (0..1 across the drawn rectangle), 3 a_color
// (normalised bytes).
struct ScreenVertex {
    float x, y;    // pixels, origin bottom-left
    float u, v;    // texture coordinates
    float lx, ly;  // 0..1 across the quad's rectangle
    uint8_t r, g, b, a;
};

struct ScreenDraw {
    // Its shader, blend, depth and cull state, and values not found in `values`.
    const Material* material;
    // Looked up before the material's values (then the global values); may be null.
    const PropertySheet* values;
    uint32_t firstIndex;
    uint32_t indexCount;
};

}  // namespace engine
