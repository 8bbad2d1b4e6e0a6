#include "CameraRigs.h"

#include <algorithm>
#include <cmath>

namespace towngen {

namespace {

// A camera looking at the ground from the south, `pitch` degrees down, with yaw 0: world +x
// is to the right of the screen and +z up it, the way the stick moves the hole.
struct Lens {
    double pitch;   // degrees down from level
    double fov;     // degrees across the screen's short side
    double aspect;  // width / height of the screen framed for (portrait)
};

// Where a ground point lands in the view, x and y in -1..1 across the screen.
struct Ndc {
    double x, y;
};

Ndc Project(const Lens& lens, Vec3 camera, Vec3 point) {
    double p = lens.pitch * kPi / 180;
    Vec3 forward{0, -std::sin(p), std::cos(p)}, up{0, std::cos(p), std::sin(p)};
    Vec3 v = point - camera;
    double depth = v.Dot(forward);
    double tanX = std::tan(lens.fov * kPi / 360);  // the short side is the width
    double tanY = tanX / lens.aspect;
    return {v.x / (depth * tanX), v.Dot(up) / (depth * tanY)};
}

Vec3 Forward(double pitch) {
    double p = pitch * kPi / 180;
    return {0, -std::sin(p), std::cos(p)};
}

// A camera aimed `distance` back from `target`.
CameraShot Shot(std::string name, const Lens& lens, Vec3 target, double distance, int priority) {
    CameraShot s;
    s.name = std::move(name);
    s.position = target - Forward(lens.pitch) * distance;
    s.pitch = lens.pitch;
    s.yaw = 0;
    s.priority = priority;
    s.fieldOfView = lens.fov;
    return s;
}

// Frames `rect` so that its width at the depth of `anchor` fills `fill` of the screen's
// width, with `anchor` at height `anchorY` (-1..1) on the screen: the distance and the aim
// point are found by fixed-point steps (a few dozen converge).
CameraShot Frame(std::string name, const Lens& lens, const Rect& rect, Vec3 anchor, double anchorY,
                 double fill, int priority) {
    Vec3 target{rect.CenterX(), 0, anchor.z};
    double distance = rect.Width();
    for (int i = 0; i < 200; ++i) {
        Vec3 camera = target - Forward(lens.pitch) * distance;
        double spread = std::max(std::fabs(Project(lens, camera, {rect.minX, 0, anchor.z}).x),
                                 std::fabs(Project(lens, camera, {rect.maxX, 0, anchor.z}).x));
        distance *= std::clamp(spread / fill, 0.8, 1.25);
        double y = Project(lens, camera, anchor).y;
        target.z += (y - anchorY) * distance * 0.3;
    }
    return Shot(std::move(name), lens, target, distance, priority);
}

}  // namespace

std::vector<CameraRig> BuildCameraRigs(const TownPlan& plan) {
    // Framed for a 9:16 portrait screen; the lens is given across the short side, so a
    // landscape screen keeps the same ground across its height.
    const Lens first{66, 52, 9.0 / 16.0}, second{58, 56, 9.0 / 16.0};
    std::vector<CameraRig> rigs;
    for (size_t a = 0; a < plan.areas.size(); ++a) {
        const AreaPlan& area = plan.areas[a];
        CameraRig rig;
        rig.name = "Area" + std::to_string(a);
        // Stage one: sub-area 0 across the screen, the start in the upper middle, above
        // where the thumb rests on the stick (65% up a portrait screen, 76% up a landscape
        // one, whose lens is narrower across its height).
        rig.shots.push_back(
            Frame("VC_SubArea0", first, area.subAreas[0].bound, area.initPos, 0.3, 0.98, 12));
        // Stage two: the whole block, centred.
        const Rect& block = area.block;
        rig.shots.push_back(Frame("VC_SubArea1", second, block,
                                  {block.CenterX(), 0, block.CenterZ()}, 0.0, 0.95, 10));
        rigs.push_back(std::move(rig));
    }
    return rigs;
}

}  // namespace towngen
