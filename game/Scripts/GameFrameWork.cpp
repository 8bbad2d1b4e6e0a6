/*
 * Builds the managers in dependency order, drives the flow and airplanes from the fixed step, and
 * tears a turn down before starting the next. Scene references arrive through Deserialize and
 * RemapReferences and must be in place before Awake uses them. The game states call back through
 * `instance` for the camera rig, the UI and the cutscene manager, which is why the first state
 * change closes Awake.
 */
#include "game/Scripts/GameFrameWork.h"

#include "engine/camera/FollowFraming.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"
#include "game/DebugUI/DebugUI.h"
#include "game/Scripts/Ads/ADManager.h"
#include "game/Scripts/Ads/RewardAD.h"
#include "game/Scripts/Animals/AnimalManager.h"
#include "game/Scripts/Archive/ArchiveManager.h"
#include "game/Scripts/Archive/SettingsManager.h"
#include "game/Scripts/CutsceneManager.h"
#include "game/Scripts/Excel/ConfigDataManager.h"
#include "game/Scripts/Feel/PauseManager.h"
#include "game/Scripts/Feel/SoundManager.h"
#include "game/Scripts/Feel/VibrationManager.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/MainGame/AirplaneManager.h"
#include "game/Scripts/MainGame/Water.h"
#include "game/Scripts/MyVolumeManager.h"
#include "game/Scripts/ObjectPool.h"
#include "game/Scripts/PreviewManager.h"
#include "game/Scripts/UI/UIManager.h"

namespace game {

// The constructor and destructor are defaulted here because the unique_ptr members need complete
// manager types to destroy, and the header just forward-declares them.
GameFrameWork::GameFrameWork() = default;

// The managers are unique_ptr and cannot be copied, so a copy starts with them null and gets its
// own when its Awake runs.
GameFrameWork::GameFrameWork(const GameFrameWork& other)
    : engine::BehaviourOf<GameFrameWork>(other), GameFrameWorkFields(other) {}

GameFrameWork::~GameFrameWork() = default;

void GameFrameWork::Deserialize(engine::PrefabReader& reader) {
    uiManager = reader.ReadComponent<UIManager>("uiManager");
    debugUI = reader.ReadComponent<DebugUI>("debugUI");
    vc_preview = reader.ReadComponent<engine::VirtualCamera>("vc_preview");
    vc_main = reader.ReadComponent<engine::VirtualCamera>("vc_main");
    vc_move = reader.ReadComponent<engine::VirtualCamera>("vc_move");
    myVolumeManager = reader.ReadComponent<MyVolumeManager>("myVolumeManager");
    mainCamera = reader.ReadComponent<engine::Camera>("mainCamera");
}

// A copy still points at the objects its source referred to; this swaps in their counterparts. A
// new scene-set reference has to be added both here and in Deserialize.
void GameFrameWork::RemapReferences(const engine::ObjectRemap& remap) {
    uiManager = remap(uiManager);
    debugUI = remap(debugUI);
    vc_preview = remap(vc_preview);
    vc_main = remap(vc_main);
    vc_move = remap(vc_move);
    myVolumeManager = remap(myVolumeManager);
    mainCamera = remap(mainCamera);
}

void GameFrameWork::Awake() {
    engine::Debug::SetEnabled(false);
    followFraming =
        vc_move ? vc_move->gameObject()->GetComponent<engine::FollowFraming>() : nullptr;
    // Published before the managers are made, so code run by their constructors and Init calls can
    // already reach the framework.
    instance = this;
    debugUI->Init(debugOverlayOnStart);
    ObjectPool::Init();
    uiManager->Init();
    configDataManager = std::make_unique<ConfigDataManager>();
    configDataManager->Init();
    cutsceneManager = std::make_unique<CutsceneManager>();
    animalManager = std::make_unique<AnimalManager>();
    archiveManager = std::make_unique<ArchiveManager>();
    myVolumeManager->Init(true);
    adManager = std::make_unique<ADManager>();
    adManager->rewardAD->loadVideo();
    airplaneManager = std::make_unique<AirplaneManager>();
    // Stored before the first ChangeState: the start state and the ground manager it makes
    // reach the flow through `instance`.
    gameFlow = std::make_unique<GameFlow>();
    settingsManager = std::make_unique<SettingsManager>();
    // Sound and vibration take the flow and the settings by reference, so both must exist first
    // and outlive them.
    soundManager = std::make_unique<SoundManager>(*gameFlow, *settingsManager);
    vibrationManager = std::make_unique<VibrationManager>(*gameFlow, *settingsManager);
    pauseManager = std::make_unique<PauseManager>(*this);
    // Comes last because entering the start state uses uiManager and myVolumeManager, which are
    // initialised above, and shows the main menu through them.
    gameFlow->ChangeState(GameFlowStateEnum::StartState);
}

void GameFrameWork::Start() {
    engine::Application::SetTargetFrameRate(240);
}

void GameFrameWork::FixedUpdate() {
    // The flow steps before the airplanes, so a state change made during its step is already in
    // effect when they move.
    gameFlow->FixedStep();
    airplaneManager->FixedStep(engine::Time::FixedDeltaTime());
}

void GameFrameWork::OnDestroy() {
    // The pause manager holds a reference to this framework, so it goes while the object is still
    // whole and `instance` is still set.
    pauseManager.reset();
    // Another framework may have published itself since; its pointer must not be cleared by this
    // one.
    if (instance == this) instance = nullptr;
}

// The camera-rig operations act on the virtual-camera and follow-framing components of the
// scene-set camera objects; until those components exist in the engine they have nothing
// to act on.
void GameFrameWork::SetMoveVCFollow(engine::Transform* target) {
    vc_move->SetFollow(target);
    vc_move->SetLookAt(target);
}

void GameFrameWork::SetMovePriority(int priority) {
    vc_move->SetPriority(priority);
}

void GameFrameWork::SetMoveDis(float dis) {
    followFraming->SetCameraDistance(dis);
}

void GameFrameWork::SetMainPriority(int priority) {
    vc_main->SetPriority(priority);
}

void GameFrameWork::GameEnd() {
    // Drops vc_move below the 20 that stage three gives it.
    SetMovePriority(9);
    uiManager->GameEnd();
    cutsceneManager->GameEnd();
    airplaneManager->GameEnd();
    Water::GameEnd();
    gameFlow->GameEnd();
    animalManager->GameEnd();
    // Entered after the managers have ended their turn, so the new turn's loading does not run
    // into their cleanup.
    gameFlow->ChangeState(GameFlowStateEnum::GameState);
}

ENGINE_REGISTER_COMPONENT(GameFrameWork)

}  // namespace game
