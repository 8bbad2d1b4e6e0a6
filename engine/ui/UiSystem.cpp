/*
 * Walks canvases depth first, handing each visited object its space and the state inherited from
 * CanvasGroups. Raycast and BuildDrawList share this walk, so the order used for hits follows the
 * order used for drawing. Raycast goes through the canvases from last drawn to first and stops at
 * the first one hit; BuildDrawList goes forwards and lets live Graphics emit their quads.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPointerHandler.h"

namespace engine {
namespace {

struct WalkState {
    float alpha = 1.0f;
    bool raycasts = true;
};

// Visits `go` and then its subtree, depth first; `visit(go, space, state)`.
template <class Visit>
void Walk(const GameObject& go, const UiSpace& space, WalkState state, Visit& visit) {
    // The state is a by-value copy, so a group affects its own object and subtree but not its
    // siblings. Alphas multiply, so 0.5 inside 0.5 gives 0.25. Once an outer group has turned
    // raycasts off, an inner one cannot turn them on again.
    if (const CanvasGroup* group = go.GetComponent<CanvasGroup>()) {
        state.alpha *= group->alpha;
        state.raycasts = state.raycasts && group->blocksRaycasts;
    }
    visit(go, space, state);
    for (const Transform* child : go.transform()->children()) {
        const GameObject& c = *child->gameObject();
        // A nested canvas has its own entry in SortedCanvases; walking into it here would emit its
        // quads twice.
        if (!c.activeInHierarchy() || c.GetComponent<Canvas>()) continue;
        Walk(c, UiLayout::ChildSpace(space, c), state, visit);
    }
}

template <class Visit>
void WalkCanvas(const Canvas& canvas, Vector2 screen, Visit& visit) {
    Walk(*canvas.gameObject(), UiLayout::CanvasSpace(canvas, screen), WalkState{}, visit);
}

// Takes the point back into local units, so a rotated element is still tested against an
// axis-aligned rectangle. A transform that cannot be inverted counts as a miss.
bool Contains(const UiSpace& space, Vector2 screenPoint) {
    Affine2 inverse;
    return space.toScreen.Invert(inverse) && space.rect.Contains(inverse.Apply(screenPoint));
}

Component* LiveHandlerOn(const GameObject& go) {
    for (auto& c : go.components())
        if (c->IsLive() && dynamic_cast<UiPointerHandler*>(c.get())) return c.get();
    return nullptr;
}

}  // namespace

UiPointerHandler* UiHit::AsHandler() const {
    return handler ? dynamic_cast<UiPointerHandler*>(handler) : nullptr;
}

const std::vector<Canvas*>& UiSystem::SortedCanvases() {
    static std::vector<Canvas*> sorted;
    // Sorts a copy, leaving the order of Canvas::Live() alone.
    sorted.assign(Canvas::Live().begin(), Canvas::Live().end());
    std::sort(sorted.begin(), sorted.end(), Canvas::DrawsBefore);
    return sorted;
}

UiHit UiSystem::Raycast(Vector2 screenPoint) {
    const Vector2 screen = UiLayout::ScreenSize();
    const std::vector<Canvas*>& canvases = SortedCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const GameObject* top = nullptr;  // the last hit in draw order is the topmost
        auto visit = [&](const GameObject& go, const UiSpace& space, const WalkState& state) {
            if (!state.raycasts) return;
            bool target = false;
            for (auto& c : go.components()) {
                if (!c->IsLive()) continue;
                if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->raycastTarget) target = true;
                if (dynamic_cast<UiPointerHandler*>(c.get())) target = true;
            }
            if (target && Contains(space, screenPoint)) top = &go;
        };
        WalkCanvas(**it, screen, visit);
        // Nothing hit on this canvas, so the tap falls through to the one drawn below it.
        if (!top) continue;
        UiHit hit{const_cast<GameObject*>(top), nullptr};
        // The nearest handler on the element or above it, up to the canvas object.
        for (const GameObject* go = top; go;
             go = go->transform()->parent() ? go->transform()->parent()->gameObject() : nullptr) {
            if ((hit.handler = LiveHandlerOn(*go))) break;
            // Tested after the lookup, so a handler on the canvas object still counts, while
            // objects above a nested canvas are not asked.
            if (go == (*it)->gameObject()) break;
        }
        return hit;
    }
    return {};
}

void UiSystem::BuildDrawList(UiDrawList& list) {
    const Vector2 screen = UiLayout::ScreenSize();
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    // A full glyph atlas starts over while the list is built, which leaves the glyphs
    // placed before that with stale coordinates: build once more (the second pass fits,
    // unless one frame needs more glyphs than the atlas holds).
    for (int attempt = 0; attempt < 2; ++attempt) {
        list.Clear();
        uint32_t generation = atlas.generation();
        auto visit = [&](const GameObject& go, const UiSpace& space, const WalkState& state) {
            for (auto& c : go.components())
                if (c->IsLive())
                    if (auto* g = dynamic_cast<Graphic*>(c.get()))
                        g->Emit(list, space, state.alpha);
        };
        for (Canvas* canvas : SortedCanvases()) WalkCanvas(*canvas, screen, visit);
        // An unchanged generation means the atlas did not start over during this pass, so its
        // glyph coordinates still hold.
        if (atlas.generation() == generation) break;
    }
}

}  // namespace engine
