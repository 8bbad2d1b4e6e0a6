/*
 * Computes how a canvas maps to the screen and keeps the list of live canvases. LocalRect divides
 * by the same ScaleFactor that ToScreen multiplies by, so the mapped rectangle covers the screen.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"

namespace engine {

float Canvas::ScaleFactor(Vector2 screenSize) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 ||
        screenSize.y <= 0)
        return 1.0f;
    float logW = std::log2(screenSize.x / referenceResolution.x);
    float logH = std::log2(screenSize.y / referenceResolution.y);
    // Blending logarithms averages ratios: a 1440 x 1280 screen with reference 720 x 1280 gives
    // logs 1 and 0, so match 0.5 yields 2^0.5, about 1.41.
    return std::exp2(Mathf::LerpUnclamped(logW, logH, Mathf::Clamp01(match)));
}

UiRect Canvas::LocalRect(Vector2 screenSize) const {
    Vector2 size = screenSize / ScaleFactor(screenSize);
    return {size * -0.5f, size};
}

Affine2 Canvas::ToScreen(Vector2 screenSize) const {
    return Affine2::Translate(screenSize * 0.5f) *
           Affine2::Scale(Vector2::One() * ScaleFactor(screenSize));
}

void Canvas::Deserialize(PrefabReader& r) {
    r.Read("sortOrder", sortOrder);
    r.Read("referenceResolution", referenceResolution);
    r.Read("match", match);
}

void Canvas::OnActivated() {
    // Each activation takes a new serial, so a canvas shown again draws after live ones of equal
    // sortOrder.
    serial_ = nextSerial_++;
    live_.push_back(this);
}

void Canvas::OnDeactivated() {
    std::erase(live_, this);
}

ENGINE_REGISTER_COMPONENT(Canvas)

}  // namespace engine
