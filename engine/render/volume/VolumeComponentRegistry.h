#pragma once
// Volume component types by the name profile files use. Each type's .cpp registers it:
//   ENGINE_REGISTER_VOLUME_COMPONENT(VolumeCloud)
// Every registered type has a slot in each volume stack from the stack's creation on.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/volume/VolumeComponent.h"

namespace engine {

class VolumeComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<VolumeComponent>()>;
    static bool Register(const std::string& typeName, Factory factory);
    // nullptr for an unknown name.
    static std::unique_ptr<VolumeComponent> Create(const std::string& typeName);
    // In registration order.
    static const std::vector<std::pair<std::string, Factory>>& Types();
};

}  // namespace engine

#define ENGINE_REGISTER_VOLUME_COMPONENT(Type)                                                \
    namespace {                                                                               \
    [[maybe_unused]] const bool registeredVolume_##Type =                                     \
        ::engine::VolumeComponentRegistry::Register(Type::kTypeName,                          \
                                                    [] { return std::make_unique<Type>(); }); \
    }
