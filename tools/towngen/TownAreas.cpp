// The four play areas. Each is one block of 3 x 3 cells: two cells of the finest ground
// hold sub-area 0, where the hole starts at radius 0.2 among small things; the rest of the
// block is sub-area 1 with benches, lamps, trees and cars. Objects are laid out along a
// zigzag walk from the start, each one small enough for the hole as it will be when the
// player gets there (the score curve decides), so a turn can always go on.
//
// Area 0 holds the geckos' open ground; area 1 the three roofs the sparrows sit on.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "TownBuilder.h"

namespace towngen {

namespace {

// The geckos' home rectangles (spawned by the game's animal manager): the first set's,
// and the second set's, which must stay open ground.
constexpr Rect kGeckoHome{83.6, -25, 94.5, -14};
constexpr Rect kGeckoRange{71, -32, 110, -10};

// Walks from a start toward the far side of a rectangle along `axis` (0: x, 1: z) in
// direction `sign`, zigzagging across the other axis: each unit walked gains `progress`
// (0..1] toward the far side and bounces off the rectangle's sides. At the far side it
// keeps crossing there.
class Zigzag {
public:
    Zigzag(Rect region, Vec3 start, int axis, int sign, double progress)
        : region_(region),
          axis_(axis),
          sign_(sign),
          along_(progress),
          across_(std::sqrt(1 - progress * progress)) {
        a_ = axis == 0 ? start.x : start.z;
        b_ = axis == 0 ? start.z : start.x;
    }
    void Advance(double distance) {
        double lo = axis_ == 0 ? region_.minX : region_.minZ,
               hi = axis_ == 0 ? region_.maxX : region_.maxZ;
        double blo = axis_ == 0 ? region_.minZ : region_.minX,
               bhi = axis_ == 0 ? region_.maxZ : region_.maxX;
        a_ = std::clamp(a_ + sign_ * along_ * distance, lo, hi);
        b_ += dir_ * across_ * distance;
        for (int i = 0; i < 4 && (b_ > bhi || b_ < blo); ++i) {
            if (b_ > bhi) b_ = 2 * bhi - b_, dir_ = -1;
            if (b_ < blo) b_ = 2 * blo - b_, dir_ = 1;
        }
        b_ = std::clamp(b_, blo, bhi);
    }
    double x() const { return axis_ == 0 ? a_ : b_; }
    double z() const { return axis_ == 0 ? b_ : a_; }
    // How far the walk still is from the far side.
    double Remaining(double px, double pz) const {
        double a = axis_ == 0 ? px : pz;
        double far = axis_ == 0 ? (sign_ > 0 ? region_.maxX : region_.minX)
                                : (sign_ > 0 ? region_.maxZ : region_.minZ);
        return std::fabs(far - a);
    }

private:
    Rect region_;
    int axis_, sign_;
    double along_, across_;
    double a_ = 0, b_ = 0;
    int dir_ = 1;
};

struct Bay {
    double x, z, yaw;
};

struct Fill {
    Rect region;              // where objects may stand
    std::vector<Rect> avoid;  // and may not
    Vec3 start;
    int axis = 1, sign = 1;  // the walk heads this way (see Zigzag)
    double progress = 0.5;
    double startScore = 0, targetScore = 0;
    std::vector<std::string> pool;
    double fitFactor = 0.8;  // an object fits when its radius is this share of the hole's
    double clusterChance = 0.35;
    double gapBase = 0.05,
           gapPerRadius = 0.4;  // spacing along the walk beyond the two objects' radii
    std::vector<Bay> bays;      // parking places for cars, used first
};

}  // namespace

void TownBuilder::BuildAreas() {
    struct Spec {
        const char* name;
        int c0, r0;
        std::array<int, 2> fine[2];
        Vec3 initPos;
        // The first sub-area lies north (+1) or south (-1) of the start. Every area starts at
        // the north end of it: the views look north, so the start is high on the screen,
        // clear of the thumb on the stick.
        int sign;
        // Its bound: inside the finest cells, two units in from their edges, and narrow
        // enough that the stage-one view, which spans it, shows the small hole clearly.
        Rect first;
    };
    const Spec specs[4] = {
        {"阳光草坪", 13, 7, {{14, 8}, {14, 9}}, {90, 0, -5}, -1, {82, -27, 98, -2}},
        {"麻雀商业街", 13, 11, {{13, 11}, {13, 12}}, {70, 0, 42}, -1, {64, 27, 76, 45}},
        {"湖畔公园", 9, 7, {{10, 8}, {10, 9}}, {10, 0, -5}, -1, {4, -25, 16, -2}},
        {"老城广场", 9, 11, {{10, 11}, {10, 12}}, {10, 0, 42}, -1, {4, 27, 16, 45}},
    };

    // Lays out one sub-area's objects; returns where the last one stands and the score
    // reached.
    struct Result {
        Vec3 last;
        double score;
    };
    auto fill = [&](SubAreaPlan& sub, const Fill& f) {
        Rng rng = rng_.Fork(static_cast<uint64_t>(
            std::llround(f.start.x * 131 + f.start.z * 7 + f.startScore) + (int64_t{1} << 40)));
        std::vector<const ModelDef*> pool;
        for (const std::string& n : f.pool) pool.push_back(&catalog_.Get(n));
        std::sort(pool.begin(), pool.end(), [](const ModelDef* a, const ModelDef* b) {
            return a->FitRadius() < b->FitRadius();
        });
        std::vector<bool> bayUsed(f.bays.size(), false);
        Zigzag walk(f.region, f.start, f.axis, f.sign, f.progress);
        double score = f.startScore, prevFit = 0;
        Vec3 last = f.start;
        const ModelDef* previous = nullptr;
        int guard = 0;
        while (score < f.targetScore && ++guard < 4000) {
            double r = HoleRadius(score);
            std::vector<const ModelDef*> fits;
            for (const ModelDef* m : pool)
                if (m->FitRadius() <= f.fitFactor * r) fits.push_back(m);
            if (fits.empty()) fits.push_back(pool.front());
            // Mostly the larger things that fit: the hole should keep growing.
            size_t choices = std::min<size_t>(4, fits.size());
            const ModelDef* m =
                fits[fits.size() - 1 -
                     static_cast<size_t>(rng.RangeInt(0, static_cast<int>(choices) - 1))];
            bool placed = false;
            auto fitsRegion = [&](const Rect& fp) {
                bool ok = fp.minX >= f.region.minX && fp.maxX <= f.region.maxX &&
                          fp.minZ >= f.region.minZ && fp.maxZ <= f.region.maxZ;
                for (const Rect& a : f.avoid) ok = ok && !fp.Overlaps(a);
                return ok;
            };
            // Now and then a little group: another of the same right beside the last one.
            if (previous && previous->FitRadius() <= f.fitFactor * r &&
                rng.Chance(f.clusterChance)) {
                m = previous;
                double fit = m->FitRadius();
                for (int attempt = 0; !placed && attempt < 8; ++attempt) {
                    Vec3 p =
                        last + RotateY({0, 0, prevFit + fit + 0.2 + 0.1 * r}, rng.Range(0, 360));
                    double yaw = std::round(rng.Range(0, 360));
                    if (fitsRegion(Footprint(*m, p.x, p.z, yaw)))
                        placed = Place(sub.objects, m->name, p.x, p.z, yaw, 1, 0.1);
                }
            }
            double fit = m->FitRadius();
            if (!placed) walk.Advance(prevFit + fit + f.gapBase + f.gapPerRadius * r);
            bool car = m->kind == Kind::Vehicles && m->name != "Bike" && m->name != "Scooter";
            if (!placed && car && !f.bays.empty()) {
                int best = -1;
                double bestD = 1e30;
                for (size_t i = 0; i < f.bays.size(); ++i) {
                    double d = std::hypot(f.bays[i].x - walk.x(), f.bays[i].z - walk.z());
                    if (!bayUsed[i] && d < bestD) best = static_cast<int>(i), bestD = d;
                }
                if (best >= 0) {
                    const Bay& b = f.bays[static_cast<size_t>(best)];
                    placed = Place(sub.objects, m->name, b.x, b.z, b.yaw, 1, 0.05);
                    bayUsed[static_cast<size_t>(best)] = true;
                }
            }
            for (int attempt = 0; !placed && attempt < 80; ++attempt) {
                double yaw = std::round(rng.Range(0, 360));
                if (fitsRegion(Footprint(*m, walk.x(), walk.z(), yaw)))
                    placed = Place(sub.objects, m->name, walk.x(), walk.z(), yaw, 1, 0.15);
                if (!placed) walk.Advance(0.45);
            }
            if (!placed) continue;
            score += m->score;
            prevFit = fit;
            previous = m;
            last = sub.objects.back().position;
        }
        return Result{last, score};
    };
    // A sub-area's walk is made to reach the far side of its region with its last
    // object: the objects then cover the region from one end to the other (the first
    // sub-area ends next to the second, and area 0's passes the geckos). Tries walks that
    // zigzag less and less until one gets there.
    auto fillSpread = [&](SubAreaPlan& sub, Fill f) {
        size_t objects = sub.objects.size(), occupied = occupied_.size();
        double best = -1, bestMiss = 1e30;
        for (double k = 0.06; k <= 1.0; k += 0.04) {
            f.progress = std::min(k, 1.0);
            Result r = fill(sub, f);
            double miss =
                Zigzag(f.region, f.start, f.axis, f.sign, f.progress).Remaining(r.last.x, r.last.z);
            sub.objects.resize(objects);
            occupied_.resize(occupied);
            if (r.score < f.targetScore) continue;  // ran out of room
            if (miss < bestMiss) bestMiss = miss, best = f.progress;
            if (miss <= 3.0) break;
        }
        if (best < 0)
            throw std::runtime_error("no room for a sub-area's objects around " +
                                     std::to_string(f.start.x) + ", " + std::to_string(f.start.z));
        f.progress = best;
        return fill(sub, f).last;
    };

    for (int a = 0; a < 4; ++a) {
        const Spec& s = specs[a];
        AreaPlan area;
        area.name = s.name;
        area.initPos = s.initPos;
        double x0 = TownPlan::CellX(s.c0) - 10, z0 = TownPlan::CellZ(s.r0) - 10;
        area.block = {x0, z0, x0 + 60, z0 + 60};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) plan_.At(s.c0 + i, s.r0 + j).area = a;
        Rect fineRect{1e30, 1e30, -1e30, -1e30};
        for (const auto& fc : s.fine) {
            area.fineCells.push_back(fc);
            Rect cr = TownPlan::CellRect(fc[0], fc[1]);
            fineRect = {std::min(fineRect.minX, cr.minX), std::min(fineRect.minZ, cr.minZ),
                        std::max(fineRect.maxX, cr.maxX), std::max(fineRect.maxZ, cr.maxZ)};
        }
        area.subAreas.resize(2);
        // The first sub-area stays at least two units inside the finest cells, so the
        // hole's cut, which reaches past its centre by its radius, stays on the finest
        // ground; the rest of those cells begins sub-area 1, right beside it.
        area.subAreas[0].bound = s.first;
        Rect inner = fineRect.Inset(2);
        if (s.first.minX < inner.minX || s.first.minZ < inner.minZ || s.first.maxX > inner.maxX ||
            s.first.maxZ > inner.maxZ)
            throw std::runtime_error(std::string("sub-area 0 of ") + s.name +
                                     " leaves its finest cells");
        area.subAreas[1].bound = area.block.Inset(2);

        Fill small;
        small.region = area.subAreas[0].bound;
        small.start = s.initPos;
        small.sign = s.sign;
        small.targetScore = 100;
        // Sub-area 1's objects stand close together in one part of the block beside the
        // first sub-area (a car park, a playground, a square), so that stage two is a
        // feast rather than a search.
        Fill large;
        large.avoid = {s.first.Inset(-1.0)};
        large.startScore = 100;
        large.targetScore = 300;
        large.fitFactor = 0.85;
        large.gapBase = 0.3;
        large.gapPerRadius = 0.1;
        // The walk begins on the region's edge beside the first sub-area, level with
        // where stage one ends, and heads along x toward the region's farther end.
        auto setLarge = [&](Rect region, double endX, double startZ) {
            large.region = region;
            large.start = {std::clamp(endX, region.minX, region.maxX), 0, startZ};
            large.axis = 0;
            large.sign = region.maxX - large.start.x > large.start.x - region.minX ? 1 : -1;
        };

        Rng rng = rng_.Fork(100 + static_cast<uint64_t>(a));
        auto tiles = [&](std::initializer_list<std::pair<std::array<int, 2>, Tile>> list) {
            for (const auto& [cell, tile] : list) SetTile(s.c0 + cell[0], s.r0 + cell[1], tile);
        };
        switch (a) {
            case 0: {  // a lawn with the geckos
                tiles({{{0, 0}, Tile::Meadow},
                       {{0, 1}, Tile::Grass},
                       {{0, 2}, Tile::Meadow},
                       {{1, 1}, Tile::Grass},
                       {{1, 2}, Tile::Grass},
                       {{2, 0}, Tile::Meadow},
                       {{2, 1}, Tile::Meadow},
                       {{2, 2}, Tile::Grass}});
                TileChoice ns = GroundAtlas::Path(kNorth | kSouth);
                SetTile(s.c0 + 1, s.r0, ns.tile, ns.rotate);
                Reserve({88, -60, 92, -40});
                // The five geckos of sub-area 0 give the rest.
                small.targetScore = 100 - 5 * catalog_.Get("Animals_Gecko").score;
                small.avoid = {kGeckoHome.Inset(-0.5)};
                small.pool = {
                    "Ball_Marble_Blue", "Ball_Marble_Red", "Ball_Marble_Green",   "Ball_Tennis",
                    "Flower_Daisy",     "Mushroom_Red",    "Flower_Tulip_Yellow", "Cone",
                    "Ball_Soccer",      "Ball_Volley",     "Ball_Basket",         "Bin_Street",
                    "Ball_Beach",       "FlowerPot",       "Rock_Small"};
                Reserve(kGeckoHome.Inset(-0.5));
                Vec3 end = fillSpread(area.subAreas[0], small);
                // The second gecko set's range is open ground as well.
                Reserve(kGeckoRange.Inset(-0.5));
                PlaceBuilding("Kiosk_Striped", 66, -54, 0);
                Scatter({"Tree_Round", "Tree_Blossom", "Tree_Big", "Tree_Birch"},
                        {62, -58, 86, -44}, 4, 0.9, 1.2, 1.0);
                Scatter({"Tree_Round", "Tree_Autumn", "Tree_Big", "Tree_Pine"}, {94, -58, 118, -44},
                        4, 0.9, 1.2, 1.0);
                for (double z : {-38.0, -24.0, -8.0}) {
                    PlaceProp("Tree_Round", 64, z, rng.Range(0, 360));
                    PlaceProp("Tree_Blossom", 116, z, rng.Range(0, 360));
                }
                setLarge({62, -58, 118, -28}, end.x, -34);
                large.pool = {"Bench",          "Lamp_Park",      "Tree_Small",   "Tree_Round",
                              "Tree_Blossom",   "Bike",           "Picnic_Table", "Bush_Round",
                              "Bush_Flowering", "Rock_Big",       "Ball_Giant",   "Hedge",
                              "IceCream_Van",   "Car_Compact_Red"};
                fillSpread(area.subAreas[1], large);
                break;
            }
            case 1: {  // the market street where the sparrows sit
                tiles({{{0, 0}, Tile::Plaza},
                       {{0, 1}, Tile::Plaza},
                       {{0, 2}, Tile::Pavement},
                       {{1, 0}, Tile::Pavement},
                       {{2, 0}, Tile::Pavement},
                       {{1, 1}, Tile::Parking},
                       {{2, 1}, Tile::Parking},
                       {{1, 2}, Tile::Pavement},
                       {{2, 2}, Tile::Pavement}});
                // The perches: roofs at 4.1, 6.9 and 4.76 (with its parapet at 5), fronts to the
                // road.
                PlaceBuilding("Shop_Garage", 84.5, 33, 180, 0.2);
                PlaceBuilding("Office_Corner", 94.5, 26.5, 180, 0.2);
                PlaceBuilding("Shop_Market", 104.5, 30.5, 180, 0.2);
                PlaceBuilding("Shop_Cafe", 114.5, 26, 180, 0.2);
                for (double x : {65.0, 75.0, 85.0, 96.0, 107.0})
                    PlaceBuilding(rng.Pick(std::vector<std::string>{"Shop_Bakery", "Shop_Flowers",
                                                                    "Shop_Grocery", "Shop_Cafe"}),
                                  x, 74, 0, 0.2);
                PlaceBuilding("House_Town_Blue", 116.5, 75, 0, 0.2);
                small.pool = {
                    "Ball_Marble_Blue",  "Ball_Marble_Red", "Ball_Tennis", "Flower_Tulip_Red",
                    "Flower_Tulip_Pink", "FlowerPot",       "Cone",        "Hydrant",
                    "Bollard",           "Ball_Soccer",     "Bin_Street",  "Bin_Wheelie",
                    "Mailbox",           "Ball_Basket"};
                Vec3 end = fillSpread(area.subAreas[0], small);
                for (int cell = 1; cell <= 2; ++cell) {
                    double px = TownPlan::CellX(s.c0 + cell) - 10,
                           pz = TownPlan::CellZ(s.r0 + 1) - 10;
                    for (int row = 0; row < 2; ++row)
                        for (int k = 0; k < 6; ++k)
                            large.bays.push_back({px + 0.94 + 3.02 * (k + 0.5),
                                                  pz + (row == 0 ? 4.7 : 15.3),
                                                  row == 0 ? 180.0 : 0.0});
                }
                // From the south end of the first sub-area, where stage one ends, east.
                setLarge({62, 22, 118, 68}, end.x, 24);
                large.pool = {
                    "Bench",       "Lamp_Street",      "Tree_Small",       "Tree_Round",
                    "Bike",        "Scooter",          "Vending_Machine",  "Planter_Box",
                    "Phone_Booth", "Car_Compact_Blue", "Car_Compact_Lime", "Car_Sedan_Orange",
                    "Car_Taxi",    "Cafe_Table",       "Bin_Wheelie"};
                fillSpread(area.subAreas[1], large);
                break;
            }
            case 2: {  // a park with a playground, beside the lake
                tiles({{{0, 0}, Tile::Meadow},
                       {{0, 1}, Tile::Grass},
                       {{0, 2}, Tile::Meadow},
                       {{1, 1}, Tile::Sand},
                       {{1, 2}, Tile::Grass},
                       {{2, 0}, Tile::Grass},
                       {{2, 1}, Tile::Meadow},
                       {{2, 2}, Tile::Grass}});
                TileChoice ns = GroundAtlas::Path(kNorth | kSouth);
                SetTile(s.c0 + 1, s.r0, ns.tile, ns.rotate);
                Reserve({8, -60, 12, -40});
                small.pool = {
                    "Ball_Marble_Green", "Ball_Marble_Red",     "Ball_Tennis", "Flower_Daisy",
                    "Mushroom_Red",      "Ball_Soccer",         "Ball_Volley", "Cone",
                    "Ball_Basket",       "Flower_Tulip_Yellow", "Bin_Street",  "Ball_Beach",
                    "Rock_Small",        "Ball_Giant"};
                Vec3 end = fillSpread(area.subAreas[0], small);
                PlaceBuilding("Kiosk_Striped", -14, -54, 0);
                Scatter({"Tree_Round", "Tree_Big", "Tree_Birch", "Tree_Pine"}, {-18, -58, -4, -2},
                        6, 0.9, 1.2, 1.0);
                Scatter({"Tree_Round", "Tree_Blossom", "Tree_Autumn"}, {24, -58, 38, -2}, 5, 0.9,
                        1.2, 1.0);
                setLarge({-18, -58, 38, -28}, end.x, -28);
                large.pool = {"Slide",       "Swing_Set",    "Seesaw",     "Bench",
                              "Lamp_Park",   "Picnic_Table", "Tree_Small", "Tree_Round",
                              "Bush_Round",  "Bike",         "Ball_Giant", "Rock_Big",
                              "Tree_Blossom"};
                fillSpread(area.subAreas[1], large);
                break;
            }
            case 3: {  // the old town square with its fountain
                tiles({{{0, 0}, Tile::Pavement},
                       {{0, 1}, Tile::Pavement},
                       {{0, 2}, Tile::Pavement},
                       {{1, 0}, Tile::Plaza},
                       {{1, 1}, Tile::Plaza},
                       {{1, 2}, Tile::Plaza},
                       {{2, 0}, Tile::Pavement},
                       {{2, 1}, Tile::Pavement},
                       {{2, 2}, Tile::Pavement}});
                for (double z : {28.0, 40.0, 52.0, 64.0}) {
                    PlaceBuilding(rng.Pick(std::vector<std::string>{
                                      "Shop_Bakery", "Shop_Cafe", "Shop_Flowers", "Shop_Grocery"}),
                                  -14, z, -90, 0.2);
                    PlaceBuilding(rng.Pick(std::vector<std::string>{
                                      "Shop_Bakery", "Shop_Cafe", "Shop_Flowers", "Shop_Grocery"}),
                                  34, z, 90, 0.2);
                }
                PlaceBuilding("House_Town_Brick", -16, 75, -90, 0.2);
                PlaceBuilding("House_Town_Olive", 36, 75, 90, 0.2);
                small.pool = {"Ball_Marble_Blue", "Ball_Marble_Green", "Ball_Tennis",
                              "Flower_Tulip_Red", "FlowerPot",         "Cone",
                              "Bollard",          "Hydrant",           "Ball_Soccer",
                              "Bin_Street",       "Ball_Basket",       "Bin_Wheelie",
                              "Flower_Tulip_Pink"};
                Vec3 end = fillSpread(area.subAreas[0], small);
                if (!Place(area.subAreas[1].objects, "Fountain", 10, 70, 0))
                    throw std::runtime_error("no room for the old town square's fountain");
                large.startScore += catalog_.Get("Fountain").score;
                setLarge({-11, 22, 28, 78}, end.x, 24);
                large.pool = {"Cafe_Table",  "Bench",           "Lamp_Street", "Planter_Box",
                              "Tree_Small",  "Tree_Blossom",    "Bike",        "Scooter",
                              "Phone_Booth", "Vending_Machine", "Bin_Wheelie", "Tree_Round"};
                fillSpread(area.subAreas[1], large);
                break;
            }
        }
        plan_.areas.push_back(std::move(area));
    }
}

}  // namespace towngen
