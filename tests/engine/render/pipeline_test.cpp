// The render pipeline: features and their passes, pooled command buffers on every path,
// full-screen draws that read the camera's own colour target.
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/render/CommandBufferPool.h"
#include "engine/render/RenderFeature.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture3D.h"
#include "engine/resources/ResourceError.h"
#include "tests/engine/render/OffscreenRender.h"

namespace {

using namespace engine;
using rendertest::Near;
using rendertest::ToRgb;

// Runs custom passes through the render pipeline and checks pixels, counters and the command
// buffer pool. A feature makes its passes, enqueues them in AddRenderPasses and can hand them the
// colour target in SetupRenderPasses; a pass then records into a pooled buffer and gives it to the
// context. InvertPass can leave Execute in the four ways listed here, chosen by a public field
// that a test sets between frames. The fixture installs InvertFeature for each test, so the tests
// that bring their own feature switch it off first.
enum class Path { Normal, EarlyReturn, Throws, Forgets };

// A post-processing pass that inverts the camera's colours, leaving Execute by `path`.
class InvertPass final : public RenderPass {
public:
    explicit InvertPass(Material* material)
        : RenderPass(RenderPassEvent::BeforeRenderingPostProcessing), material_(material) {}
    // Read on every Execute, so a change takes effect with the next frame.
    Path path = Path::Normal;
    // Filled in by InvertFeature::SetupRenderPasses and needed by the Blit in Execute.
    RenderTargetHandle target;
    int setups = 0, cleanups = 0;

    void OnCameraSetup(CommandBuffer&, RenderingData&) override { ++setups; }
    void OnCameraCleanup(CommandBuffer&) override { ++cleanups; }
    void Execute(RenderContext& context, RenderingData&) override {
        if (path == Path::EarlyReturn) {
            // Returned to the pool by its destructor, even though nothing was recorded or
            // executed.
            ScopedCommandBuffer cmd("Invert");
            return;
        }
        // Counts as active until it is released, and unlike the scoped form nothing does that on
        // leaving the function.
        CommandBuffer* cmd = CommandBufferPool::Get("Invert");
        // Thrown while the buffer is held, so the pool can only be whole again if the pipeline
        // takes the buffer back.
        if (path == Path::Throws) throw std::runtime_error("pass failed");
        // Source and destination are the same target, so the shader samples the picture it is
        // replacing; the expected colours depend on Blit keeping the two apart.
        cmd->Blit(target, target, material_);
        context.ExecuteCommandBuffer(*cmd);
        // The work has been handed over by now, so only the release is left out.
        if (path == Path::Forgets) return;
        CommandBufferPool::Release(cmd);
    }

private:
    // Not owned; InvertFeature keeps the material alive.
    Material* material_;
};

class InvertFeature final : public RenderFeature {
public:
    // Declared before the pass, and therefore destroyed after it, because the pass holds a raw
    // pointer to the material.
    std::shared_ptr<Material> material;
    std::unique_ptr<InvertPass> pass;
    int created = 0;

    void Create() override {
        ++created;
        material = std::make_shared<Material>(Shader::FromSource(
            "Invert", "",
            "uniform sampler2D _MainTex; in vec2 v_UV; out vec4 c;\n"
            "void main() { c = vec4(1.0 - texture(_MainTex, v_UV).rgb, 1.0); }\n"));
        // Built last, as it takes the pointer of the material made above.
        pass = std::make_unique<InvertPass>(material.get());
    }
    void AddRenderPasses(CameraRenderer& renderer, RenderingData&) override {
        // The renderer gets a plain pointer, so the feature has to keep the pass alive while it is
        // queued.
        renderer.EnqueuePass(pass.get());
    }
    void SetupRenderPasses(CameraRenderer& renderer, const RenderingData&) override {
        pass->target = renderer.cameraColorTargetHandle();
    }
};

class Pipeline : public rendertest::OffscreenRender {
protected:
    void SetUp() override {
        OffscreenRender::SetUp();
        MakeCamera({0, 0, 0}, Vector3::Forward(), 60.0f, Color(0.2f, 0.4f, 0.6f));
        // The pipeline takes ownership and returns the feature it was given, which makes the cast
        // valid. feature_ only observes it.
        feature_ = static_cast<InvertFeature*>(
            module_->pipeline().AddFeature(std::make_unique<InvertFeature>()));
    }
    InvertFeature* feature_ = nullptr;
};

std::shared_ptr<Shader> FullScreenShader(const char* name, const char* body) {
    return Shader::FromSource(name, "", body);
}

TEST_F(Pipeline, FullScreenPassReadsAndRewritesTheCameraTarget) {
    const Bitmap& img = Frame();
    // The scene is empty, so the clear colour is what gets inverted: 1 - 0.2 = 0.8, 1 - 0.4 = 0.6
    // and 1 - 0.6 = 0.4.
    EXPECT_TRUE(Near(At(img, 10, 50), ToRgb(Color(0.8f, 0.6f, 0.4f))));
    EXPECT_EQ(feature_->created, 1);
    EXPECT_EQ(feature_->pass->setups, 1);
    EXPECT_EQ(feature_->pass->cleanups, 1);
    EXPECT_EQ(module_->stats().fullScreenDraws, 1);
}

TEST_F(Pipeline, CommandBuffersAreBackInThePoolOnEveryPath) {
    struct Case {
        Path path;
        bool throws;
    } cases[] = {{Path::Normal, false},
                 {Path::EarlyReturn, false},
                 {Path::Throws, true},
                 {Path::Forgets, false}};
    std::vector<std::string> errors;
    // Each line is copied into a string, since a view need not outlast the call.
    Debug::SetSink([&](std::string_view line) { errors.emplace_back(line); });
    for (const Case& c : cases) {
        feature_->pass->path = c.path;
        errors.clear();
        SCOPED_TRACE(static_cast<int>(c.path));
        // Here the exception has to pass through the pipeline to the caller of Step, not be
        // swallowed on the way.
        if (c.throws)
            EXPECT_THROW(app_->Step(), std::runtime_error);
        else
            app_->Step();
        EXPECT_EQ(CommandBufferPool::CountActive(), 0u);
        // Shows that the pool does own buffers, so the zero above means returned and not never
        // made.
        EXPECT_GT(CommandBufferPool::CountAll(), 0u);
        // A pass that keeps a buffer is told so; the others are silent.
        EXPECT_EQ(errors.size(), c.path == Path::Forgets ? 1u : 0u);
    }
    // The sink refers to the local vector and must be gone before that is.
    Debug::SetSink(nullptr);
}

TEST_F(Pipeline, PassesRunInTheOrderOfTheirEvents) {
    // Two passes at one event; the one queued first draws first, so the second one's
    // colour is what remains.
    struct Fill final : public RenderPass {
        Fill(RenderPassEvent e, Color c)
            : RenderPass(e),
              material(std::make_shared<Material>(FullScreenShader(
                  "Fill", "uniform vec4 _Color; out vec4 c; void main() { c = _Color; }"))) {
            material->SetColor("_Color", c);
        }
        std::shared_ptr<Material> material;
        void Execute(RenderContext& context, RenderingData&) override {
            ScopedCommandBuffer cmd("Fill");
            cmd->DrawFullScreen(material.get(), RenderTargetHandle::CameraTarget());
            context.ExecuteCommandBuffer(*cmd);
        }
    };
    struct Two final : public RenderFeature {
        // Enqueued first although its event comes later. If queue order decided, red would be
        // drawn last; sorted by event, green covers it.
        Fill late{RenderPassEvent::AfterRenderingTransparents, Color::Green()};
        Fill early{RenderPassEvent::AfterRenderingOpaques, Color::Red()};
        void Create() override {}
        void AddRenderPasses(CameraRenderer& r, RenderingData&) override {
            r.EnqueuePass(&late);
            r.EnqueuePass(&early);
        }
    };
    // Switched off because it would otherwise invert colours in the same target.
    feature_->SetActive(false);
    module_->pipeline().AddFeature(std::make_unique<Two>());
    EXPECT_TRUE(Near(At(Frame(), 32, 32), {0, 255, 0}));
}

TEST_F(Pipeline, GlobalVolumeTextureReachesAFullScreenShader) {
    // Slice z of a 2 x 2 x 4 volume is (z / 3, 0, 1 - z / 3); the shader reads slice 2.
    auto volume = std::make_shared<Texture3D>(2, 2, 4);
    // Without blending between texels, the sample is exactly the colour of one slice.
    volume->SetFilterMode(FilterMode::Point);
    for (int z = 0; z < 4; ++z)
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) volume->SetPixel(x, y, z, Color(z / 3.0f, 0, 1 - z / 3.0f));
    // Binds the volume as a global through the command buffer, not as a property of its material.
    // The coordinate 0.625 is the centre of slice 2 of 4: (2 + 0.5) / 4.
    struct Sample final : public RenderPass {
        Sample(std::shared_ptr<Texture3D> v)
            : RenderPass(RenderPassEvent::AfterRendering),
              volume(std::move(v)),
              material(std::make_shared<Material>(FullScreenShader(
                  "Sample",
                  "uniform sampler3D u_Volume; out vec4 c;\n"
                  "void main() { c = texture(u_Volume, vec3(0.5, 0.5, 0.625)); }"))) {}
        std::shared_ptr<Texture3D> volume;
        std::shared_ptr<Material> material;
        void Execute(RenderContext& context, RenderingData&) override {
            ScopedCommandBuffer cmd("Sample");
            cmd->SetGlobalTexture("u_Volume", volume);
            cmd->DrawFullScreen(material.get(), RenderTargetHandle::CameraTarget());
            context.ExecuteCommandBuffer(*cmd);
        }
    };
    struct One final : public RenderFeature {
        explicit One(std::shared_ptr<Texture3D> v) : pass(std::move(v)) {}
        Sample pass;
        void Create() override {}
        void AddRenderPasses(CameraRenderer& r, RenderingData&) override { r.EnqueuePass(&pass); }
    };
    feature_->SetActive(false);
    module_->pipeline().AddFeature(std::make_unique<One>(volume));
    // Slice 2 holds (2 / 3, 0, 1 / 3), about (170, 0, 85) in bytes.
    EXPECT_TRUE(Near(At(Frame(), 32, 32), ToRgb(Color(2 / 3.0f, 0, 1 / 3.0f))));
}

TEST_F(Pipeline, AShaderThatDoesNotCompileIsAnErrorNamingIt) {
    // Kept outside the try block: giving a material a faulty source must not throw, the error
    // belongs to the frame that draws with it.
    feature_->material->SetShader(
        FullScreenShader("Broken", "out vec4 c; void main() { c = nope; }"));
    try {
        Frame();
        ADD_FAILURE() << "no error";
    } catch (const ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("Broken: fragment stage does not compile: "),
                  std::string::npos)
            << e.what();
        // The message has to stay on one line, whatever the driver's log looks like.
        EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
    }
    // The failure comes while a frame is under way, and the buffers in use have to be returned all
    // the same.
    EXPECT_EQ(CommandBufferPool::CountActive(), 0u);
}

}  // namespace
