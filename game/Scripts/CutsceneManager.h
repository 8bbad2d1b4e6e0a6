#pragma once
// CutsceneManager: moves the view between the fixed camera positions of an area. The area's
// camera rig is a pooled model with several virtual cameras; each step raises the next
// camera's priority above the one before and calls back two seconds later (the blend).
// Its timed routines run on GameFrameWork::instance.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class VirtualCamera;
}

namespace game {

class CutsceneManager {
public:
    engine::Ref<engine::GameObject> cutsceneRig;  // the rig of the area being played
    // The rig's virtual-camera objects, in hierarchy order.
    std::vector<engine::VirtualCamera*> vc;
    int currVCIndex = 0;     // index in vc of the camera made live last
    int currVCPriority = 0;  // priority given to that camera

    // Takes the rig at resPath from the pool (keyed and named by its path) and calls
    // `action` two seconds later.
    void LoadCutscene(const std::string& resPath, std::function<void()> action);
    // Makes the rig's next camera live; `action` two seconds later.
    void ToNextVC(std::function<void()> action);
    engine::Routine ToNextVCIE(std::function<void()> action);
    // Cameras from the second on back to priority 10; the rig back to the pool.
    void GameEnd();

private:
    // Virtual-camera access of the camera rig; the cameras are the engine's camera-rig
    // components on these objects.
    static std::vector<engine::VirtualCamera*> CollectVirtualCameras(engine::GameObject* rig);
};

}  // namespace game
