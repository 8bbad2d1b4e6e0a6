#pragma once
// CameraState: what a virtual camera wants the real camera to show this frame (a pose and
// a lens), and what the camera brain writes out after blending two of them.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct CameraState {
    Vector3 position = Vector3::Zero();            // world space
    Quaternion rotation = Quaternion::Identity();  // world space
    float fieldOfView = 60.0f;                     // vertical, degrees

    // Position and lens linearly, rotation along the shorter arc; t clamped to [0, 1].
    static CameraState Lerp(const CameraState& from, const CameraState& to, float t) {
        return {Vector3::Lerp(from.position, to.position, t),
                Quaternion::Slerp(from.rotation, to.rotation, t),
                Mathf::Lerp(from.fieldOfView, to.fieldOfView, t)};
    }
};

}  // namespace engine
