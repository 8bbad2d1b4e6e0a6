#pragma once
// UiRenderer: draws a UiDrawList with OpenGL ES 3.0: one dynamic vertex / index buffer,
// one draw call per command (quads sharing a texture are batched by the list), alpha
// blending, no depth test. It draws into whatever framebuffer is bound, over what is there.
//
// Context rules: call Draw with a current GLES 3.0 context. GL objects are made lazily in
// the context current at the first Draw; if a different context is current later, they are
// made again there. Call Release (with the old context still current) before destroying a
// context the renderer has drawn with. Main thread only.
//
// State left behind: depth test, face culling and scissor test off, blending on, the
// viewport set to the drawable, no program / vertex array / texture bound.
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

class UiDrawList;
class UiTexture;
class UiMaterial;

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // `screenSize`: the space of the list's positions (UI screen pixels), stretched over
    // the viewport of drawableWidth x drawableHeight. A UI shader that does not compile is a
    // ResourceError naming the file.
    void Draw(const UiDrawList& list, int drawableWidth, int drawableHeight, Vector2 screenSize);
    void Release();

    // Textures freed while their GL name may still exist: deleted at the next Draw in the
    // context that made them.
    static void QueueTextureDelete(uint32_t name, uint64_t contextSerial);

private:
    struct Program {
        std::string path;
        uint32_t id = 0;
        int uScreenSize = -1, uTexture = -1, uRectPixels = -1;
        std::vector<std::pair<std::string, int>> uniforms;  // material values by name
    };
    bool EnsureContext();
    Program& GetProgram(const std::string& shaderPath);
    void Bind(UiTexture& texture);
    int UniformLocation(Program& p, const std::string& name);

    void* context_ = nullptr;
    uint64_t serial_ = 0;
    uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t vboBytes_ = 0, iboBytes_ = 0;
    std::deque<Program> programs_;  // stable addresses while new ones are added
};

}  // namespace engine
