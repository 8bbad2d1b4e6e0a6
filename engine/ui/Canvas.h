#pragma once
// Canvas: the root of a tree of UI elements drawn over the whole screen, above the 3D
// scene, without a camera (a screen-space overlay). Canvases draw in ascending
// `sortOrder` (ties: the one that went live first draws first); taps try the topmost first.
//
// Canvas units: with no reference resolution one unit is one screen pixel. With a
// reference resolution (say 720 x 1280) the canvas scales so that layouts authored for it
// fit other screens: the scale factor blends between matching the width (match 0) and the
// height (match 1) in log space, as phone UIs usually do.
//
// The canvas object's own Transform is ignored: the canvas always covers the screen, with
// its local origin at the screen's centre. Prefab fields: "sortOrder", "referenceResolution"
// [w, h], "match".
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas final : public ComponentOf<Canvas> {
public:
    static constexpr const char* kTypeName = "Canvas";

    int sortOrder = 0;
    Vector2 referenceResolution{0, 0};  // canvas units; zero: one unit per pixel
    float match = 0.0f;                 // 0: match width .. 1: match height

    // Screen pixels per canvas unit for a screen of `screenSize` pixels.
    float ScaleFactor(Vector2 screenSize) const;
    // The canvas rectangle in its local units, centred on the origin.
    UiRect LocalRect(Vector2 screenSize) const;
    // Canvas units -> screen pixels (origin bottom-left).
    Affine2 ToScreen(Vector2 screenSize) const;

    // Live canvases in the order they went live (main thread only; transient).
    static const std::vector<Canvas*>& Live() { return live_; }
    // Draw order key: sortOrder first, then the order of going live.
    static bool DrawsBefore(const Canvas* x, const Canvas* y) {
        return x->sortOrder != y->sortOrder ? x->sortOrder < y->sortOrder : x->serial_ < y->serial_;
    }

    void Deserialize(PrefabReader& reader) override;

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    static inline std::vector<Canvas*> live_;
    static inline uint64_t nextSerial_ = 1;
    uint64_t serial_ = 0;
};

}  // namespace engine
