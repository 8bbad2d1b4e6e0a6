/*
 * Carries out draw lists, full-screen passes and screen-space triangles through OpenGL ES 3,
 * making GPU objects when something first needs them. Meshes, textures and shaders hold a handle
 * naming an epoch and a table slot; MeshOf, TextureOf and ProgramOf compare it with this backend,
 * build what is missing or stale, and return the table entry. BeginFrame frees released slots,
 * then binds the back buffer; SetRenderTarget redirects the draws that follow. The current target
 * is shared state: making a render texture, copying and reading pixels change the framebuffer
 * binding and then restore it. The GL context must be current from construction through
 * destruction.
 */
#include "engine/render/GlBackend.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "engine/core/Debug.h"
#include "engine/render/Bitmap.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture3D.h"
#include "engine/resources/ResourceError.h"

namespace engine {
namespace {

// The GL blend state of a material's blend mode (alpha keeps destination alpha sensible).
void ApplyBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Off:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // Alpha has factors of its own so that an opaque target stays opaque. With source
            // alpha 0.5 over destination alpha 1, the stored alpha is 0.5 * 1 + 1 * 0.5 = 1; the
            // colour factors would give 0.5 * 0.5 + 1 * 0.5 = 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // The destination is kept whole and the source, scaled by its alpha, is added, so
            // until a channel saturates the order of additive draws does not change the sum.
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
    }
}

// Epochs start at 1 because the destructor reports 0 to the release queue to say that no backend
// is live.
uint32_t g_nextEpoch = 1;

// Fixed attribute locations. Programs are linked without glBindAttribLocation, so the vertex
// sources must declare the same numbers. The model matrix takes four locations, 4 to 7, one per
// column; DrawFullScreen relies on 0 to 7 being the complete set.
constexpr GLuint kPosition = 0, kNormal = 1, kUV = 2, kColor = 3, kModel = 4;
// 12 floats of 4 bytes make 48 bytes per vertex; MeshOf writes this layout and VertexPointers
// describes it to GL, so the two must change together.
constexpr GLsizei kMeshStride = 12 * sizeof(float);  // position 3, normal 3, uv 2, colour 4

// A name of 0 means the object does not exist. DeleteMesh resets the entry to that state, so a
// slot on the free list can be visited again by the destructor without deleting anything twice.
struct GlMesh {
    GLuint vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
};

// Which names are set depends on the kind of texture. Sampled 2D and 3D textures use `texture`
// alone; a render target has an fbo plus either `texture` or `colorBuffer` for colour, or neither
// when it is depth-only, and at most one of the two depth objects.
struct GlTexture {
    GLuint texture = 0;  // colour (2D / 3D / render colour)
    GLuint fbo = 0, depthBuffer = 0, depthTexture = 0;
    GLuint colorBuffer = 0;  // multisampled colour of a render target
};

// A linked program with what was looked up once after linking, so that a draw needs no name
// queries.
struct GlProgram {
    struct Uniform {
        // The property id of the uniform's name, the key under which blocks, materials and globals
        // are searched.
        int id;
        GLenum type;
        GLint location;
        int unit;  // samplers: texture unit
    };
    GLuint program = 0;
    std::vector<Uniform> uniforms;
    // Runs parallel to the shader's instanceInputs(): InputPointers pairs the two by index, so
    // unused inputs keep their place as -1 instead of being left out.
    std::vector<GLint> inputLocations;  // per shader instance input, -1 if unused
};

// Slots addressed by index, with freed indices reused last in, first out. An index stays valid
// while the table grows, but a reference into `items` does not: the next Allocate may move the
// storage, so references are for immediate use.
template <class T>
struct GlTable {
    std::vector<T> items;
    std::vector<uint32_t> free;
    uint32_t Allocate() {
        if (!free.empty()) {
            uint32_t i = free.back();
            free.pop_back();
            // Resets the entry without deleting GL objects; whoever puts an index on the free list
            // must have deleted them already.
            items[i] = T{};
            return i;
        }
        items.emplace_back();
        return static_cast<uint32_t>(items.size() - 1);
    }
};

}  // namespace

// Owns the GL objects and the tables that handles point into. The vertex array `vao` serves the
// mesh draws, whose attribute pointers are set again for each command, while the screen draws keep
// a fixed layout in their own array.
struct GlBackend::Impl {
    uint32_t epoch = g_nextEpoch++;
    GlTable<GlMesh> meshes;
    GlTable<GlTexture> textures;
    GlTable<GlProgram> programs;
    GLuint vao = 0, instanceVbo = 0, mergedVbo = 0, mergedIbo = 0;
    GLuint screenVao = 0, screenVbo = 0, screenIbo = 0;  // made at the first DrawScreen
    GLuint white2D = 0, white3D = 0, shadowDefault = 0;
    int backbufferWidth = 1, backbufferHeight = 1;
    // Not owned. It is what BindTarget is given to restore the framebuffer after other work has
    // changed it, so it must stay alive until the next SetRenderTarget or BeginFrame.
    RenderTexture* target = nullptr;
    // Kept between uploads so that interleaving a mesh allocates only when it is larger than those
    // before it.
    std::vector<float> scratch;
    // Locations switched on by InputPointers, which differ from shader to shader, remembered until
    // DisableExtra switches them off.
    std::vector<GLint> enabledExtra;
    std::vector<GpuReleaseQueue::Entry> releases;
    int mainTexId = ShaderPropertyId::Get("_MainTex");

    Impl() {
        // Tells the release queue which epoch's handles now refer to living GL objects.
        GpuReleaseQueue::SetLiveEpoch(epoch);
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &instanceVbo);
        glGenBuffers(1, &mergedVbo);
        glGenBuffers(1, &mergedIbo);
        const uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &white2D);
        glBindTexture(GL_TEXTURE_2D, white2D);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        SetSampling(GL_TEXTURE_2D, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE);
        glGenTextures(1, &white3D);
        glBindTexture(GL_TEXTURE_3D, white3D);
        glTexImage3D(GL_TEXTURE_3D, 0, GL_RGBA8, 1, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        SetSampling(GL_TEXTURE_3D, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE);
        // A shadow map that is lit everywhere, for draws without shadows.
        const uint32_t farDepth = 0xFFFFFFFFu;
        glGenTextures(1, &shadowDefault);
        glBindTexture(GL_TEXTURE_2D, shadowDefault);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, &farDepth);
        SetSampling(GL_TEXTURE_2D, GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
        // A shadow sampler needs compare mode; without it the result of the lookup is undefined.
        // The stored depth is the maximum, 1.0, so the test reference <= 1.0 passes and the draw
        // counts as lit.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        // Clockwise triangles are front faces here, the opposite of GL's default. The culling in
        // ApplyState depends on this.
        glFrontFace(GL_CW);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // Rows are tightly packed. With GL's default alignment of 4, an Alpha8 image 3 texels wide
        // would be read as 4 bytes per row and come out sheared.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }

    ~Impl() {
        // Free slots hold zero names and are passed over, so the tables can be walked whole.
        for (GlMesh& m : meshes.items) DeleteMesh(m);
        for (GlTexture& t : textures.items) DeleteTexture(t);
        for (GlProgram& p : programs.items)
            if (p.program) glDeleteProgram(p.program);
        glDeleteBuffers(1, &instanceVbo);
        glDeleteBuffers(1, &mergedVbo);
        glDeleteBuffers(1, &mergedIbo);
        glDeleteTextures(1, &white2D);
        glDeleteTextures(1, &white3D);
        glDeleteTextures(1, &shadowDefault);
        glDeleteVertexArrays(1, &vao);
        // The screen objects exist only if DrawScreen has had something to draw.
        if (screenVao) {
            glDeleteBuffers(1, &screenVbo);
            glDeleteBuffers(1, &screenIbo);
            glDeleteVertexArrays(1, &screenVao);
        }
        // If a newer backend was constructed before this one is destroyed, the live epoch is
        // already the newer one and must not be cleared.
        if (GpuReleaseQueue::LiveEpoch() == epoch) GpuReleaseQueue::SetLiveEpoch(0);
    }

    static void SetSampling(GLenum target, GLint minFilter, GLint magFilter, GLint wrap) {
        glTexParameteri(target, GL_TEXTURE_MIN_FILTER, minFilter);
        glTexParameteri(target, GL_TEXTURE_MAG_FILTER, magFilter);
        glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
        // The third wrap axis exists for 3D textures alone.
        if (target == GL_TEXTURE_3D) glTexParameteri(target, GL_TEXTURE_WRAP_R, wrap);
    }

    static void DeleteMesh(GlMesh& m) {
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.ibo) glDeleteBuffers(1, &m.ibo);
        m = {};
    }
    static void DeleteTexture(GlTexture& t) {
        if (t.texture) glDeleteTextures(1, &t.texture);
        if (t.depthTexture) glDeleteTextures(1, &t.depthTexture);
        if (t.depthBuffer) glDeleteRenderbuffers(1, &t.depthBuffer);
        if (t.colorBuffer) glDeleteRenderbuffers(1, &t.colorBuffer);
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        t = {};
    }

    // Deletes the GL objects behind released handles and returns their slots to the tables.
    // BeginFrame runs it before binding anything, so no draw is in the middle of using an entry.
    void FreeReleased() {
        releases.clear();
        GpuReleaseQueue::Drain(releases);
        for (const auto& r : releases) {
            switch (r.kind) {
                case GpuKind::Mesh:
                    DeleteMesh(meshes.items[r.index]);
                    meshes.free.push_back(r.index);
                    break;
                case GpuKind::Texture:
                    DeleteTexture(textures.items[r.index]);
                    textures.free.push_back(r.index);
                    break;
                case GpuKind::Shader:
                    if (programs.items[r.index].program)
                        glDeleteProgram(programs.items[r.index].program);
                    // Clearing the entry also empties its uniform and input lists; ProgramOf
                    // appends to them, so leftovers would mix with the next program's.
                    programs.items[r.index] = {};
                    programs.free.push_back(r.index);
                    break;
            }
        }
    }

    // ---- Meshes ----

    GlMesh& MeshOf(const Mesh& mesh) {
        GpuHandle& h = mesh.gpu();
        if (h.epoch != epoch) {
            h.epoch = epoch;
            h.index = meshes.Allocate();
            // The recorded version described another backend's copy, not the new, empty buffers.
            h.uploadedVersion = 0;
            glGenBuffers(1, &meshes.items[h.index].vbo);
            glGenBuffers(1, &meshes.items[h.index].ibo);
        }
        GlMesh& gm = meshes.items[h.index];
        if (h.uploadedVersion != mesh.Version()) {
            const auto& v = mesh.vertices();
            const auto& n = mesh.normals();
            const auto& uv = mesh.uv();
            const auto& col = mesh.colors();
            scratch.resize(v.size() * 12);
            float* o = scratch.data();
            // Interleaves the separate streams, 12 floats per vertex. The position count decides
            // how many vertices there are: shorter streams are filled with an up normal, zero UV
            // or white, and longer ones are cut off.
            for (size_t i = 0; i < v.size(); ++i, o += 12) {
                Vector3 nn = i < n.size() ? n[i] : Vector3::Up();
                Vector2 t = i < uv.size() ? uv[i] : Vector2::Zero();
                Color c = i < col.size() ? col[i] : Color::White();
                o[0] = v[i].x, o[1] = v[i].y, o[2] = v[i].z;
                o[3] = nn.x, o[4] = nn.y, o[5] = nn.z;
                o[6] = t.x, o[7] = t.y;
                o[8] = c.r, o[9] = c.g, o[10] = c.b, o[11] = c.a;
            }
            glBindBuffer(GL_ARRAY_BUFFER, gm.vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(float)),
                         scratch.data(), GL_STATIC_DRAW);
            const auto& tris = mesh.triangles();
            // The element buffer binding is part of the bound vertex array, so `vao` must be bound
            // here; Draw binds it before any mesh is fetched.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gm.ibo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(tris.size() * sizeof(uint32_t)), tris.data(),
                         GL_STATIC_DRAW);
            gm.indexCount = static_cast<GLsizei>(tris.size());
            h.uploadedVersion = mesh.Version();
        }
        return gm;
    }

    // ---- Textures ----

    GlTexture& TextureOf(const Texture& tex) {
        GpuHandle& h = tex.gpu();
        if (h.epoch != epoch) {
            h.epoch = epoch;
            h.index = textures.Allocate();
            h.uploadedVersion = 0;
        }
        GlTexture& gt = textures.items[h.index];
        if (h.uploadedVersion != tex.Version()) {
            // Marked first: making a render target rebinds the current target, which may be
            // this very texture.
            h.uploadedVersion = tex.Version();
            Upload(tex, gt);
        }
        return gt;
    }

    // Fills `gt` from the texture's present contents. It leaves the texture bound on the active
    // unit, so BindTexture selects its unit before coming here. Plain textures keep their GL name
    // when uploaded again; render targets are rebuilt from nothing.
    void Upload(const Texture& tex, GlTexture& gt) {
        const GLint wrap = tex.wrapMode() == WrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        const GLint filter = tex.filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        switch (tex.dimension()) {
            case TextureDimension::Tex2D: {
                const Texels2D t = tex.texels2D();
                const bool alpha = t.format == TexelFormat::Alpha8;
                if (!gt.texture) glGenTextures(1, &gt.texture);
                glBindTexture(GL_TEXTURE_2D, gt.texture);
                glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, tex.width(), tex.height(),
                             0, alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, t.data);
                if (alpha) {  // coverage as opacity of white
                    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
                    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
                    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
                    // Each colour channel reads as one and the single stored channel becomes
                    // alpha: a texel of 128 samples as (1, 1, 1, 0.502), so shaders need no
                    // special case for Alpha8.
                    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
                }
                // Only minification can use mip levels; GL accepts no mipmap filter for
                // magnification, so `filter` itself stays unchanged for that.
                GLint minFilter = filter;
                if (t.mipmaps) {
                    glGenerateMipmap(GL_TEXTURE_2D);
                    minFilter =
                        filter == GL_NEAREST ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
                }
                SetSampling(GL_TEXTURE_2D, minFilter, filter, wrap);
                break;
            }
            case TextureDimension::Tex3D: {
                const auto& t = static_cast<const Texture3D&>(tex);
                if (!gt.texture) glGenTextures(1, &gt.texture);
                glBindTexture(GL_TEXTURE_3D, gt.texture);
                glTexImage3D(GL_TEXTURE_3D, 0, GL_RGBA8, t.width(), t.height(), t.depth(), 0,
                             GL_RGBA, GL_UNSIGNED_BYTE, t.pixels().data());
                SetSampling(GL_TEXTURE_3D, filter, filter, wrap);
                break;
            }
            case TextureDimension::Render:
                MakeTarget(static_cast<const RenderTexture&>(tex), gt);
                break;
        }
    }

    // Builds the framebuffer a render texture describes: multisampled colour in a renderbuffer,
    // single-sampled colour in a texture, or no colour, with depth to match. Throws if GL calls
    // the result incomplete, and otherwise ends by binding the current target again.
    void MakeTarget(const RenderTexture& rt, GlTexture& gt) {
        // Size, format or sample count may have changed, so the old attachments are dropped rather
        // than resized.
        DeleteTexture(gt);
        const RenderTextureDescriptor& d = rt.descriptor();
        glGenFramebuffers(1, &gt.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, gt.fbo);
        GLint maxSamples = 1;
        if (d.msaaSamples > 1) glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // The request is capped by the hardware: 8 samples on a device that allows 4 gives 4. When
        // no multisampling was asked for, maxSamples stays 1 and the limit is not queried.
        const GLsizei samples = std::min<GLint>(d.msaaSamples, maxSamples);
        if (samples > 1 && d.color == ColorFormat::RGBA8) {
            glGenRenderbuffers(1, &gt.colorBuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, gt.colorBuffer);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, d.width, d.height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                      gt.colorBuffer);
            // Attachments of one framebuffer must agree in sample count, so the depth buffer of a
            // multisampled target is made here with the same `samples`.
            if (d.depth == DepthFormat::Depth24) {
                glGenRenderbuffers(1, &gt.depthBuffer);
                glBindRenderbuffer(GL_RENDERBUFFER, gt.depthBuffer);
                glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24,
                                                 d.width, d.height);
                glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                          gt.depthBuffer);
            }
        } else if (d.color == ColorFormat::RGBA8) {
            glGenTextures(1, &gt.texture);
            glBindTexture(GL_TEXTURE_2D, gt.texture);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, d.width, d.height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, nullptr);
            SetSampling(
                GL_TEXTURE_2D, rt.filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR,
                rt.filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR, GL_CLAMP_TO_EDGE);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gt.texture,
                                   0);
        } else {
            // With no colour attachment, drawing and reading colour are turned off. These settings
            // belong to the framebuffer object, so setting them once is enough.
            const GLenum none = GL_NONE;
            glDrawBuffers(1, &none);
            glReadBuffer(GL_NONE);
        }
        // A multisampled target already has its depth buffer from the branch above; colorBuffer
        // being set is the sign of that.
        if (d.depth == DepthFormat::Depth24 && !gt.colorBuffer) {
            glGenRenderbuffers(1, &gt.depthBuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, gt.depthBuffer);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, d.width, d.height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                      gt.depthBuffer);
        } else if (d.depth == DepthFormat::ShadowMap) {
            // Shadow depth is a texture, not a renderbuffer, because later passes sample it.
            // Compare mode is what BindTexture counts on when it binds this to a shadow sampler.
            glGenTextures(1, &gt.depthTexture);
            glBindTexture(GL_TEXTURE_2D, gt.depthTexture);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, d.width, d.height, 0,
                         GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
            SetSampling(GL_TEXTURE_2D, GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D,
                                   gt.depthTexture, 0);
        }
        GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("render texture " + std::to_string(d.width) + "x" +
                                     std::to_string(d.height) + " is incomplete (GL status " +
                                     std::to_string(status) + ")");
        BindTarget(target);
    }

    // The framebuffer name of a target, made on first use; null stands for the back buffer, GL's
    // framebuffer 0.
    GLuint FboOf(RenderTexture* rt) { return rt ? TextureOf(*rt).fbo : 0; }

    // Binds the framebuffer for both drawing and reading and sets the viewport to match. The
    // viewport is not part of a framebuffer object, so without this a draw would keep the previous
    // target's size.
    void BindTarget(RenderTexture* rt) {
        glBindFramebuffer(GL_FRAMEBUFFER, FboOf(rt));
        if (rt)
            glViewport(0, 0, rt->width(), rt->height());
        else
            glViewport(0, 0, backbufferWidth, backbufferHeight);
    }

    // ---- Programs ----

    static GLuint Compile(GLenum stage, const std::string& source, const Shader& shader) {
        GLuint s = glCreateShader(stage);
        const char* text = source.c_str();
        glShaderSource(s, 1, &text, nullptr);
        glCompileShader(s);
        GLint ok = 0;
        glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            GLint length = 0;
            glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
            // At least one character, so that the buffer is valid even if GL reports an empty log.
            std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
            glGetShaderInfoLog(s, length, nullptr, log.data());
            glDeleteShader(s);
            throw shader.CompileError(stage == GL_VERTEX_SHADER, log);
        }
        return s;
    }

    // Links a shader on first use in this epoch and returns the stored program afterwards. Unlike
    // MeshOf and TextureOf it does not look at a version. A first use also makes the new program
    // current, so callers call glUseProgram after it.
    GlProgram& ProgramOf(const Shader& shader) {
        GpuHandle& h = shader.gpu();
        if (h.epoch == epoch) return programs.items[h.index];
        GLuint vs = Compile(GL_VERTEX_SHADER, shader.vertexSource(), shader);
        GLuint fs = 0;
        try {
            fs = Compile(GL_FRAGMENT_SHADER, shader.fragmentSource(), shader);
        } catch (...) {
            // The vertex stage compiled already and would leak if the fragment stage throws.
            glDeleteShader(vs);
            throw;
        }
        GLuint prog = glCreateProgram();
        glAttachShader(prog, vs);
        glAttachShader(prog, fs);
        glLinkProgram(prog);
        // Shader objects attached to a program are only marked for deletion; GL frees them along
        // with the program.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(prog, GL_LINK_STATUS, &ok);
        if (!ok) {
            GLint length = 0;
            glGetProgramiv(prog, GL_INFO_LOG_LENGTH, &length);
            std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
            glGetProgramInfoLog(prog, length, nullptr, log.data());
            glDeleteProgram(prog);
            throw shader.LinkError(log);
        }
        // The handle is stamped only after linking has succeeded, so a shader that failed is tried
        // again, and throws again, at its next use.
        h.epoch = epoch;
        h.index = programs.Allocate();
        GlProgram& p = programs.items[h.index];
        p.program = prog;
        // glUniform1i below writes to the program in use, so this one must be current before the
        // sampler units are assigned.
        glUseProgram(prog);
        GLint count = 0;
        glGetProgramiv(prog, GL_ACTIVE_UNIFORMS, &count);
        int unit = 0;
        for (GLint i = 0; i < count; ++i) {
            char name[256];
            GLsizei len = 0;
            GLint size = 0;
            GLenum type = 0;
            glGetActiveUniform(prog, static_cast<GLuint>(i), sizeof(name), &len, &size, &type,
                               name);
            std::string n(name, static_cast<size_t>(len));
            // GL reports an array uniform as "name[0]". Dropping the suffix lets it be found under
            // its plain name; SetUniforms then sets its first element. Names still holding a dot
            // or bracket, such as struct members, are passed over.
            if (n.size() > 3 && n.compare(n.size() - 3, 3, "[0]") == 0) n.resize(n.size() - 3);
            if (n.find('.') != std::string::npos || n.find('[') != std::string::npos) continue;
            GlProgram::Uniform u{ShaderPropertyId::Get(n), type, glGetUniformLocation(prog, name),
                                 -1};
            if (type == GL_SAMPLER_2D || type == GL_SAMPLER_3D || type == GL_SAMPLER_2D_SHADOW) {
                // Each sampler gets a unit of its own, in the order GL lists them: a vec4, a
                // sampler, a float and a sampler give the samplers units 0 and 1. Samplers of
                // different types may not share a unit in a draw.
                u.unit = unit++;
                glUniform1i(u.location, u.unit);
            }
            p.uniforms.push_back(u);
        }
        for (const Shader::InstanceInput& in : shader.instanceInputs())
            p.inputLocations.push_back(
                glGetAttribLocation(prog, ShaderPropertyId::Name(in.id).c_str()));
        return p;
    }

    // Binds `t`, or a default if it is null or of a kind this sampler cannot read: a 3D sampler
    // takes 3D textures, a shadow sampler takes shadow-map targets, and a 2D sampler takes 2D
    // textures or targets with colour.
    void BindTexture(int unit, GLenum samplerType, Texture* t) {
        // The unit is chosen first because TextureOf may upload, and an upload binds on the active
        // unit; otherwise it could replace the texture of a sampler already set.
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        if (samplerType == GL_SAMPLER_3D) {
            GLuint id =
                t && t->dimension() == TextureDimension::Tex3D ? TextureOf(*t).texture : white3D;
            glBindTexture(GL_TEXTURE_3D, id);
            return;
        }
        GLuint id = samplerType == GL_SAMPLER_2D_SHADOW ? shadowDefault : white2D;
        if (t) {
            if (samplerType == GL_SAMPLER_2D_SHADOW) {
                if (t->dimension() == TextureDimension::Render &&
                    static_cast<RenderTexture*>(t)->descriptor().depth == DepthFormat::ShadowMap)
                    id = TextureOf(*t).depthTexture;
            } else if (t->dimension() == TextureDimension::Tex2D) {
                id = TextureOf(*t).texture;
            } else if (t->dimension() == TextureDimension::Render &&
                       static_cast<RenderTexture*>(t)->descriptor().color != ColorFormat::None) {
                id = TextureOf(*t).texture;
            }
        }
        glBindTexture(GL_TEXTURE_2D, id);
    }

    // Sets each uniform for one draw, looking in the block, then the material, then the globals.
    // The first sheet with an entry wins even if its kind does not fit the uniform. Uniforms keep
    // their values in the program between draws, so missing ones are written too, as zero, the
    // default matrix or a default texture; otherwise the last draw's values would show through.
    void SetUniforms(const GlProgram& p, const Material* material, const PropertySheet* block,
                     Texture* source) {
        const PropertySheet& globals = Shader::Globals();
        static const Matrix4x4 kIdentity;
        for (const GlProgram::Uniform& u : p.uniforms) {
            // Matrices and textures are fetched through the sheet that holds the entry, so the
            // sheet is remembered along with it.
            const PropertySheet* owner = nullptr;
            const PropertySheet::Entry* e = nullptr;
            if (block && (e = block->Find(u.id))) owner = block;
            if (!e && material && (e = material->properties().Find(u.id)))
                owner = &material->properties();
            if (!e && (e = globals.Find(u.id))) owner = &globals;
            const bool numeric =
                e && e->kind != PropertyKind::Matrix && e->kind != PropertyKind::Texture;
            const Vector4 v = numeric ? e->value : Vector4();
            switch (u.type) {
                case GL_FLOAT:
                    glUniform1f(u.location, v.x);
                    break;
                case GL_FLOAT_VEC2:
                    glUniform2f(u.location, v.x, v.y);
                    break;
                case GL_FLOAT_VEC3:
                    glUniform3f(u.location, v.x, v.y, v.z);
                    break;
                case GL_FLOAT_VEC4:
                    glUniform4f(u.location, v.x, v.y, v.z, v.w);
                    break;
                case GL_INT:
                case GL_BOOL:
                    glUniform1i(u.location, numeric ? e->intValue : 0);
                    break;
                case GL_FLOAT_MAT4: {
                    const Matrix4x4& m =
                        e && e->kind == PropertyKind::Matrix ? owner->MatrixOf(*e) : kIdentity;
                    glUniformMatrix4fv(u.location, 1, GL_FALSE, m.m);
                    break;
                }
                case GL_SAMPLER_2D:
                case GL_SAMPLER_3D:
                case GL_SAMPLER_2D_SHADOW: {
                    Texture* t =
                        e && e->kind == PropertyKind::Texture ? owner->TextureOf(*e) : nullptr;
                    // The source of a full-screen pass replaces whatever _MainTex the material or
                    // globals hold.
                    if (source && u.id == mainTexId) t = source;
                    BindTexture(u.unit, u.type, t);
                    break;
                }
                default:
                    break;
            }
        }
    }

    // ---- State ----

    static void ApplyState(const Material* m, bool shadowPass) {
        if (shadowPass) {
            glDisable(GL_BLEND);
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            glDepthMask(GL_TRUE);
            glEnable(GL_POLYGON_OFFSET_FILL);
            // Pushes stored depth away from the light so that a lit surface does not shadow
            // itself. The first number scales with the face's depth slope and the second adds a
            // constant: slope 0 moves by 3 smallest depth steps, and steeper faces move further.
            glPolygonOffset(1.5f, 3.0f);
        } else {
            glDisable(GL_POLYGON_OFFSET_FILL);
            ApplyBlend(m->blend());
            if (m->zTest()) {
                glEnable(GL_DEPTH_TEST);
                glDepthFunc(GL_LEQUAL);
            } else {
                glDisable(GL_DEPTH_TEST);
            }
            // GL writes no depth while the depth test is disabled, so zWrite has an effect only
            // together with zTest.
            glDepthMask(m->zWrite() ? GL_TRUE : GL_FALSE);
        }
        const CullMode cull = m ? m->cull() : CullMode::Back;
        if (cull == CullMode::Off) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(cull == CullMode::Back ? GL_BACK : GL_FRONT);
        }
    }

    // An array left enabled would make the next draw fetch from a buffer and stride meant for
    // another shader.
    void DisableExtra() {
        for (GLint loc : enabledExtra) glDisableVertexAttribArray(static_cast<GLuint>(loc));
        enabledExtra.clear();
    }

    // Points the four mesh attributes at the array buffer bound at the time of the call, so the
    // right buffer must be bound first. Mesh buffers and merged vertices begin with the same 12
    // floats and differ only in stride.
    void VertexPointers(GLsizei stride) {
        const GLuint locs[4] = {kPosition, kNormal, kUV, kColor};
        const GLint sizes[4] = {3, 3, 2, 4};
        // Byte offsets of the layout: 3 floats of position end at 12, 3 of normal at 24 and 2 of
        // UV at 32, where colour starts.
        const size_t offsets[4] = {0, 12, 24, 32};
        for (int i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(locs[i]);
            glVertexAttribPointer(locs[i], sizes[i], GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offsets[i]));
            glVertexAttribDivisor(locs[i], 0);
        }
    }

    // Depth-only merged vertices: the position alone; the other mesh inputs read constants.
    void PositionPointer(GLsizei stride) {
        glEnableVertexAttribArray(kPosition);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glVertexAttribDivisor(kPosition, 0);
        for (GLuint loc : {kNormal, kUV, kColor}) {
            glDisableVertexAttribArray(loc);
            glVertexAttrib4f(loc, 0, 0, 0, 1);
        }
    }

    // Points the shader's own inputs into the bound array buffer. `base` is in bytes, while input
    // offsets and `recordOffsetFloats` are in floats, hence the factor 4. Divisor 1 advances once
    // per instance, 0 once per vertex. With base 160, offset 16 and no record offset, an input
    // starts at byte 160 + 16 * 4 = 224.
    void InputPointers(const Shader& shader, const GlProgram& p, GLsizei stride, size_t base,
                       GLuint divisor, int recordOffsetFloats) {
        const auto& inputs = shader.instanceInputs();
        for (size_t i = 0; i < inputs.size(); ++i) {
            GLint loc = p.inputLocations[i];
            if (loc < 0) continue;
            const void* at = reinterpret_cast<const void*>(
                base + static_cast<size_t>(inputs[i].offset + recordOffsetFloats) * 4);
            glEnableVertexAttribArray(static_cast<GLuint>(loc));
            if (inputs[i].type == ShaderValueType::Int)
                glVertexAttribIPointer(static_cast<GLuint>(loc), 1, GL_INT, stride, at);
            else
                glVertexAttribPointer(static_cast<GLuint>(loc), inputs[i].components, GL_FLOAT,
                                      GL_FALSE, stride, at);
            glVertexAttribDivisor(static_cast<GLuint>(loc), divisor);
            enabledExtra.push_back(loc);
        }
    }

    // Uploads the list's instance and merged data once, then runs its commands in order. An
    // override shader marks a shadow pass: it replaces the materials' shaders, and their property
    // values are not consulted.
    void Draw(const DrawList& list) {
        if (list.commands.empty()) return;
        // Bound before the uploads because the element buffer binding below is recorded in the
        // vertex array.
        glBindVertexArray(vao);
        if (!list.instanceData.empty()) {
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(list.instanceData.size() * sizeof(float)),
                         list.instanceData.data(), GL_STREAM_DRAW);
        }
        if (!list.mergedIndices.empty()) {
            glBindBuffer(GL_ARRAY_BUFFER, mergedVbo);
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(list.mergedVertices.size() * sizeof(float)),
                         list.mergedVertices.data(), GL_STREAM_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mergedIbo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(list.mergedIndices.size() * sizeof(uint32_t)),
                         list.mergedIndices.data(), GL_STREAM_DRAW);
        }
        const bool shadowPass = list.overrideShader != nullptr;
        for (const DrawCommand& c : list.commands) {
            const Shader* shader = shadowPass ? list.overrideShader : c.material->shader();
            const GlProgram& p = ProgramOf(*shader);
            glUseProgram(p.program);
            ApplyState(c.material, shadowPass);
            SetUniforms(p, shadowPass ? nullptr : c.material, c.block, nullptr);
            if (c.kind == DrawCommand::Kind::Instanced) {
                GlMesh& gm = MeshOf(*c.mesh);
                glBindBuffer(GL_ARRAY_BUFFER, gm.vbo);
                VertexPointers(kMeshStride);
                glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
                const GLsizei stride = static_cast<GLsizei>(c.stride * sizeof(float));
                // For instanced commands `first` counts floats into the instance data: first 40
                // starts at byte 160. For merged commands it counts indices instead.
                const size_t base = static_cast<size_t>(c.first) * sizeof(float);
                for (GLuint col = 0; col < 4; ++col) {
                    glEnableVertexAttribArray(kModel + col);
                    // A record starts with its model matrix, whose columns of 4 floats lie 16
                    // bytes apart, so column 2 is 32 bytes in. Divisor 1 holds the matrix for a
                    // whole instance.
                    glVertexAttribPointer(kModel + col, 4, GL_FLOAT, GL_FALSE, stride,
                                          reinterpret_cast<const void*>(base + col * 16));
                    glVertexAttribDivisor(kModel + col, 1);
                }
                InputPointers(*shader, p, stride, base, 1, 0);
                glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gm.ibo);
                glDrawElementsInstanced(GL_TRIANGLES, gm.indexCount, GL_UNSIGNED_INT, nullptr,
                                        static_cast<GLsizei>(c.count));
            } else {
                glBindBuffer(GL_ARRAY_BUFFER, mergedVbo);
                const GLsizei stride = static_cast<GLsizei>(c.stride * sizeof(float));
                if (shadowPass)
                    PositionPointer(stride);
                else
                    VertexPointers(stride);
                // The merged vertices are in world space already.
                for (GLuint col = 0; col < 4; ++col) {
                    // A disabled attribute reads its constant value, so the four constants form an
                    // identity matrix and the same vertex shader serves instanced and merged
                    // draws.
                    glDisableVertexAttribArray(kModel + col);
                    glVertexAttrib4f(kModel + col, col == 0 ? 1.0f : 0.0f, col == 1 ? 1.0f : 0.0f,
                                     col == 2 ? 1.0f : 0.0f, col == 3 ? 1.0f : 0.0f);
                }
                // Input offsets count from the start of an instance record, past its matrix. A
                // merged vertex has the base floats there instead, so an input at offset
                // kMatrixFloats lands at kMergedBaseFloats. Merged shadow vertices are read for
                // their position alone.
                if (!shadowPass)
                    InputPointers(*shader, p, stride, 0, 0,
                                  DrawList::kMergedBaseFloats - Shader::kMatrixFloats);
                glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mergedIbo);
                glDrawElements(
                    GL_TRIANGLES, static_cast<GLsizei>(c.count), GL_UNSIGNED_INT,
                    reinterpret_cast<const void*>(static_cast<size_t>(c.first) * sizeof(uint32_t)));
            }
            // Done per command, since the next one may use a shader with other input locations.
            DisableExtra();
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    // Covers the target with one triangle and no vertex arrays, so the vertex shader must derive
    // its corners from the vertex index. The material supplies blend mode and uniforms; its cull
    // and depth settings are ignored.
    void DrawFullScreen(Material& material, Texture* source, bool behindScene) {
        if (!material.shader()) return;
        const GlProgram& p = ProgramOf(*material.shader());
        glUseProgram(p.program);
        glBindVertexArray(vao);
        // These are the mesh and model locations that an earlier Draw may have left enabled in
        // `vao`.
        for (GLuint i = 0; i < 8; ++i) glDisableVertexAttribArray(i);
        DisableExtra();
        ApplyBlend(material.blend());
        glDisable(GL_CULL_FACE);
        glDisable(GL_POLYGON_OFFSET_FILL);
        if (behindScene) {
            glEnable(GL_DEPTH_TEST);
            // LEQUAL lets a triangle placed at the far plane pass where depth still has its
            // cleared value of 1.0 and fail where something nearer was drawn; a strict less-than
            // would reject the equal depths.
            glDepthFunc(GL_LEQUAL);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        glDepthMask(GL_FALSE);
        SetUniforms(p, &material, nullptr, source);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }

    // The screen vertex layout lives in a vertex array of its own, so the mesh draws'
    // attribute state and the screen draws' never have to be undone for each other.
    void MakeScreenVertexArray() {
        glGenVertexArrays(1, &screenVao);
        glGenBuffers(1, &screenVbo);
        glGenBuffers(1, &screenIbo);
        glBindVertexArray(screenVao);
        glBindBuffer(GL_ARRAY_BUFFER, screenVbo);
        // This binding is stored in the vertex array, which is why DrawScreen can fill the index
        // buffer without binding it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, screenIbo);
        const auto stride = static_cast<GLsizei>(sizeof(ScreenVertex));
        const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ScreenVertex, x)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ScreenVertex, u)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ScreenVertex, lx)));
        glEnableVertexAttribArray(3);
        // The four colour bytes are normalised, so 255 reads as 1.0 and 51 as 0.2.
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              at(offsetof(ScreenVertex, r)));
    }

    // Uploads one shared vertex and index buffer and issues the draws in the order given, so later
    // ones land on top when depth testing is off. Draws whose material has no shader are skipped.
    void DrawScreen(std::span<const ScreenVertex> vertices, std::span<const uint32_t> indices,
                    std::span<const ScreenDraw> draws) {
        if (draws.empty()) return;
        if (!screenVao) MakeScreenVertexArray();
        glBindVertexArray(screenVao);
        // The array buffer binding, unlike the element one, is not restored with the vertex array,
        // so it is set before the upload. The attribute pointers stay valid because the buffer
        // name is unchanged.
        glBindBuffer(GL_ARRAY_BUFFER, screenVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()),
                     vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()),
                     indices.data(), GL_STREAM_DRAW);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_SCISSOR_TEST);
        GLuint current = 0;
        for (const ScreenDraw& d : draws) {
            if (!d.material->shader()) continue;
            const GlProgram& p = ProgramOf(*d.material->shader());
            // Avoids switching programs between neighbouring draws of one shader; state and
            // uniforms are still set for each, as material and values can differ.
            if (p.program != current) {
                current = p.program;
                glUseProgram(current);
            }
            ApplyState(d.material, false);
            SetUniforms(p, d.material, d.values, nullptr);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<size_t>(d.firstIndex) *
                                                         sizeof(uint32_t)));
        }
        // Leaves no vertex array bound, so a later element buffer binding cannot replace the index
        // buffer recorded in the screen array.
        glBindVertexArray(0);
    }
};

// Makes GL calls at once, so the context must be current already.
GlBackend::GlBackend() : impl_(std::make_unique<Impl>()) {}
// Defaulted here rather than in the class because unique_ptr needs the complete Impl to delete it.
GlBackend::~GlBackend() = default;

void GlBackend::BeginFrame(int backbufferWidth, int backbufferHeight) {
    // A window with no area, such as 0 by 0, counts as 1 by 1, so viewports, copies and reads keep
    // a positive size.
    impl_->backbufferWidth = std::max(backbufferWidth, 1);
    impl_->backbufferHeight = std::max(backbufferHeight, 1);
    impl_->FreeReleased();
    // A target does not carry over from one frame to the next; the caller sets it again where
    // needed.
    impl_->target = nullptr;
    impl_->BindTarget(nullptr);
}

void GlBackend::SetRenderTarget(RenderTexture* target) {
    // Remembered as well as bound, so that later work which changes the framebuffer binding can
    // return to it. Null selects the back buffer.
    impl_->target = target;
    impl_->BindTarget(target);
}

void GlBackend::Clear(bool color, bool depth, const Color& c) {
    GLbitfield bits = 0;
    if (color) {
        // glClear obeys the write masks. A draw that left depth writes off, as DrawFullScreen
        // does, would otherwise make the depth clear do nothing.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(c.r, c.g, c.b, c.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        glDepthMask(GL_TRUE);
        glClearDepthf(1.0f);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (bits) glClear(bits);
}

void GlBackend::Draw(const DrawList& list) {
    impl_->Draw(list);
}

void GlBackend::DrawFullScreen(Material& material, Texture* source, bool behindScene) {
    impl_->DrawFullScreen(material, source, behindScene);
}

void GlBackend::DrawScreen(std::span<const ScreenVertex> vertices,
                           std::span<const uint32_t> indices, std::span<const ScreenDraw> draws) {
    impl_->DrawScreen(vertices, indices, draws);
}

void GlBackend::Copy(RenderTexture* source, RenderTexture* dest) {
    // This also covers two nulls, the back buffer onto itself.
    if (source == dest) return;
    const int sw = source ? source->width() : impl_->backbufferWidth;
    const int sh = source ? source->height() : impl_->backbufferHeight;
    const int dw = dest ? dest->width() : impl_->backbufferWidth;
    const int dh = dest ? dest->height() : impl_->backbufferHeight;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->FboOf(source));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, impl_->FboOf(dest));
    // Copies colour and leaves depth alone. Equal sizes map pixel to pixel, so nearest keeps
    // values exact; differing sizes are scaled with linear filtering.
    glBlitFramebuffer(0, 0, sw, sh, 0, 0, dw, dh, GL_COLOR_BUFFER_BIT,
                      sw == dw && sh == dh ? GL_NEAREST : GL_LINEAR);
    impl_->BindTarget(impl_->target);
}

// Reads the colour of a target, or of the back buffer for null, as RGBA bytes with the bottom row
// first, as GL delivers them. `out` is resized even when the read fails, so its contents count
// only if the result is true.
bool GlBackend::ReadPixels(RenderTexture* source, Bitmap& out) {
    const int w = source ? source->width() : impl_->backbufferWidth;
    const int h = source ? source->height() : impl_->backbufferHeight;
    // Errors from earlier calls are discarded so that the final check reports on this read alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->FboOf(source));
    out.width = w;
    out.height = h;
    // The cast comes first so that the product is computed in size_t: 1920 by 1080 needs 8,294,400
    // bytes.
    out.rgba.resize(static_cast<size_t>(w) * h * 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    impl_->BindTarget(impl_->target);
    return glGetError() == GL_NO_ERROR;
}

}  // namespace engine
