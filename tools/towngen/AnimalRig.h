#pragma once
// An animated model: rigid parts hung on bones (transforms the animation moves), drawn by
// one SkinnedMeshRenderer on the model's first child, with the animator's state machine
// and the clips it plays. The root carries the behaviour, the body and the colliders.
//
// Bones are written in the engine's frame, meshes in glTF's (the loader mirrors x): a
// part's position is given here in glTF's frame, like its mesh, and the writer mirrors it.
#include <functional>
#include <string>
#include <vector>

#include "JsonText.h"
#include "MeshBuilder.h"
#include "Vec.h"

namespace towngen {

struct RigPart {
    std::string name;    // bone name, unique in the model; also names the part's mesh
    std::string parent;  // the parent bone's name, "" for one directly under the drawn child
    Vec3 position;       // local to the parent bone, glTF frame
    std::function<void(MeshBuilder&)> build;  // the part's mesh about its bone
};

struct Rig {
    std::string behaviour;  // component type on the root ("Gecko")
    std::string material;   // of the renderer
    bool freezeRotation = false;
    std::vector<RigPart> parts;  // parents before children
    Json animator;               // the Animator's fields: "parameters", "states", "transitions"
    Json clips;                  // the Animation's clips

    // A bone's path below the drawn child ("Torso/Head").
    std::string BonePath(const std::string& name) const;
    // The bone's position in the model (glTF frame, at rest).
    Vec3 RestPosition(const std::string& name) const;
    const RigPart& Part(const std::string& name) const;
    // Builds every part where it stands at rest, into one mesh (bounds, map, estimates).
    void BuildRest(MeshBuilder& mb) const;
};

}  // namespace towngen
