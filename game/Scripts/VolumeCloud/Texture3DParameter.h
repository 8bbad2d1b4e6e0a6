#pragma once
// Texture3DParameter: a volume parameter holding a 3D texture (the clouds' noise volume).
// The texture is not owned: profiles point at the renderer's loaded textures.
#include "engine/render/volume/VolumeParameter.h"

namespace game {

class Texture3DParameter : public engine::VolumeParameter<engine::Texture3D*> {
public:
    Texture3DParameter(engine::Texture3D* value, bool overriderState)
        : engine::VolumeParameter<engine::Texture3D*>(value, overriderState) {}
};

}  // namespace game
