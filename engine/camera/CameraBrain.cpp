#include "engine/camera/CameraBrain.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"

namespace engine {

CameraBrain::CameraBrain(const CameraBrain& other)
    : BehaviourOf<CameraBrain>(other), defaultBlend_(other.defaultBlend_) {}

float CameraBrain::BlendProgress() const {
    if (!blending_ || blend_.duration <= 0.0f) return 1.0f;
    return Mathf::Clamp01(elapsed_ / blend_.duration);
}

float CameraBrain::BlendWeight() const {
    return blending_ ? blend_.Weight(BlendProgress()) : 1.0f;
}

void CameraBrain::LateUpdate() {
    const float dt = Time::DeltaTime();
    const auto& live = VirtualCamera::LiveCameras();
    for (size_t i = 0; i < live.size(); ++i) live[i]->UpdateState(dt);

    VirtualCamera* best = VirtualCamera::HighestPriority();
    VirtualCamera* previous = active_.Get();
    // A shown camera that was destroyed reads as null: that is a change too.
    const bool changed = best != previous || (!best && showing_);
    if (changed) {
        if (best && showing_ && !defaultBlend_.IsCut()) {
            // Mid-blend, the pose on screen is itself a mix: freeze it as the new source.
            from_ = blending_ ? nullptr : previous;
            fromState_ = output_;
            elapsed_ = 0.0f;
            blend_ = defaultBlend_;
            blending_ = true;
        } else {
            blending_ = false;
        }
        active_ = best;
    } else if (blending_) {
        elapsed_ += dt;
        if (elapsed_ >= blend_.duration) blending_ = false;
    }

    if (best) {
        const CameraState target = best->State();
        if (blending_) {
            if (VirtualCamera* from = from_.Get(); from && from->IsLive())
                fromState_ = from->State();
            output_ = CameraState::Lerp(fromState_, target, BlendWeight());
        } else {
            output_ = target;
        }
        transform()->SetPosition(output_.position);
        transform()->SetRotation(output_.rotation);
        // The lens goes with the pose: the camera on this object renders with it.
        if (auto* camera = gameObject()->GetComponent<Camera>()) camera->SetFieldOfView(output_.fieldOfView);
        showing_ = true;
    } else {
        showing_ = false;
        blending_ = false;
    }
    if (changed) cameraActivated.Invoke(best, previous);
}

void CameraBrain::Deserialize(PrefabReader& reader) {
    std::string style;
    if (reader.Read("blendStyle", style)) {
        if (style == "EaseInOut")
            defaultBlend_.style = CameraBlendStyle::EaseInOut;
        else if (style == "Linear")
            defaultBlend_.style = CameraBlendStyle::Linear;
        else if (style == "Cut")
            defaultBlend_.style = CameraBlendStyle::Cut;
        else
            reader.Fail(
                "field \"blendStyle\": expected \"EaseInOut\", \"Linear\" or \"Cut\", got \"" +
                style + "\"");
    }
    if (reader.Read("blendTime", defaultBlend_.duration) && defaultBlend_.duration < 0.0f)
        reader.Fail("field \"blendTime\": seconds must not be negative");
}

ENGINE_REGISTER_COMPONENT(CameraBrain)

}  // namespace engine
