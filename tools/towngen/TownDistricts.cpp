// The blocks between the roads: houses, shops, apartments, parks, the lake park and the
// farms. A block is 3 x 3 cells, 60 units square; the pavement belongs to the road cells
// around it, so buildings stand a few units in from the block's edge.
#include <cmath>

#include "TownBuilder.h"

namespace towngen {

namespace {

// One side of a block: the edge runs from `corner` along `along`; `out` points to the
// road; `yaw` turns a model's front (+z) to face `out`.
struct Side {
    Vec3 corner, along, out;
    double yaw;
};

std::array<Side, 4> Sides(double x0, double z0) {
    return {Side{{x0, 0, z0}, {1, 0, 0}, {0, 0, -1}, 180},
            Side{{x0, 0, z0 + 60}, {1, 0, 0}, {0, 0, 1}, 0},
            Side{{x0, 0, z0}, {0, 0, 1}, {-1, 0, 0}, -90},
            Side{{x0 + 60, 0, z0}, {0, 0, 1}, {1, 0, 0}, 90}};
}

const std::vector<std::string> kHouses = {
    "House_Cottage_Cream", "House_Cottage_Peach", "House_Cottage_Mint", "House_Cottage_Sky",
    "House_Gable_Lemon",   "House_Gable_Lilac",   "House_Gable_Coral",  "House_Hip_White",
    "House_Hip_Sand",      "House_Hip_Teal",      "House_Town_Brick",   "House_Town_Blue",
    "House_Town_Olive",    "House_Modern_White",  "House_Modern_Grey"};
const std::vector<std::string> kShops = {"Shop_Bakery",  "Shop_Cafe",        "Shop_Flowers",
                                         "Shop_Grocery", "House_Town_Brick", "House_Town_Blue"};
const std::vector<std::string> kCars = {"Car_Compact_Red",   "Car_Compact_Blue", "Car_Compact_Lime",
                                        "Car_Compact_White", "Car_Sedan_Orange", "Car_Sedan_Teal",
                                        "Car_Sedan_Purple",  "Car_Taxi",         "Car_Police",
                                        "Van_Delivery",      "Pickup_Red",       "IceCream_Van"};
const std::vector<std::string> kParkTrees = {"Tree_Round", "Tree_Blossom", "Tree_Autumn",
                                             "Tree_Big",   "Tree_Birch",   "Tree_Pine",
                                             "Tree_Small"};

}  // namespace

void TownBuilder::FurnishBlock(int c0, int r0, District d) {
    switch (d) {
        case District::Residential:
            Residential(c0, r0);
            break;
        case District::Commercial:
            Commercial(c0, r0);
            break;
        case District::Apartments:
            Apartments(c0, r0);
            break;
        case District::Park:
            Park(c0, r0, c0 == 13);
            break;
        case District::LakePark:
            LakePark(c0, r0);
            break;
        default:
            break;
    }
}

void TownBuilder::Residential(int c0, int r0) {
    double x0 = TownPlan::CellX(c0) - 10, z0 = TownPlan::CellZ(r0) - 10;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            SetTile(c0 + i, r0 + j, (i == 1 && j == 1) ? Tile::Meadow : Tile::Grass);
    for (const Side& s : Sides(x0, z0)) {
        for (double t : {13.0, 24.5, 35.5, 47.0}) {
            const ModelDef& house = catalog_.Get(rng_.Pick(kHouses));
            Vec3 edge = s.corner + s.along * t;
            Vec3 c = edge - s.out * (3.0 + house.max.z);
            if (!PlaceBuilding(house.name, c.x, c.z, s.yaw, 0.4)) continue;
            Vec3 box = edge - s.out * 1.0 - s.along * (house.Width() / 2 - 0.2);
            PlaceProp("Mailbox", box.x, box.z, s.yaw, 1, 0.1);
            Vec3 back = c - s.out * (house.Depth() / 2 + 3.5) + s.along * rng_.Range(-1.5, 1.5);
            double roll = rng_.Next01();
            if (roll < 0.55)
                PlaceProp(rng_.Pick(kParkTrees), back.x, back.z, rng_.Range(0, 360),
                          Round(rng_.Range(0.85, 1.15), 2));
            else if (roll < 0.7)
                PlaceProp("Picnic_Table", back.x, back.z, s.yaw + 90);
            else if (roll < 0.8)
                PlaceProp("Swing_Set", back.x, back.z, s.yaw);
            Vec3 bin = c + s.along * (house.Width() / 2 + 0.8);
            if (rng_.Chance(0.5)) PlaceProp("Bin_Wheelie", bin.x, bin.z, s.yaw, 1, 0.1);
        }
        for (double t : {18.75, 30.0, 41.25}) {
            if (!rng_.Chance(0.7)) continue;
            Vec3 p = s.corner + s.along * t - s.out * 2.0;
            static const std::vector<std::string> front = {
                "Tree_Small", "Bush_Round", "Bush_Flowering", "Tree_Blossom", "Hedge"};
            std::string m = rng_.Pick(front);
            PlaceProp(m, p.x, p.z, m == "Hedge" ? s.yaw : rng_.Range(0, 360));
        }
    }
    Rect green{x0 + 22, z0 + 22, x0 + 38, z0 + 38};
    Scatter(kParkTrees, green, 3, 0.9, 1.2, 1.0);
    Scatter({"Bench", "Bush_Flowering", "Rock_Big", "Picnic_Table"}, green, 2);
}

void TownBuilder::Commercial(int c0, int r0) {
    double x0 = TownPlan::CellX(c0) - 10, z0 = TownPlan::CellZ(r0) - 10;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            SetTile(c0 + i, r0 + j, (i == 1 && j == 1) ? Tile::Parking : Tile::Pavement);
    // The car park first: its bays are painted on the centre cell.
    double px = TownPlan::CellX(c0 + 1) - 10, pz = TownPlan::CellZ(r0 + 1) - 10;
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < 6; ++k) {
            if (!rng_.Chance(0.6)) continue;
            double x = px + 0.94 + 3.02 * (k + 0.5), z = pz + (row == 0 ? 4.7 : 15.3);
            Place(plan_.props, rng_.Pick(kCars), x, z, row == 0 ? 180 : 0, 1, 0.05);
        }
    Reserve({px, pz, px + 20, pz + 20});
    for (const Side& s : Sides(x0, z0)) {
        for (double t : {14.0, 24.5, 35.5, 46.0}) {
            const ModelDef& shop = catalog_.Get(rng_.Pick(kShops));
            Vec3 edge = s.corner + s.along * t;
            Vec3 c = edge - s.out * (1.8 + shop.max.z);
            PlaceBuilding(shop.name, c.x, c.z, s.yaw, 0.2);
        }
        for (double t : {19.25, 30.0, 40.75}) {
            static const std::vector<std::string> front = {
                "Planter_Box", "Vending_Machine", "Phone_Booth", "Bench",
                "Cafe_Table",  "Bin_Street",      "Bike",        "Scooter"};
            std::string m = rng_.Pick(front);
            Vec3 p = s.corner + s.along * t - s.out * 1.6;
            double yaw = (m == "Bike" || m == "Scooter") ? s.yaw + 90 : s.yaw;
            PlaceProp(m, p.x, p.z, yaw, 1, 0.1);
        }
    }
    Rect inner{x0 + 12, z0 + 12, x0 + 48, z0 + 48};
    Scatter({"Tree_Small", "Tree_Blossom", "Lamp_Park", "Bench", "Planter_Box", "Bin_Street"},
            inner, 10, 1, 1, 0.6);
}

void TownBuilder::Apartments(int c0, int r0) {
    double x0 = TownPlan::CellX(c0) - 10, z0 = TownPlan::CellZ(r0) - 10;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            SetTile(c0 + i, r0 + j, (i == 1 && j == 1) ? Tile::Plaza : Tile::Grass);
    const std::string blocks[] = {"Apartment_Peach", "Apartment_Blue"};
    int k = 0;
    for (double dx : {15.0, 45.0})
        for (double dz : {15.0, 45.0}) {
            double yaw = dz < 30 ? 180 : 0;
            PlaceBuilding(blocks[(k++ + c0) % 2], x0 + dx, z0 + dz, yaw, 0.5);
        }
    if (c0 == 9)
        PlaceProp("Fountain", x0 + 30, z0 + 30, 0);
    else
        PlaceBuilding("Tower_Glass", x0 + 30, z0 + 30, 0);
    Scatter(kParkTrees, {x0 + 3, z0 + 3, x0 + 57, z0 + 57}, 10, 0.9, 1.2, 0.8);
    Scatter({"Bench", "Bike", "Bin_Street", "Lamp_Park", "Picnic_Table", "Bush_Round",
             "Car_Compact_Blue", "Car_Sedan_Teal"},
            {x0 + 3, z0 + 3, x0 + 57, z0 + 57}, 10, 1, 1, 0.6);
}

void TownBuilder::Park(int c0, int r0, bool pond) {
    double x0 = TownPlan::CellX(c0) - 10, z0 = TownPlan::CellZ(r0) - 10;
    double cx = x0 + 30, cz = z0 + 30;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            SetTile(c0 + i, r0 + j, (i + j) % 2 ? Tile::Grass : Tile::Meadow);
    TileChoice ns = GroundAtlas::Path(kNorth | kSouth), ew = GroundAtlas::Path(kEast | kWest);
    SetTile(c0 + 1, r0, ns.tile, ns.rotate);
    SetTile(c0 + 1, r0 + 2, ns.tile, ns.rotate);
    SetTile(c0, r0 + 1, ew.tile, ew.rotate);
    SetTile(c0 + 2, r0 + 1, ew.tile, ew.rotate);
    Reserve({cx - 2.4, z0, cx + 2.4, z0 + 60});
    Reserve({x0, cz - 2.4, x0 + 60, cz + 2.4});
    if (pond) {
        SetTile(c0 + 1, r0 + 1, Tile::Pond);
        AddLake(cx, cz, GroundAtlas::kPondDiameter);
    } else {
        TileChoice cross = GroundAtlas::Path(kNorth | kEast | kSouth | kWest);
        SetTile(c0 + 1, r0 + 1, cross.tile, cross.rotate);
        PlaceProp("Fountain", cx + 6, cz + 6, 0);
    }
    // Benches and lamps along the paths, facing them.
    for (double d : {-22.0, -14.0, 14.0, 22.0}) {
        PlaceProp("Bench", cx - 3.4, cz + d, 90, 1, 0.1);
        PlaceProp("Bench", cx + d, cz + 3.4, 180, 1, 0.1);
        PlaceProp("Lamp_Park", cx + 3.2, cz + d + 3, 0, 1, 0.1);
    }
    for (double qx : {x0 + 2, cx + 3})
        for (double qz : {z0 + 2, cz + 3}) {
            Rect q{qx, qz, qx + 25, qz + 25};
            Scatter(kParkTrees, q, 6, 0.9, 1.3, 0.8);
            Scatter({"Bush_Flowering", "Bush_Round", "Rock_Big", "Picnic_Table", "Flower_Sunflower",
                     "Stump"},
                    q, 3);
        }
    PlaceBuilding("Kiosk_Striped", x0 + 6, z0 + 54, 180);
}

void TownBuilder::LakePark(int c0, int r0) {
    double x0 = TownPlan::CellX(c0) - 10, z0 = TownPlan::CellZ(r0) - 10;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            SetTile(c0 + i, r0 + j, (i + j) % 2 ? Tile::Meadow : Tile::Grass);
    // A lake over four cells, centred on their shared corner: each cell shows a quarter.
    SetTile(c0 + 2, r0 + 2, Tile::LakeQuarter, 0);
    SetTile(c0 + 1, r0 + 2, Tile::LakeQuarter, 1);
    SetTile(c0 + 1, r0 + 1, Tile::LakeQuarter, 2);
    SetTile(c0 + 2, r0 + 1, Tile::LakeQuarter, 3);
    double lx = TownPlan::CellX(c0 + 1) + 10, lz = TownPlan::CellZ(r0 + 1) + 10;
    AddLake(lx, lz, GroundAtlas::kLakeDiameter);
    // Benches round the shore, facing the water.
    for (int i = 0; i < 10; ++i) {
        double a = i * 36.0 + 10, rad = GroundAtlas::kLakeDiameter / 2 + 2.8;
        Vec3 p = RotateY({0, 0, rad}, a);
        PlaceProp(i % 3 == 2 ? "Lamp_Park" : "Bench", lx + p.x, lz + p.z, a + 180, 1, 0.1);
    }
    Scatter({"Tree_Birch", "Tree_Round", "Tree_Blossom", "Tree_Pine", "Tree_Big"},
            {x0 + 2, z0 + 2, x0 + 58, z0 + 58}, 16, 0.9, 1.3, 0.8);
    Scatter({"Bush_Round", "Rock_Big", "Picnic_Table", "Bush_Flowering"},
            {x0 + 2, z0 + 2, x0 + 58, z0 + 58}, 6);
}

void TownBuilder::Farm(int c, int r) {
    double x = TownPlan::CellX(c), z = TownPlan::CellZ(r);
    SetTile(c, r, Tile::Sand);
    PlaceBuilding("Barn_Red", x - 4, z + 3, 90);
    PlaceBuilding("Windmill", x + 8, z - 6, 200);
    PlaceProp("Tractor_Green", x + 6, z + 6, 30);
    for (int i = 0; i < 3; ++i) PlaceProp("HayBale", x - 7 + i * 1.4, z - 7.5, 0);
    for (int i = 0; i < 4; ++i) PlaceProp("Fence_Picket", x - 6 + i * 2.05, z + 9.0, 0, 1, 0.05);
    for (auto [dc, dr] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
        int cc = c + dc, rr = r + dr;
        if (cc < 0 || rr < 0 || cc >= TownPlan::kColumns || rr >= TownPlan::kRows || IsRoad(cc, rr))
            continue;
        if (plan_.At(cc, rr).tile == Tile::Grass) SetTile(cc, rr, Tile::Field, (dc != 0) ? 0 : 1);
    }
}

}  // namespace towngen
