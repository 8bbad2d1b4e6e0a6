#pragma once
// The game's phases for sinkhole's --profile: which part of a run a frame belongs to.
//
//   home        the start state: the home screen, until the game state is entered
//   loading     the game state behind the loading mask (the town's objects, the ground's
//               surface build), until the mask is fully open
//   map         the map tags, the chosen area's entry and cutscene, until the hole is placed
//   stageOne / stageTwo / stageThree   the turn's stages (the three-second end included)
//   endScreen   the end state: the end-of-turn screen, until the next game state
#include <memory>

#include "engine/platform/FrameProfiler.h"

namespace game {

enum class GamePhase : int { Home, Loading, Map, StageOne, StageTwo, StageThree, EndScreen, Count };

// The phase of the running game; Home before the game flow exists.
GamePhase CurrentPhase();
const char* ToString(GamePhase phase);

// A profiler with the game's phases, whose draw calls come from the current App's renderer
// (frames the renderer did not draw count none). Attach it with App::SetProfiler.
std::unique_ptr<engine::FrameProfiler> MakeGameProfiler();

}  // namespace game
