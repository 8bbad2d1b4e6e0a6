/*
 * Copies, flags and finds a component's settings through its list of parameter addresses, so
 * derived types need no code of their own for this.
 */
#include "engine/render/volume/VolumeComponent.h"

#include <cassert>
#include <cstring>
#include <typeinfo>

namespace engine {

std::unique_ptr<VolumeComponent> VolumeComponent::Clone() const {
    // The new instance's constructor lists the addresses of its own fields; a copied list would
    // still point into this object.
    auto copy = CreateDefault();
    copy->CopyFrom(*this);
    return copy;
}

void VolumeComponent::CopyFrom(const VolumeComponent& other) {
    assert(typeid(*this) == typeid(other) && parameters_.size() == other.parameters_.size());
    active = other.active;
    // Values pair up by index, which works because both objects listed their parameters in the
    // same constructor.
    for (size_t i = 0; i < parameters_.size(); ++i)
        parameters_[i].parameter->CopyFrom(*other.parameters_[i].parameter);
}

void VolumeComponent::SetAllOverridesTo(bool overrides) {
    for (const Parameter& p : parameters_) p.parameter->overrideState = overrides;
}

VolumeParameterBase* VolumeComponent::FindParameter(std::string_view name) const {
    for (const Parameter& p : parameters_)
        if (name == p.name) return p.parameter;
    return nullptr;
}

void VolumeComponent::AddParameters(std::initializer_list<Parameter> parameters) {
    parameters_.insert(parameters_.end(), parameters.begin(), parameters.end());
}

}  // namespace engine
