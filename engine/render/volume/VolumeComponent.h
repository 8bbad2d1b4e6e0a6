#pragma once
// VolumeComponent: a named group of settings (volume parameters) that volumes blend, such
// as the settings of one render effect. A type derives from VolumeComponentOf<T>, declares
// its parameters as fields with their constructed defaults, lists them in its constructor,
// and registers itself by name so profile files can name it:
//
//   class Fog : public VolumeComponentOf<Fog> {
//   public:
//       static constexpr const char* kTypeName = "Fog";
//       ClampedFloatParameter density{0.0f, 0.0f, 1.0f};
//       ColorParameter tint{Color::White()};
//       Fog() { AddParameters({{"density", &density}, {"tint", &tint}}); }
//   };
//   ENGINE_REGISTER_VOLUME_COMPONENT(Fog)   // in its .cpp
//
// The parameter list holds the addresses of the fields, so components are not copyable;
// Clone makes a fresh instance and copies the parameters over. All of a type's state that
// blending or cloning should carry must therefore be parameters.
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/volume/VolumeParameter.h"

namespace engine {

class VolumeComponent {
public:
    struct Parameter {
        const char* name;  // as in profile files; static storage
        VolumeParameterBase* parameter;
    };

    VolumeComponent() = default;
    VolumeComponent(const VolumeComponent&) = delete;
    VolumeComponent& operator=(const VolumeComponent&) = delete;
    virtual ~VolumeComponent() = default;

    // In a profile: whether the component takes part in blending at all.
    bool active = true;

    // The registered type name ("VolumeCloud").
    virtual const char* TypeName() const = 0;
    // A new instance of the same type with its constructed defaults.
    virtual std::unique_ptr<VolumeComponent> CreateDefault() const = 0;
    // Whether the current values have any visible effect; passes may ask. Default: `active`.
    virtual bool IsActive() const { return active; }
    // Whether the effect can be worked out tile by tile of the screen; an effect that reads
    // across the whole target (a full-screen march) says no. Default: yes.
    virtual bool IsTileCompatible() const { return true; }

    // A new instance of the same type with this one's values, override flags and `active`.
    std::unique_ptr<VolumeComponent> Clone() const;
    // Takes the values, override flags and `active` of a component of the same type.
    void CopyFrom(const VolumeComponent& other);
    // Sets the override flag of every parameter.
    void SetAllOverridesTo(bool overrides);

    // In declaration order.
    const std::vector<Parameter>& parameters() const { return parameters_; }
    // nullptr if the type has no parameter of that name.
    VolumeParameterBase* FindParameter(std::string_view name) const;

protected:
    // Called once from the derived constructor, in declaration order.
    void AddParameters(std::initializer_list<Parameter> parameters);

private:
    std::vector<Parameter> parameters_;
};

// CRTP helper that supplies TypeName and CreateDefault.
template <class Derived>
class VolumeComponentOf : public VolumeComponent {
public:
    const char* TypeName() const override { return Derived::kTypeName; }
    std::unique_ptr<VolumeComponent> CreateDefault() const override {
        return std::make_unique<Derived>();
    }
};

}  // namespace engine
