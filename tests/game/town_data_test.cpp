// The town the game ships: level data, tables, models, camera rigs and lakes, checked
// against the rules the game relies on. Reads the files as JSON, so it holds whatever
// record classes the game reads them into.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/App.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"

using engine::Json;

namespace {

// These three arrays run in parallel: index k is the configID of a placement, the kind of a Model
// and the first part of its key in models_. Changing the order of one means changing the others
// and the level data too.
constexpr const char* kTables[6] = {"Excel/BallsConfig",    "Excel/BuildingsConfig",
                                    "Excel/NaturesConfig",  "Excel/PropsConfig",
                                    "Excel/VehiclesConfig", "Excel/AnimalConfig"};
// Joined with a row's ModelName to give the model's path, so the closing slash is needed.
constexpr const char* kFolders[6] = {"Model/Balls/", "Model/Buildings/", "Model/Natures/",
                                     "Model/Prop/",  "Model/Vehicle/",   "Model/Animals/"};
constexpr const char* kTags[6] = {"Balls", "Buildings", "Natures", "Prop", "Vehicle", "Animal"};
// The component types that SolidCollider accepts. Footprint and ColliderTop treat whatever is not
// a box as having a radius, so a new type here must fit that or get its own branch there.
constexpr const char* kColliders[] = {"BoxCollider", "SphereCollider", "CapsuleCollider",
                                      "CylinderCollider"};
constexpr int kPoolNodes = 65657;
constexpr double kPi = 3.14159265358979323846;

struct Rect {
    double minX, minZ, maxX, maxZ;
    // The slack lets a point on the edge pass despite rounding. A rectangle whose min equals its
    // max still works and holds a single point, which the perches below use.
    bool Contains(double x, double z, double slack = 1e-6) const {
        return x >= minX - slack && x <= maxX + slack && z >= minZ - slack && z <= maxZ + slack;
    }
    // Testing two opposite corners is enough because the sides are parallel to the axes and min
    // does not exceed max.
    bool Inside(const Rect& o) const { return o.Contains(minX, minZ) && o.Contains(maxX, maxZ); }
    // The comparisons are strict, so rectangles that merely share an edge do not overlap.
    // Neighbouring ground cells depend on this.
    bool Overlaps(const Rect& o) const {
        return minX < o.maxX && o.minX < maxX && minZ < o.maxZ && o.minZ < maxZ;
    }
};
// The four numbers are min x, min z, max x, max z, in that order.
Rect Bound(const Json& v) {
    return {v[0].get<double>(), v[1].get<double>(), v[2].get<double>(), v[3].get<double>()};
}

// The hole's radius for a score (the game's curve).
double HoleRadius(double score) {
    // Each doubling of score + 100 adds 2 to the radius: score 0 gives 0.2, score 100 gives 2.2
    // and score 300 gives 4.2. The score must stay above -100 for the logarithm to exist.
    return 2 * std::log2((score + 100) * 0.01) + 0.2;
}

// Geckos of area 0's first sub-area and their rectangles, as the animal manager has them.
const Rect kGeckoHome{83.6, -25, 94.5, -14};
// Home must lie in area 0's first sub-area and the wider range in its second. The range is also
// the ground that has to stay free of buildings and props.
const Rect kGeckoRange{71, -32, 110, -10};
// Pairs of x and z. The score test uses just their number, one gecko to be eaten per spawn.
const std::array<std::array<double, 2>, 5> kGeckoSpawns = {
    {{98, -19}, {92, -17}, {93, -24}, {84, -22}, {88.7, -19.8}}};

// What the test knows of a model: its prefab, the bounds of its mesh and its score.
struct Model {
    // Kept without the ".prefab.json" ending: the JSON loader gets it appended, while LoadPrefab
    // takes the bare path.
    std::string path;
    Json prefab;
    // Union of the model's meshes in the glTF frame, before a placement's scale or rotation. Fit
    // reads max[1] as the height, which holds because the models are checked to stand at y 0.
    std::array<double, 3> min{}, max{};
    int score = 0;
    int kind = 0;

    // The first component of `type` on the root, or null.
    const Json* Component(const std::string& type) const {
        // The pointer returned leads into this model's prefab JSON, so it is good only while the
        // model lives and its JSON is unchanged.
        if (!prefab.contains("components")) return nullptr;
        for (const Json& c : prefab["components"])
            if (c["type"] == type) return &c;
        return nullptr;
    }
    // Takes the first matching component in the prefab's own order. A collider without an
    // isTrigger field counts as solid.
    const Json* SolidCollider() const {
        if (!prefab.contains("components")) return nullptr;
        for (const Json& c : prefab["components"])
            for (const char* t : kColliders)
                if (c["type"] == t && !c.value("isTrigger", false)) return &c;
        return nullptr;
    }
    // Radius of hole that takes it whole: half its largest extent.
    double Fit() const {
        double w = max[0] - min[0], d = max[2] - min[2];
        const Json* c = SolidCollider();
        // A round model needs a hole as wide as its diameter, an angular one a hole as wide as its
        // diagonal. A box of 3 by 4 and height 2 has diagonal 5 and fits radius 2.5; at height 6
        // the height decides and it needs 3. A model without a solid collider is measured by its
        // diagonal.
        bool round = c && ((*c)["type"] == "SphereCollider" || (*c)["type"] == "CylinderCollider");
        double footprint = round ? std::max(w, d) : std::hypot(w, d);
        return 0.5 * std::max(footprint, max[1]);
    }
    // Ground rectangle of the solid collider placed at (x, z) turned by `yaw` degrees.
    Rect Footprint(double x, double z, double yaw) const {
        // The result of SolidCollider is dereferenced at once here and in ColliderTop, so both
        // need a model that has one.
        const Json& c = *SolidCollider();
        double cx = c["center"][0], cz = c["center"][2], hx = 0, hz = 0;
        // Half extents on the ground. A round collider is handled as the square around it, so at a
        // yaw of 45 degrees its rectangle comes out about 1.41 times as wide as the circle.
        if (c["type"] == "BoxCollider")
            hx = c["size"][0].get<double>() / 2, hz = c["size"][2].get<double>() / 2;
        else
            hx = hz = c["radius"].get<double>();
        // Starts inside out so that the first corner sets all four sides.
        Rect r{1e30, 1e30, -1e30, -1e30};
        double a = yaw * kPi / 180;
        for (double sx : {-1.0, 1.0})
            for (double sz : {-1.0, 1.0}) {
                // The collider's centre offset is added before turning, so an off-centre collider
                // swings around the model's origin as the model does.
                double lx = cx + sx * hx, lz = cz + sz * hz;
                // A positive yaw turns +x toward -z: at 90 degrees a corner at local (1, 0) lands
                // at (x, z - 1). Both signs must change together or footprints come out mirrored.
                double wx = x + lx * std::cos(a) + lz * std::sin(a),
                       wz = z - lx * std::sin(a) + lz * std::cos(a);
                r = {std::min(r.minX, wx), std::min(r.minZ, wz), std::max(r.maxX, wx),
                     std::max(r.maxZ, wz)};
            }
        return r;
    }
    double ColliderTop() const {
        const Json& c = *SolidCollider();
        // A collider without a height, such as a sphere, is taken as twice its radius high. A
        // sphere of radius 1 centred at y 1 therefore tops out at 2.
        double h = c["type"] == "BoxCollider" ? c["size"][1].get<double>()
                                              : c.value("height", 2 * c.value("radius", 0.0));
        return c["center"][1].get<double>() + h / 2;
    }
};

// The quaternion is stored x, y, z, w. The formula is exact for a turn about the vertical axis
// alone: (0, 0.7071, 0, 0.7071) gives 90 degrees. A tilt in x or z would be ignored.
double YawOf(const Json& q) {
    return 2 * std::atan2(q[1].get<double>(), q[3].get<double>()) * 180 / kPi;
}

class TownData : public ::testing::Test {
protected:
    // Loads the data once for the whole suite, because reading each prefab and mesh again per test
    // would be slow. The tests share these objects, so they must only read them.
    static void SetUpTestSuite() {
        scene_ =
            new Json(engine::Resources::LoadJsonFile("LevelMap/SceneOne_SceneDatas.asset.json"));
        preview_ = new Json(
            engine::Resources::LoadJsonFile("LevelMap/ObjectDatas_SceneOne_Preview.asset.json"));
        models_ = new std::map<std::string, Model>;
        tables_ = new std::array<Json, 6>;
        for (int k = 0; k < 6; ++k) {
            (*tables_)[k] = Json::parse(engine::Resources::LoadText(kTables[k]));
            for (auto& [key, row] : (*tables_)[k].items()) {
                Model m;
                m.kind = k;
                m.path = std::string(kFolders[k]) + row["ModelName"].get<std::string>();
                m.prefab = engine::Resources::LoadJsonFile(m.path + ".prefab.json");
                // Despite the field's name this is used as points added to the score, which
                // HoleRadius then turns into a radius.
                m.score = row["IncreaseRadius"];
                // The bounds begin as zeros, so the first mesh has to overwrite them. Without the
                // flag a mesh spanning 0.5 to 1 would be recorded as 0 to 1.
                bool first = true;
                for (const auto& [mesh, at] : MeshesOf(m.prefab)) {
                    Json gltf = engine::Resources::LoadJsonFile(mesh + ".gltf");
                    // glTF requires min and max on a POSITION accessor, so the bounds can be had
                    // without decoding vertices. Just the first primitive of the first mesh is
                    // looked at.
                    const Json& pos =
                        gltf["accessors"]
                            [gltf["meshes"][0]["primitives"][0]["attributes"]["POSITION"]
                                 .get<int>()];
                    for (int i = 0; i < 3; ++i) {
                        // The part's offset moves its bounds from the mesh's own origin to where
                        // the part stands in the model.
                        const double lo = pos["min"][i].get<double>() + at[i];
                        const double hi = pos["max"][i].get<double>() + at[i];
                        m.min[i] = first ? lo : std::min(m.min[i], lo);
                        m.max[i] = first ? hi : std::max(m.max[i], hi);
                    }
                    first = false;
                }
                (*models_)[std::to_string(k) + "/" + key] = std::move(m);
            }
        }
    }
    static void TearDownTestSuite() {
        delete scene_;
        delete preview_;
        delete models_;
        delete tables_;
    }

    using Offset = std::array<double, 3>;
    // The meshes a prefab draws, each with where it stands in the model (in the meshes'
    // frame, x mirrored from the prefab's): the MeshFilter of the root or of its first child
    // that has one, or the parts of a SkinnedMeshRenderer at their bones.
    static std::vector<std::pair<std::string, Offset>> MeshesOf(const Json& node) {
        for (const Json& c : node.value("components", Json::array())) {
            // A mesh from a MeshFilter gets a zero offset, even when it is found on a child; the
            // child's own position is not added.
            if (c["type"] == "MeshFilter") return {{c["mesh"], Offset{}}};
            if (c["type"] != "SkinnedMeshRenderer") continue;
            std::vector<std::pair<std::string, Offset>> out;
            for (const Json& part : c["parts"]) {
                Offset at{};
                const Json* bone = &node;
                std::string path = part["bone"];
                // Walks the bone path name by name. For "Root/Head" the first pass takes "Root"
                // and sets start to 5, the second takes "Head" and sets it to 10, past the length
                // of 9, which ends the loop. The min stands in for a missing slash after the last
                // name.
                for (size_t start = 0; start <= path.size();) {
                    size_t slash = std::min(path.find('/', start), path.size());
                    std::string name = path.substr(start, slash - start);
                    start = slash + 1;
                    const Json* next = nullptr;
                    if (bone->contains("children"))
                        for (const Json& child : (*bone)["children"])
                            if (child["name"] == name) next = &child;
                    // A fatal assertion cannot be used in a function that returns a value, so the
                    // failure is recorded here and the break below stops the walk before the null
                    // is followed.
                    EXPECT_NE(next, nullptr) << "no bone " << path;
                    if (!next) break;
                    bone = next;
                    const Json p = bone->value("position", Json::array({0, 0, 0}));
                    // Sums the positions along the path, with x subtracted because the meshes'
                    // frame is mirrored. Bones at (1, 2, 0) and (0.5, 0, 3) give (-1.5, 2, 3).
                    // Rotations and scales of the bones are not applied.
                    at = {at[0] - p[0].get<double>(), at[1] + p[1].get<double>(),
                          at[2] + p[2].get<double>()};
                }
                out.emplace_back(part["mesh"], at);
            }
            return out;
        }
        // Depth first: the first child whose subtree draws something supplies the whole answer,
        // and its later siblings are not visited.
        for (const Json& child : node.value("children", Json::array())) {
            auto m = MeshesOf(child);
            if (!m.empty()) return m;
        }
        return {};
    }

    static const Json& SceneData() { return (*scene_)["sceneData"]; }
    static const Json& Areas() { return SceneData()["areasData"]; }
    // A placement with configID 5 and id "5001" looks up "5/5001". A pair that no table row
    // provides makes at() throw, which ends the running test with a failure.
    static const Model& ModelOf(const Json& objectData) {
        return models_->at(std::to_string(objectData["configID"].get<int>()) + "/" +
                           objectData["id"].get<std::string>());
    }
    static const Model& Gecko() { return models_->at("5/5001"); }
    // Every placement: the town's buildings and props, then the sub-areas' objects.
    static std::vector<const Json*> AllPlacements() {
        // The pointers lead into the shared scene JSON, so that JSON must not change while a list
        // is in use.
        std::vector<const Json*> out;
        for (const char* list : {"buildingsData", "propsData"})
            for (const Json& o : SceneData()[list]) out.push_back(&o);
        for (const Json& a : Areas())
            for (const Json& s : a["miniAreaDatas"])
                for (const Json& o : s["objectDatas"]) out.push_back(&o);
        return out;
    }
    // The area counts from 0 while the cells' firstPlayAreaIndex counts from 1, with 0 for a cell
    // of no area. A layer of -1 accepts any layer. The result is one box around the matching
    // cells; if none match it stays inside out, and no ordinary rectangle is Inside it.
    static Rect AreaCells(int area, int layer = -1) {
        Rect r{1e30, 1e30, -1e30, -1e30};
        for (const Json& c : SceneData()["blockNode"])
            if (c["firstPlayAreaIndex"] == area + 1 && (layer < 0 || c["layer"] == layer)) {
                double x = c["pos"][0], z = c["pos"][1];
                // Cells are 20 units wide around their centre, so one at (90, -10) reaches from 80
                // to 100 in x and from -20 to 0 in z.
                r = {std::min(r.minX, x - 10), std::min(r.minZ, z - 10), std::max(r.maxX, x + 10),
                     std::max(r.maxZ, z + 10)};
            }
        return r;
    }

    // Raw pointers, created in SetUpTestSuite and deleted in TearDownTestSuite, so nothing here is
    // valid outside a run of the suite.
    static Json* scene_;
    static Json* preview_;
    static std::map<std::string, Model>* models_;  // by "configID/key"
    static std::array<Json, 6>* tables_;
};

Json* TownData::scene_ = nullptr;
Json* TownData::preview_ = nullptr;
std::map<std::string, Model>* TownData::models_ = nullptr;
std::array<Json, 6>* TownData::tables_ = nullptr;

// Checks that a record has exactly `fields`, each of the given JSON shape.
enum class Shape { Int, Float, String, Int2, Float3, Float4, List, Object };
void ExpectRecord(const Json& j, const std::vector<std::pair<const char*, Shape>>& fields,
                  const std::string& where) {
    ASSERT_TRUE(j.is_object()) << where;
    // An equal count together with the presence of each listed name rules out extra fields as well
    // as missing ones. The fatal checks return from this helper only; the calling test goes on.
    EXPECT_EQ(j.size(), fields.size()) << where << ": " << j.dump().substr(0, 200);
    for (const auto& [name, shape] : fields) {
        ASSERT_TRUE(j.contains(name)) << where << " lacks " << name;
        const Json& v = j[name];
        // True for an array of exactly n numbers. With integers set, a value written as 1.0 is
        // refused.
        auto numbers = [&](size_t n, bool integers) {
            if (!v.is_array() || v.size() != n) return false;
            for (const Json& e : v)
                if (integers ? !e.is_number_integer() : !e.is_number()) return false;
            return true;
        };
        bool ok = false;
        switch (shape) {
            case Shape::Int:
                ok = v.is_number_integer();
                break;
            case Shape::Float:
                // Whole numbers pass as well, since JSON may write 20.0 as 20.
                ok = v.is_number();
                break;
            case Shape::String:
                ok = v.is_string();
                break;
            case Shape::Int2:
                ok = numbers(2, true);
                break;
            case Shape::Float3:
                ok = numbers(3, false);
                break;
            case Shape::Float4:
                ok = numbers(4, false);
                break;
            case Shape::List:
                ok = v.is_array();
                break;
            case Shape::Object:
                ok = v.is_object();
                break;
        }
        EXPECT_TRUE(ok) << where << "." << name << " = " << v.dump().substr(0, 120);
    }
}

// Shared by the scene's ground cells and the preview's, so a field added to one must be added to
// the other.
const std::vector<std::pair<const char*, Shape>> kLevelMapData = {
    {"pos", Shape::Int2},   {"size", Shape::Float}, {"uvOffset", Shape::Int2},
    {"rotate", Shape::Int}, {"layer", Shape::Int},  {"firstPlayAreaIndex", Shape::Int}};
const std::vector<std::pair<const char*, Shape>> kObjectData = {{"id", Shape::String},
                                                                {"configID", Shape::Int},
                                                                {"position", Shape::Float3},
                                                                {"rotation", Shape::Float4},
                                                                {"scale", Shape::Float3}};

}  // namespace

TEST_F(TownData, RecordsHaveExactlyTheirFields) {
    ExpectRecord(*scene_, {{"sceneData", Shape::Object}}, "SceneDataAsset");
    ExpectRecord(SceneData(),
                 {{"blockNode", Shape::List},
                  {"buildingsData", Shape::List},
                  {"propsData", Shape::List},
                  {"areasData", Shape::List},
                  {"playerFreeMoveRange", Shape::Float4}},
                 "SceneData");
    for (const Json& c : SceneData()["blockNode"]) ExpectRecord(c, kLevelMapData, "LevelMapData");
    for (const Json* o : AllPlacements()) {
        ExpectRecord(*o, kObjectData, "ObjectData");
        const Json& q = (*o)["rotation"];
        // Nested hypot gives the square root of the sum of the four squares, the quaternion's
        // length. YawOf and the footprints expect a pure rotation.
        double norm = std::hypot(std::hypot(q[0].get<double>(), q[1].get<double>()),
                                 std::hypot(q[2].get<double>(), q[3].get<double>()));
        EXPECT_NEAR(norm, 1.0, 1e-4) << "rotation of " << (*o)["id"] << " is not a unit quaternion";
    }
    for (const Json& a : Areas()) {
        ExpectRecord(a,
                     {{"miniAreaDatas", Shape::List},
                      {"initPos", Shape::Float3},
                      {"areaName", Shape::String}},
                     "AreaData");
        for (const Json& s : a["miniAreaDatas"])
            ExpectRecord(s, {{"objectDatas", Shape::List}, {"playerActivityBound", Shape::Float4}},
                         "MiniAreaData");
    }
    ExpectRecord(*preview_, {{"homeScenePanelAreas", Shape::List}},
                 "HomeScenePanelAreaPreviewAsset");
    for (const Json& p : (*preview_)["homeScenePanelAreas"]) {
        ExpectRecord(p, {{"levelMapDatas", Shape::List}}, "HomeScenePanelArea");
        for (const Json& c : p["levelMapDatas"])
            ExpectRecord(c, kLevelMapData, "preview LevelMapData");
    }
}

// Every table row names a prefab in its kind's folder, tagged for its table, with a rigid
// body, a solid collider and a vertex-coloured glTF mesh.
TEST_F(TownData, EveryTableRowIsAModelOfItsKind) {
    // Gecko() looks up this very key, so the animal checks and area 0's score depend on the row
    // being there.
    ASSERT_TRUE((*tables_)[5].contains("5001")) << "the gecko's row";
    EXPECT_EQ((*tables_)[5]["5001"]["ModelName"], "Animals_Gecko");
    EXPECT_TRUE(
        engine::Resources::LoadJsonFile("Model/Animals/Animals_Sparrow.prefab.json").is_object());
    // Collects paths, so several rows that share a model count once toward the variety asked for
    // at the end.
    std::set<std::string> names;
    for (int k = 0; k < 6; ++k) {
        EXPECT_FALSE((*tables_)[k].empty()) << kTables[k];
        for (auto& [key, row] : (*tables_)[k].items()) {
            ExpectRecord(row,
                         {{"ModelID", Shape::Int},
                          {"ModelName", Shape::String},
                          {"IncreaseRadius", Shape::Int}},
                         std::string(kTables[k]) + "/" + key);
            const Model& m = models_->at(std::to_string(k) + "/" + key);
            EXPECT_EQ(m.prefab.value("tag", ""), kTags[k]) << m.path;
            EXPECT_GT(m.score, 0) << m.path;
            const Json* body = m.Component("Rigidbody");
            // Fatal because the mass is read through this pointer next; the collider check below
            // likewise protects Footprint.
            ASSERT_NE(body, nullptr) << m.path << " has no rigid body";
            EXPECT_GT((*body)["mass"].get<double>(), 0) << m.path;
            ASSERT_NE(m.SolidCollider(), nullptr) << m.path << " has no solid collider";
            // The collider fits the mesh: it spans a good part of the model, not far beyond.
            Rect fp = m.Footprint(0, 0, 0);
            double w = m.max[0] - m.min[0], d = m.max[2] - m.min[2];
            for (auto [size, extent] :
                 {std::pair{fp.maxX - fp.minX, w}, std::pair{fp.maxZ - fp.minZ, d}}) {
                // The footprint at yaw 0 is the collider's plain size. For a model 2 units wide it
                // may measure from 0.6 to 3.25. The added 0.05 gives very thin models some room.
                EXPECT_LE(size, extent * 1.6 + 0.05) << m.path;
                EXPECT_GE(size, extent * 0.3) << m.path;
            }
            EXPECT_GE(m.max[1], 0.05) << m.path;
            // Fit and the perch heights use max[1] as the height above ground, which would be
            // wrong for a model whose base is not at 0.
            EXPECT_NEAR(m.min[1], 0.0, 0.03) << m.path << " does not stand on the ground";
            names.insert(m.path);

            const auto meshes = MeshesOf(m.prefab);
            EXPECT_FALSE(meshes.empty()) << m.path;
            for (const auto& [mesh, at] : meshes) {
                Json gltf = engine::Resources::LoadJsonFile(mesh + ".gltf");
                EXPECT_EQ(gltf["asset"]["version"], "2.0");
                const Json& prim = gltf["meshes"][0]["primitives"][0];
                for (const char* attr : {"POSITION", "NORMAL", "COLOR_0"})
                    EXPECT_TRUE(prim["attributes"].contains(attr)) << attr;
                EXPECT_TRUE(prim.contains("indices"));
                // Searching backwards from position 0 tests for a prefix: the mesh data must be
                // embedded in the file itself, not in a separate buffer file.
                EXPECT_EQ(gltf["buffers"][0]["uri"].get<std::string>().rfind(
                              "data:application/octet-stream;base64,", 0),
                          0u);
            }
        }
    }
    EXPECT_GE(names.size(), 60u) << "a varied town";
}

TEST_F(TownData, EveryPlacementNamesARowOfItsTable) {
    for (const Json* o : AllPlacements()) {
        int config = (*o)["configID"];
        // Both limits are fatal because config indexes the array of six tables just below.
        ASSERT_GE(config, 0);
        ASSERT_LT(config, 6);
        EXPECT_TRUE((*tables_)[config].contains((*o)["id"].get<std::string>()))
            << (*o)["id"] << " is not in " << kTables[config];
        for (int i = 0; i < 3; ++i) EXPECT_GT((*o)["scale"][i].get<double>(), 0.1);
    }
    EXPECT_GT(SceneData()["buildingsData"].size(), 50u);
    EXPECT_GT(SceneData()["propsData"].size(), 200u);
}

TEST_F(TownData, GroundCellsCoverTheMapBoundOnce) {
    // The atlas: 128-pixel tiles, each stored with a 16-pixel border (160 apart).
    std::ifstream png(engine::Resources::Root() + "/Textures/Ground.png", std::ios::binary);
    ASSERT_TRUE(png) << "ground atlas";
    unsigned char head[24];
    png.read(reinterpret_cast<char*>(head), 24);
    // A PNG starts with an 8-byte signature and the 8-byte length and type of its header chunk.
    // Width and height follow at bytes 16 and 20, high byte first, so 24 bytes are enough: 0, 0,
    // 5, 0 reads as 1280.
    int width = (head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19];
    int height = (head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23];
    ASSERT_EQ(width % 160, 0);
    ASSERT_EQ(height % 160, 0);
    // A width of 1280 holds 8 tiles and becomes 1024. A uvOffset of 7 then starts at 896 and
    // passes, while 8 starts at 1024 and fails.
    width = width / 160 * 128;  // in the cells' pixels, which count tiles without borders
    height = height / 160 * 128;

    std::set<std::pair<int, int>> seen;
    int areas = static_cast<int>(Areas().size());
    for (const Json& c : SceneData()["blockNode"]) {
        int x = c["pos"][0], z = c["pos"][1];
        EXPECT_TRUE(seen.insert({x, z}).second) << "two cells at " << x << ", " << z;
        // In C++ the remainder of a negative number is negative, so 20 is added first: -190 gives
        // -10, then 10. That keeps the test the same on both sides of the origin.
        EXPECT_EQ(((x % 20) + 20) % 20, 10) << "cell centre off the 20-unit grid";
        EXPECT_EQ(((z % 20) + 20) % 20, 10);
        EXPECT_DOUBLE_EQ(c["size"].get<double>(), 20.0);
        EXPECT_GE(c["uvOffset"][0].get<int>(), 0);
        EXPECT_LT(c["uvOffset"][0].get<int>() * 128, width);
        EXPECT_GE(c["uvOffset"][1].get<int>(), 0);
        EXPECT_LT(c["uvOffset"][1].get<int>() * 128, height);
        EXPECT_GE(c["rotate"].get<int>(), 0);
        EXPECT_LE(c["rotate"].get<int>(), 3);
        EXPECT_GE(c["firstPlayAreaIndex"].get<int>(), 0);
        // The count itself is allowed, since areas are numbered from 1 here and 0 means no area.
        EXPECT_LE(c["firstPlayAreaIndex"].get<int>(), areas);
    }
    // Centres from -190 to 390 and from -190 to 290 make 30 by 25 cells covering -200 to 400 and
    // -200 to 300, the rectangle that must hold the free move range below.
    for (int x = -190; x < 400; x += 20)
        for (int z = -190; z < 300; z += 20)
            EXPECT_TRUE(seen.count({x, z})) << "no cell over " << x << ", " << z;
    std::set<int> rotations;
    for (const Json& c : SceneData()["blockNode"]) rotations.insert(c["rotate"].get<int>());
    EXPECT_EQ(rotations.size(), 4u) << "road tiles are turned every way";
    const Rect range = Bound(SceneData()["playerFreeMoveRange"]);
    EXPECT_TRUE(range.Inside({-200, -200, 400, 300}));
}

// Layer 7 only under each area's first sub-area, at most three cells an area; the other
// cells of an area 5 or 6, the cells outside 3 or 4; and a turn on any area, up to its
// full refinement, takes no more block nodes than the pool is filled with.
TEST_F(TownData, RefinementFitsTheBlockNodePool) {
    // Nodes added when a cell is split down to a layer: the sum of the first layer - 1 entries.
    // Layer 3 gives 20, layer 4 gives 84, layer 5 gives 340, layer 6 gives 4436 and layer 7 gives
    // 20820.
    auto split = [](int layer) {
        static const int perLevel[] = {4, 16, 64, 256, 4096, 16384};
        int n = 0;
        for (int level = 1; level <= std::min(layer - 1, 6); ++level) n += perLevel[level - 1];
        return n;
    };
    int areas = static_cast<int>(Areas().size());
    std::vector<int> fine(static_cast<size_t>(areas), 0), demand(static_cast<size_t>(areas), 0);
    int surface = 0;
    for (const Json& c : SceneData()["blockNode"]) {
        int layer = c["layer"], area = c["firstPlayAreaIndex"].get<int>() - 1;
        // What the map costs with no area refined: the cell's own node plus its splits. A cell of
        // an area is counted at layer 3 here whatever its own layer, so it costs 21 nodes.
        surface += 1 + (area >= 0 ? split(3) : split(layer));
        if (area < 0) {
            EXPECT_TRUE(layer == 3 || layer == 4) << "outside cell with layer " << layer;
            continue;
        }
        if (layer == 7)
            ++fine[static_cast<size_t>(area)];
        else
            EXPECT_TRUE(layer == 5 || layer == 6) << "area cell with layer " << layer;
        // The extra nodes when this area is refined to its full layers: 320 for a cell of layer 5,
        // 4416 for layer 6 and 20800 for layer 7.
        demand[static_cast<size_t>(area)] += split(layer) - split(3);
    }
    for (int a = 0; a < areas; ++a) {
        EXPECT_GE(fine[static_cast<size_t>(a)], 1) << "area " << a;
        EXPECT_LE(fine[static_cast<size_t>(a)], 3) << "area " << a;
        // Tested per area and not for their sum, so the pool has to carry the whole map plus one
        // refined area at a time.
        EXPECT_LE(surface + demand[static_cast<size_t>(a)], kPoolNodes) << "area " << a;
        // The hole starts at radius 0.2 only on the finest ground: sub-area 0 lies on it.
        Rect first = Bound(Areas()[a].at("miniAreaDatas").at(0).at("playerActivityBound"));
        Rect cells = AreaCells(a, 7);
        // Sub-area 0 must keep 2 units clear of the edge of the finest cells on all sides.
        EXPECT_TRUE(first.Inside({cells.minX + 2, cells.minZ + 2, cells.maxX - 2, cells.maxZ - 2}))
            << "area " << a;
        int fineCount = 0;
        for (const Json& c : SceneData()["blockNode"])
            if (c["layer"] == 7 && c["firstPlayAreaIndex"] == a + 1) {
                double x = c["pos"][0], z = c["pos"][1];
                // The comparison adds 1 for a cell that sub-area 0 really reaches into. Touching
                // an edge does not count, so a neighbouring fine cell would show up as a
                // difference below.
                fineCount += first.Overlaps({x - 10, z - 10, x + 10, z + 10});
            }
        EXPECT_EQ(fineCount, fine[static_cast<size_t>(a)])
            << "area " << a << ": a fine cell outside sub-area 0";
    }
}

TEST_F(TownData, AreasHaveSubAreasWithTheirObjectsInside) {
    ASSERT_EQ(Areas().size(), 4u) << "the save record has four areas";
    std::set<std::string> names;
    for (size_t a = 0; a < Areas().size(); ++a) {
        const Json& area = Areas()[a];
        EXPECT_TRUE(names.insert(area["areaName"]).second);
        EXPECT_FALSE(area["areaName"].get<std::string>().empty());
        const Json& subs = area["miniAreaDatas"];
        ASSERT_GE(subs.size(), 2u) << "area " << a;
        Rect block = AreaCells(static_cast<int>(a));
        Rect first = Bound(subs[0]["playerActivityBound"]);
        // Positions are x, y, z while rectangles use x and z, hence indices 0 and 2.
        EXPECT_TRUE(first.Contains(area["initPos"][0], area["initPos"][2]))
            << "area " << a << " starts outside sub-area 0";
        EXPECT_DOUBLE_EQ(area["initPos"][1].get<double>(), 0.0);
        // Sizes are gathered for the first two sub-areas alone; later ones are still checked for
        // bounds and contents.
        std::vector<double> fits[2];
        for (size_t s = 0; s < subs.size(); ++s) {
            Rect b = Bound(subs[s]["playerActivityBound"]);
            EXPECT_LT(b.minX, b.maxX);
            EXPECT_LT(b.minZ, b.maxZ);
            // The block is the box around all of the area's cells, so this compares with their
            // outer limits and not with single cells.
            EXPECT_TRUE(b.Inside(block))
                << "area " << a << " sub-area " << s << " leaves its cells";
            EXPECT_FALSE(subs[s]["objectDatas"].empty()) << "area " << a << " sub-area " << s;
            for (const Json& o : subs[s]["objectDatas"]) {
                EXPECT_TRUE(b.Contains(o["position"][0], o["position"][2]))
                    << o["id"] << " outside its sub-area's bound";
                if (s < 2) fits[s].push_back(ModelOf(o).Fit());
            }
        }
        // Small things first, larger ones in the second sub-area.
        std::sort(fits[1].begin(), fits[1].end());
        // The largest thing of the first sub-area must be smaller than the median of the second.
        // Taking the middle element relies on the sort above.
        EXPECT_LT(*std::max_element(fits[0].begin(), fits[0].end()), fits[1][fits[1].size() / 2])
            << "area " << a;
        EXPECT_LE(*std::max_element(fits[0].begin(), fits[0].end()), 1.0) << "area " << a;
    }
}

// The hole can always take the next thing: in size order, each object of a sub-area fits
// the hole grown by everything smaller before it (area 0's geckos included). A good turn
// then ends stage one near radius 2, stage two between 3.5 and 5 and reaches small houses.
TEST_F(TownData, ScoresGrowTheHoleOnItsCurve) {
    for (size_t a = 0; a < Areas().size(); ++a) {
        const Json& subs = Areas()[a]["miniAreaDatas"];
        ASSERT_GE(subs.size(), 2u) << "area " << a;
        // Reset per area but carried from the first sub-area into the second, as a turn does.
        double score = 0;
        for (size_t s = 0; s < 2; ++s) {
            std::vector<std::pair<double, int>> objects;  // fit, score
            for (const Json& o : subs[s]["objectDatas"])
                objects.push_back({ModelOf(o).Fit(), ModelOf(o).score});
            // The geckos are not among the sub-area's objects, so they are added by hand;
            // otherwise the score would come out short.
            if (a == 0 && s == 0)
                for (size_t g = 0; g < kGeckoSpawns.size(); ++g)
                    objects.push_back({Gecko().Fit(), Gecko().score});
            // Sorts by size, then by points, so among equal sizes the less rewarding come first
            // and the check is at its hardest.
            std::sort(objects.begin(), objects.end());
            for (const auto& [fit, points] : objects) {
                // The floor of 0.2 is the radius at score 0 and absorbs rounding there. The points
                // are added after the test, so an object cannot help to fit itself.
                EXPECT_LE(fit, std::max(HoleRadius(score), 0.2))
                    << "area " << a << " sub-area " << s << ": stuck at score " << score;
                score += points;
            }
            if (s == 0) {
                // On the curve these limits stand for a score of about 63 to 146 at the end of
                // stage one.
                EXPECT_GE(HoleRadius(score), 1.6) << "area " << a;
                EXPECT_LE(HoleRadius(score), 2.8) << "area " << a;
            }
        }
        double radius = HoleRadius(score);
        // These stand for about 214 to 427 points over both stages. Changing scores in a table or
        // adding objects to a sub-area moves an area within this window.
        EXPECT_GE(radius, 3.5) << "area " << a;
        EXPECT_LE(radius, 5.0) << "area " << a;
        int houses = 0;
        for (const Json& b : SceneData()["buildingsData"]) houses += ModelOf(b).Fit() <= radius;
        EXPECT_GE(houses, 20) << "area " << a << ": stage three finds houses the hole can take";
    }
    double town = 0;
    for (const Json* o : AllPlacements()) town += ModelOf(*o).score;
    // A radius of 10 needs about 2886 points, far more than the two stages together give.
    EXPECT_GT(HoleRadius(town), 10) << "more than a turn can eat";
    EXPECT_LT(HoleRadius(0), 0.2001);
}

TEST_F(TownData, AnimalsLiveInTheirAreas) {
    Rect area0 = AreaCells(0), area1 = AreaCells(1);
    const Json& subs = Areas().at(0).at("miniAreaDatas");
    ASSERT_GE(subs.size(), 2u);
    Rect first = Bound(subs[0]["playerActivityBound"]);
    Rect second = Bound(subs[1]["playerActivityBound"]);
    EXPECT_TRUE(kGeckoHome.Inside(first));
    EXPECT_TRUE(kGeckoRange.Inside(second));
    EXPECT_TRUE(kGeckoRange.Inside(area0));
    for (const auto& g : kGeckoSpawns)
        EXPECT_TRUE(first.Contains(g[0], g[1])) << g[0] << ", " << g[1];
    // Open ground: nothing of the town stands in the geckos' rectangles.
    for (const char* list : {"buildingsData", "propsData"})
        for (const Json& o : SceneData()[list]) {
            // Tests the turned collider and not just the position, since a building centred
            // outside the range could still reach into it.
            Rect fp =
                ModelOf(o).Footprint(o["position"][0], o["position"][2], YawOf(o["rotation"]));
            EXPECT_FALSE(fp.Overlaps(kGeckoRange)) << o["id"] << " stands on the geckos' ground";
        }
    // The first sub-area's objects are not held to this; just those of the second are, whose bound
    // contains the geckos' range.
    for (const Json& o : subs[1]["objectDatas"]) {
        Rect fp = ModelOf(o).Footprint(o["position"][0], o["position"][2], YawOf(o["rotation"]));
        EXPECT_FALSE(fp.Overlaps(kGeckoRange)) << o["id"] << " stands on the geckos' ground";
    }

    // The sparrows' perches, on buildings of area 1: (min x, min z, max x, max z, height).
    struct Perch {
        Rect where;
        double height;
        bool roof;  // on the collider's top (a roof) or on the mesh's top (a parapet)
    };
    // A perch may be a full rectangle, a line such as x 96.5 to 97.2 at z 22.5, or a single point;
    // Inside handles them alike.
    const Perch perches[] = {{{101, 26, 108, 35}, 4.76, true},
                             {{96.5, 22.5, 97.2, 22.5}, 6.9, true},
                             {{84.8, 33.4, 84.8, 33.4}, 4.1, true},
                             {{100, 34, 100, 34}, 5.0, false}};
    for (const Perch& p : perches) {
        EXPECT_TRUE(p.where.Inside(area1));
        bool found = false;
        for (const Json& b : SceneData()["buildingsData"]) {
            const Model& m = ModelOf(b);
            double top = p.roof ? m.ColliderTop() : m.max[1];
            // The height singles out candidate buildings first, then the perch must lie wholly
            // within one footprint. Two adjoining buildings that cover it together do not count.
            if (std::fabs(top - p.height) > 0.02) continue;
            Rect fp = m.Footprint(b["position"][0], b["position"][2], YawOf(b["rotation"]));
            if (p.where.Inside(fp)) found = true;
        }
        EXPECT_TRUE(found) << "no perch at height " << p.height << " over " << p.where.minX << ", "
                           << p.where.minZ;
    }
}

TEST_F(TownData, PreviewHasMoreStripsThanTheViewHolds) {
    const Json& panels = (*preview_)["homeScenePanelAreas"];
    double narrowest = 1e30;
    for (const Json& p : panels) {
        const Json& cells = p["levelMapDatas"];
        ASSERT_FALSE(cells.empty());
        int minX = 1 << 30, maxX = -(1 << 30);
        for (const Json& c : cells)
            minX = std::min(minX, c["pos"][0].get<int>()),
            maxX = std::max(maxX, c["pos"][0].get<int>());
        EXPECT_EQ(cells.back()["pos"][0].get<int>(), maxX)
            << "a strip's last cell lies at its far +x end";
        // Centres are half a cell from the ends, so a full cell is added: centres at 10, 30 and 50
        // make a strip 60 wide. The narrowest strip decides because most of them fit in the view.
        narrowest = std::min(narrowest, double(maxX - minX + 20));
    }
    // The strip reaches from below -60 to beyond 60; at most this many are on it at once.
    size_t onStrip = static_cast<size_t>(std::ceil(120 / narrowest)) + 2;
    EXPECT_GT(panels.size(), onStrip);
}

TEST_F(TownData, CameraRigsViewBothSubAreas) {
    for (int a = 0; a < static_cast<int>(Areas().size()); ++a) {
        Json rig =
            engine::Resources::LoadJsonFile("Cutscene/Area" + std::to_string(a) + ".prefab.json");
        std::vector<const Json*> cameras;
        // Hierarchy order: a node, then its children.
        std::function<void(const Json&)> walk = [&](const Json& n) {
            if (n.contains("components"))
                for (const Json& c : n["components"])
                    if (c["type"] == "VirtualCamera") cameras.push_back(&c);
            if (n.contains("children"))
                for (const Json& child : n["children"]) walk(child);
        };
        walk(rig);
        ASSERT_GE(cameras.size(), 2u) << "Area" << a;
        EXPECT_GT((*cameras[0])["priority"].get<int>(), 11)
            << "the first view is live over the main camera";
        // The second view must rank below the first, or the two would compete from the start.
        EXPECT_LT((*cameras[1])["priority"].get<int>(), (*cameras[0])["priority"].get<int>());
    }
}

TEST_F(TownData, LakesLieOutsideThePlayAreas) {
    Json lake = engine::Resources::LoadJsonFile("Model/Water/Lake.prefab.json");
    const Json* trigger = nullptr;
    for (const Json& c : lake["components"])
        if (c.value("isTrigger", false)) trigger = &c;
    ASSERT_NE(trigger, nullptr);
    ASSERT_EQ((*trigger)["type"], "CylinderCollider") << "a disc";
    ASSERT_FALSE(lake["children"].empty()) << "the falling-water curtain is the lake's first child";
    Json lakes = engine::Resources::LoadJsonFile("Model/Water/Lakes.prefab.json");
    ASSERT_GE(lakes["children"].size(), 2u);
    for (const Json& l : lakes["children"]) {
        // The scale is read as the disc's diameter, so a lake scaled to 30 has radius 15.
        double x = l["position"][0], z = l["position"][2], r = l["scale"][0].get<double>() / 2;
        EXPECT_DOUBLE_EQ(l["scale"][0].get<double>(), l["scale"][2].get<double>())
            << "scaled uniformly";
        // The trigger stays near the ground, far above the fall detector (5 units down).
        EXPECT_LT((*trigger)["height"].get<double>() * l["scale"][1].get<double>() / 2, 2.0)
            << l["name"];
        for (const Json& a : Areas())
            for (const Json& s : a["miniAreaDatas"])
                EXPECT_FALSE(
                    (Rect{x - r, z - r, x + r, z + r}).Overlaps(Bound(s["playerActivityBound"])))
                    << l["name"];
        for (const Json* o : AllPlacements())
            EXPECT_GT(std::hypot((*o)["position"][0].get<double>() - x,
                                 (*o)["position"][2].get<double>() - z),
                      r)
                << (*o)["id"] << " stands in " << l["name"];
    }
}

// Every model loads as the engine's prefab. Needs the engine's physics and rendering
// component types; skipped until they are registered.
TEST_F(TownData, ModelsLoadAsPrefabs) {
    if (!engine::ComponentRegistry::Has("Rigidbody"))
        GTEST_SKIP() << "component types Rigidbody etc. are not registered yet; the prefabs are "
                        "checked as JSON above";
    engine::App app{engine::AppConfig{}};
    // Cached templates must go before the app that owns their objects' slots.
    struct ClearCache {
        // Locals are destroyed in reverse order, so declaring this after app makes it run first,
        // also when the test ends early. Moving it above app would break that.
        ~ClearCache() { engine::PrefabLoader::ClearCache(); }
    } clearCache;
    // Rows that share a model load the same path again, which is harmless here because the result
    // is only compared with null.
    for (const auto& [key, m] : *models_)
        EXPECT_NE(engine::Resources::LoadPrefab(m.path), nullptr) << m.path;
    for (int a = 0; a < static_cast<int>(Areas().size()); ++a)
        EXPECT_NE(engine::Resources::LoadPrefab("Cutscene/Area" + std::to_string(a)), nullptr);
    EXPECT_NE(engine::Resources::LoadPrefab("Model/Water/Lakes"), nullptr);
}
