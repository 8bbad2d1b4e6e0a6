#pragma once
// CameraBlend: how the camera brain moves from one live virtual camera to the next.
#include "engine/math/Mathf.h"

namespace engine {

enum class CameraBlendStyle {
    Cut,        // switch at once
    Linear,     // constant speed
    EaseInOut,  // starts and ends slowly (Hermite smoothstep)
};

struct CameraBlend {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float duration = 2.0f;  // seconds

    bool IsCut() const { return style == CameraBlendStyle::Cut || duration <= 0.0f; }
    // Weight of the incoming camera at `progress` (0..1 of the duration).
    float Weight(float progress) const {
        switch (style) {
            case CameraBlendStyle::Cut:
                return 1.0f;
            case CameraBlendStyle::Linear:
                return Mathf::Clamp01(progress);
            case CameraBlendStyle::EaseInOut:
                return Mathf::SmoothStep(0.0f, 1.0f, progress);
        }
        return 1.0f;
    }
};

}  // namespace engine
