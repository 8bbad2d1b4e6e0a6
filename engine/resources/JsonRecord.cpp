/*
 * Checks the kind and range of a JSON value before converting it, and reports a mismatch through
 * Fail as a JsonFieldError with an empty path, which Field and the vector Read extend on the way
 * out. The output is assigned only after the checks pass, so a failed read leaves it unchanged.
 */
#include "engine/resources/JsonRecord.h"

#include <cmath>
#include <limits>

namespace engine::json_strict {

void Fail(const std::string& expected, const nlohmann::json& got) {
    std::string shown = got.dump();
    if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
    throw JsonFieldError({}, "expected " + expected + ", got " + shown);
}

void NeedObject(const nlohmann::json& j) {
    if (!j.is_object()) Fail("an object", j);
}

void Read(const nlohmann::json& j, int32_t& out) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min(),
                      hi = std::numeric_limits<int32_t>::max();
    // Non-negative integers parsed from text are stored as unsigned, so they are compared as
    // uint64_t first. 2.5 matches neither test.
    bool ok = j.is_number_unsigned()  ? j.get<uint64_t>() <= static_cast<uint64_t>(hi)
              : j.is_number_integer() ? j.get<int64_t>() >= lo && j.get<int64_t>() <= hi
                                      : false;
    if (!ok) Fail("a 32-bit integer", j);
    out = static_cast<int32_t>(j.get<int64_t>());
}

void Read(const nlohmann::json& j, uint64_t& out) {
    bool ok = j.is_number_unsigned() || (j.is_number_integer() && j.get<int64_t>() >= 0);
    if (!ok) Fail("a whole number >= 0", j);
    out = j.get<uint64_t>();
}

void Read(const nlohmann::json& j, double& out) {
    if (!j.is_number() || !std::isfinite(j.get<double>())) Fail("a number", j);
    out = j.get<double>();
}

void Read(const nlohmann::json& j, float& out) {
    double d = 0;
    Read(j, d);
    // 1e39 is finite as a double but above the float maximum of about 3.4e38.
    if (std::fabs(d) > std::numeric_limits<float>::max())
        Fail("a number in the range of a float", j);
    out = static_cast<float>(d);
}

void Read(const nlohmann::json& j, bool& out) {
    if (!j.is_boolean()) Fail("true or false", j);
    out = j.get<bool>();
}

void Read(const nlohmann::json& j, std::string& out) {
    if (!j.is_string()) Fail("a string", j);
    out = j.get<std::string>();
}

}  // namespace engine::json_strict
