#pragma once
// Animation: plays named clips on its object and the object's descendants.
//
//   anim->Play("out");                       // from the start; false if there is no such clip
//   float seconds = anim->GetClip("out")->length();
//   if (!anim->IsPlaying()) ...
//
// Timing: Play applies the clip's first pose at once; from the next frame on the clip
// advances by each frame's time, after LateUpdate and before anything is drawn (the
// animation module). A "once" clip that reaches its length applies its end pose exactly
// and stops; a "loop" clip wraps. Playing another clip replaces the current one; values a
// clip does not touch keep what they had. Deactivating the object stops playback.
//
// Prefab fields: "clips" (array of clips, see AnimationClip.h), "clip" (the default clip,
// played by Play() and by "playAutomatically"), "playAutomatically" (default false).
// Track paths are checked against the prefab's tree when it loads.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;

class Animation final : public ComponentOf<Animation> {
public:
    static constexpr const char* kTypeName = "Animation";

    Animation() = default;
    // A copy has the clips and settings, not the playback (which is bound to the original).
    Animation(const Animation& other) : ComponentOf<Animation>(other), settings_(other.settings_) {}

    // Play the default clip whenever the object goes live.
    bool playAutomatically() const { return settings_.playAutomatically; }
    void SetPlayAutomatically(bool on) { settings_.playAutomatically = on; }

    bool Play();
    bool Play(std::string_view clipName);
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsPlaying(std::string_view clipName) const;

    // nullptr when there is no such clip.
    const AnimationClip* GetClip(std::string_view clipName) const;
    const AnimationClip* defaultClip() const;
    const AnimationClip* currentClip() const { return current_ ? current_.get() : nullptr; }
    const std::vector<std::shared_ptr<const AnimationClip>>& clips() const {
        return settings_.clips;
    }
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    // Seconds into the current clip.
    float time() const { return time_; }

    // Engine side (the animation module): move the current clip on by `dt` seconds.
    void Advance(float dt);

    static const std::vector<Animation*>& Live() { return live_; }

    void Deserialize(PrefabReader& reader) override;

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    struct Binding {
        Ref<GameObject> object;
        Ref<RectTransform> rect;
        Ref<Graphic> graphic;
        Ref<CanvasGroup> group;
    };
    void Bind();
    void Apply();

    // The scene-set fields (Deserialize reads them, a copy takes them whole).
    struct Settings {
        std::vector<std::shared_ptr<const AnimationClip>> clips;
        std::string defaultClip;  // name; empty: the first clip
        bool playAutomatically = false;
    };
    Settings settings_;
    // Playback: a copy starts without it.
    std::shared_ptr<const AnimationClip> current_;
    std::vector<Binding> bindings_;  // one per track of current_
    float time_ = 0;
    bool playing_ = false;
    int64_t playedFrame_ = -1;  // the frame of the last Play: that frame shows the first pose
    static inline std::vector<Animation*> live_;
};

}  // namespace engine
