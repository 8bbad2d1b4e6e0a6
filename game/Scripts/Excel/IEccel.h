#pragma once
// Common base of the configuration rows; it carries nothing itself.

namespace game {

struct IEccel {};

}  // namespace game
