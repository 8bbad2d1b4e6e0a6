/*
 * Collects the town's models and works out what follows from their geometry: bounds, collider and
 * key. Build lets the families append their definitions, then takes each in turn: it runs the
 * definition's build function on a fresh MeshBuilder, lifts the mesh if needed, measures it and
 * fits the collider. The size methods read the bounds stored by that pass, so they are meaningful
 * only after it. The order in which models are added decides the numbers in their keys.
 */
#include "ModelCatalog.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace towngen {

// Ends in a slash because ModelDef::Path appends the name directly.
const char* KindFolder(Kind kind) {
    switch (kind) {
        case Kind::Balls:
            return "Model/Balls/";
        case Kind::Buildings:
            return "Model/Buildings/";
        case Kind::Natures:
            return "Model/Natures/";
        case Kind::Props:
            return "Model/Prop/";
        case Kind::Vehicles:
            return "Model/Vehicle/";
        case Kind::Animals:
            return "Model/Animals/";
    }
    return "";
}

// Tags cannot be derived from folders: animals live in Model/Animals/ but carry the tag Animal.
const char* KindTag(Kind kind) {
    switch (kind) {
        case Kind::Balls:
            return "Balls";
        case Kind::Buildings:
            return "Buildings";
        case Kind::Natures:
            return "Natures";
        case Kind::Props:
            return "Prop";
        case Kind::Vehicles:
            return "Vehicle";
        case Kind::Animals:
            return "Animal";
    }
    return "";
}

const char* KindTable(Kind kind) {
    switch (kind) {
        case Kind::Balls:
            return "Excel/BallsConfig";
        case Kind::Buildings:
            return "Excel/BuildingsConfig";
        case Kind::Natures:
            return "Excel/NaturesConfig";
        case Kind::Props:
            return "Excel/PropsConfig";
        case Kind::Vehicles:
            return "Excel/VehiclesConfig";
        case Kind::Animals:
            return "Excel/AnimalConfig";
    }
    return "";
}

namespace {
// Not the enumeration value plus one: vehicles come before animals there (4 and 5) but after them
// in the keys (6 and 5).
int KeyThousands(Kind kind) {
    switch (kind) {
        case Kind::Balls:
            return 1;
        case Kind::Buildings:
            return 2;
        case Kind::Natures:
            return 3;
        case Kind::Props:
            return 4;
        case Kind::Animals:
            return 5;
        case Kind::Vehicles:
            return 6;
    }
    return 9;
}
}  // namespace

// Only stores `build`; the mesh, bounds and key stay unset until ModelCatalog::Build runs.
ModelDef MakeModel(Kind kind, std::string name, int score, double mass, Rgb mapColor,
                   ColliderFit fit, std::function<void(MeshBuilder&)> build, double radiusScale) {
    ModelDef d;
    d.kind = kind;
    d.name = std::move(name);
    d.score = score;
    d.mass = mass;
    d.fit = fit;
    d.radiusScale = radiusScale;
    d.mapColor = mapColor;
    d.build = std::move(build);
    return d;
}

// A box 3 wide, 4 deep and 2 high has a diagonal of 5 and gives 2.5; at a height of 6 the height
// wins and gives 3. Custom fits are measured like boxes.
double ModelDef::FitRadius() const {
    double w = Width(), d = Depth();
    bool round = fit == ColliderFit::Cylinder || fit == ColliderFit::Sphere;
    double footprint = round ? std::max(w, d) : std::sqrt(w * w + d * d);
    return 0.5 * std::max(footprint, Height());
}

ModelCatalog ModelCatalog::Build() {
    ModelCatalog cat;
    auto& m = cat.models_;
    AddBallModels(m);
    AddBuildingModels(m);
    AddNatureModels(m);
    AddPropModels(m);
    AddVehicleModels(m);
    AddAnimalModels(m);

    int counters[kKindCount] = {};
    for (ModelDef& def : m) {
        // Names must be unique across all kinds, since Get looks them up without a kind.
        for (const ModelDef& other : m)
            if (&other != &def && other.name == def.name)
                throw std::runtime_error("model name twice: " + def.name);
        MeshBuilder mb;
        def.build(mb);
        def.mesh = mb.data();
        // Models stand on the ground: nothing below y = 0 (a rock's belly, a door frame).
        double below = def.mesh.Min().y;
        // Only lifts: a mesh that starts above the ground stays there. The bounds are taken
        // afterwards so that the collider matches the lifted mesh.
        if (below < 0)
            for (Vec3& p : def.mesh.positions) p.y -= below;
        def.min = def.mesh.Min();
        def.max = def.mesh.Max();
        // Numbers start at 1 within each kind, so the second building gets modelID 2 and key
        // "2002". Inserting a model ahead of others of its kind shifts their keys.
        int index = ++counters[static_cast<int>(def.kind)];
        def.modelID = index;
        def.key = std::to_string(KeyThousands(def.kind) * 1000 + index);

        Vec3 c{(def.min.x + def.max.x) / 2, (def.min.y + def.max.y) / 2,
               (def.min.z + def.max.z) / 2};
        ColliderSpec body;
        switch (def.fit) {
            case ColliderFit::Box:
                body.shape = ColliderSpec::Shape::Box;
                body.center = c;
                body.size = def.max - def.min;
                break;
            case ColliderFit::Cylinder:
                body.shape = ColliderSpec::Shape::Cylinder;
                // The axis stays on the model's origin, not the middle of its bounds, so the
                // radius is the farthest reach from the origin along x or z. Bounds of -1 to 3 in
                // x and -1 to 1 in z give 3 x radiusScale.
                body.center = {0, c.y, 0};
                body.radius = def.radiusScale * std::max(std::max(-def.min.x, def.max.x),
                                                         std::max(-def.min.z, def.max.z));
                body.height = def.max.y - def.min.y;
                break;
            case ColliderFit::Sphere:
                body.shape = ColliderSpec::Shape::Sphere;
                body.center = c;
                body.radius = std::max({def.max.x - def.min.x, def.max.y - def.min.y,
                                        def.max.z - def.min.z}) /
                              2;
                break;
            case ColliderFit::Custom:
                break;
        }
        // The fitted body goes first, ahead of any extra colliders the family supplied. A Custom
        // model gets none and must bring its own, or the next check throws.
        if (def.fit != ColliderFit::Custom) def.colliders.insert(def.colliders.begin(), body);
        if (def.colliders.empty()) throw std::runtime_error("model without collider: " + def.name);
    }
    return cat;
}

// The reference points into the catalogue's own storage, so the catalogue must outlive it.
const ModelDef& ModelCatalog::Get(const std::string& name) const {
    for (const ModelDef& d : models_)
        if (d.name == name) return d;
    throw std::runtime_error("no model named " + name);
}

// Pointers follow the order of modelID and last as long as the catalogue; a kind without models
// gives an empty list.
std::vector<const ModelDef*> ModelCatalog::OfKind(Kind kind) const {
    std::vector<const ModelDef*> out;
    for (const ModelDef& d : models_)
        if (d.kind == kind) out.push_back(&d);
    return out;
}

}  // namespace towngen
