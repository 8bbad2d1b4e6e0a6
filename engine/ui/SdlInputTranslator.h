#pragma once
// SdlInputTranslator: SDL events -> the engine's input events, for the window's event
// pump (App::SetEventPump):
//
//   SDL_Event e;
//   while (SDL_PollEvent(&e)) {
//       if (e.type == SDL_QUIT) return false;
//       InputEvent ie;
//       if (SdlInputTranslator::Translate(e, Input::ScreenSize(), ie)) Input::Apply(ie);
//   }
//
// The left mouse button is pointer 0; a finger is pointer (finger id + 1) — SDL's mouse
// events synthesised from touches are dropped, so a touch is one pointer, not two.
// Positions become pixels with the origin at the bottom-left: mouse coordinates are taken
// as window coordinates of a window of `screenSize`, finger coordinates (0..1) are scaled
// by it. Keys: arrows, W A S D, space, return, escape (and Android's back key as escape);
// key repeats are dropped.
#include "engine/math/Vector2.h"
#include "engine/platform/Input.h"

union SDL_Event;

namespace engine {

class SdlInputTranslator {
public:
    // False when the event is not input the engine uses.
    static bool Translate(const SDL_Event& event, Vector2 screenSize, InputEvent& out);
};

}  // namespace engine
