/*
 * Registers TestSettings as a volume component, so profiles and stacks can hold it.
 */
#include "TestSettings.h"

#include "engine/render/volume/VolumeComponentRegistry.h"

namespace volume_test {
ENGINE_REGISTER_VOLUME_COMPONENT(TestSettings)
}
