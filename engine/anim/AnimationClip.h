#pragma once
// AnimationClip: a named, timed set of key tracks, each driving one property of the
// animated object or of a descendant (by a relative path of child names). Keys are
// interpolated linearly; before the first key a track holds its first value, after the
// last its last. Clips are immutable once built and shared by every copy of the object.
//
// Properties and their values:
//   "position"  [x, y, z] local position; on a UI element [x, y] (its anchored position)
//   "rotation"  [x, y, z] local Euler angles in degrees (interpolated per angle, so a key
//               of 360 turns a full circle)
//   "scale"     [x, y, z] local scale
//   "color"     colour of the element's Image / Text ([r, g, b(, a)] or "#RRGGBB(AA)")
//   "alpha"     a number: the CanvasGroup's alpha if the target has one, else the
//               Image / Text colour's alpha
//
// JSON form (inside an Animation's "clips"):
//   {"name": "out", "length": 0.5, "wrap": "once",
//    "tracks": [{"path": "", "property": "scale", "keys": [[0, [1, 1, 1]], [0.5, [0, 0, 0]]]},
//               {"path": "Panel/Title", "property": "alpha", "keys": [[0, 1], [0.5, 0]]}]}
// "length" defaults to the last key's time; "wrap" is "once" (default) or "loop".
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Vector4.h"

namespace engine {

enum class AnimatedProperty : uint8_t { Position, Rotation, Scale, Color, Alpha };
// What a clip does past its end.
enum class AnimWrapMode : uint8_t { Once, Loop };

struct AnimationKey {
    float time;  // seconds from the clip's start
    Vector4 value;
};

struct AnimationTrack {
    std::string path;  // "" : the animated object itself
    AnimatedProperty property = AnimatedProperty::Position;
    int components = 3;              // values given per key (position: 2 on UI elements, or 3)
    std::vector<AnimationKey> keys;  // ascending time, at least one

    Vector4 Sample(float time) const;
};

class AnimationClip {
public:
    AnimationClip(std::string name, float length, AnimWrapMode wrap = AnimWrapMode::Once)
        : name_(std::move(name)), length_(length), wrap_(wrap) {}

    const std::string& name() const { return name_; }
    // Seconds.
    float length() const { return length_; }
    AnimWrapMode wrapMode() const { return wrap_; }
    const std::vector<AnimationTrack>& tracks() const { return tracks_; }
    void AddTrack(AnimationTrack track) { tracks_.push_back(std::move(track)); }

    // Parses the JSON form; throws std::invalid_argument with the problem.
    static std::shared_ptr<const AnimationClip> FromJson(const nlohmann::json& j);

private:
    std::string name_;
    float length_;
    AnimWrapMode wrap_;
    std::vector<AnimationTrack> tracks_;
};

}  // namespace engine
