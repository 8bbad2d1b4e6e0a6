#include "GameSummary.h"

namespace game {

void FillSummary(nlohmann::json& summary) {
    summary["state"] = nullptr;
    summary["score"] = 0;
    summary["coins"] = 0;
    summary["playCount"] = 0;
    summary["swallowed"] = 0;
    summary["pool"] = 0;
}

}  // namespace game
