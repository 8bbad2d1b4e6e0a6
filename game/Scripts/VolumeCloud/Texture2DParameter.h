#pragma once
// Texture2DParameter: a volume parameter holding a 2D texture (the clouds' noise and mask
// images). The texture is not owned: profiles point at the renderer's loaded textures.
#include "engine/render/volume/VolumeParameter.h"

namespace game {

class Texture2DParameter : public engine::VolumeParameter<engine::Texture2D*> {
public:
    Texture2DParameter(engine::Texture2D* value, bool overriderState)
        : engine::VolumeParameter<engine::Texture2D*>(value, overriderState) {}
};

}  // namespace game
