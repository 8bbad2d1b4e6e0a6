#pragma once
// Every model the town uses: its table, key, score, physics and how its mesh is built.
//
// The six kinds follow the game's configuration enumeration (the `configID` of a
// placement); each kind has a table "Excel/<Kind>Config", a model folder and a tag.
// Keys are four-digit strings, the thousands naming the kind (balls 1xxx, buildings 2xxx,
// natures 3xxx, props 4xxx, animals 5xxx - the gecko is "5001" - and vehicles 6xxx).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AnimalRig.h"
#include "ComponentEmitter.h"
#include "MeshBuilder.h"

namespace towngen {

enum class Kind { Balls = 0, Buildings = 1, Natures = 2, Props = 3, Vehicles = 4, Animals = 5 };
inline constexpr int kKindCount = 6;

const char* KindFolder(Kind kind);  // "Model/Balls/" ...
const char* KindTag(Kind kind);     // "Balls" ...
const char* KindTable(Kind kind);   // "Excel/BallsConfig" ...

// How the collider is derived from the built mesh.
enum class ColliderFit {
    Box,       // the mesh's bounding box
    Cylinder,  // upright cylinder: the bounds' height, `radiusScale` x the larger half-extent
    Sphere,    // sphere in the bounds
    Custom,    // `colliders` as given
};

struct ModelDef {
    Kind kind = Kind::Props;
    std::string name;  // model resource name, also the mesh's name
    int score = 1;     // IncreaseRadius
    double mass = 1;   // kg
    ColliderFit fit = ColliderFit::Box;
    double radiusScale = 1.0;
    std::vector<ColliderSpec> colliders;  // Custom: all; otherwise extra ones (triggers)
    bool kinematic = false;
    bool gravity = true;
    // Non-empty: the mesh is drawn by a child of this name (animals, whose first child
    // will carry the animated mesh), the root keeps body and colliders.
    std::string meshChild;
    // Set: an animated model (its parts and clips); `build` then builds its rest pose.
    std::shared_ptr<const Rig> rig;
    Rgb mapColor;  // colour on the generator's top-view map
    std::function<void(MeshBuilder&)> build;

    // Filled by the catalogue.
    std::string key;
    int modelID = 0;
    MeshData mesh;
    Vec3 min, max;

    double Height() const { return max.y; }
    double Width() const { return max.x - min.x; }
    double Depth() const { return max.z - min.z; }
    // Radius of hole that takes this model whole: half its largest extent (footprint
    // diagonal, or diameter for round bodies, or height for tall ones that topple in).
    double FitRadius() const;
    std::string Path() const { return std::string(KindFolder(kind)) + name; }
    std::string MeshPath() const { return "Meshes/" + name; }
};

// A model of `kind` with the fields every family sets; the rest keep their defaults.
ModelDef MakeModel(Kind kind, std::string name, int score, double mass, Rgb mapColor,
                   ColliderFit fit, std::function<void(MeshBuilder&)> build,
                   double radiusScale = 1.0);

class ModelCatalog {
public:
    // Builds every mesh and assigns keys; deterministic.
    static ModelCatalog Build();

    const std::vector<ModelDef>& models() const { return models_; }
    // Throws for an unknown name (a typo in the town plan must not pass quietly).
    const ModelDef& Get(const std::string& name) const;
    std::vector<const ModelDef*> OfKind(Kind kind) const;

private:
    std::vector<ModelDef> models_;
};

// The model families, each in its own source file.
void AddBallModels(std::vector<ModelDef>& out);
void AddBuildingModels(std::vector<ModelDef>& out);
void AddNatureModels(std::vector<ModelDef>& out);
void AddPropModels(std::vector<ModelDef>& out);
void AddVehicleModels(std::vector<ModelDef>& out);
void AddAnimalModels(std::vector<ModelDef>& out);

// Heights the sparrows perch at (the flat roofs of three buildings of area 1).
inline constexpr double kMarketRoof = 4.76;    // Shop_Market's roof ...
inline constexpr double kMarketParapet = 5.0;  // ... and the top of its parapet
inline constexpr double kOfficeRoof = 6.9;     // Office_Corner
inline constexpr double kGarageRoof = 4.1;     // Shop_Garage

}  // namespace towngen
