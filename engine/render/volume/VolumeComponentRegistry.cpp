/*
 * Maps type names to factories in one linearly searched list that keeps registration order.
 */
#include "engine/render/volume/VolumeComponentRegistry.h"

namespace engine {
namespace {
std::vector<std::pair<std::string, VolumeComponentRegistry::Factory>>& TypeList() {
    // Built on the first call, so static initialisers in other source files can register types
    // whatever order they run in.
    static std::vector<std::pair<std::string, VolumeComponentRegistry::Factory>> types;
    return types;
}
}  // namespace

bool VolumeComponentRegistry::Register(const std::string& typeName, Factory factory) {
    for (auto& [name, f] : TypeList())
        if (name == typeName) {
            // A repeated name replaces the factory in place, so each name keeps one entry and its
            // position.
            f = std::move(factory);
            return true;
        }
    TypeList().emplace_back(typeName, std::move(factory));
    return true;
}

std::unique_ptr<VolumeComponent> VolumeComponentRegistry::Create(const std::string& typeName) {
    for (auto& [name, f] : TypeList())
        if (name == typeName) return f();
    return nullptr;
}

const std::vector<std::pair<std::string, VolumeComponentRegistry::Factory>>&
VolumeComponentRegistry::Types() {
    return TypeList();
}

}  // namespace engine
