#pragma once
// ArchiveData: the save record. Its file form is one compact JSON object holding the
// fields below in declaration order, e.g. the first start's
//   {"maxScore":0,"swallowBuildingCount":0,"swallowVehicleCount":0,"swallowGeckoCount":0,
//    "coins":0,"playCount":0,"playADArea":[true,false,false,false]}
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct ArchiveData {
    int32_t maxScore = 0;  // best score of a turn; raised at the end of a turn that beats it
    int32_t swallowBuildingCount = 0;
    int32_t swallowVehicleCount = 0;
    int32_t swallowGeckoCount = 0;
    int32_t coins = 0;
    int32_t playCount = 0;  // turns finished
    // Per area (index = area index): true once it may be entered without a video.
    std::vector<bool> playADArea = {true, false, false, false};

    std::string ToJson() const;
    // Reads a save file's text. Anything that is not a record of these fields (empty, cut
    // short, not JSON, a field of the wrong type or out of range, playADArea not four
    // booleans) gives nullopt and the reason in `problem`. Members that are absent keep
    // their defaults and unknown members are skipped; the record is still returned, and
    // `mismatch` (when given) names them, e.g. "no \"coins\"; unknown \"coils\"" (empty
    // when the members are exactly the seven fields).
    static std::optional<ArchiveData> FromJson(const std::string& text, std::string& problem,
                                               std::string* mismatch = nullptr);
};

}  // namespace game
