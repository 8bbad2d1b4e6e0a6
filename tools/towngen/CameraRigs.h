#pragma once
// One camera rig per play area ("Cutscene/Area<k>"): a view of sub-area 0, where the turn
// starts, then a wider view of sub-area 1 for stage two. The first camera's priority (12)
// is above the main camera's (11), so the rig takes over when it loads; the second starts
// at 10 and is raised above the first when stage two begins. Every view looks north (yaw
// 0), so the screen shows world +x to the right and +z up, as the stick steers.
#include <string>
#include <vector>

#include "TownPlan.h"

namespace towngen {

struct CameraShot {
    std::string name;
    Vec3 position;
    double pitch = 0, yaw = 0;  // degrees: pitch down from level, yaw about y
    int priority = 10;
    double fieldOfView = 50;  // across the screen's short side, degrees
};

struct CameraRig {
    std::string name;  // "Area0" ...
    std::vector<CameraShot> shots;
};

inline constexpr const char* kRigFolder = "Cutscene/";

std::vector<CameraRig> BuildCameraRigs(const TownPlan& plan);

}  // namespace towngen
