/*
 * Drives a turn through GameFlow: the change of states, the timer, the award at the end, the
 * loading of town and areas, the stages and the return of objects to the pool. Several tests first
 * place a hole in MarchingCube, because the end of a turn works from its score. Loading and giving
 * back are spread over frames, so the tests step the app and compare the flow's object lists
 * between steps. Swallowed objects are fed in through fallGOAction, whose handler changes as the
 * stages advance.
 */
#include "game/Scripts/GameFlow/GameFlow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Time.h"
#include "game/Scripts/Archive/ArchiveManager.h"
#include "game/Scripts/Excel/ConfigDataManager.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/ObjectPool.h"
#include "game/Scripts/Player/PlayerController.h"
#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

class GameFlowTest : public test::GameFixture {
protected:
    // The hole, as the ground manager keeps it once a turn has started.
    PlayerController* PlaceHole(int32_t score) {
        auto* hole =
            engine::GameObject::Create("PlayerController")->AddComponent<PlayerController>();
        hole->score = score;
        hole->canMove = true;
        // A second call points the ground at a new hole; the earlier one stays in the scene but is
        // no longer the one in play.
        MarchingCube::Instance->playerController = hole;
        return hole;
    }
    std::string SaveText() const { return test::ReadAll(dataDir.File("MyArchive.txt")); }
};

// A state that records its exits and entries into a shared journal.
class RecordingState : public BaseState {
public:
    RecordingState(GameFlow* flow, GameFlowStateEnum value, std::vector<std::string>* journal)
        : BaseState(flow, value), journal_(journal) {}
    void EnterState() override { journal_->push_back(std::string("enter ") + ToString(state)); }
    void ExitState() override { journal_->push_back(std::string("exit ") + ToString(state)); }

private:
    std::vector<std::string>* journal_;
};

TEST_F(GameFlowTest, ChangeStateExitsThenEntersEvenTheCurrentState) {
    std::vector<std::string> journal;
    for (auto value : {GameFlowStateEnum::StartState, GameFlowStateEnum::GameState})
        flow->allState[value] = std::make_unique<RecordingState>(flow, value, &journal);
    // allState owns the states and currState is a bare pointer to one of them. Replacing the
    // entries destroyed the state it pointed to, so it must be set again before ChangeState calls
    // ExitState through it.
    flow->currState = flow->allState[GameFlowStateEnum::StartState].get();

    flow->ChangeState(GameFlowStateEnum::GameState);
    flow->ChangeState(GameFlowStateEnum::GameState);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit StartState", "enter GameState",
                                                 "exit GameState", "enter GameState"}));
    EXPECT_EQ(State(), GameFlowStateEnum::GameState);
}

TEST_F(GameFlowTest, TurnLengthFollowsTurnsPlayed) {
    // The rows fit 90 seconds plus 30 for each turn played, up to 240: three turns give 90 + 90 =
    // 180 and five give 90 + 150 = 240. Nine would give 360 but stay at 240.
    const std::pair<int, float> cases[] = {{0, 90}, {1, 120}, {3, 180}, {5, 240}, {9, 240}};
    for (auto [playCount, seconds] : cases) {
        framework->archiveManager->archiveData.playCount = playCount;
        flow->StartGameTimer();
        EXPECT_TRUE(flow->beginTime);
        EXPECT_EQ(flow->gameTime, seconds) << "playCount " << playCount;
    }
}

TEST_F(GameFlowTest, TimeRunsOutOnTheStepThatReachesZeroAndTheEndStateFollowsThreeSecondsLater) {
    PlaceHole(0);
    std::vector<float> elapsed;
    flow->GameTimeEnd_ThreeSecondAction.Add([&](float seconds) { elapsed.push_back(seconds); });
    const float step = engine::Time::FixedDeltaTime();
    flow->beginTime = true;
    // Two steps are left, so the first call leaves one and the second lands on exactly zero;
    // doubling a float and taking it off again loses nothing, which lets the test compare with
    // 0.0f.
    flow->gameTime = 2 * step;

    // Called directly instead of through app->Step(), so that exactly one fixed step passes
    // between the checks.
    flow->FixedStep();
    EXPECT_TRUE(flow->beginTime);
    EXPECT_TRUE(elapsed.empty());
    flow->FixedStep();  // exactly 0: the time is up on this step
    EXPECT_FALSE(flow->beginTime);
    EXPECT_EQ(flow->gameTime, 0.0f);
    EXPECT_EQ(elapsed, std::vector<float>{step});  // the routine's first step ran at once

    // Once per frame, by the fixed step, until three seconds are counted.
    int frames = 0;
    // The limit of 1000 only keeps a broken timer from hanging the test; three seconds at 1/60 s
    // are about 180 frames.
    while (State() != GameFlowStateEnum::EndState && frames < 1000) {
        app->Step();
        ++frames;
    }
    ASSERT_EQ(State(), GameFlowStateEnum::EndState);
    // One report came before the loop, so one of the counted frames brought none. The checks below
    // then pin the end: the last report is the first to reach three seconds, and the one before it
    // is still short of that.
    EXPECT_EQ(elapsed.size(), static_cast<size_t>(frames));
    ASSERT_GE(elapsed.size(), 2u);
    EXPECT_GE(elapsed.back(), 3.0f);
    EXPECT_LT(elapsed[elapsed.size() - 2], 3.0f);
    // The time is a sum of many float steps, so it may drift slightly from the product; hence the
    // tolerance.
    EXPECT_NEAR(elapsed.back(), static_cast<float>(elapsed.size()) * step, 1e-3f);
    EXPECT_FALSE(flow->beginTime);
}

TEST_F(GameFlowTest, EndStateAwardsCoinsForTheScoreAndSavesOnce) {
    // One coin for the turn and one for each full hundred points: 99 gives 0 + 1 = 1, 250 gives 2
    // + 1 = 3 and 1999 gives 19 + 1 = 20.
    const std::pair<int32_t, int32_t> cases[] = {{0, 1}, {99, 1}, {100, 2}, {250, 3}, {1999, 20}};
    for (auto [score, coins] : cases) {
        SCOPED_TRACE(score);
        ArchiveManager& archive = *framework->archiveManager;
        // Starts every case from an empty archive, so the expected coins and turn count are
        // absolute and not sums over the earlier cases.
        archive.archiveData = ArchiveData();
        PlayerController* hole = PlaceHole(score);
        // A handler is put in place first, so that finding none afterwards proves the end state
        // removed it.
        flow->fallGOAction = [](engine::GameObject*) {};

        flow->ChangeState(GameFlowStateEnum::EndState);
        EXPECT_EQ(archive.archiveData.coins, coins);
        EXPECT_EQ(archive.archiveData.playCount, 1);
        // Compares the file with the archive as it stands after the award, so a save made before
        // the coins or the turn count were raised would differ.
        EXPECT_EQ(SaveText(), archive.archiveData.ToJson());
        EXPECT_FALSE(hole->canMove);
        EXPECT_FALSE(flow->fallGOAction);  // objects still falling reach no stage
    }
}

TEST_F(GameFlowTest, AreaLoadsOneSubAreaPerFrame) {
    flow->SetCurrAreaIndex(0);
    const AreaData& area = flow->CurrAreaData();
    ASSERT_GE(area.miniAreaDatas.size(), 2u);
    flow->LoadCurrAreaGOs();
    // The call only starts the loading; the first sub-area arrives with the next step.
    EXPECT_TRUE(flow->areasGO.empty());
    for (size_t i = 0; i < area.miniAreaDatas.size(); ++i) {
        app->Step();
        ASSERT_EQ(flow->areasGO.size(), i + 1);
        const auto& placements = area.miniAreaDatas[i].objectDatas;
        const auto& objects = flow->areasGO[i];
        // Objects are kept in the order of their placements, which is what lets index k pair them
        // below.
        ASSERT_EQ(objects.size(), placements.size());
        for (size_t k = 0; k < objects.size(); ++k) {
            EXPECT_EQ(objects[k]->name(), placements[k].id);
            EXPECT_TRUE(objects[k]->activeInHierarchy());
            EXPECT_EQ(objects[k]->transform()->position(), placements[k].position);
            EXPECT_EQ(objects[k]->transform()->localScale(), placements[k].scale);
            EXPECT_TRUE(objects[k]->transform()->rotation() == placements[k].rotation);
        }
    }
    // Extra frames after the last sub-area show that loading has stopped and does not add lists
    // beyond the data.
    StepFrames(3);
    EXPECT_EQ(flow->areasGO.size(), area.miniAreaDatas.size());
}

TEST_F(GameFlowTest, GameEndReturnsEveryObjectOfTheTurnAndStartsTheNextOne) {
    PlayerController* hole = PlaceHole(300);
    flow->ChangeState(GameFlowStateEnum::GameState);
    const SceneData& scene = flow->sceneDataSO->sceneData;
    // Buildings, then props, a bounded share per frame (the first share at once).
    const size_t placements = scene.buildingsData.size() + scene.propsData.size();
    // How many objects one frame may place: the work allowed per frame divided by the cost of one
    // placement.
    const auto share = static_cast<size_t>(GameFlow::kLoadWorkPerFrame / GameFlow::kPlacementWork);
    ASSERT_GT(placements, 2 * share);  // the town takes several frames
    // The division rounds up to count the shares, and one is taken off because entering the state
    // placed the first at once. With 25 placements and a share of 10, (25 + 9) / 10 = 3 shares, so
    // 2 frames remain.
    const int loadFrames = static_cast<int>((placements + share - 1) / share) - 1;
    EXPECT_EQ(flow->buildings.size(), share);
    // One frame before the end some props must still be missing; the single step after it has to
    // complete both lists.
    StepFrames(loadFrames - 1);
    EXPECT_LT(flow->props.size(), scene.propsData.size());
    StepFrames(1);
    ASSERT_EQ(flow->buildings.size(), scene.buildingsData.size());
    ASSERT_EQ(flow->props.size(), scene.propsData.size());
    flow->SetCurrAreaIndex(1);
    flow->RecordPlayedArea(1);
    flow->LoadCurrAreaGOs();
    StepFrames(3);
    ASSERT_EQ(flow->areasGO.size(), flow->CurrAreaData().miniAreaDatas.size());
    // Copies, because the end of the turn empties the flow's own lists and the objects must still
    // be traced afterwards.
    const std::vector<engine::GameObject*> buildings = flow->buildings;
    const std::vector<engine::GameObject*> props = flow->props;
    std::vector<engine::GameObject*> all = buildings;
    all.insert(all.end(), props.begin(), props.end());
    for (auto& list : flow->areasGO) all.insert(all.end(), list.begin(), list.end());
    auto sorted = [](std::vector<engine::GameObject*> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    // Counts how often an object stands in the queue of its name. Once is right; twice would let
    // the pool hand the same object to two users.
    auto inPool = [](engine::GameObject* go) {
        const auto& queue = ObjectPool::pool.at(go->name());
        return std::count(queue.begin(), queue.end(), engine::Ref<engine::GameObject>(go));
    };

    flow->ChangeState(GameFlowStateEnum::EndState);
    framework->GameEnd();
    // Every object goes back to the pool once: what rests where it stands over the next
    // frames, the rest at once. The game state, entered afresh, has begun with a share.
    EXPECT_EQ(hole->score, 0);
    EXPECT_EQ(State(), GameFlowStateEnum::GameState);
    EXPECT_TRUE(flow->areasGO.empty());
    EXPECT_TRUE(flow->buildings.empty());
    ASSERT_TRUE(flow->GivingBack());
    EXPECT_GT(flow->givingBack.size(), placements / 2);  // placed at rest: asleep
    // giveBackNext is the index of the first object in givingBack that still waits; those before
    // it have been returned. The check below shows that the first share of returns used the whole
    // work allowance of a frame.
    const auto next = static_cast<long>(flow->giveBackNext);
    EXPECT_EQ(next, GameFlow::kLoadWorkPerFrame / GameFlow::kGiveBackWork);
    // Objects from that index on have not had their turn yet, so they are left out of the check
    // that everything else is hidden and pooled.
    const std::set<engine::GameObject*> queued(flow->givingBack.begin() + next,
                                               flow->givingBack.end());
    for (engine::GameObject* go : all) {
        SCOPED_TRACE(go->name());
        if (queued.count(go)) continue;
        EXPECT_FALSE(go->activeSelf());
        EXPECT_EQ(inPool(go), 1);
    }
    // Then the town again, the work of a frame bounded (a placement costs more than giving
    // back).
    auto left = [&] { return flow->givingBack.size() - flow->giveBackNext; };
    int frames = 0;
    for (; frames < 100 && flow->props.size() < scene.propsData.size(); ++frames) {
        const size_t leftBefore = left(),
                     placedBefore = flow->buildings.size() + flow->props.size();
        app->Step();
        // Returns and placements can share a frame, so neither count alone would prove the limit;
        // each is weighted with its own cost and the sum is held against the allowance.
        const size_t work =
            (leftBefore - left()) * GameFlow::kGiveBackWork +
            (flow->buildings.size() + flow->props.size() - placedBefore) * GameFlow::kPlacementWork;
        EXPECT_LE(work, static_cast<size_t>(GameFlow::kLoadWorkPerFrame));
    }
    // Placing the town again cannot take fewer frames than the first time, since returning objects
    // uses part of the same allowance.
    EXPECT_GE(frames, loadFrames);
    EXPECT_FALSE(flow->GivingBack());
    // Compared as sorted pointers: the pool may hand objects of one name out in another order, but
    // they must be the very same objects, with none newly built and none lost.
    EXPECT_EQ(sorted(flow->buildings), sorted(buildings));
    EXPECT_EQ(sorted(flow->props), sorted(props));
    for (engine::GameObject* go : flow->props) EXPECT_TRUE(go->activeSelf());
    // all holds buildings, then props, then area objects, so this starts at the first area object.
    // No area has been loaded in the new turn, so these must stay hidden and pooled.
    for (size_t i = buildings.size() + props.size(); i < all.size(); ++i) {
        EXPECT_FALSE(all[i]->activeSelf());
        EXPECT_EQ(inPool(all[i]), 1);
    }
    EXPECT_EQ(flow->playerPlayedAreas, (std::vector<bool>{false, true, false, false}));
    EXPECT_FALSE(flow->IsAllAreasPlayed());
}

// Wraps a state and notes, on entry, whether a watched object is still active.
class EntryProbe : public BaseState {
public:
    // The base class reads inner before inner_ takes it over: bases are initialised ahead of
    // members, so the pointer is still full at that moment.
    EntryProbe(std::unique_ptr<BaseState> inner, engine::GameObject** watched, bool* activeOnEntry)
        : BaseState(inner->gameFlow, inner->state),
          inner_(std::move(inner)),
          watched_(watched),
          seen_(activeOnEntry) {}
    void EnterState() override {
        // Looks through the outer pointer at the time of entry, so the test can name the object
        // after the probe is installed; null means nothing is watched yet.
        if (*watched_) *seen_ = (*watched_)->activeSelf();
        inner_->EnterState();
    }

private:
    std::unique_ptr<BaseState> inner_;
    engine::GameObject** watched_;
    bool* seen_;
};

TEST_F(GameFlowTest, StagesAdvanceAsTheirSubAreasEmpty) {
    PlaceHole(0);
    engine::GameObject* watched = nullptr;
    bool activeOnEntry = false;
    auto& stageTwo = flow->allState[GameFlowStateEnum::GameStateStageTwo];
    stageTwo = std::make_unique<EntryProbe>(std::move(stageTwo), &watched, &activeOnEntry);

    flow->ChangeState(GameFlowStateEnum::GameState);
    flow->SetCurrAreaIndex(0);
    flow->LoadCurrAreaGOs();
    StepFrames(4);
    const std::vector<engine::GameObject*> first = flow->areasGO.at(0);
    const std::vector<engine::GameObject*> second = flow->areasGO.at(1);
    ASSERT_GE(first.size(), 1u);
    ASSERT_GE(second.size(), 2u);
    auto swallow = [&](engine::GameObject* go) {
        // Works on a copy, as assigning a new handler during the call would otherwise destroy the
        // function that is still running.
        auto handler = flow->fallGOAction;  // a handler may install the next stage's
        handler(go);
    };

    // An object of the second sub-area swallowed in stage one leaves its list at once.
    swallow(second[0]);
    EXPECT_EQ(flow->areasGO[1].size(), second.size() - 1);
    EXPECT_FALSE(second[0]->activeSelf());

    // The last object of the first list enters stage two before it goes back to the pool.
    for (size_t i = 0; i + 1 < first.size(); ++i) swallow(first[i]);
    EXPECT_EQ(State(), GameFlowStateEnum::GameState);
    // Set only now, one object short of the end of stage one, so that the swallow on the next line
    // is the one that triggers the entry and fills activeOnEntry.
    watched = first.back();
    swallow(watched);
    EXPECT_TRUE(activeOnEntry);
    EXPECT_FALSE(watched->activeSelf());
    EXPECT_EQ(State(), GameFlowStateEnum::GameStateStageTwo);

    // Stage two ends with the last object still in its list.
    for (size_t i = 1; i < second.size(); ++i) swallow(second[i]);
    // second[0] already left during stage one, so swallowing the remaining objects is enough to
    // finish stage two.
    EXPECT_EQ(State(), GameFlowStateEnum::GameStateStageThree);

    // Stage three only hides what falls; nothing goes back to the pool before the turn ends.
    engine::GameObject* building = flow->buildings.at(0);
    size_t queued = ObjectPool::pool.at(building->name()).size();
    swallow(building);
    EXPECT_FALSE(building->activeSelf());
    EXPECT_EQ(ObjectPool::pool.at(building->name()).size(), queued);
}

// The start state loads the models of the whole town at launch: the turn's placement finds
// every one loaded.
TEST_F(GameFlowTest, LaunchLoadsTheTownsModels) {
    const ConfigDataManager& config = *framework->configDataManager;
    const SceneData& scene = flow->sceneDataSO->sceneData;
    std::vector<std::string> paths;
    auto add = [&](const std::vector<ObjectData>& list) {
        for (const ObjectData& data : list) {
            std::string path = config.ModelPath(data.id, data.configID);
            // Many placements share a model, so each path is kept once and the count below is of
            // different models.
            if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
        }
    };
    add(scene.buildingsData);
    add(scene.propsData);
    for (const AreaData& area : scene.areasData)
        for (const MiniAreaData& mini : area.miniAreaDatas) add(mini.objectDatas);
    // Keeps the loop below from passing on an empty or nearly empty list.
    ASSERT_GT(paths.size(), 20u);
    for (const std::string& path : paths) EXPECT_TRUE(engine::PrefabLoader::IsCached(path)) << path;
    EXPECT_EQ(State(), GameFlowStateEnum::StartState);
}

}  // namespace
}  // namespace game
