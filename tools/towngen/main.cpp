// towngen: writes the town the game ships (level data, tables, models, meshes, ground
// atlas, camera rigs, lakes) under the resource root. Deterministic: the same program
// writes the same bytes.
//
//   towngen [--out DIR] [--edits FILE] [--components=all|none|Type,Type...]
//           [--map FILE.png] [--area-map FILE.png] [--quiet]
//
// The level editor's hand edits (default: TownEdits.json beside the output folder) are
// replayed on the level data, so regenerating keeps them.
#include <cstdio>
#include <cstring>
#include <exception>
#include <set>
#include <sstream>
#include <string>

#include "AssetWriter.h"
#include "TopViewMap.h"
#include "TurnEstimate.h"
#include "game/LevelEdit/LevelDocument.h"

#ifndef TOWNGEN_RESOURCE_ROOT
// Used when the build defines no root. It is a relative path, so it then depends on the folder the
// tool is started from.
#define TOWNGEN_RESOURCE_ROOT "assets/Resources"
#endif

namespace {

// Returns the exit code so that callers can report and leave in one statement: 2 means a bad
// command line, 1 a failed run and 0 success.
int Usage(const char* problem) {
    std::fprintf(stderr, "towngen: %s\n", problem);
    std::fprintf(stderr,
                 "usage: towngen [--out DIR] [--edits FILE] [--components=all|none|Type,Type...] "
                 "[--map FILE.png] "
                 "[--area-map FILE.png] [--quiet]\n");
    return 2;
}

}  // namespace

// Parses all options before anything is built or written, so a bad command line changes no files.
int main(int argc, char** argv) {
    using namespace towngen;
    std::string outDir = TOWNGEN_RESOURCE_ROOT, mapFile, areaMapFile, editsFile, components = "all";
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the option's value and advances i past it. It doesn't check
        // for a leading dash, so in "--out --quiet" the folder is "--quiet". With no argument
        // left, it returns false and the target keeps its default.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        if (a == "--out") {
            if (!value(outDir)) return Usage("--out needs a folder");
        } else if (a == "--edits") {
            if (!value(editsFile)) return Usage("--edits needs a file");
        } else if (a == "--map") {
            if (!value(mapFile)) return Usage("--map needs a file");
        } else if (a == "--area-map") {
            if (!value(areaMapFile)) return Usage("--area-map needs a file");
        } else if (a.rfind("--components=", 0) == 0) {
            components = a.substr(std::strlen("--components="));
        } else if (a == "--quiet") {
            quiet = true;
        } else {
            return Usage(("unknown option " + a).c_str());
        }
    }

    ComponentEmitter emit;
    if (components == "none") {
        emit = ComponentEmitter(std::set<std::string>{});
    } else if (components != "all") {
        // An empty list, as in "--components=", yields no names and so acts like "none".
        std::set<std::string> only;
        std::stringstream list(components);
        for (std::string t; std::getline(list, t, ',');) {
            // Names are checked against the emitter's own list, so a misspelt type stops the run
            // instead of being silently left out.
            if (!ComponentEmitter::AllTypes().count(t))
                return Usage(("unknown component type " + t).c_str());
            only.insert(t);
        }
        emit = ComponentEmitter(only);
    }

    try {
        // The plan is built from the catalog, and the writer and the estimates read both, so the
        // catalog must come first and stay alive to the end of this block.
        ModelCatalog catalog = ModelCatalog::Build();
        TownPlan plan = TownPlan::Build(catalog);
        GroundAtlas atlas;
        OutputTree out(outDir);
        // Must wait until parsing is done, because the default path follows the final output
        // folder, wherever --out stood among the options.
        if (editsFile.empty()) editsFile = game::LevelDocument::EditsFileOf(outDir);
        Json handEdits = game::LevelDocument::ReadEdits(editsFile, true);
        AssetWriter(out, emit, catalog, plan, atlas, std::move(handEdits)).WriteAll();

        if (!mapFile.empty()) {
            // A separate tree rooted at the working directory: the map's path is not relative to
            // the output folder, and its file doesn't enter the counts printed at the end.
            OutputTree maps(".");
            maps.Write(mapFile, TopViewPng(plan, atlas, {-200, -200, 400, 300}, 2.0));
        }
        if (!areaMapFile.empty()) {
            OutputTree maps(".");
            maps.Write(areaMapFile, TopViewPng(plan, atlas, {-30, -70, 130, 90}, 6.0));
        }
        // Everything in this block only reports, so --quiet also skips the simulated turns.
        if (!quiet) {
            size_t subObjects = 0;
            for (const AreaPlan& a : plan.areas)
                for (const SubAreaPlan& s : a.subAreas) subObjects += s.objects.size();
            std::printf(
                "towngen: %zu models, %zu cells, %zu buildings, %zu props, %zu sub-area objects, "
                "%zu lakes\n",
                catalog.models().size(), plan.cells.size(), plan.buildings.size(),
                plan.props.size(), subObjects, plan.lakes.size());
            for (size_t a = 0; a < plan.areas.size(); ++a) {
                const AreaPlan& area = plan.areas[a];
                // Sets the area's demand for block nodes against the fixed pool size; a first
                // number above the second means the pool is too small.
                std::printf("  area %zu %s: block nodes by stage two %d of %d; sub-areas", a,
                            area.name.c_str(), plan.PoolDemand(static_cast<int>(a)),
                            TownPlan::kPoolNodes);
                for (const SubAreaPlan& s : area.subAreas) {
                    int score = 0;
                    // Sums model scores over the placements, so repeats count each time: two bikes
                    // at 8 and a taxi at 30 make 46.
                    for (const Placement& p : s.objects) score += p.model->score;
                    std::printf(" %zu objects / %d points;", s.objects.size(), score);
                }
                std::printf("\n");
            }
            // Runs with the default of 90 seconds. The text below spells out that number, so a
            // different duration needs both changed. A stage never reached prints as -1 s with
            // radius 0.
            for (const TurnEstimate& e : EstimateTurns(plan, catalog))
                std::printf(
                    "  %s: stage two at %.0f s (r %.2f), stage three at %.0f s (r %.2f), after 90 "
                    "s score %.0f r %.2f "
                    "(%d swallowed)\n",
                    e.area.c_str(), e.stageTwoAt, e.radiusAtStageTwo, e.stageThreeAt,
                    e.radiusAtStageThree, e.score, e.radius, e.swallowed);
            // Read after WriteAll, when the counters cover the whole run.
            std::printf("  %s: %zu written, %zu unchanged, %zu stale removed\n", outDir.c_str(),
                        out.written(), out.unchanged(), out.removed());
        }
    } catch (const std::exception& e) {
        // Errors from building, reading the edits or writing all end here if they derive from
        // std::exception, and give exit code 1.
        std::fprintf(stderr, "towngen: %s\n", e.what());
        return 1;
    }
    return 0;
}
