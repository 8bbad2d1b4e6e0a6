#pragma once
// The ground texture: an atlas of 128-pixel tiles, one per kind of top-level cell (roads,
// pavements, grass, plazas, paths, the water's edge).
//
// Conventions shared with the ground's shader:
//  - A cell's `uvOffset` (column, row) names its tile; its begin pixel is uvOffset x 128.
//  - Pixel x grows east (world +x); pixel y grows north (world +z) and is counted from the
//    BOTTOM row of the PNG (the usual GL orientation: v = 0 at the bottom). The PNG
//    therefore reads like a map, north up.
//  - `rotate` k turns the tile's picture k quarter turns counter-clockwise seen from above
//    (x right, z up). With (s, c) = (_Sin, _Cos) and p = the cell's texel relative to
//    its top-level tile's centre, the texel shown is centre + (c p.x + s p.y, -s p.x + c p.y).
//    Rotating about the top-level tile's centre (not a refined cell's own centre) keeps a
//    refined cell's picture continuous with its parent's.
#include <array>
#include <string>
#include <vector>

#include "Vec.h"

namespace towngen {

enum class Tile {
    Grass,
    Meadow,
    Forest,
    Pavement,
    Plaza,
    Parking,
    Field,
    Sand,
    RoadStraight,  // north-south
    RoadCorner,    // north and east
    RoadT,         // north, east and west
    RoadCross,
    PathStraight,  // park path, north-south
    PathCorner,    // north and east
    PathT,         // north, east and west
    PathCross,
    Pond,         // a round pond of diameter 16 in the cell: shore and bed
    LakeQuarter,  // a quarter of a lake of diameter 34 centred on the tile's south-west corner
    Count
};

// Connections of a road or path cell.
enum Dir : int { kNorth = 1, kEast = 2, kSouth = 4, kWest = 8 };

struct TileChoice {
    Tile tile = Tile::Grass;
    int rotate = 0;
};

class GroundAtlas {
public:
    static constexpr int kTilePx = 128;
    static constexpr int kColumns = 8;
    static constexpr int kRows = 4;
    static constexpr int kWidth = kTilePx * kColumns;
    static constexpr int kHeight = kTilePx * kRows;
    // The PNG stores each tile with this many pixels of border, its edge pixels repeated
    // outward, so mipmaps never mix neighbouring tiles (the ground material's "_Pad").
    static constexpr int kPadPx = 16;
    static constexpr int kSlotPx = kTilePx + 2 * kPadPx;
    // World size of the pond and lake drawn on Pond and LakeQuarter.
    static constexpr double kPondDiameter = 16.0;
    static constexpr double kLakeDiameter = 34.0;

    GroundAtlas();

    // uvOffset of a tile: (column, row), rows counted from the bottom.
    static std::array<int, 2> Slot(Tile tile);
    // The road / path tile and turn showing exactly these connections (2 or more).
    static TileChoice Road(int connections);
    static TileChoice Path(int connections);
    // Connections after turning a tile `rotate` quarter turns counter-clockwise.
    static int Turn(int connections, int rotate);

    // Colour shown at (u, v) in [0, 1) of a top-level cell with this tile and turn
    // (u east, v north).
    Rgb Sample(Tile tile, int rotate, double u, double v) const;

    // PNG file bytes, north up: the tiles with their borders, kSlotPx apart.
    std::string Png() const;

private:
    Rgb& At(int x, int y) { return pixels_[static_cast<size_t>(y) * kWidth + x]; }
    const Rgb& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * kWidth + x]; }
    std::vector<Rgb> pixels_;  // row 0 = bottom (south)
};

}  // namespace towngen
