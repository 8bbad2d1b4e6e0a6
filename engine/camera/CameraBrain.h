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
// Prefab fields: "blendStyle" ("EaseInOut", "Linear" or "Cut"), "blendTime" (seconds).
//
// Main thread only.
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
    CameraBrain(const CameraBrain& other);

    const CameraBlend& defaultBlend() const { return defaultBlend_; }
    void SetDefaultBlend(const CameraBlend& blend) { defaultBlend_ = blend; }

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
    CameraBlend defaultBlend_;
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
