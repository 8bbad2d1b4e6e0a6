/*
 * Reads resource files and parses them, turning a refused path, a failed read or a parse exception
 * into a ResourceError. The two public parsers share one template and differ only in the JSON type
 * they instantiate it with.
 */
#include "engine/resources/JsonRead.h"

#include <nlohmann/json.hpp>

#include "engine/platform/FileSystem.h"
#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"

namespace engine {

std::string ReadResourceFile(const std::string& file) {
    // Runs before the read, so a file that a link places outside the root is not opened here.
    if (!Resources::ResolvesInsideRoot(file))
        throw ResourceError(file, "leads outside the resource root through a link");
    std::string problem;
    auto bytes = FileSystem::ReadFile(file, &problem);
    if (!bytes) throw ResourceError(file, problem);
    return std::move(*bytes);
}

namespace {

// The library's message without its "[json.exception...]" tag and without the text it
// last read, which may be a piece of a secret (the advertising key).
std::string Reason(const nlohmann::json::exception& e) {
    std::string m = e.what();
    // The rfind at position 0 is a prefix test; "[json.exception.parse_error.101] parse error"
    // becomes "parse error".
    if (size_t tag = m.find("] "); m.rfind("[json.exception.", 0) == 0 && tag != std::string::npos)
        m.erase(0, tag + 2);
    if (size_t at = m.find("; last read: '"); at != std::string::npos) {
        // 14 is the length of the marker including its opening quote, so the search begins at the
        // quoted text. Without a closing quote, the rest of the message is dropped.
        size_t end = m.find('\'', at + 14);
        m.erase(at, end == std::string::npos ? std::string::npos : end + 1 - at);
    }
    return m;
}

template <typename Json>
Json Parse(const std::string& text, const std::string& file) {
    try {
        return Json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw ResourceError(file, "not valid JSON (" + Reason(e) + ")");
    }
}

}  // namespace

nlohmann::json ParseJson(const std::string& text, const std::string& file) {
    return Parse<nlohmann::json>(text, file);
}

nlohmann::ordered_json ParseOrderedJson(const std::string& text, const std::string& file) {
    return Parse<nlohmann::ordered_json>(text, file);
}

nlohmann::json LoadJson(const std::string& file) {
    return ParseJson(ReadResourceFile(file), file);
}

}  // namespace engine
