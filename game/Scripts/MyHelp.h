#pragma once
// MyHelp: Bézier curves, and screen positions into the world. The list form evaluates 2 to
// 7 control points in Bernstein form with the fixed binomial table below, in 32-bit floats;
// the fixed quadratic and cubic forms are written out. Parameters are not clamped: values
// outside [0, 1] extrapolate.
#include <span>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace game {

class MyHelp {
public:
    // Row k holds the binomial coefficients of degree k + 1 (for k + 2 control points).
    static inline const std::vector<std::vector<int>> PascalTriangle = {
        {1, 1},
        {1, 2, 1},
        {1, 3, 3, 1},
        {1, 4, 6, 4, 1},
        {1, 5, 10, 10, 5, 1},
        {1, 6, 15, 20, 15, 6, 1},
    };

    // The point at `value` of the curve through `pointsPos` (a list or an array). 0 and 1
    // give the first and last point themselves. std::out_of_range for a count outside 2..7.
    static engine::Vector3 BezierCurve(std::span<const engine::Vector3> pointsPos, float value);
    static engine::Vector3 BezierCurve(engine::Vector3 one, engine::Vector3 two,
                                       engine::Vector3 three, float value);
    static engine::Vector3 BezierCurve(engine::Vector3 one, engine::Vector3 two,
                                       engine::Vector3 three, engine::Vector3 four, float value);

    // The world point the main camera (GameFrameWork::mainCamera) sees at screen position
    // `screenPos` (pixels, origin bottom-left) on its near clipping plane; (0, 0, 0) when
    // there is no main camera.
    static engine::Vector3 ScreenPosToWorld(engine::Vector2 screenPos);
    // The same through `camera` (the level editor's view has no framework).
    static engine::Vector3 ScreenPosToWorld(const engine::Camera& camera,
                                            engine::Vector2 screenPos);
    // Where the line from `camera` through `screenPos` meets the ground plane (y = 0); false
    // when it runs parallel to it or away from it.
    static bool ScreenPosToGround(const engine::Camera& camera, engine::Vector2 screenPos,
                                  engine::Vector3& ground);
};

}  // namespace game
