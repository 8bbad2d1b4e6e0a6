#pragma once
// The canvases screens are shown on, by index into UIManager::canvas.
#include <cstdint>

namespace game {

enum class CanvasEnum : int32_t { canvasOne = 0, canvasTwo = 1, canvasThree = 2, canvasFour = 3 };

}  // namespace game
