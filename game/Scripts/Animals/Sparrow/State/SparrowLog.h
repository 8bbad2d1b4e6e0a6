#pragma once
// The debug line the sparrow's states write on entry: "<state>,下一状态index:<next>,
// 进入下一状态时间：<seconds>", the next state by name and the time in its shortest form.
#include <string>

#include "game/Scripts/Animals/AnimalStateEnum.h"

namespace game {

std::string SparrowStateLine(const char* stateName, AnimalStateEnum next, float seconds);

}  // namespace game
