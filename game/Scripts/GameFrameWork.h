#pragma once
// GameFrameWork: the behaviour through which the engine enters the game (type name
// "GameFrameWork", on one object of the main scene). When created it publishes itself as
// `instance`, switches the debug log off and creates or initialises every manager in a
// fixed order, then puts the game flow into its start state. It owns the plain-class
// managers for the whole run, forwards the fixed step to the flow, lends itself to the
// managers as the behaviour their timed routines run on, and ends a turn (GameEnd).
//
// Scene-set fields (prefab entry): "uiManager", "debugUI", "vc_preview", "vc_main",
// "vc_move", "myVolumeManager", "mainCamera" — paths of objects in the scene.
//
// The three virtual cameras, the main camera and the follow framing are held as their scene
// objects; the camera operations below reach their components.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class UIManager;
class DebugUI;
class GameFlow;
class ConfigDataManager;
class PreviewManager;
class CutsceneManager;
class AnimalManager;
class ArchiveManager;
class MyVolumeManager;
class ADManager;
class AirplaneManager;
class SettingsManager;
class SoundManager;
class VibrationManager;
class PauseManager;
}  // namespace game

namespace engine {
class VirtualCamera;
class FollowFraming;
class Camera;
}  // namespace engine

namespace game {

// The scene-set fields of the framework (Deserialize reads them, a copy takes them whole).
struct GameFrameWorkFields {
    UIManager* uiManager = nullptr;
    DebugUI* debugUI = nullptr;
    engine::Ref<engine::VirtualCamera> vc_preview;  // no operation changes it
    engine::Ref<engine::VirtualCamera> vc_main;     // frames the played area
    engine::Ref<engine::VirtualCamera> vc_move;     // follows the hole
    MyVolumeManager* myVolumeManager = nullptr;
    engine::Ref<engine::Camera> mainCamera;
};

class GameFrameWork : public engine::BehaviourOf<GameFrameWork>, public GameFrameWorkFields {
public:
    static constexpr const char* kTypeName = "GameFrameWork";

    // The single framework; null before start-up and after its object is destroyed.
    static inline GameFrameWork* instance = nullptr;
    // Set the debug overlay up at start-up instead of switching it off (sinkhole --debug).
    static inline bool debugOverlayOnStart = false;
    std::unique_ptr<GameFlow> gameFlow;
    std::unique_ptr<ConfigDataManager> configDataManager;
    std::unique_ptr<PreviewManager> previewManager;  // made by the start state
    std::unique_ptr<CutsceneManager> cutsceneManager;
    std::unique_ptr<AnimalManager> animalManager;
    std::unique_ptr<ArchiveManager> archiveManager;
    std::unique_ptr<ADManager> adManager;
    std::unique_ptr<AirplaneManager> airplaneManager;  // the airplanes of a turn
    // The follow-framing component of vc_move, found at start-up.
    engine::Ref<engine::FollowFraming> followFraming;
    // The feel of the game, made after the flow and before its start state (declared last:
    // they leave the flow's hooks before the flow goes).
    std::unique_ptr<SettingsManager> settingsManager;
    std::unique_ptr<SoundManager> soundManager;
    std::unique_ptr<VibrationManager> vibrationManager;
    std::unique_ptr<PauseManager> pauseManager;

    GameFrameWork();
    // Copies (prefab instancing) take the scene-set fields only.
    GameFrameWork(const GameFrameWork& other);
    ~GameFrameWork() override;

    void Deserialize(engine::PrefabReader& reader) override;
    void RemapReferences(const engine::ObjectRemap& remap) override;

    // Start-up, in the fixed order of the game.
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // Camera rig: vc_move's follow and look-at target, vc_move's and vc_main's priority,
    // and the follow framing's camera distance (world units).
    void SetMoveVCFollow(engine::Transform* target);
    void SetMovePriority(int priority);
    void SetMoveDis(float dis);
    void SetMainPriority(int priority);

    // Ends the turn and enters the game state afresh (continue on the end-of-turn screen).
    void GameEnd();
};

}  // namespace game
