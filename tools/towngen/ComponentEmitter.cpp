/*
 * Builds the "components" list of a prefab as JSON, one object per engine component. Each writer
 * function assembles an entry holding a "type" name and that type's fields, then hands it to
 * Append, which either drops it or adds it to the caller's list. The emitter's only state is the
 * filter fixed at construction, so one emitter can serve many lists, and entries stand in the
 * order of the calls.
 */
#include "ComponentEmitter.h"

namespace towngen {

const std::set<std::string>& ComponentEmitter::AllTypes() {
    // Built once, on the first call. The names are kept by hand: a new component function, or a
    // new name passed to Behaviour, needs its type added here too.
    static const std::set<std::string> types = {"MeshFilter",
                                                "MeshRenderer",
                                                "Rigidbody",
                                                "BoxCollider",
                                                "SphereCollider",
                                                "CapsuleCollider",
                                                "CylinderCollider",
                                                "VirtualCamera",
                                                "Water",
                                                "Airplane",
                                                "Gecko",
                                                "Sparrow",
                                                "SkinnedMeshRenderer",
                                                "Animator",
                                                "Animation"};
    return types;
}

// Every entry must carry a string under "type", since the filter looks it up there. A dropped
// entry leaves `components` untouched, so a null list stays null instead of becoming an empty
// array. With a filter set and `only_` empty, everything is dropped.
void ComponentEmitter::Append(Json& components, Json entry) const {
    if (filtered_ && !only_.count(entry["type"].get<std::string>())) return;
    // A default Json is null, so the array is made on the first entry kept. Any other value that
    // is not an array is replaced as well.
    if (!components.is_array()) components = Json::array();
    components.push_back(std::move(entry));
}

void ComponentEmitter::MeshFilter(Json& components, const std::string& meshPath) const {
    Append(components, {{"type", "MeshFilter"}, {"mesh", meshPath}});
}

void ComponentEmitter::MeshRenderer(Json& components, const std::string& materialPath) const {
    Append(components, {{"type", "MeshRenderer"}, {"material", materialPath}});
}

void ComponentEmitter::MeshRendererNoShadows(Json& components,
                                             const std::string& materialPath) const {
    Append(components,
           {{"type", "MeshRenderer"}, {"material", materialPath}, {"castShadows", false}});
}

void ComponentEmitter::Rigidbody(Json& components, double mass, bool isKinematic, bool useGravity,
                                 bool freezeRotation) const {
    Json e = {{"type", "Rigidbody"},
              {"mass", Round(mass, 3)},
              {"isKinematic", isKinematic},
              {"useGravity", useGravity}};
    // Written only when true, so a missing field stands for false.
    if (freezeRotation) e["freezeRotation"] = true;
    Append(components, std::move(e));
}

namespace {
// "group" / "mask" as one name or a list of names.
void AddGroups(Json& e, const ColliderSpec& c) {
    // One name becomes a plain string and two or more an array. Empty lists don't get here, as
    // both calls below check first.
    auto names = [](const std::vector<std::string>& v) {
        return v.size() == 1 ? Json(v[0]) : Json(v);
    };
    if (!c.group.empty()) e["group"] = names(c.group);
    if (!c.mask.empty()) e["mask"] = names(c.mask);
}
}  // namespace

void ComponentEmitter::Collider(Json& components, const ColliderSpec& c) const {
    using Shape = ColliderSpec::Shape;
    // Each shape reads only its own fields of the spec: a radius set on a box, or a direction on a
    // cylinder, has no effect.
    switch (c.shape) {
        case Shape::Box: {
            Json e = {{"type", "BoxCollider"},
                      {"center", V3(c.center)},
                      {"size", V3(c.size)},
                      {"isTrigger", c.isTrigger}};
            AddGroups(e, c);
            Append(components, std::move(e));
            break;
        }
        case Shape::Sphere: {
            Json e = {{"type", "SphereCollider"},
                      {"center", V3(c.center)},
                      {"radius", Round(c.radius)},
                      {"isTrigger", c.isTrigger}};
            AddGroups(e, c);
            Append(components, std::move(e));
            break;
        }
        case Shape::Capsule: {
            Json e = {{"type", "CapsuleCollider"},
                      {"center", V3(c.center)},
                      {"radius", Round(c.radius)},
                      {"height", Round(c.height)},
                      {"direction", c.direction}};
            // Capsules and cylinders name the trigger flag only where it is set (the lakes),
            // so solid ones read with the fields every collider has.
            if (c.isTrigger) e["isTrigger"] = true;
            AddGroups(e, c);
            Append(components, std::move(e));
            break;
        }
        case Shape::Cylinder: {
            Json e = {{"type", "CylinderCollider"},
                      {"center", V3(c.center)},
                      {"radius", Round(c.radius)},
                      {"height", Round(c.height)}};
            if (c.isTrigger) e["isTrigger"] = true;
            AddGroups(e, c);
            Append(components, std::move(e));
            break;
        }
    }
}

void ComponentEmitter::SkinnedMeshRenderer(
    Json& components, const std::string& materialPath,
    const std::vector<std::pair<std::string, std::string>>& parts) const {
    // Starts as an explicit array, so that no parts gives [] and not null.
    Json list = Json::array();
    for (const auto& [mesh, bone] : parts) list.push_back({{"mesh", mesh}, {"bone", bone}});
    Append(components,
           {{"type", "SkinnedMeshRenderer"}, {"material", materialPath}, {"parts", list}});
}

void ComponentEmitter::Animator(Json& components, const Json& controller) const {
    // The controller's keys are copied beside "type", not nested under a key of their own. It must
    // not hold a "type" key itself: that would replace "Animator" before Append filters on it.
    Json e = {{"type", "Animator"}};
    for (const auto& [key, value] : controller.items()) e[key] = value;
    Append(components, std::move(e));
}

void ComponentEmitter::Animation(Json& components, const Json& clips) const {
    Append(components, {{"type", "Animation"}, {"clips", clips}});
}

// The angle goes out with the axis "ShortSide", the same measure as CameraShot::fieldOfView; on a
// portrait screen that is the width.
void ComponentEmitter::VirtualCamera(Json& components, int priority, double fieldOfView) const {
    Append(components, {{"type", "VirtualCamera"},
                        {"priority", priority},
                        {"fieldOfView", Round(fieldOfView, 2)},
                        {"fieldOfViewAxis", "ShortSide"}});
}

// The name is written as given, without a check against AllTypes.
void ComponentEmitter::Behaviour(Json& components, const std::string& typeName) const {
    Append(components, {{"type", typeName}});
}

}  // namespace towngen
