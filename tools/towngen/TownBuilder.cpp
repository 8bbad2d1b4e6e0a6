/*
 * Fills a plan with a whole town: roads first, then the play areas, the blocks between the roads,
 * the roadside furniture and the countryside, and finally how finely each ground cell is split.
 * The steps share the plan, one random source and a list of occupied rectangles. Place tests a
 * model's footprint against that list and adds to it, so ground goes to whoever asks first, and
 * moving a step changes what later ones can fit. A model that finds no room is usually just left
 * out.
 */
#include "TownBuilder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace towngen {

namespace {

// Depends only on the cell and seed, not on rng_, so it can be asked in any order. Negative
// coordinates wrap as unsigned values, which lets Patchy look past the grid's edge.
uint32_t CellHash(int c, int r, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(c) * 73856093u ^ static_cast<uint32_t>(r) * 19349663u ^
                 seed * 83492791u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
double Cell01(int c, int r, uint32_t seed) {
    // The low 16 bits give steps of 1/65536, from 0 up to but not including 1.
    return (CellHash(c, r, seed) & 0xffff) / 65536.0;
}

// Cell noise blurred over its neighbours, so that woods and fields come in patches.
double Patchy(int c, int r, uint32_t seed) {
    double sum = 0;
    for (int dc = -1; dc <= 1; ++dc)
        for (int dr = -1; dr <= 1; ++dr)
            sum += Cell01(c + dc, r + dr, seed) * (dc == 0 && dr == 0 ? 2 : 1);
    // The centre counts twice and its eight neighbours once, 10 in total, so the result stays
    // within 0 to 1.
    return sum / 10;
}

}  // namespace

TownBuilder::TownBuilder(TownPlan& plan, const ModelCatalog& catalog)
    : plan_(plan), catalog_(catalog), rng_(20240601) {}

// Roads every four cells, at columns 4, 8 ... 24 and rows 2, 6 ... 18, leave blocks of 3 x 3 cells
// between them, five across and four deep.
bool TownBuilder::IsRoadColumn(int c) {
    return c >= 4 && c <= 24 && c % 4 == 0;
}
bool TownBuilder::IsRoadRow(int r) {
    return r >= 2 && r <= 18 && r % 4 == 2;
}

bool TownBuilder::IsRoad(int c, int r) const {
    // Column 12 and row 10 are the through roads and run to the edges of the grid; the other roads
    // exist only inside the core.
    if (c == 12 || r == 10)
        return c >= 0 && c < TownPlan::kColumns && r >= 0 && r < TownPlan::kRows;
    bool core = c >= 4 && c <= 24 && r >= 2 && r <= 18;
    return core && (IsRoadColumn(c) || IsRoadRow(r));
}

void TownBuilder::SetTile(int c, int r, Tile tile, int rotate) {
    Cell& cell = plan_.At(c, r);
    cell.tile = tile;
    cell.rotate = rotate;
}

void TownBuilder::Build() {
    // Only the cells are reset here. Areas, lakes and props are appended to, so Build expects a
    // fresh plan and builder.
    plan_.cells.clear();
    for (int r = 0; r < TownPlan::kRows; ++r)
        for (int c = 0; c < TownPlan::kColumns; ++c) {
            Cell cell;
            cell.column = c;
            cell.row = r;
            plan_.cells.push_back(cell);
        }
    // Place rejects footprints that leave this range, so it must be set before anything is placed.
    plan_.freeMoveRange = {-195, -195, 395, 295};

    // Roads come first so that their lanes are reserved before any model looks for room.
    LayRoads();
    // The play areas first: their layout is fixed by the animals, everything else fits
    // around them.
    BuildAreas();
    for (int br = 0; br < 4; ++br)
        for (int bc = 0; bc < 5; ++bc) {
            // Block indices become the block's lowest cell, one past the road: bc 1, br 0 gives
            // column 9, row 3.
            District d = BlockDistrict(bc, br);
            if (d != District::Area) FurnishBlock(5 + 4 * bc, 3 + 4 * br, d);
        }
    FurnishRoads();
    BuildCountry();
    // Has to follow BuildAreas, which marks the area cells and lists the fine ones.
    AssignLayers();
}

// The first row of the table is the southernmost, since rows count northward. The Area entries
// must agree with the corner cells in BuildAreas: bc 2, br 1 is the block starting at column 13,
// row 7, the first play area.
District TownBuilder::BlockDistrict(int bc, int br) const {
    static const District map[4][5] = {
        {District::Residential, District::Commercial, District::Residential, District::Residential,
         District::Residential},
        {District::LakePark, District::Area, District::Area, District::Commercial,
         District::Apartments},
        {District::Residential, District::Area, District::Area, District::Commercial,
         District::Residential},
        {District::Residential, District::Apartments, District::Park, District::Apartments,
         District::Park},
    };
    return map[br][bc];
}

void TownBuilder::LayRoads() {
    for (int r = 0; r < TownPlan::kRows; ++r)
        for (int c = 0; c < TownPlan::kColumns; ++c) {
            if (!IsRoad(c, r)) continue;
            // Beyond the map edge the two through roads carry on.
            auto road = [&](int cc, int rr) {
                // Without this a through road would close at the border. Cell (12, 0) has road to
                // the north and, by the rule for rows, also to the south, so it becomes a straight
                // piece.
                if (cc < 0 || cc >= TownPlan::kColumns) return r == 10;
                if (rr < 0 || rr >= TownPlan::kRows) return c == 12;
                return IsRoad(cc, rr);
            };
            int mask = (road(c, r + 1) ? kNorth : 0) | (road(c + 1, r) ? kEast : 0) |
                       (road(c, r - 1) ? kSouth : 0) | (road(c - 1, r) ? kWest : 0);
            TileChoice t = GroundAtlas::Road(mask);
            SetTile(c, r, t.tile, t.rotate);
            // The driving lanes stay clear; a straight road keeps room to park at its kerbs.
            Rect cellRect = TownPlan::CellRect(c, r);
            double X = TownPlan::CellX(c), Z = TownPlan::CellZ(r);
            // A straight road reserves 3.2 units either side of its middle. Other pieces reserve
            // all but a 4-unit border, so lamps and traffic lights still fit in the corners.
            if (t.tile == Tile::RoadStraight && (mask == (kNorth | kSouth)))
                Reserve({X - 3.2, cellRect.minZ, X + 3.2, cellRect.maxZ});
            else if (t.tile == Tile::RoadStraight)
                Reserve({cellRect.minX, Z - 3.2, cellRect.maxX, Z + 3.2});
            else
                Reserve(cellRect.Inset(4.0));
        }
}

void TownBuilder::FurnishRoads() {
    Rng rng = rng_.Fork(7);
    for (int r = 0; r < TownPlan::kRows; ++r)
        for (int c = 0; c < TownPlan::kColumns; ++c) {
            if (!IsRoad(c, r)) continue;
            const Cell& cell = plan_.At(c, r);
            double X = TownPlan::CellX(c), Z = TownPlan::CellZ(r);
            bool core = c >= 4 && c <= 24 && r >= 2 && r <= 18;
            if (cell.tile == Tile::RoadStraight) {
                // If turning the north-south pair by the tile's rotation gives the same pair back,
                // the road runs along z; otherwise it runs along x.
                bool alongZ = GroundAtlas::Turn(kNorth | kSouth, cell.rotate) == (kNorth | kSouth);
                // Position on a sidewalk: side -1 / +1, `along` from the cell centre.
                auto walk = [&](int side, double along, double out = 8.2) {
                    return alongZ ? Vec3{X + side * out, 0, Z + along}
                                  : Vec3{X + along, 0, Z + side * out};
                };
                // Yaw that turns a model's front (+z) toward the carriageway from `side`.
                auto facing = [&](int side) {
                    return alongZ ? (side < 0 ? 90.0 : -90.0) : (side < 0 ? 0.0 : 180.0);
                };
                // Country stretches get no lamps or parked cars, just an occasional tree.
                if (!core) {
                    if (rng.Chance(0.35)) {
                        int side = rng.Chance(0.5) ? -1 : 1;
                        Vec3 p = walk(side, rng.Range(-7, 7), 8.0);
                        PlaceProp(rng.Chance(0.5) ? "Tree_Round" : "Tree_Pine", p.x, p.z,
                                  rng.Range(0, 360));
                    }
                    continue;
                }
                // The cell's index along the road picks the side, so lamps alternate: row 3 has
                // its lamp at +1, row 4 at -1.
                int lampSide = ((alongZ ? r : c) % 2) ? 1 : -1;
                Vec3 lamp = walk(lampSide, 0, 8.6);
                PlaceProp("Lamp_Street", lamp.x, lamp.z, facing(lampSide));
                if (rng.Chance(0.6)) {
                    static const std::vector<std::string> extras = {
                        "Tree_Small", "Tree_Round", "Bench",        "Bin_Street",
                        "Hydrant",    "Mailbox",    "Tree_Blossom", "Bollard"};
                    std::string m = rng.Chance(0.08) ? "Bus_Stop" : rng.Pick(extras);
                    // Opposite the lamp, so the two don't compete for the same spot.
                    int side = -lampSide;
                    Vec3 p = walk(side, rng.Chance(0.5) ? -5.0 : 5.0, m == "Bus_Stop" ? 8.3 : 8.0);
                    // rfind at position 0 tests for a name starting with "Tree". Trees may stand
                    // at any angle; the rest keep facing the road.
                    PlaceProp(m, p.x, p.z,
                              facing(side) + (m.rfind("Tree", 0) == 0 ? rng.Range(0, 360) : 0));
                }
                if (rng.Chance(0.3)) {
                    static const std::vector<std::string> cars = {
                        "Car_Compact_Red",   "Car_Compact_Blue", "Car_Compact_Lime",
                        "Car_Compact_White", "Car_Sedan_Orange", "Car_Sedan_Teal",
                        "Car_Sedan_Purple",  "Car_Taxi",         "Van_Delivery",
                        "Pickup_Red"};
                    int side = rng.Chance(0.5) ? -1 : 1;
                    // At 4.35 from the middle, with the lane reserved to 3.2 and a margin of 0.2,
                    // there is room for a half-width of about 0.95. A wider vehicle fails in Place
                    // and the kerb stays empty.
                    Vec3 p = walk(side, rng.Range(-4.5, 4.5), 4.35);
                    // Parked with the traffic: on the +x / +z side heading +z / -x.
                    double yaw = alongZ ? (side > 0 ? 0.0 : 180.0) : (side > 0 ? -90.0 : 90.0);
                    Place(plan_.props, rng.Pick(cars), p.x, p.z, yaw, 1, 0.2);
                }
            } else if (core && cell.tile == Tile::RoadCross) {
                // Two opposite corners, each light turned diagonally toward the middle of the
                // crossing.
                PlaceProp("TrafficLight", X - 8.3, Z - 8.3, 45);
                PlaceProp("TrafficLight", X + 8.3, Z + 8.3, 225);
            } else if (core) {
                PlaceProp("Lamp_Street", X - 8.4, Z - 8.4, 45);
            }
        }
}

void TownBuilder::AddLake(double x, double z, double diameter) {
    plan_.lakes.push_back({x, z, diameter});
    // The reserved ground is a square around the round lake with a 0.8 shore: a diameter of 10
    // blocks 11.6 by 11.6, corners included.
    double r = diameter / 2 + 0.8;
    Reserve({x - r, z - r, x + r, z + r});
}

void TownBuilder::BuildCountry() {
    Rng rng = rng_.Fork(11);
    // Farms along the through roads, ponds in the fields.
    const std::array<int, 2> farms[] = {{2, 12}, {27, 8}, {14, 21}, {10, 0}};
    // Farms and ponds go before the loop over the open country, which leaves alone any cell whose
    // tile is no longer Grass.
    for (const auto& f : farms) Farm(f[0], f[1]);
    const std::array<int, 2> ponds[] = {{26, 4}, {3, 20}};
    for (const auto& p : ponds) {
        SetTile(p[0], p[1], Tile::Pond);
        // The water is reserved before the scatter, so trees and rocks end up around it.
        AddLake(TownPlan::CellX(p[0]), TownPlan::CellZ(p[1]), GroundAtlas::kPondDiameter);
        Scatter({"Tree_Birch", "Tree_Round", "Bush_Round", "Rock_Small"},
                TownPlan::CellRect(p[0], p[1]).Inset(0.5), 4);
    }

    for (int r = 0; r < TownPlan::kRows; ++r)
        for (int c = 0; c < TownPlan::kColumns; ++c) {
            bool core = c >= 4 && c <= 24 && r >= 2 && r <= 18;
            if (core || IsRoad(c, r)) continue;
            Cell& cell = plan_.At(c, r);
            if (cell.tile != Tile::Grass) continue;  // a farm or pond already
            Rect area = TownPlan::CellRect(c, r).Inset(1.0);
            // Averaging pulls the noise toward 0.5, with a spread of roughly 0.1. If the hash
            // spreads evenly, about a quarter of the cells pass 0.56 and become forest, and about
            // a sixth fall below 0.4 and become field.
            double n = Patchy(c, r, 3);
            if (n > 0.56) {
                SetTile(c, r, Tile::Forest);
                // Tree_Pine is listed twice to make it twice as likely as each other tree.
                Scatter({"Tree_Pine", "Tree_Pine", "Tree_Big", "Tree_Birch", "Tree_Round"}, area, 3,
                        0.85, 1.25, 1.0);
                if (rng.Chance(0.4))
                    Scatter({"Bush_Round", "Rock_Big", "Mushroom_Red", "Stump", "Rock_Small"}, area,
                            1);
            } else if (n < 0.4) {
                SetTile(c, r, Tile::Field, rng.RangeInt(0, 1));
                if (rng.Chance(0.15)) Scatter({"HayBale"}, area, 1);
            } else if (Cell01(c, r, 5) < 0.5) {
                // The remaining cells are split by unblurred noise with another seed, so meadow
                // and grass mix cell by cell instead of forming patches.
                SetTile(c, r, Tile::Meadow);
                if (rng.Chance(0.5))
                    Scatter({"Tree_Round", "Tree_Blossom", "Tree_Autumn", "Tree_Birch"}, area, 1,
                            0.9, 1.2);
                if (rng.Chance(0.3))
                    Scatter({"Flower_Sunflower", "Bush_Flowering", "Rock_Small"}, area, 1);
            } else {
                SetTile(c, r, Tile::Grass);
                if (rng.Chance(0.3))
                    Scatter({"Tree_Round", "Tree_Small", "Bush_Round"}, area, 1, 0.9, 1.2);
            }
        }
}

void TownBuilder::AssignLayers() {
    // Area cells: the first sub-area's cells are refined to the finest level, the others
    // to level 4 (1.25 units) at stage two. Outside the areas, depth 3 (cells of 5 units
    // under the hole), and depth 4 (2.5 units) where the pool allows, nearest the middle
    // of the town first, where a large hole roams in stage three.
    for (Cell& c : plan_.cells) c.layer = c.area >= 0 ? 5 : 3;
    // Must run after the loop above, which gives these cells the coarser area value.
    for (const AreaPlan& a : plan_.areas)
        for (const auto& fc : a.fineCells) plan_.At(fc[0], fc[1]).layer = 7;

    // The pointers lead into plan_.cells, which must not grow or shrink while they are in use.
    std::vector<Cell*> outside;
    for (Cell& c : plan_.cells)
        if (c.area < 0) outside.push_back(&c);
    auto distance = [](const Cell* c) {
        // (50, 10) is the centre of cell (12, 10), where the two through roads cross.
        double dx = TownPlan::CellX(c->column) - 50, dz = TownPlan::CellZ(c->row) - 10;
        return std::sqrt(dx * dx + dz * dz);
    };
    // Many cells lie equally far from the middle; a stable sort keeps them in grid order, so ties
    // don't decide by chance who gets the finer ground.
    std::stable_sort(outside.begin(), outside.end(),
                     [&](const Cell* a, const Cell* b) { return distance(a) < distance(b); });
    // The pool has to hold the most demanding area, so the largest demand is the one that counts.
    auto worst = [&] {
        int w = 0;
        for (size_t a = 0; a < plan_.areas.size(); ++a)
            w = std::max(w, plan_.PoolDemand(static_cast<int>(a)));
        return w;
    };
    // Checked with the outside cells still at their coarsest; if even that is too much, there is
    // nothing left to lower.
    if (worst() > TownPlan::kPoolNodes)
        throw std::runtime_error("the town's ground does not fit the block-node pool");
    int spare = TownPlan::kPoolNodes - worst();
    // The extra nodes for taking one cell from depth 3 to 4. With 100 spare and a step of 30, say,
    // the three nearest cells would be refined and 10 nodes left over.
    int step = TownPlan::SplitCost(4) - TownPlan::SplitCost(3);
    for (Cell* c : outside) {
        if (spare < step) break;
        c->layer = 4;
        spare -= step;
    }
}

bool TownBuilder::IsFree(const Rect& r, double margin) const {
    // Just the new rectangle grows, so margin is the whole gap to a neighbour, not half of it.
    Rect grown{r.minX - margin, r.minZ - margin, r.maxX + margin, r.maxZ + margin};
    for (const Rect& o : occupied_)
        if (grown.Overlaps(o)) return false;
    return true;
}

// On failure nothing has changed, so callers can try again elsewhere.
bool TownBuilder::Place(std::vector<Placement>& list, const std::string& model, double x, double z,
                        double yaw, double scale, double margin) {
    const ModelDef& m = catalog_.Get(model);
    Rect fp = Footprint(m, x, z, yaw, scale);
    const Rect& map = plan_.freeMoveRange;
    if (fp.minX < map.minX || fp.maxX > map.maxX || fp.minZ < map.minZ || fp.maxZ > map.maxZ)
        return false;
    if (!IsFree(fp, margin)) return false;
    // Stored without the margin: the gap between two models is set by whichever is placed later.
    // Both lists are only appended to, and BuildAreas relies on this when it cuts them back to
    // their old lengths to undo a trial layout.
    occupied_.push_back(fp);
    // The placement keeps a pointer to the model's definition, which must therefore outlive the
    // plan.
    list.push_back({&m, {x, 0, z}, yaw, scale});
    return true;
}

// Draws directly from rng_ rather than from a fork, so an added call also shifts later scatters
// and the forks taken afterwards.
int TownBuilder::Scatter(const std::vector<std::string>& models, const Rect& area, int count,
                         double scaleMin, double scaleMax, double margin) {
    int placed = 0;
    for (int i = 0; i < count; ++i)
        for (int attempt = 0; attempt < 12; ++attempt) {
            const std::string& m = rng_.Pick(models);
            double s = scaleMin + (scaleMax - scaleMin) * rng_.Next01();
            // The area limits where the model's centre may fall; its footprint can reach past the
            // edge.
            if (PlaceProp(m, rng_.Range(area.minX, area.maxX), rng_.Range(area.minZ, area.maxZ),
                          rng_.Range(0, 360), Round(s, 2), margin)) {
                ++placed;
                break;
            }
        }
    return placed;
}

}  // namespace towngen
