/*
 * Gathers screen-space quads into shared vertex and index buffers, plus a list of commands that
 * each cover a run of indices. AddQuad extends only the last command, so quads keep the order in
 * which they were added.
 */
#include "engine/ui/UiDrawList.h"

#include <cmath>

namespace engine {
namespace {
// Clamping first keeps the rounded value within a byte; 0.5 gives 127.5, which rounds to 128.
uint8_t ChannelByte(float c) {
    return static_cast<uint8_t>(std::lround(Mathf::Clamp01(c) * 255.0f));
}
}  // namespace

void UiDrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
}

void UiDrawList::AddQuad(const Vector2 corners[4], Vector2 uvMin, Vector2 uvMax, Color color,
                         UiTexture* texture, const Material* material, Vector2 rectPixels) {
    // Images with their own material draw alone (their uniforms are per command).
    bool merge = !commands_.empty() && !material && !commands_.back().material &&
                 commands_.back().texture == texture;
    if (!merge)
        commands_.push_back(
            {texture, material, static_cast<uint32_t>(indices_.size()), 0, rectPixels});
    auto base = static_cast<uint32_t>(vertices_.size());
    const uint8_t r = ChannelByte(color.r), g = ChannelByte(color.g), b = ChannelByte(color.b),
                  a = ChannelByte(color.a);
    // Corners come bottom-left, top-left, top-right, bottom-right; uvMin goes to the top-left one
    // because v grows downwards in the texture.
    const Vector2 uv[4] = {{uvMin.x, uvMax.y}, uvMin, {uvMax.x, uvMin.y}, uvMax};
    const Vector2 local[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i)
        vertices_.push_back(
            {corners[i].x, corners[i].y, uv[i].x, uv[i].y, local[i].x, local[i].y, r, g, b, a});
    // Two triangles share the diagonal from corner 0 to corner 2; a second quad, with base 4, gets
    // 4, 5, 6, 4, 6, 7.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
    commands_.back().indexCount += 6;
}

}  // namespace engine
