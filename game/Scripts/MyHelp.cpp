/*
 * Evaluates Bézier curves and turns screen positions into world points. The list form weights each
 * control point by a row of PascalTriangle, while the three- and four-point forms write the same
 * sums out by hand. ScreenPosToGround draws a line from the camera through the near-plane point
 * and extends it to y = 0.
 */
#include "game/Scripts/MyHelp.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "game/Scripts/GameFrameWork.h"

#include <stdexcept>

namespace game {
namespace {
// Powers in double, then single precision, as the curve's factors are defined.
float Pow(float base, int exponent) {
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}
}  // namespace

engine::Vector3 MyHelp::BezierCurve(std::span<const engine::Vector3> pointsPos, float value) {
    // The ends are returned before the count check, so at exactly 0 or 1 a list of any non-empty
    // size is accepted, and no rounding touches the end points.
    if (value == 0.0f && !pointsPos.empty()) return pointsPos.front();
    if (value == 1.0f && !pointsPos.empty()) return pointsPos.back();
    int n = static_cast<int>(pointsPos.size());
    if (n < 2 || n > 7)
        throw std::out_of_range("BezierCurve takes 2 to 7 control points, got " +
                                std::to_string(n));
    // Three points pick row 1, {1, 2, 1}; at value 0.5 the factors are 0.25, 0.5 and 0.25, which
    // add up to 1.
    const std::vector<int>& row = PascalTriangle[static_cast<size_t>(n - 2)];
    engine::Vector3 sum = engine::Vector3::Zero();
    for (int i = 0; i < n; ++i) {
        float factor = Pow(value, i) * static_cast<float>(row[static_cast<size_t>(i)]) *
                       Pow(1.0f - value, n - 1 - i);
        sum += pointsPos[static_cast<size_t>(i)] * factor;
    }
    return sum;
}

engine::Vector3 MyHelp::BezierCurve(engine::Vector3 one, engine::Vector3 two, engine::Vector3 three,
                                    float value) {
    float t = value;
    float u = 1.0f - t;
    return u * u * one + 2.0f * t * u * two + t * t * three;
}

engine::Vector3 MyHelp::BezierCurve(engine::Vector3 one, engine::Vector3 two, engine::Vector3 three,
                                    engine::Vector3 four, float value) {
    float t = value;
    float u = 1.0f - t;
    return u * u * u * one + 3.0f * t * u * u * two + 3.0f * t * t * u * three + t * t * t * four;
}

engine::Vector3 MyHelp::ScreenPosToWorld(engine::Vector2 screenPos) {
    GameFrameWork* framework = GameFrameWork::instance;
    const engine::Camera* camera = framework ? framework->mainCamera.Get() : nullptr;
    return camera ? ScreenPosToWorld(*camera, screenPos) : engine::Vector3();
}

engine::Vector3 MyHelp::ScreenPosToWorld(const engine::Camera& camera, engine::Vector2 screenPos) {
    return camera.ScreenPointToNearPlane(screenPos);
}

bool MyHelp::ScreenPosToGround(const engine::Camera& camera, engine::Vector2 screenPos,
                               engine::Vector3& ground) {
    const engine::Vector3 eye = camera.transform()->position();
    const engine::Vector3 near = ScreenPosToWorld(camera, screenPos);
    const engine::Vector3 dir = near - eye;
    if (std::fabs(dir.y) < 1e-6f) return false;
    // dir is not normalised, so t counts eye-to-near-plane steps: an eye at height 10 with dir.y =
    // -0.5 gives t = 20. An eye exactly on the ground gives 0 and is refused, leaving the output
    // untouched.
    const float t = -eye.y / dir.y;
    if (t <= 0) return false;
    ground = eye + dir * t;
    ground.y = 0;
    return true;
}

}  // namespace game
