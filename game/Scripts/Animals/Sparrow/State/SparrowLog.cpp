/*
 * Builds the log line; to_chars writes the shortest text that reads back as the same float, so
 * 0.417f appears as 0.417.
 */
#include "game/Scripts/Animals/Sparrow/State/SparrowLog.h"

#include <charconv>

namespace game {

std::string SparrowStateLine(const char* stateName, AnimalStateEnum next, float seconds) {
    char number[32];
    auto end = std::to_chars(number, number + sizeof number, seconds).ptr;
    return std::string(stateName) + ",下一状态index:" + ToString(next) + ",进入下一状态时间：" +
           std::string(number, end);
}

}  // namespace game
