#include "TurnEstimate.h"

#include <algorithm>
#include <cmath>

namespace towngen {

const std::vector<GeckoSpawn>& GeckoSpawns() {
    static const std::vector<GeckoSpawn> spawns = {
        {98, -19}, {92, -17}, {93, -24}, {84, -22}, {88.7, -19.8}};
    return spawns;
}

namespace {

struct Target {
    double x, z, fit;
    double score;
    double eatTime;  // seconds spent once reached (draining a lake)
    int list;        // 0, 1: sub-area lists; 2: the rest of the town
};

}  // namespace

std::vector<TurnEstimate> EstimateTurns(const TownPlan& plan, const ModelCatalog& catalog,
                                        double seconds) {
    std::vector<TurnEstimate> out;
    for (size_t a = 0; a < plan.areas.size(); ++a) {
        const AreaPlan& area = plan.areas[a];
        std::vector<Target> targets;
        for (int list = 0; list < 2; ++list)
            for (const Placement& p : area.subAreas[static_cast<size_t>(list)].objects)
                targets.push_back({p.position.x, p.position.z, p.model->FitRadius() * p.scale,
                                   double(p.model->score), 0.25, list});
        if (a == 0) {
            const ModelDef& gecko = catalog.Get("Animals_Gecko");
            for (const GeckoSpawn& g : GeckoSpawns())
                targets.push_back({g.x, g.z, gecko.FitRadius(), double(gecko.score), 0.25, 0});
        }
        for (const auto* list : {&plan.buildings, &plan.props})
            for (const Placement& p : *list)
                targets.push_back({p.position.x, p.position.z, p.model->FitRadius() * p.scale,
                                   double(p.model->score), 0.25, 2});
        for (const LakePlan& l : plan.lakes)
            targets.push_back({l.x, l.z, -l.diameter / 2, 1000, 20, 2});

        TurnEstimate est;
        est.area = area.name;
        double x = area.initPos.x, z = area.initPos.z, t = 0, score = 0;
        int stage = 0;
        std::vector<bool> gone(targets.size(), false);
        auto left = [&](int list) {
            for (size_t i = 0; i < targets.size(); ++i)
                if (!gone[i] && targets[i].list == list) return true;
            return false;
        };
        while (t < seconds) {
            const Rect& bound =
                stage == 2 ? plan.freeMoveRange : area.subAreas[static_cast<size_t>(stage)].bound;
            double r = HoleRadius(score), v = std::max(0.05, HoleSpeed(r));
            int best = -1;
            double bestValue = -1, bestTravel = 0;
            for (int pass = 0; pass < 2 && best < 0; ++pass)
                for (size_t i = 0; i < targets.size(); ++i) {
                    const Target& g = targets[i];
                    if (gone[i]) continue;
                    // First pass: the current stage's own list (the player must empty it).
                    if (pass == 0 && stage < 2 && g.list != stage) continue;
                    bool lake = g.fit < 0;
                    double fit = lake ? 0 : g.fit;
                    if (!lake && fit > r) continue;
                    double cx = std::clamp(g.x, bound.minX, bound.maxX),
                           cz = std::clamp(g.z, bound.minZ, bound.maxZ);
                    double reach =
                        lake ? r - g.fit : r - fit;  // a lake drains while the hole overlaps it
                    if (std::hypot(cx - g.x, cz - g.z) > reach) continue;
                    double travel = std::max(0.0, std::hypot(cx - x, cz - z) - reach) / v;
                    if (t + travel >= seconds) continue;
                    double eat =
                        std::min(lake && r > -g.fit ? 0.25 : g.eatTime, seconds - t - travel);
                    double gain = lake ? g.score * eat / g.eatTime : g.score;
                    double value =
                        stage < 2 && pass == 0 ? 1.0 / (travel + eat) : gain / (travel + eat + 0.5);
                    if (value > bestValue)
                        best = static_cast<int>(i), bestValue = value, bestTravel = travel;
                }
            if (best < 0) break;
            Target& g = targets[static_cast<size_t>(best)];
            double d = std::hypot(g.x - x, g.z - z);
            if (d > 1e-9) {
                double step = std::min(d, bestTravel * v);
                x += (g.x - x) / d * step;
                z += (g.z - z) / d * step;
            }
            bool lake = g.fit < 0;
            double eat = lake && r > -g.fit ? 0.25 : g.eatTime;
            double remaining = seconds - (t + bestTravel);
            if (remaining <= 0) break;
            if (lake && eat > remaining) {
                score += g.score * remaining / eat;  // drained until the time ran out
                t = seconds;
                break;
            }
            t += bestTravel + eat;
            score += g.score;
            gone[static_cast<size_t>(best)] = true;
            ++est.swallowed;
            if (stage == 0 && !left(0)) {
                stage = 1;
                est.stageTwoAt = t;
                est.radiusAtStageTwo = HoleRadius(score);
            }
            if (stage == 1 && !left(1)) {
                stage = 2;
                est.stageThreeAt = t;
                est.radiusAtStageThree = HoleRadius(score);
            }
        }
        est.score = score;
        est.radius = HoleRadius(score);
        out.push_back(est);
    }
    return out;
}

}  // namespace towngen
