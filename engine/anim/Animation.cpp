/*
 * Plays one clip at a time by writing sampled values into the objects its tracks name. Play
 * selects the clip, Bind looks up the targets and Apply writes the pose at the current time;
 * Advance then moves the time and applies again. Bindings match the current clip's tracks by
 * index, so a change of clip needs a new Bind before Apply. Deserialize checks paths and
 * components while loading, whereas playback silently skips a target that is missing.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const AnimationClip* Animation::GetClip(std::string_view name) const {
    for (auto& c : settings_.clips)
        if (c->name() == name) return c.get();
    return nullptr;
}

// A default name that matches no clip gives nullptr; the first clip is used only when no name is
// set.
const AnimationClip* Animation::defaultClip() const {
    if (!settings_.defaultClip.empty()) return GetClip(settings_.defaultClip);
    return settings_.clips.empty() ? nullptr : settings_.clips.front().get();
}

// A clip of the same name is replaced in place, which keeps its position in the list. If the old
// one is playing, current_ keeps it alive and it plays on until the next Play.
void Animation::AddClip(std::shared_ptr<const AnimationClip> clip) {
    for (auto& c : settings_.clips)
        if (c->name() == clip->name()) {
            c = std::move(clip);
            return;
        }
    settings_.clips.push_back(std::move(clip));
}

bool Animation::IsPlaying(std::string_view name) const {
    return playing_ && current_ && current_->name() == name;
}

bool Animation::Play() {
    const AnimationClip* c = defaultClip();
    return c && Play(c->name());
}

// Starts from zero even if the clip is already playing. An unknown name returns false and leaves
// the current playback untouched.
bool Animation::Play(std::string_view name) {
    for (auto& c : settings_.clips)
        if (c->name() == name) {
            current_ = c;
            time_ = 0;
            playing_ = true;
            // Makes Advance skip the rest of this frame, so the pose at time 0, applied just
            // below, is not moved on at once.
            playedFrame_ = Time::FrameCount();
            Bind();
            Apply();
            return true;
        }
    return false;
}

// Keeps the time and the pose reached; nothing is reset.
void Animation::Stop() {
    playing_ = false;
}

void Animation::Advance(float dt) {
    if (!playing_ || !current_) return;
    if (playedFrame_ == Time::FrameCount()) return;
    time_ += dt;
    const float length = current_->length();
    if (time_ >= length) {
        if (current_->wrapMode() == AnimWrapMode::Loop && length > 0) {
            // Carries the overshoot into the next round: with length 2, a time of 2.2 becomes 0.2.
            // A looping clip of length 0 takes the other branch, as fmod by zero gives no number.
            time_ = std::fmod(time_, length);
        } else {
            // Clamped so that the Apply below still writes the exact end pose, although playing_
            // is already false.
            time_ = length;
            playing_ = false;
        }
    }
    Apply();
}

void Animation::Bind() {
    bindings_.clear();
    for (const AnimationTrack& t : current_->tracks()) {
        Binding b;
        Transform* target = t.path.empty() ? transform() : transform()->Find(t.path);
        if (target) {
            GameObject* go = target->gameObject();
            b.object = go;
            b.rect = go->GetComponent<RectTransform>();
            b.graphic = go->GetComponent<Graphic>();
            b.group = go->GetComponent<CanvasGroup>();
        }
        // Added even when no target was found, since Apply pairs tracks and bindings by index.
        bindings_.push_back(b);
    }
}

void Animation::Apply() {
    const auto& tracks = current_->tracks();
    for (size_t i = 0; i < tracks.size() && i < bindings_.size(); ++i) {
        const AnimationTrack& t = tracks[i];
        const Binding& b = bindings_[i];
        GameObject* go = b.object.Get();
        if (!go) continue;  // the target is gone
        Vector4 v = t.Sample(time_);
        switch (t.property) {
            case AnimatedProperty::Position:
                // On a UI object the track drives anchoredPosition and its z is ignored; other
                // objects get all three coordinates.
                if (RectTransform* r = b.rect.Get())
                    r->anchoredPosition = {v.x, v.y};
                else
                    go->transform()->SetLocalPosition(v.XYZ());
                break;
            case AnimatedProperty::Rotation:
                go->transform()->SetLocalEulerAngles(v.XYZ());
                break;
            case AnimatedProperty::Scale:
                go->transform()->SetLocalScale(v.XYZ());
                break;
            case AnimatedProperty::Color:
                if (Graphic* g = b.graphic.Get()) g->color = Color::FromVector4(v);
                break;
            case AnimatedProperty::Alpha:
                // A CanvasGroup takes precedence, and the graphic's own alpha is then left alone.
                if (CanvasGroup* cg = b.group.Get())
                    cg->alpha = v.x;
                else if (Graphic* g = b.graphic.Get())
                    g->color.a = v.x;
                break;
        }
    }
}

void Animation::Deserialize(PrefabReader& r) {
    r.Read("playAutomatically", settings_.playAutomatically);
    r.Read("clip", settings_.defaultClip);
    Json list;
    if (r.Read("clips", list)) {
        if (!list.is_array()) r.Fail("\"clips\" must be an array of clips");
        for (const Json& cj : list) {
            std::shared_ptr<const AnimationClip> clip;
            // The code after each Fail counts on it not returning: clip and target are
            // dereferenced without another check.
            try {
                clip = AnimationClip::FromJson(cj);
            } catch (const std::invalid_argument& e) {
                r.Fail(e.what());
            } catch (const Json::exception& e) {
                r.Fail(std::string("a clip: ") + e.what());
            }
            // Lookups stop at the first match, so a second clip of the same name could never be
            // played.
            if (GetClip(clip->name())) r.Fail("two clips named \"" + clip->name() + "\"");
            // Every track must reach an object that has what it animates.
            for (const AnimationTrack& t : clip->tracks()) {
                // Paths are resolved right here, so the objects they name must already exist when
                // this component is read.
                Transform* target = t.path.empty() ? transform() : transform()->Find(t.path);
                std::string where = "clip \"" + clip->name() + "\": ";
                if (!target) r.Fail(where + "no object at path \"" + t.path + "\"");
                GameObject* go = target->gameObject();
                bool colour =
                    t.property == AnimatedProperty::Color || t.property == AnimatedProperty::Alpha;
                // Mirrors what Apply can write to: Color needs a Graphic, Alpha accepts a Graphic
                // or a CanvasGroup, and the transform properties need neither.
                if (colour && !go->GetComponent<Graphic>() &&
                    !(t.property == AnimatedProperty::Alpha && go->GetComponent<CanvasGroup>()))
                    r.Fail(where + "object \"" + go->name() +
                           "\" has no Image, Text or CanvasGroup to colour");
            }
            settings_.clips.push_back(std::move(clip));
        }
    }
    // Checked last, because the default's name is read before the clips are.
    if (!settings_.defaultClip.empty() && !GetClip(settings_.defaultClip))
        r.Fail("default clip \"" + settings_.defaultClip + "\" is not among the clips");
}

void Animation::OnActivated() {
    live_.push_back(this);
    // A clip started before activation is not restarted by the automatic one.
    if (settings_.playAutomatically && !playing_) Play();
}

void Animation::OnDeactivated() {
    std::erase(live_, this);
    // Clears playing_, so that with playAutomatically the next activation starts the default clip
    // from the beginning.
    Stop();
}

ENGINE_REGISTER_COMPONENT(Animation)

}  // namespace engine
