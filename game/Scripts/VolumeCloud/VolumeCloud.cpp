/*
 * Lists the cloud parameters by name for the volume framework and answers its two questions about
 * the effect.
 */
#include "game/Scripts/VolumeCloud/VolumeCloud.h"

#include "engine/render/volume/VolumeComponentRegistry.h"

namespace game {

VolumeCloud::VolumeCloud() {
    // Each key matches its field's name. The addresses point into this object, so they are valid
    // only as long as it lives.
    AddParameters({{"intensity", &intensity},
                   {"noise3D", &noise3D},
                   {"noise2D", &noise2D},
                   {"cloudMask2D", &cloudMask2D},
                   {"noise2Dhg", &noise2Dhg},
                   {"boundsMin", &boundsMin},
                   {"boundsMax", &boundsMax},
                   {"circlePos", &circlePos},
                   {"circleRadius", &circleRadius},
                   {"cloudOffsetAndScale", &cloudOffsetAndScale},
                   {"cloudDense", &cloudDense},
                   {"lightAbsorptionThroughCloud", &lightAbsorptionThroughCloud},
                   {"phaseG", &phaseG},
                   {"highConCol", &highConCol},
                   {"cloudMask_value", &cloudMask_value},
                   {"limiltCloudMask", &limiltCloudMask},
                   {"effect", &effect}});
}

bool VolumeCloud::IsActive() const {
    // Strictly above zero, so the default of 0 means off; VolumeCloudPass::ShouldDraw makes the
    // same test on the intensity.
    return intensity.value() > 0.0f;
}

bool VolumeCloud::IsTileCompatible() const {
    return false;
}

ENGINE_REGISTER_VOLUME_COMPONENT(VolumeCloud)

}  // namespace game
