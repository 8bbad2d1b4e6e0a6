/*
 * Paints the plan into an image in layers, each covering what lies beneath: ground pixels, lakes,
 * buildings and props, then the play areas with their objects, and last the animal marks. Two
 * small lambdas turn world x and z into pixels, and everything drawn over the ground goes through
 * them.
 */
#include "TopViewMap.h"

#include <algorithm>
#include <cmath>

#include "PngFile.h"
#include "TurnEstimate.h"

namespace towngen {

std::string TopViewPng(const TownPlan& plan, const GroundAtlas& atlas, const Rect& world,
                       double ppu) {
    int w = static_cast<int>(std::lround(world.Width() * ppu)),
        h = static_cast<int>(std::lround(world.Depth() * ppu));
    Image img(w, h, Hex(0x202020));
    auto px = [&](double x) { return (x - world.minX) * ppu; };
    // Image rows count downward while z grows northward, so z is measured from maxZ: the north
    // edge lands on row 0.
    auto py = [&](double z) { return (world.maxZ - z) * ppu; };

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The half pixel samples each pixel at its centre, which keeps it off the borders
            // between cells.
            double wx = world.minX + (x + 0.5) / ppu, wz = world.maxZ - (y + 0.5) / ppu;
            int col = static_cast<int>(std::floor((wx - TownPlan::kMinX) / TownPlan::kCellSize));
            int row = static_cast<int>(std::floor((wz - TownPlan::kMinZ) / TownPlan::kCellSize));
            // Pixels beyond the cell grid keep the dark grey background.
            if (col < 0 || row < 0 || col >= TownPlan::kColumns || row >= TownPlan::kRows) continue;
            const Cell& c = plan.At(col, row);
            // CellX is the cell's centre, so adding 0.5 moves the offset from -0.5..0.5 to the
            // 0..1 that the atlas is sampled with.
            double u = (wx - TownPlan::CellX(col)) / TownPlan::kCellSize + 0.5;
            double v = (wz - TownPlan::CellZ(row)) / TownPlan::kCellSize + 0.5;
            img.Set(x, y, atlas.Sample(c.tile, c.rotate, u, v));
        }
    for (const LakePlan& l : plan.lakes)
        img.FillDisc(px(l.x), py(l.z), l.diameter / 2 * ppu, Hex(0x3FA7E0));

    auto drawPlacement = [&](const Placement& p, bool ring) {
        const ModelDef& m = *p.model;
        if (m.kind == Kind::Buildings || m.kind == Kind::Vehicles) {
            Rect f = Footprint(m, p.position.x, p.position.z, p.yaw, p.scale);
            img.FillRect(px(f.minX), py(f.maxZ), px(f.maxX), py(f.minZ), m.mapColor);
            img.StrokeRect(px(f.minX), py(f.maxZ), px(f.maxX), py(f.minZ), Scale(m.mapColor, 0.55));
        } else {
            // The floor of 1.2 pixels keeps marbles and flowers visible at a small scale.
            double r = std::max(0.5 * std::min(m.Width(), m.Depth()) * p.scale * ppu, 1.2);
            // The ring is a wider disc drawn first; the model's own disc then covers all but a
            // 1.2-pixel rim.
            if (ring) img.FillDisc(px(p.position.x), py(p.position.z), r + 1.2, Hex(0xFF00C8));
            img.FillDisc(px(p.position.x), py(p.position.z), r, m.mapColor);
        }
    };
    for (const Placement& p : plan.buildings) drawPlacement(p, false);
    for (const Placement& p : plan.props) drawPlacement(p, false);
    for (const AreaPlan& a : plan.areas) {
        for (size_t s = 0; s < a.subAreas.size(); ++s) {
            for (const Placement& p : a.subAreas[s].objects) drawPlacement(p, true);
            const Rect& b = a.subAreas[s].bound;
            img.StrokeRect(px(b.minX), py(b.maxZ), px(b.maxX), py(b.minZ),
                           s == 0 ? Hex(0xFF3030) : Hex(0xFFE000), 2);
        }
        img.FillDisc(px(a.initPos.x), py(a.initPos.z), 3, Hex(0x000000));
    }
    // These repeat kGeckoHome and kGeckoRange from TownAreas.cpp, so a change there has to be made
    // here too.
    for (const Rect& r : {Rect{83.6, -25, 94.5, -14}, Rect{71, -32, 110, -10}})
        img.StrokeRect(px(r.minX), py(r.maxZ), px(r.maxX), py(r.minZ), Hex(0x00E5FF), 1);
    for (const GeckoSpawn& g : GeckoSpawns()) img.FillDisc(px(g.x), py(g.z), 2, Hex(0x7AC74F));
    // The second Vec2 component holds world z.
    for (const Vec2& perch : {Vec2{96.5, 22.5}, Vec2{97.2, 22.5}, Vec2{84.8, 33.4}, Vec2{100, 34}})
        img.FillRect(px(perch.x) - 2, py(perch.y) - 2, px(perch.x) + 2, py(perch.y) + 2,
                     Hex(0xFFFFFF));
    img.StrokeRect(px(101), py(35), px(108), py(26), Hex(0xFFFFFF), 1);
    return img.Png();
}

}  // namespace towngen
