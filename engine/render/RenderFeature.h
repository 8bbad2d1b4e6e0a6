#pragma once
// RenderFeature: an entry of the render pipeline's configuration that adds its passes to
// every camera. The pipeline calls Create once when the feature joins it, then every frame
// and camera AddRenderPasses (queue passes with renderer.EnqueuePass) and, after every
// feature has queued, SetupRenderPasses (the camera's targets are known by then).
//
// Features of the game register their type and every pipeline makes one of each, ordered
// by `order` then name:
//   ENGINE_REGISTER_RENDER_FEATURE(OutlineFeature, 0)
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/CameraRenderer.h"
#include "engine/render/RenderingData.h"

namespace engine {

class RenderFeature {
public:
    virtual ~RenderFeature() = default;

    virtual void Create() = 0;
    virtual void AddRenderPasses(CameraRenderer& renderer, RenderingData& data) = 0;
    virtual void SetupRenderPasses(CameraRenderer& /*renderer*/, const RenderingData& /*data*/) {}

    bool isActive() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    bool active_ = true;
    std::string name_;
};

class RenderFeatureRegistry {
public:
    using Factory = std::function<std::unique_ptr<RenderFeature>()>;
    struct Entry {
        std::string name;
        int order;
        Factory factory;
    };
    static bool Register(std::string name, int order, Factory factory);
    // In pipeline order.
    static std::vector<Entry> Entries();
};

}  // namespace engine

#define ENGINE_REGISTER_RENDER_FEATURE(Type, Order)                                         \
    namespace {                                                                             \
    [[maybe_unused]] const bool registeredFeature_##Type =                                  \
        ::engine::RenderFeatureRegistry::Register(#Type, Order,                             \
                                                  [] { return std::make_unique<Type>(); }); \
    }
