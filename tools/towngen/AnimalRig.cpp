/*
 * Resolves the parts of an animated model by name, climbing from child to parent to get bone paths
 * and rest positions, and draws them all into one mesh.
 */
#include "AnimalRig.h"

#include <stdexcept>

namespace towngen {

const RigPart& Rig::Part(const std::string& name) const {
    for (const RigPart& p : parts)
        if (p.name == name) return p;
    throw std::runtime_error("rig has no part " + name);
}

std::string Rig::BonePath(const std::string& name) const {
    const RigPart& p = Part(name);
    return p.parent.empty() ? p.name : BonePath(p.parent) + "/" + p.name;
}

Vec3 Rig::RestPosition(const std::string& name) const {
    const RigPart& p = Part(name);
    // Offsets simply add up, with no rotation: 1.0 high under a parent 0.5 high gives 1.5.
    return p.parent.empty() ? p.position : RestPosition(p.parent) + p.position;
}

void Rig::BuildRest(MeshBuilder& mb) const {
    for (const RigPart& p : parts) {
        mb.SetPlacement(RestPosition(p.name));
        p.build(mb);
    }
    mb.ResetPlacement();
}

}  // namespace towngen
