/*
 * Moves its own object, and the lens of a Camera on it, to follow the live virtual camera of
 * highest priority. Each LateUpdate first updates the live cameras, then picks the best, starts or
 * advances a blend if needed, and writes the resulting pose. The last written pose stays in
 * output_, which becomes the starting point when the next blend begins. Deserialize fills the
 * settings that BlendFor searches whenever the chosen camera changes.
 */
#include "engine/camera/CameraBrain.h"

#include <nlohmann/json.hpp>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"

namespace engine {

namespace {

// "*" also matches a null camera, that is, none or a destroyed one; a name never does.
bool Matches(const std::string& pattern, const VirtualCamera* camera) {
    return pattern == "*" || (camera && camera->gameObject()->name() == pattern);
}

// Reads "blendStyle" and "blendTime" of `entry` into `blend`; `where` names the entry.
void ReadBlend(const PrefabReader& reader, const Json& entry, CameraBlend& blend,
               const std::string& where) {
    // A missing key leaves the value already in blend, so callers preset it with the fallback.
    if (auto it = entry.find("blendStyle"); it != entry.end()) {
        const std::string style = it->is_string() ? it->get<std::string>() : it->dump();
        if (style == "EaseInOut")
            blend.style = CameraBlendStyle::EaseInOut;
        else if (style == "Linear")
            blend.style = CameraBlendStyle::Linear;
        else if (style == "Cut")
            blend.style = CameraBlendStyle::Cut;
        else
            reader.Fail(where +
                        "\"blendStyle\": expected \"EaseInOut\", \"Linear\" or \"Cut\", got " +
                        it->dump());
    }
    if (auto it = entry.find("blendTime"); it != entry.end()) {
        // Zero is accepted and makes the blend a cut, whatever its style.
        if (!it->is_number() || it->get<float>() < 0.0f)
            reader.Fail(where + "\"blendTime\": expected seconds, not negative, got " + it->dump());
        blend.duration = it->get<float>();
    }
}

}  // namespace

// The first matching entry wins, so an entry with "*" hides more specific ones listed after it.
const CameraBlend& CameraBrain::BlendFor(const VirtualCamera* from, const VirtualCamera* to) const {
    for (const CustomBlend& custom : settings_.customBlends)
        if (Matches(custom.from, from) && Matches(custom.to, to)) return custom.blend;
    return settings_.defaultBlend;
}

float CameraBrain::BlendProgress() const {
    if (!blending_ || blend_.duration <= 0.0f) return 1.0f;
    return Mathf::Clamp01(elapsed_ / blend_.duration);
}

// With EaseInOut over 2 seconds, 0.5 seconds elapsed gives progress 0.25 and weight 0.15625.
float CameraBrain::BlendWeight() const {
    return blending_ ? blend_.Weight(BlendProgress()) : 1.0f;
}

void CameraBrain::LateUpdate() {
    const float dt = Time::DeltaTime();
    const auto& live = VirtualCamera::LiveCameras();
    for (size_t i = 0; i < live.size(); ++i) live[i]->UpdateState(dt);

    VirtualCamera* best = VirtualCamera::HighestPriority();
    VirtualCamera* previous = active_.Get();
    // A shown camera that was destroyed reads as null: that is a change too.
    const bool changed = best != previous || (!best && showing_);
    if (changed) {
        const CameraBlend& blend = BlendFor(previous, best);
        // Without a pose shown in the previous frame there is nothing to blend from, so the first
        // camera appears at once.
        if (best && showing_ && !blend.IsCut()) {
            // Mid-blend, the pose on screen is itself a mix: freeze it as the new source.
            from_ = blending_ ? nullptr : previous;
            fromState_ = output_;
            // The frame of the switch does not advance the blend, so it is drawn at progress 0.
            elapsed_ = 0.0f;
            blend_ = blend;
            blending_ = true;
        } else {
            blending_ = false;
        }
        active_ = best;
    } else if (blending_) {
        elapsed_ += dt;
        if (elapsed_ >= blend_.duration) blending_ = false;
    }

    if (best) {
        const CameraState target = best->State();
        if (blending_) {
            // A source camera that is still live keeps moving during the blend; once it is gone or
            // no longer live, its last state is held.
            if (VirtualCamera* from = from_.Get(); from && from->IsLive())
                fromState_ = from->State();
            output_ = CameraState::Lerp(fromState_, target, BlendWeight());
        } else {
            output_ = target;
        }
        transform()->SetPosition(output_.position);
        transform()->SetRotation(output_.rotation);
        // The lens goes with the pose: the camera on this object renders with it.
        if (auto* camera = gameObject()->GetComponent<Camera>())
            camera->SetFieldOfView(output_.fieldOfView);
        showing_ = true;
    } else {
        // The transform stays where it was, and the next camera to go live cuts in.
        showing_ = false;
        blending_ = false;
    }
    // Raised after the pose is written, so listeners see the new one; either argument may be null.
    if (changed) cameraActivated.Invoke(best, previous);
}

void CameraBrain::Deserialize(PrefabReader& reader) {
    // The top-level pair goes through Read so that the reader counts the fields as known.
    Json top = Json::object();
    for (const char* key : {"blendStyle", "blendTime"}) reader.Read(key, top[key]);
    // A key still null was not given; left in, ReadBlend would reject it as a bad value.
    for (const char* key : {"blendStyle", "blendTime"})
        if (top[key].is_null()) top.erase(key);
    ReadBlend(reader, top, settings_.defaultBlend, "field ");
    Json custom = Json::array();
    reader.Read("customBlends", custom);
    if (!custom.is_array()) reader.Fail("field \"customBlends\": expected an array");
    settings_.customBlends.clear();
    for (size_t i = 0; i < custom.size(); ++i) {
        const Json& entry = custom[i];
        const std::string where = "customBlends[" + std::to_string(i) + "]: field ";
        // Starts from the default blend, which must therefore be read first: with a Linear
        // default, an entry giving only "blendTime" 0.5 is Linear over 0.5 seconds.
        CustomBlend c{"", "", settings_.defaultBlend};
        for (std::string* name : {&c.from, &c.to}) {
            const char* key = name == &c.from ? "from" : "to";
            auto it = entry.find(key);
            if (it == entry.end() || !it->is_string())
                reader.Fail(where + "\"" + key + "\": expected a camera name or \"*\"");
            *name = it->get<std::string>();
        }
        ReadBlend(reader, entry, c.blend, where);
        settings_.customBlends.push_back(std::move(c));
    }
}

ENGINE_REGISTER_COMPONENT(CameraBrain)

}  // namespace engine
