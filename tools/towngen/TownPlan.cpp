#include "TownPlan.h"

#include <algorithm>
#include <cmath>

#include "TownBuilder.h"

namespace towngen {

double HoleRadius(double score) {
    return 2 * std::log2((score + 100) * 0.01) + 0.2;
}
double HoleSpeed(double radius) {
    return 5 * std::log10(radius + 1) - 0.4 + 0.3;
}

Rect Footprint(const ModelDef& m, double x, double z, double yaw, double scale) {
    Rect r{1e30, 1e30, -1e30, -1e30};
    for (double lx : {m.min.x, m.max.x})
        for (double lz : {m.min.z, m.max.z}) {
            Vec3 p = RotateY({lx * scale, 0, lz * scale}, yaw);
            r.minX = std::min(r.minX, x + p.x);
            r.maxX = std::max(r.maxX, x + p.x);
            r.minZ = std::min(r.minZ, z + p.z);
            r.maxZ = std::max(r.maxZ, z + p.z);
        }
    return r;
}

int TownPlan::SplitCost(int layer) {
    static const int perLevel[] = {4, 16, 64, 256, 4096, 16384};  // new nodes at levels 1..6
    int cost = 0;
    for (int level = 1; level <= std::min(layer - 1, 6); ++level) cost += perLevel[level - 1];
    return cost;
}

int TownPlan::PoolDemand(int area) const {
    const int twoLevels = SplitCost(3);
    int nodes = 0;
    for (const Cell& c : cells) {
        nodes += 1;
        nodes += c.area >= 0 ? twoLevels : SplitCost(c.layer);
        if (c.area == area) nodes += SplitCost(c.layer) - twoLevels;
    }
    return nodes;
}

TownPlan TownPlan::Build(const ModelCatalog& catalog) {
    TownPlan plan;
    TownBuilder builder(plan, catalog);
    builder.Build();
    return plan;
}

}  // namespace towngen
