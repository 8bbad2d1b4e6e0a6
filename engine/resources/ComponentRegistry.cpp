/*
 * Maps type names to factories; registering a name again replaces its factory.
 */
#include "engine/resources/ComponentRegistry.h"

#include <unordered_map>

namespace engine {
namespace {
// A function-local static exists from the first call on, so registrations during static
// initialisation work in whatever order the source files are initialised.
std::unordered_map<std::string, ComponentRegistry::Factory>& Map() {
    static std::unordered_map<std::string, ComponentRegistry::Factory> map;
    return map;
}
}  // namespace

bool ComponentRegistry::Register(const std::string& typeName, Factory factory) {
    Map()[typeName] = std::move(factory);
    return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) {
    auto it = Map().find(typeName);
    return it == Map().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(const std::string& typeName) {
    return Map().count(typeName) != 0;
}

}  // namespace engine
