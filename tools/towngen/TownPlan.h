#pragma once
// The town as data: its ground cells, the buildings and props loaded every turn, the four
// play areas with their sub-areas, and the lakes. Built once, deterministically, from the
// model catalogue; the asset writer turns it into the level data.
//
// The ground is a grid of 30 x 25 top-level cells of 20 units covering the map bound
// (-200, -200)-(400, 300). Roads run on a grid of cells four apart through the town, with
// pavements built into the road tiles; between them lie blocks of 3 x 3 cells (60 units
// square): houses, shops, apartments, parks, and the four play areas. Outside the town
// are fields, meadows, woods and farms.
#include <array>
#include <string>
#include <vector>

#include "GroundAtlas.h"
#include "ModelCatalog.h"
#include "Vec.h"

namespace towngen {

struct Cell {
    int column = 0, row = 0;
    Tile tile = Tile::Grass;
    int rotate = 0;
    int layer = 3;  // refinement depth
    int area = -1;  // play area index, or -1
};

struct Placement {
    const ModelDef* model = nullptr;
    Vec3 position;
    double yaw = 0;  // degrees about y
    double scale = 1;
};

struct SubAreaPlan {
    Rect bound;
    std::vector<Placement> objects;
};

struct AreaPlan {
    std::string name;
    Vec3 initPos;
    Rect block;                                 // the area's 3 x 3 cells
    std::vector<std::array<int, 2>> fineCells;  // (column, row) of its layer-7 cells
    std::vector<SubAreaPlan> subAreas;
};

struct LakePlan {
    double x = 0, z = 0, diameter = 0;
};

class TownPlan {
public:
    static constexpr int kColumns = 30;
    static constexpr int kRows = 25;
    static constexpr double kCellSize = 20;
    static constexpr double kMinX = -200, kMinZ = -200;
    // Block nodes the ground manager fills its pool with before play.
    static constexpr int kPoolNodes = 65657;

    static TownPlan Build(const ModelCatalog& catalog);

    static double CellX(int column) { return kMinX + kCellSize * (column + 0.5); }
    static double CellZ(int row) { return kMinZ + kCellSize * (row + 0.5); }
    static Rect CellRect(int column, int row) {
        return {CellX(column) - 10, CellZ(row) - 10, CellX(column) + 10, CellZ(row) + 10};
    }

    Cell& At(int column, int row) { return cells[static_cast<size_t>(row) * kColumns + column]; }
    const Cell& At(int column, int row) const {
        return cells[static_cast<size_t>(row) * kColumns + column];
    }

    // Nodes a top-level cell of refinement depth `layer` takes when split to that depth.
    static int SplitCost(int layer);
    // Nodes the ground takes from its pool by the end of stage two of a turn on `area`:
    // the surface (every cell, refined as the surface build does) plus the area's full
    // refinement. Kept at or under kPoolNodes, so a turn never makes nodes while playing.
    int PoolDemand(int area) const;

    std::vector<Cell> cells;  // row by row, south to north, west to east within a row
    std::vector<Placement> buildings;
    std::vector<Placement> props;
    std::vector<AreaPlan> areas;
    std::vector<LakePlan> lakes;
    Rect freeMoveRange;
};

// Radius of the hole for a score, on the game's curve: 2 log2((s + 100) / 100) + 0.2.
double HoleRadius(double score);
// Its speed for a radius: 5 log10(r + 1) - 0.1.
double HoleSpeed(double radius);

// World rectangle a placed model covers on the ground (its turned, scaled bounds).
Rect Footprint(const ModelDef& model, double x, double z, double yaw, double scale = 1);

}  // namespace towngen
