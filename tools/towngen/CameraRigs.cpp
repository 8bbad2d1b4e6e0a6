#include "CameraRigs.h"

#include <cmath>

namespace towngen {

namespace {

// A camera `distance` back from `target`, looking at it `pitch` degrees down, facing `yaw`.
CameraShot LookAt(std::string name, Vec3 target, double distance, double pitch, double yaw,
                  int priority, double fov) {
    double p = pitch * 3.14159265358979323846 / 180;
    Vec3 forward = RotateY({0, -std::sin(p), std::cos(p)}, yaw);
    CameraShot s;
    s.name = std::move(name);
    s.position = target - forward * distance;
    s.pitch = pitch;
    s.yaw = yaw;
    s.priority = priority;
    s.fieldOfView = fov;
    return s;
}

}  // namespace

std::vector<CameraRig> BuildCameraRigs(const TownPlan& plan) {
    std::vector<CameraRig> rigs;
    for (size_t a = 0; a < plan.areas.size(); ++a) {
        const AreaPlan& area = plan.areas[a];
        CameraRig rig;
        rig.name = "Area" + std::to_string(a);
        // Stage one: close over the start, looking along the long side of sub-area 0 (the
        // screen is portrait, so depth is what it has room for). 22 units away, 55 degrees
        // down with a vertical field of 60: the view's bottom edge meets the ground 11 units
        // short of the target, so a target 8.5 units ahead keeps the start 2.5 units above it.
        const Rect& first = area.subAreas[0].bound;
        bool north = area.initPos.z < first.CenterZ();  // the sub-area lies north of the start
        double yaw = north ? 0 : 180, ahead = north ? 8.5 : -8.5;
        rig.shots.push_back(LookAt("VC_SubArea0", {first.CenterX(), 0, area.initPos.z + ahead},
                                   22, 55, yaw, 12, 60));
        // Stage two: the whole block, from the same side (no swing round during the blend).
        const Rect& second = area.subAreas[1].bound;
        rig.shots.push_back(LookAt("VC_SubArea1",
                                   {second.CenterX(), 0, second.CenterZ() + (north ? 4 : -4)}, 85,
                                   62, yaw, 10, 60));
        rigs.push_back(std::move(rig));
    }
    return rigs;
}

}  // namespace towngen
