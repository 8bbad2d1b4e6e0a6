#pragma once
// Builds a TownPlan. Internal to the generator: TownPlan::Build is its only user.
//
// Placement keeps a list of occupied rectangles, so nothing is placed on top of anything
// else; reserved rectangles (paths, the geckos' open ground, lakes) are kept free the
// same way.
#include <string>
#include <vector>

#include "Rng.h"
#include "TownPlan.h"

namespace towngen {

enum class District { Residential, Commercial, Apartments, Park, LakePark, Area };

class TownBuilder {
public:
    TownBuilder(TownPlan& plan, const ModelCatalog& catalog);
    void Build();

    // Road grid: columns and rows of cells that are roads.
    static bool IsRoadColumn(int column);
    static bool IsRoadRow(int row);
    bool IsRoad(int column, int row) const;

private:
    // TownBuilder.cpp: grid, roads, countryside, road furniture, layers.
    void LayRoads();
    void FurnishRoads();
    void BuildCountry();
    void AssignLayers();
    District BlockDistrict(int blockColumn, int blockRow) const;

    // TownDistricts.cpp: the blocks between roads.
    void FurnishBlock(int c0, int r0, District d);
    void Residential(int c0, int r0);
    void Commercial(int c0, int r0);
    void Apartments(int c0, int r0);
    void Park(int c0, int r0, bool pond);
    void LakePark(int c0, int r0);
    void Farm(int column, int row);
    void AddLake(double x, double z, double diameter);

    // TownAreas.cpp: the four play areas.
    void BuildAreas();

    // Placement helpers.
    bool IsFree(const Rect& r, double margin) const;
    void Reserve(const Rect& r) { occupied_.push_back(r); }
    // Places `model` with its pivot at (x, z) if its footprint is free; true if placed.
    bool Place(std::vector<Placement>& list, const std::string& model, double x, double z,
               double yaw, double scale = 1, double margin = 0.3);
    bool PlaceProp(const std::string& model, double x, double z, double yaw, double scale = 1,
                   double margin = 0.3) {
        return Place(plan_.props, model, x, z, yaw, scale, margin);
    }
    bool PlaceBuilding(const std::string& model, double x, double z, double yaw,
                       double margin = 0.5) {
        return Place(plan_.buildings, model, x, z, yaw, 1, margin);
    }
    // A few tries at random spots in `area` (scattered trees, rocks).
    int Scatter(const std::vector<std::string>& models, const Rect& area, int count,
                double scaleMin = 1, double scaleMax = 1, double margin = 0.5);
    void SetTile(int column, int row, Tile tile, int rotate = 0);

    TownPlan& plan_;
    const ModelCatalog& catalog_;
    Rng rng_;
    std::vector<Rect> occupied_;
};

}  // namespace towngen
