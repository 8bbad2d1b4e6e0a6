/*
 * Paints the ground tiles from formulas and serves them as colours or as a PNG. The constructor
 * runs PaintTile for every pixel of every slot and stores the result; Sample and Png then only
 * read it. Colours depend on nothing but the position in the tile and fixed seeds, so each run
 * gives the same picture. Roads and paths are painted in one base orientation, and Choose finds
 * the quarter turns that fit a set of connected sides, which Sample applies in the same direction
 * as Turn. Inside a tile x grows east and y north, until Png flips the rows.
 */
#include "GroundAtlas.h"

#include <cmath>
#include <stdexcept>

#include <algorithm>

#include "PngFile.h"

namespace towngen {

namespace {

// At 6.4 pixels to a world unit, 4 units are 25.6 pixels, rounded up. The carriageway between the
// kerbs is 128 - 2 * 26 = 76 pixels wide.
constexpr double kKerb = 26;  // pixels of pavement either side of a road (4 world units)
// Half the width of a footpath, so the band is 24 pixels across.
constexpr double kPathHalf = 12;

// Works in unsigned numbers throughout, where overflow wraps by definition. Each pattern below
// passes its own seed, so that the speckles of one don't fall on those of another.
uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
// The low 24 bits over 2^24: at least 0 and below 1. A test such as `< 0.06` therefore picks about
// 6% of the pixels.
double Noise01(int x, int y, uint32_t seed) {
    return (Hash(x, y, seed) & 0xffffff) / double(0x1000000);
}

// Smooth value noise with a period of `cell` pixels (tiles repeat, so it wraps at 128).
double Smooth(double x, double y, double cell, uint32_t seed) {
    // The number of cells across a tile. `cell` has to divide 128 for the pattern to close at the
    // edge, and must not exceed it, or n is 0 and the remainders below divide by zero.
    int n = static_cast<int>(128 / cell);
    double fx = x / cell, fy = y / cell;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    double tx = fx - x0, ty = fy - y0;
    // Eases the blend so that its slope is zero at the cell borders, which would otherwise show as
    // creases: 0.25 becomes 0.156.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    // Wraps the lattice index into 0..n-1, negative ones too. With n = 8, column 8 reads column 0
    // and column -1 reads column 7.
    auto v = [&](int i, int j) { return Noise01(((i % n) + n) % n, ((j % n) + n) % n, seed); };
    double a = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * tx;
    double b = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * tx;
    return a + (b - a) * ty;
}

// The two weights add up to 1, which keeps n within 0..1 for the mix.
Rgb Grass(double x, double y) {
    double n = Smooth(x, y, 16, 1) * 0.6 + Smooth(x, y, 8, 2) * 0.4;
    Rgb c = Mix(Hex(0x74BC62), Hex(0x8CCB6E), n);
    if (Noise01(int(x), int(y), 3) < 0.06) c = Scale(c, 0.88);
    return c;
}

Rgb Meadow(double x, double y) {
    Rgb c = Mix(Hex(0x82C566), Hex(0x9BD478), Smooth(x, y, 16, 4));
    // One draw per 3 by 3 block makes each flower a small square and not a single pixel. The
    // limits below are cumulative: 3.5% of blocks are white, a further 2.5% yellow and 1.5% pink.
    int bx = int(x) / 3, by = int(y) / 3;
    double h = Noise01(bx, by, 5);
    if (h < 0.035) return Hex(0xFFFFFF);
    if (h < 0.06) return Hex(0xFFD93D);
    if (h < 0.075) return Hex(0xFF8FAB);
    return c;
}

Rgb Forest(double x, double y) {
    Rgb c = Mix(Hex(0x4F8E47), Hex(0x63A257), Smooth(x, y, 16, 6));
    if (Noise01(int(x) / 2, int(y) / 2, 7) < 0.08) c = Hex(0x8A6A3D);
    return c;
}

// The first pixel row and column of each stone is the joint. One noise value per stone shades it
// evenly, between 0.96 and 1.02 of `a`. `size` should divide 128 so that the joints carry on into
// the next tile.
Rgb PavingStone(double x, double y, double size, Rgb a, Rgb joint) {
    double fx = std::fmod(x, size), fy = std::fmod(y, size);
    if (fx < 1 || fy < 1) return joint;
    double k = 0.96 + 0.06 * Noise01(int(x / size), int(y / size), 8);
    return Scale(a, k);
}

Rgb Pavement(double x, double y) {
    return PavingStone(x, y, 16, Hex(0xD4D0C8), Hex(0xB3AEA5));
}

// The ring and the disc around the centre only change the base colour. The paving goes on last, so
// its joints cut through them in a darker shade of whatever lies beneath.
Rgb Plaza(double x, double y) {
    int ix = int(x) / 32, iy = int(y) / 32;
    Rgb base = (ix + iy) % 2 ? Hex(0xEAD9BA) : Hex(0xDEC49B);
    double dx = x - 64, dy = y - 64;
    double r = std::sqrt(dx * dx + dy * dy);
    if (r > 40 && r < 46) base = Hex(0xC9835E);
    if (r < 10) base = Hex(0xC9835E);
    return PavingStone(x, y, 16, base, Scale(base, 0.82));
}

Rgb Asphalt(double x, double y) {
    double n = Noise01(int(x), int(y), 9);
    return Scale(Hex(0x63666C), 0.94 + 0.1 * n);
}

Rgb Parking(double x, double y) {
    if (x < 6 || x > 122 || y < 6 || y > 122) return Pavement(x, y);
    bool line = false;
    // The 116 pixels inside the border hold six bays of 19.33, each with a line on its left side.
    // The two rows of bays leave an aisle in the middle.
    double fx = std::fmod(x - 6, 19.33);
    if (fx < 1.5 && ((y > 10 && y < 50) || (y > 78 && y < 118))) line = true;
    if ((y > 49 && y < 51) || (y > 77 && y < 79)) line = x > 8 && x < 120;
    return line ? Hex(0xF1F1F1) : Asphalt(x, y);
}

Rgb Field(double x, double y) {
    double fx = std::fmod(x, 12);
    Rgb soil = Mix(Hex(0xA0764A), Hex(0xB3875A), Noise01(int(x), int(y), 10));
    if (fx > 3 && fx < 9) {
        // The sine leaves gaps along the row where it drops to -0.6 or lower, so about 70% is
        // green. The phase moves by 1.7 from row to row to keep the gaps from lining up.
        double bump = std::sin(y * 0.9 + std::floor(x / 12) * 1.7);
        if (bump > -0.6) return Mix(Hex(0x6AAE3E), Hex(0x86C34F), Noise01(int(x), int(y), 11));
    }
    return soil;
}

Rgb Sand(double x, double y) {
    if (x < 4 || x > 124 || y < 4 || y > 124) return Hex(0xB08152);
    Rgb c = Mix(Hex(0xEBD8A6), Hex(0xF3E4BA), Smooth(x, y, 8, 12));
    if (Noise01(int(x), int(y), 13) < 0.03) c = Hex(0xC9B07A);
    return c;
}

// Which parts of a road tile (base orientation) are asphalt.
bool OnAsphalt(int connections, double x, double y) {
    // Without the kerbs the carriageway runs from 26 to 102 on either axis.
    bool inX = x >= kKerb && x <= 128 - kKerb, inY = y >= kKerb && y <= 128 - kKerb;
    if (connections == (kNorth | kEast) && x < 128 - kKerb && y < 128 - kKerb) {
        // Rounded outer kerb of a corner.
        double dx = x - (128 - kKerb), dy = y - (128 - kKerb);
        // The disc has radius 76 around the inner corner at (102, 102). The point (30, 30) is
        // about 102 away and so is pavement, though the square test below would call it asphalt.
        return std::sqrt(dx * dx + dy * dy) <= 128 - 2 * kKerb;
    }
    if (inX && inY) return true;
    if ((connections & kNorth) && inX && y > 128 - kKerb) return true;
    if ((connections & kSouth) && inX && y < kKerb) return true;
    if ((connections & kEast) && inY && x > 128 - kKerb) return true;
    if ((connections & kWest) && inY && x < kKerb) return true;
    return false;
}

Rgb Road(int connections, double x, double y) {
    if (!OnAsphalt(connections, x, y)) {
        // Pavement, with a light kerb stone along the asphalt.
        bool kerb = false;
        // Looks 2 pixels to each side, which makes the kerb stone about 2 pixels wide. The probe
        // may leave the tile; OnAsphalt sets no outer limit on an arm, so the kerb is drawn the
        // same right up to the edge.
        for (double d : {-2.0, 2.0})
            if (OnAsphalt(connections, x + d, y) || OnAsphalt(connections, x, y + d)) kerb = true;
        return kerb ? Hex(0xECEAE4) : Pavement(x, y);
    }
    Rgb c = Asphalt(x, y);
    const Rgb paint = Hex(0xF5F5F0), yellow = Hex(0xF2C94C);
    bool dash = false, zebra = false;
    // A period of 24 pixels, 13 painted and 11 bare.
    auto dashed = [](double along) { return std::fmod(along + 128, 24) < 13; };
    double mid = 64;
    switch (connections) {
        case kNorth | kSouth:
            dash = std::fabs(x - mid) < 1.6 && dashed(y);
            break;
        case kNorth | kEast: {
            double dx = x - (128 - kKerb), dy = y - (128 - kKerb);
            // The centre line is an arc of radius 38 around the inner corner. The angle times 40
            // is close to the length along that arc, so the dashes come out about as long as on a
            // straight. On asphalt the angle is never below a quarter turn negative, and adding
            // 100 keeps the remainder positive.
            double r = std::sqrt(dx * dx + dy * dy), a = std::atan2(-dy, -dx);
            dash = std::fabs(r - (64 - kKerb)) < 1.6 && std::fmod(a * 40 + 100, 24) < 13;
            break;
        }
        case kNorth | kEast | kWest:
            dash = (std::fabs(y - mid) < 1.6 && dashed(x)) ||
                   (std::fabs(x - mid) < 1.6 && y > 128 - kKerb + 4 && dashed(y));
            // Only the outline of the crossing; it is cut into stripes after the switch.
            zebra =
                y > 128 - kKerb - 1 && y < 128 - kKerb + 14 && x > kKerb + 2 && x < 128 - kKerb - 2;
            break;
        default: {
            bool armN = y > 128 - kKerb, armS = y<kKerb, armE = x> 128 - kKerb, armW = x < kKerb;
            dash = ((armN || armS) && std::fabs(x - mid) < 1.6 && dashed(y)) ||
                   ((armE || armW) && std::fabs(y - mid) < 1.6 && dashed(x));
            // The distance outward from the junction. At most one arm flag is set here, because
            // the tile's corners are pavement and have already returned. In the middle it stays 0,
            // so nothing is painted there. The crossing lies between 1 and 14 and the dashes start
            // past 16, clear of it.
            double along = 0;
            if (armN) along = y - (128 - kKerb);
            if (armS) along = kKerb - y;
            if (armE) along = x - (128 - kKerb);
            if (armW) along = kKerb - x;
            dash = dash && along > 16;
            if ((armN || armS) && along > 1 && along < 14) zebra = std::fmod(x - kKerb, 10) < 5.5;
            if ((armE || armW) && along > 1 && along < 14) zebra = std::fmod(y - kKerb, 10) < 5.5;
            break;
        }
    }
    if (zebra && connections == (kNorth | kEast | kWest)) zebra = std::fmod(x - kKerb, 10) < 5.5;
    if (dash) return connections == (kNorth | kSouth) ? yellow : paint;
    if (zebra) return paint;
    return c;
}

bool OnPath(int connections, double x, double y) {
    double m = 64;
    // The corner is a band around the circle of radius 64 about the north-east corner. It leaves
    // through the middle of the north and east sides, where the straight pieces arrive.
    if (connections == (kNorth | kEast)) {
        double dx = x - 128, dy = y - 128;
        return std::fabs(std::sqrt(dx * dx + dy * dy) - m) < kPathHalf;
    }
    bool alongY = std::fabs(x - m) < kPathHalf, alongX = std::fabs(y - m) < kPathHalf;
    bool centre = alongX && alongY;
    if (centre) return true;
    if ((connections & kNorth) && alongY && y > m) return true;
    if ((connections & kSouth) && alongY && y < m) return true;
    if ((connections & kEast) && alongX && x > m) return true;
    if ((connections & kWest) && alongX && x < m) return true;
    return false;
}

Rgb Path(int connections, double x, double y) {
    // A soft edge: the band wobbles a little.
    double wob = (Smooth(x, y, 8, 14) - 0.5) * 3;
    // The wobble is at most 1.5 pixels and shifts only the test for the band. Grass below gets the
    // unshifted position, so the verge matches a plain grass tile.
    double ox = x + wob, oy = y + wob;
    if (!OnPath(connections, ox, oy)) return Grass(x, y);
    Rgb c = Mix(Hex(0xDCCDA5), Hex(0xE6D9B6), Noise01(int(x), int(y), 15));
    if (Noise01(int(x), int(y), 16) < 0.04) c = Hex(0xB9A77E);
    return c;
}

// Shore ring and bed of water of radius r (pixels) around (cx, cy).
Rgb Water(double x, double y, double cx, double cy, double r) {
    double dx = x - cx, dy = y - cy, d = std::sqrt(dx * dx + dy * dy);
    if (d < r) {
        // Squaring t keeps the bed near its first colour over most of the middle: halfway out it
        // is only a quarter mixed.
        double t = d / r;
        Rgb bed = Mix(Hex(0x6E5F47), Hex(0x9A8763), t * t);
        if (Noise01(int(x), int(y), 17) < 0.05) bed = Scale(bed, 0.85);
        return bed;
    }
    // Outside the water come 7 pixels of shore, then 7 of grass with reeds in blocks of 2 by 2.
    if (d < r + 7) return Mix(Hex(0xE8D8A6), Hex(0xD9C38B), Noise01(int(x), int(y), 18));
    Rgb g = Grass(x, y);
    if (d < r + 14 && Noise01(int(x) / 2, int(y) / 2, 19) < 0.12) g = Hex(0x3F7F3A);  // reeds
    return g;
}

Rgb PaintTile(Tile tile, double x, double y) {
    switch (tile) {
        case Tile::Grass:
            return Grass(x, y);
        case Tile::Meadow:
            return Meadow(x, y);
        case Tile::Forest:
            return Forest(x, y);
        case Tile::Pavement:
            return Pavement(x, y);
        case Tile::Plaza:
            return Plaza(x, y);
        case Tile::Parking:
            return Parking(x, y);
        case Tile::Field:
            return Field(x, y);
        case Tile::Sand:
            return Sand(x, y);
        case Tile::RoadStraight:
            return Road(kNorth | kSouth, x, y);
        case Tile::RoadCorner:
            return Road(kNorth | kEast, x, y);
        case Tile::RoadT:
            return Road(kNorth | kEast | kWest, x, y);
        case Tile::RoadCross:
            return Road(kNorth | kEast | kSouth | kWest, x, y);
        case Tile::PathStraight:
            return Path(kNorth | kSouth, x, y);
        case Tile::PathCorner:
            return Path(kNorth | kEast, x, y);
        case Tile::PathT:
            return Path(kNorth | kEast | kWest, x, y);
        case Tile::PathCross:
            return Path(kNorth | kEast | kSouth | kWest, x, y);
        case Tile::Pond:
            return Water(x, y, 64, 64, GroundAtlas::kPondDiameter / 2 * 6.4);
        case Tile::LakeQuarter:
            // The centre is the tile's south-west corner, so four tiles turned around a shared
            // corner make up the whole lake. Diameters are in world units, at 6.4 pixels each.
            return Water(x, y, 0, 0, GroundAtlas::kLakeDiameter / 2 * 6.4);
        case Tile::Count:
            break;
    }
    return Grass(x, y);
}

}  // namespace

// Returns column, then row. The order of the Tile enum fixes the layout, and the constructor
// places tiles by the same rule.
std::array<int, 2> GroundAtlas::Slot(Tile tile) {
    int i = static_cast<int>(tile);
    return {i % kColumns, i / kColumns};
}

// Moves each side one quarter turn counter-clockwise per step: north to west, west to south, south
// to east, east to north. Negative turns work too, as -1 becomes 3.
int GroundAtlas::Turn(int c, int rotate) {
    for (int k = 0; k < ((rotate % 4) + 4) % 4; ++k)
        c = ((c & kNorth) ? kWest : 0) | ((c & kEast) ? kNorth : 0) | ((c & kSouth) ? kEast : 0) |
            ((c & kWest) ? kSouth : 0);
    return c;
}

namespace {
// Tries each base shape at 0 to 3 turns and returns the first match. South and east, for example,
// is the corner turned 3 times. A straight looks the same after two turns, so it gets 0 or 1.
TileChoice Choose(int connections, Tile straight, Tile corner, Tile tee, Tile cross) {
    struct Base {
        Tile tile;
        int mask;
    };
    for (Base b : {Base{straight, kNorth | kSouth}, Base{corner, kNorth | kEast},
                   Base{tee, kNorth | kEast | kWest}, Base{cross, kNorth | kEast | kSouth | kWest}})
        for (int k = 0; k < 4; ++k)
            if (GroundAtlas::Turn(b.mask, k) == connections) return {b.tile, k};
    // Reached when fewer than two sides are joined, since there is no dead-end tile.
    throw std::invalid_argument("no tile joins connections " + std::to_string(connections));
}
}  // namespace

TileChoice GroundAtlas::Road(int connections) {
    return Choose(connections, Tile::RoadStraight, Tile::RoadCorner, Tile::RoadT, Tile::RoadCross);
}

TileChoice GroundAtlas::Path(int connections) {
    return Choose(connections, Tile::PathStraight, Tile::PathCorner, Tile::PathT, Tile::PathCross);
}

GroundAtlas::GroundAtlas() : pixels_(static_cast<size_t>(kWidth) * kHeight) {
    for (int slot = 0; slot < kColumns * kRows; ++slot) {
        // Unused slots show grass, so that a stray offset still looks like ground.
        Tile tile = slot < static_cast<int>(Tile::Count) ? static_cast<Tile>(slot) : Tile::Grass;
        // Tiles are stored edge to edge without borders, which Png adds. Painting at pixel centres
        // (+ 0.5) lets the painters cut the value to an int and get the pixel's own index.
        int ox = (slot % kColumns) * kTilePx, oy = (slot / kColumns) * kTilePx;
        for (int y = 0; y < kTilePx; ++y)
            for (int x = 0; x < kTilePx; ++x)
                At(ox + x, oy + y) = PaintTile(tile, x + 0.5, y + 0.5);
    }
}

// `u` and `v` run from 0 to 1 eastward and northward over the turned tile. The point is turned
// back by `rotate` to find its place in the base tile: after one turn, the middle of the west side
// reads the base tile's north side, as in Turn.
Rgb GroundAtlas::Sample(Tile tile, int rotate, double u, double v) const {
    static const int kSin[4] = {0, 1, 0, -1}, kCos[4] = {1, 0, -1, 0};
    int k = ((rotate % 4) + 4) % 4, s = kSin[k], c = kCos[k];
    double px = (u - 0.5) * kTilePx, py = (v - 0.5) * kTilePx;
    double sx = c * px + s * py + kTilePx / 2.0, sy = -s * px + c * py + kTilePx / 2.0;
    // The far edge would fall one pixel outside: u = 0 with one turn gives sy = kTilePx.
    int ix = std::clamp(static_cast<int>(sx), 0, kTilePx - 1),
        iy = std::clamp(static_cast<int>(sy), 0, kTilePx - 1);
    auto slot = Slot(tile);
    return At(slot[0] * kTilePx + ix, slot[1] * kTilePx + iy);
}

std::string GroundAtlas::Png() const {
    // Larger than the stored picture, because each slot has a border. Repeating the tile's edge
    // pixels there keeps texture filtering from mixing in a neighbouring slot's colour.
    const int width = kSlotPx * kColumns, height = kSlotPx * kRows;
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The tile's own pixel, or the nearest edge pixel in its border.
            int tx = std::clamp(x % kSlotPx - kPadPx, 0, kTilePx - 1),
                ty = std::clamp(y % kSlotPx - kPadPx, 0, kTilePx - 1);
            image.Set(x, height - 1 - y,  // PNG rows run north to south
                      At(x / kSlotPx * kTilePx + tx, y / kSlotPx * kTilePx + ty));
        }
    return image.Png();
}

}  // namespace towngen
