/*
 * Turns a clip's JSON into an immutable AnimationClip and samples its key tracks over time.
 * FromJson checks the outer fields, then reads each track key by key through ParseProperty and
 * ParseValue, and builds the clip only once everything has passed. Each problem found by these
 * checks leaves as std::invalid_argument, with the clip and track named as the error passes
 * outwards. Sample relies on what the parser enforces: at least one key per track, in ascending
 * time order.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <stdexcept>

#include "engine/resources/JsonMath.h"
#include "engine/resources/JsonRecord.h"

namespace engine {

// Needs at least one key, since front() and back() are read unchecked. Times outside the keys are
// clamped to the first or last value. Inside, a binary search finds the first key later than the
// time and blends from the one before it: with keys at 0 and 0.5, time 0.1 gives t = 0.2.
Vector4 AnimationTrack::Sample(float time) const {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // When two keys share a time, upper_bound steps past both, so the later one becomes prev. That
    // makes a jump: with keys at 0, 0.5, 0.5 and 1, sampling at 0.5 yields the second of the pair.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const AnimationKey& k) { return t < k.time; });
    // The two early returns guarantee a key on each side, so next is neither begin() nor end() and
    // stepping back is valid.
    auto prev = next - 1;
    float span = next->time - prev->time;
    float t = span > 0 ? (time - prev->time) / span : 1.0f;
    return Vector4::LerpUnclamped(prev->value, next->value, t);
}

namespace {

[[noreturn]] void BadClip(const std::string& problem) {
    throw std::invalid_argument(problem);
}

AnimatedProperty ParseProperty(const std::string& name) {
    if (name == "position") return AnimatedProperty::Position;
    if (name == "rotation") return AnimatedProperty::Rotation;
    if (name == "scale") return AnimatedProperty::Scale;
    if (name == "color") return AnimatedProperty::Color;
    if (name == "alpha") return AnimatedProperty::Alpha;
    BadClip("unknown property \"" + name + "\" (position, rotation, scale, color, alpha)");
}

// Checks one key value against the form its property takes and reports through components how many
// numbers were given, which FromJson compares across the keys of a track.
Vector4 ParseValue(AnimatedProperty p, const Json& v, int& components) {
    auto numbers = [&](size_t lo, size_t hi, const char* form) {
        if (!v.is_array() || v.size() < lo || v.size() > hi)
            BadClip(std::string("a key value must be ") + form + ", got " + v.dump());
        Vector4 out;
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) BadClip("a key value must hold numbers, got " + v.dump());
            out[static_cast<int>(i)] = json_strict::Get<float>(v[i]);
        }
        components = static_cast<int>(v.size());
        return out;
    };
    switch (p) {
        case AnimatedProperty::Position:
            return numbers(2, 3, "[x, y] or [x, y, z]");
        case AnimatedProperty::Rotation:
        case AnimatedProperty::Scale:
            return numbers(3, 3, "[x, y, z]");
        case AnimatedProperty::Color: {
            // JSON exceptions are turned into std::invalid_argument here because FromJson's
            // per-track handler catches only that type. The count is 4 for every colour, so keys
            // with and without alpha can share a track.
            try {
                components = 4;
                return v.get<Color>().ToVector4();
            } catch (const Json::exception& e) {
                BadClip(std::string("a colour key: ") + e.what());
            }
        }
        case AnimatedProperty::Alpha:
            if (!v.is_number()) BadClip("an alpha key value must be a number, got " + v.dump());
            components = 1;
            return {json_strict::Get<float>(v), 0, 0, 0};
    }
    BadClip("unknown property");
}

}  // namespace

std::shared_ptr<const AnimationClip> AnimationClip::FromJson(const Json& j) {
    if (!j.is_object()) BadClip("a clip must be an object");
    // Unknown fields are refused, so a misspelled optional field fails to load instead of silently
    // falling back to its default.
    for (auto& [key, value] : j.items())
        if (key != "name" && key != "length" && key != "wrap" && key != "tracks")
            BadClip("unknown clip field \"" + key + "\"");
    if (!j.contains("name") || !j["name"].is_string()) BadClip("a clip needs a \"name\"");
    std::string name = j["name"].get<std::string>();
    auto fail = [&](const std::string& problem) { BadClip("clip \"" + name + "\": " + problem); };

    AnimWrapMode wrap = AnimWrapMode::Once;
    if (j.contains("wrap")) {
        // A value that is not a string becomes empty text and so fails the same test as an unknown
        // word.
        std::string w = j["wrap"].is_string() ? j["wrap"].get<std::string>() : "";
        if (w == "loop")
            wrap = AnimWrapMode::Loop;
        else if (w != "once")
            fail("\"wrap\" must be \"once\" or \"loop\"");
    }
    std::vector<AnimationTrack> tracks;
    float lastKey = 0;
    if (j.contains("tracks")) {
        if (!j["tracks"].is_array()) fail("\"tracks\" must be an array");
        for (const Json& tj : j["tracks"]) {
            if (!tj.is_object() || !tj.contains("property") || !tj["property"].is_string() ||
                !tj.contains("keys"))
                fail("a track needs \"property\" and \"keys\"");
            for (auto& [key, value] : tj.items())
                if (key != "path" && key != "property" && key != "keys")
                    fail("unknown track field \"" + key + "\"");
            AnimationTrack t;
            // Errors from the helpers know nothing of their surroundings. The handler below adds
            // the track's property, and fail adds the clip's name.
            try {
                t.property = ParseProperty(tj["property"].get<std::string>());
                if (tj.contains("path")) {
                    if (!tj["path"].is_string()) BadClip("\"path\" must be a text");
                    t.path = tj["path"].get<std::string>();
                    // "." and "" both mean the animated object itself; only the empty form is
                    // stored.
                    if (t.path == ".") t.path.clear();
                }
                const Json& keys = tj["keys"];
                if (!keys.is_array() || keys.empty())
                    BadClip("\"keys\" must be a non-empty array of [time, value]");
                int components = 0;
                for (const Json& k : keys) {
                    if (!k.is_array() || k.size() != 2 || !k[0].is_number())
                        BadClip("a key must be [time, value], got " + k.dump());
                    float time = json_strict::Get<float>(k[0]);
                    // Equal times are allowed, which is how a track makes a sudden jump.
                    // Descending times would break the binary search in Sample.
                    if (time < 0 || (!t.keys.empty() && time < t.keys.back().time))
                        BadClip("key times must be ascending and not negative");
                    int n = 0;
                    Vector4 v = ParseValue(t.property, k[1], n);
                    // Zero means no key has been read yet, so the first key sets the count. A
                    // position track may use [x, y] or [x, y, z], but not both.
                    if (components && n != components)
                        BadClip("every key of a track needs the same number of values");
                    components = n;
                    t.keys.push_back({time, v});
                }
                t.components = components;
            } catch (const std::invalid_argument& e) {
                fail(std::string("track \"") +
                     (tj.contains("property") ? tj["property"].dump() : "?") + "\": " + e.what());
            }
            lastKey = std::max(lastKey, t.keys.back().time);
            tracks.push_back(std::move(t));
        }
    }
    // Without a "length" the clip ends at the latest key of all its tracks, or at 0 if it has
    // none. An explicit length replaces this and is not compared with the key times.
    float length = lastKey;
    if (j.contains("length")) {
        if (!j["length"].is_number() || json_strict::Get<float>(j["length"]) < 0)
            fail("\"length\" must be a number of seconds >= 0");
        length = json_strict::Get<float>(j["length"]);
    }
    auto clip = std::make_shared<AnimationClip>(name, length, wrap);
    for (auto& t : tracks) clip->AddTrack(std::move(t));
    return clip;
}

}  // namespace engine
