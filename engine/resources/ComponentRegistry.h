#pragma once
// Component types by the name prefab files use. Each component's .cpp registers itself:
//   ENGINE_REGISTER_COMPONENT(MeshRenderer)
// (the engine and the game are linked whole, so every registration runs at start-up).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static bool Register(const std::string& typeName, Factory factory);
    // nullptr for an unknown name.
    static std::unique_ptr<Component> Create(const std::string& typeName);
    static bool Has(const std::string& typeName);
};

}  // namespace engine

#define ENGINE_REGISTER_COMPONENT_AS(Type, Name)                                              \
    namespace {                                                                               \
    [[maybe_unused]] const bool registered_##Type =                                           \
        ::engine::ComponentRegistry::Register(Name, [] { return std::make_unique<Type>(); }); \
    }
#define ENGINE_REGISTER_COMPONENT(Type) ENGINE_REGISTER_COMPONENT_AS(Type, Type::kTypeName)
