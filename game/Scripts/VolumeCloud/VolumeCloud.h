#pragma once
// VolumeCloud: the clouds' settings in the volume framework (type name "VolumeCloud"). The
// profile on the clouds' volume sets the look (textures, box, circle, densities, colour);
// at run time only `intensity` (on/off) and `cloudMask_value` (sky revealed by turns
// played) change, through MyVolumeManager. VolumeCloudPass hands every value but
// `intensity` to the cloud shader under the names beside them.
//
// What the shader makes of them (Shaders/VolumeCloud.frag):
//   boundsMin/boundsMax     world box the clouds live in
//   noise3D                 tileable 3D noise (r: Perlin-Worley base, g-b: Worley detail)
//   noise2D                 tileable 2D coverage (r) and height variation (g)
//   cloudMask2D             over the box's x-z: the turn (0..1) from which each spot is clear
//   noise2Dhg               per-pixel jitter of the ray start (against banding)
//   circlePos/circleRadius  a clear circle: clear inside x, full cover from y outward
//   cloudOffsetAndScale     xy: wind (world units a second), z: 3D noise tiles per unit,
//                           w: 2D noise tiles per unit
//   cloudDense              x: extinction per world unit of full cloud, y: the coverage
//                           value (_Noise2D r) around which clouds begin
//   lightAbsorptionThroughCloud  Beer absorption toward the sun
//   phaseG                  Henyey-Greenstein anisotropy (forward scattering > 0)
//   highConCol              colour of the lit cloud tops
//   cloudMask_value         how far the mask has revealed the sky (0..1)
//   limiltCloudMask         width of the mask's soft edge
//   effect                  how much of the result is shown (0 none, 1 all)
#include "engine/render/volume/ClampedParameter.h"
#include "engine/render/volume/MinParameter.h"
#include "engine/render/volume/VolumeComponent.h"
#include "game/Scripts/VolumeCloud/Texture2DParameter.h"
#include "game/Scripts/VolumeCloud/Texture3DParameter.h"

namespace game {

class VolumeCloud : public engine::VolumeComponentOf<VolumeCloud> {
public:
    static constexpr const char* kTypeName = "VolumeCloud";

    engine::MinFloatParameter intensity{0.0f, 0.0f};  // the pass draws while above 0
    Texture3DParameter noise3D{nullptr, true};
    Texture2DParameter noise2D{nullptr, true};
    Texture2DParameter cloudMask2D{nullptr, true};
    Texture2DParameter noise2Dhg{nullptr, true};
    engine::Vector3Parameter boundsMin{engine::Vector3(0, 0, 0)};
    engine::Vector3Parameter boundsMax{engine::Vector3(0, 0, 0)};
    engine::Vector3Parameter circlePos{engine::Vector3(0, 0, 0)};
    engine::Vector2Parameter circleRadius{engine::Vector2(10, 20)};
    engine::Vector4Parameter cloudOffsetAndScale{engine::Vector4(0, 0, 0, 0)};
    engine::Vector2Parameter cloudDense{engine::Vector2(0, 0)};
    engine::FloatParameter lightAbsorptionThroughCloud{0.0f};
    engine::ClampedFloatParameter phaseG{0.0f, -0.6f, 0.6f};
    engine::ColorParameter highConCol{engine::Color(0, 0, 0, 1)};
    engine::ClampedFloatParameter cloudMask_value{0.0f, 0.0f, 1.0f};
    engine::FloatParameter limiltCloudMask{0.0f};
    engine::ClampedFloatParameter effect{0.0f, 0.0f, 1.0f};

    VolumeCloud();

    // True while `intensity` is above 0.
    bool IsActive() const override;
    // The clouds are marched over the whole screen at once.
    bool IsTileCompatible() const override;
};

}  // namespace game
