/*
 * Turns the save record into JSON text and back. ToJson writes the fields in a fixed order, so
 * equal records give equal text that can be compared. FromJson checks from the outside in, first
 * as JSON, then as an object, then field by field, and stops at the first failure without
 * returning a record. Absent and unknown members do not fail the read but are listed for the
 * caller to judge.
 */
#include "game/Scripts/Archive/ArchiveData.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include <nlohmann/json.hpp>

namespace game {
namespace {

using OrderedJson = nlohmann::ordered_json;

// An absent key returns true with `out` untouched, which is how a field keeps its default. A
// number written as 3.0 is refused, since the library stores it as floating point.
bool ReadInt(const nlohmann::json& j, const char* key, int32_t& out, std::string& problem) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number_integer()) {
        problem = std::string("\"") + key + "\" is not an integer";
        return false;
    }
    // Unsigned values are compared as uint64_t, because reading one as int64_t first could wrap:
    // 18446744073709551615 would become -1 and pass the range test.
    if (it->is_number_unsigned()
            ? it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
            : (it->get<int64_t>() < std::numeric_limits<int32_t>::min() ||
               it->get<int64_t>() > std::numeric_limits<int32_t>::max())) {
        problem = std::string("\"") + key + "\" is out of range";
        return false;
    }
    out = static_cast<int32_t>(it->get<int64_t>());
    return true;
}

}  // namespace

std::string ArchiveData::ToJson() const {
    OrderedJson j;
    j["maxScore"] = maxScore;
    j["swallowBuildingCount"] = swallowBuildingCount;
    j["swallowVehicleCount"] = swallowVehicleCount;
    j["swallowGeckoCount"] = swallowGeckoCount;
    j["coins"] = coins;
    j["playCount"] = playCount;
    j["playADArea"] = OrderedJson::array();
    for (bool open : playADArea) j["playADArea"].push_back(open);
    return j.dump();
}

std::optional<ArchiveData> ArchiveData::FromJson(const std::string& text, std::string& problem,
                                                 std::string* mismatch) {
    // The false turns parse exceptions off; bad text then yields a discarded value.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        problem = text.empty() ? "the file is empty" : "not valid JSON (cut short or damaged)";
        return std::nullopt;
    }
    if (!j.is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    ArchiveData data;
    if (!ReadInt(j, "maxScore", data.maxScore, problem) ||
        !ReadInt(j, "swallowBuildingCount", data.swallowBuildingCount, problem) ||
        !ReadInt(j, "swallowVehicleCount", data.swallowVehicleCount, problem) ||
        !ReadInt(j, "swallowGeckoCount", data.swallowGeckoCount, problem) ||
        !ReadInt(j, "coins", data.coins, problem) ||
        !ReadInt(j, "playCount", data.playCount, problem))
        return std::nullopt;
    if (auto it = j.find("playADArea"); it != j.end()) {
        // The map reads one entry per area of the town (four), so a shorter list is as
        // unusable as a wrong type.
        bool ok = it->is_array() && it->size() == 4;
        for (size_t i = 0; ok && i < it->size(); ++i) ok = (*it)[i].is_boolean();
        if (!ok) {
            problem = "\"playADArea\" is not an array of four booleans";
            return std::nullopt;
        }
        // data.playADArea already holds its four default entries, so they can be assigned by
        // index.
        for (size_t i = 0; i < 4; ++i) data.playADArea[i] = (*it)[i].get<bool>();
    }
    if (mismatch) {
        // A field added to ArchiveData belongs in this list as well as in ToJson and the reads
        // above; one left out here would be reported as unknown in every file that has it.
        static const char* const kFields[] = {"maxScore",
                                              "swallowBuildingCount",
                                              "swallowVehicleCount",
                                              "swallowGeckoCount",
                                              "coins",
                                              "playCount",
                                              "playADArea"};
        std::string out;
        auto add = [&out](const std::string& part) { out += (out.empty() ? "" : "; ") + part; };
        for (const char* key : kFields)
            if (!j.contains(key)) add(std::string("no \"") + key + "\"");
        for (auto& [key, value] : j.items())
            if (std::find(std::begin(kFields), std::end(kFields), key) == std::end(kFields))
                add("unknown \"" + key + "\"");
        *mismatch = std::move(out);
    }
    return data;
}

}  // namespace game
