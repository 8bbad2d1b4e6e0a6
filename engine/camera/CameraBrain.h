#pragma once
// CameraBrain: sits on the main camera's object and decides what it shows. Every
// LateUpdate it updates the live virtual cameras, picks the one of highest priority (see
// VirtualCamera for ties), and writes that camera's pose into its own transform and its
// lens into `FieldOfView()`, which the rendering camera reads.
//
// When the pick changes, the brain blends from what it showed to the new camera over the
// blend's duration (2 s, ease in and out, by default). The outgoing camera keeps tracking
// its targets during the blend while it stays live; once it is gone its last pose is used.
// A new pick during a blend starts a fresh blend from the pose shown at that moment. The
// first camera ever picked, or one picked after a spell without any live camera, is cut to.
//
// Blend progress is measured in frame time: the frame of the switch shows the outgoing pose
// (progress 0), and each later frame adds its delta time.
//
// Custom blends override the default for given pairs of cameras, by the names of their
// objects; "*" stands for any camera (and for none). The first matching entry wins. A
// scene cuts to a camera that always comes behind a closed screen, say, so that what is
// laid out over it is laid out over its settled pose.
//
// Prefab fields: "blendStyle" ("EaseInOut", "Linear" or "Cut"), "blendTime" (seconds),
// "customBlends" (array of {"from", "to", "blendStyle", "blendTime"}; a missing style or
// time is the default's).
//
// Main thread only.
#include <string>
#include <vector>

#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraState.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Hook.h"
#include "engine/core/Ref.h"

namespace engine {

class VirtualCamera;

class CameraBrain final : public BehaviourOf<CameraBrain> {
public:
    static constexpr const char* kTypeName = "CameraBrain";

    CameraBrain() = default;
    // A copy has the blends, not what is shown or blending, nor the hook's listeners.
    CameraBrain(const CameraBrain& other)
        : BehaviourOf<CameraBrain>(other), settings_(other.settings_) {}

    struct CustomBlend {
        std::string from;  // camera object name, or "*"
        std::string to;    // camera object name, or "*"
        CameraBlend blend;
    };

    const CameraBlend& defaultBlend() const { return settings_.defaultBlend; }
    void SetDefaultBlend(const CameraBlend& blend) { settings_.defaultBlend = blend; }
    std::vector<CustomBlend>& customBlends() { return settings_.customBlends; }
    // The blend used from `from` to `to` (either may be null).
    const CameraBlend& BlendFor(const VirtualCamera* from, const VirtualCamera* to) const;

    // The camera being shown (the incoming one during a blend); nullptr if none is live.
    VirtualCamera* ActiveCamera() const { return active_.Get(); }
    bool IsBlending() const { return blending_; }
    // Share of the blend's duration gone by, 0..1; 1 when not blending.
    float BlendProgress() const;
    // Weight of the incoming camera after easing, 0..1; 1 when not blending.
    float BlendWeight() const;
    // Vertical field of view to render with, degrees.
    float FieldOfView() const { return output_.fieldOfView; }
    // The pose and lens written last.
    const CameraState& Output() const { return output_; }

    // Raised on the frame the shown camera changes: (incoming, outgoing); either may be null.
    Hook<VirtualCamera*, VirtualCamera*> cameraActivated;

    void LateUpdate() override;
    void Deserialize(PrefabReader& reader) override;

private:
    // The scene-set fields (Deserialize reads them, a copy takes them whole).
    struct Settings {
        CameraBlend defaultBlend;
        std::vector<CustomBlend> customBlends;
    };
    Settings settings_;
    // Run-time state: a copy starts without it.
    Ref<VirtualCamera> active_;
    bool showing_ = false;  // the last frame showed a live camera
    CameraState output_;
    // Blend state: the source follows `from_` while it is live, else stays frozen.
    bool blending_ = false;
    Ref<VirtualCamera> from_;
    CameraState fromState_;
    CameraBlend blend_;     // the running blend's settings, fixed when it starts
    float elapsed_ = 0.0f;  // seconds
};

}  // namespace engine
