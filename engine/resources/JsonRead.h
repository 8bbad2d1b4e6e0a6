#pragma once
// The one way a loader turns a resource file into JSON: read the file (FileSystem::ReadFile's
// rules: regular files only, size-capped), parse it, and report every failure as a
// ResourceError naming the file in one line. Typed reading of records: JsonRecord.h.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Bytes of `file` (a full path); ResourceError naming it when it is missing, a folder, a
// device, too large or unreadable.
std::string ReadResourceFile(const std::string& file);

// `text` (the contents of `file`) as JSON. Any parse error, a number beyond the range of a
// double (1e400) included, is a ResourceError naming `file`.
nlohmann::json ParseJson(const std::string& text, const std::string& file);
// The same, keeping each object's members in file order (for files that are written back).
nlohmann::ordered_json ParseOrderedJson(const std::string& text, const std::string& file);

// ReadResourceFile, then ParseJson.
nlohmann::json LoadJson(const std::string& file);

}  // namespace engine
