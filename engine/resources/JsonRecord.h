#pragma once
// Strict reading of records from JSON: every field is read with its declared type and
// range, so 2.5 or 4294967297 into a 32-bit integer, "5" into a number or 1e39 into a float
// are errors rather than silently truncated values. A failure is a JsonFieldError carrying
// the path of the field ("areasData[2].miniAreaDatas[0].objectDatas[7].configID"); loaders
// turn it into a ResourceError naming the file.
//
//   struct Row { int32_t a = 0; std::string b; };
//   ENGINE_JSON_RECORD_DECLARE(Row)   // in the record's header (JsonRecordDecl.h)
//   ENGINE_JSON_RECORD(Row, a, b)     // in its .cpp: to_json, and a from_json that requires
//                                     // every field
//
// Only .cpp files include this header: it brings in the whole JSON library.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/JsonRecordDecl.h"

namespace engine {

// A json::exception, so code that catches the library's errors catches these too.
class JsonFieldError : public nlohmann::json::exception {
public:
    JsonFieldError(std::string path, std::string problem)
        : nlohmann::json::exception(0, (path.empty() ? problem : path + ": " + problem).c_str()),
          path_(std::move(path)),
          problem_(std::move(problem)) {}
    const std::string& path() const { return path_; }
    const std::string& problem() const { return problem_; }
    // The same error one level further out: `part` is "key" or "[index]".
    JsonFieldError Within(const std::string& part) const {
        std::string p = part;
        if (!path_.empty()) p += path_.front() == '[' ? path_ : "." + path_;
        return JsonFieldError(p, problem_);
    }

private:
    std::string path_, problem_;
};

namespace json_strict {

[[noreturn]] void Fail(const std::string& expected, const nlohmann::json& got);
void NeedObject(const nlohmann::json& j);

void Read(const nlohmann::json& j, int32_t& out);
// A count or byte offset: a whole number >= 0.
void Read(const nlohmann::json& j, uint64_t& out);
void Read(const nlohmann::json& j, float& out);
void Read(const nlohmann::json& j, double& out);
void Read(const nlohmann::json& j, bool& out);
void Read(const nlohmann::json& j, std::string& out);

// Records and math types: their own from_json (which may throw JsonFieldError itself).
template <class T>
void Read(const nlohmann::json& j, T& out) {
    try {
        j.get_to(out);
    } catch (const JsonFieldError&) {
        throw;
    } catch (const nlohmann::json::exception& e) {
        throw JsonFieldError({}, e.what());
    }
}

template <class T>
void Read(const nlohmann::json& j, std::vector<T>& out) {
    if (!j.is_array()) Fail("an array", j);
    out.clear();
    out.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        T value{};
        try {
            Read(j[i], value);
        } catch (const JsonFieldError& e) {
            throw e.Within("[" + std::to_string(i) + "]");
        }
        out.push_back(std::move(value));
    }
}

// `j` as a T, strictly: json_strict::Get<float>(j) where j.get<float>() would convert
// silently (and 1e39 into a float is undefined).
template <class T>
T Get(const nlohmann::json& j) {
    T value{};
    Read(j, value);
    return value;
}

// Member `key` of object `j`, which must be present.
template <class T>
void Field(const nlohmann::json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end()) throw JsonFieldError(key, "missing");
    try {
        Read(*it, out);
    } catch (const JsonFieldError& e) {
        throw e.Within(key);
    }
}

}  // namespace json_strict
}  // namespace engine

#define ENGINE_JSON_FIELD_FROM(v1) \
    ::engine::json_strict::Field(nlohmann_json_j, #v1, nlohmann_json_t.v1);

// Defines to_json and a strict from_json for a record type (in the type's namespace, in
// one .cpp file; the header declares them with ENGINE_JSON_RECORD_DECLARE).
#define ENGINE_JSON_RECORD(Type, ...)                                                  \
    void to_json(nlohmann::json& nlohmann_json_j, const Type& nlohmann_json_t) {       \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))       \
    }                                                                                  \
    void from_json(const nlohmann::json& nlohmann_json_j, Type& nlohmann_json_t) {     \
        ::engine::json_strict::NeedObject(nlohmann_json_j);                            \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_FIELD_FROM, __VA_ARGS__)) \
    }
