// Buildings: houses in several styles and colours, shops, the three flat-roofed
// buildings the sparrows sit on, apartments, a tower and farm buildings. Fronts face +z;
// the pivot is the middle of the footprint at ground level.
#include <algorithm>
#include <cmath>

#include "ModelCatalog.h"

namespace towngen {

namespace {

const Rgb kGlass = Hex(0x7CC8F2);
const Rgb kFrame = Hex(0xFFFFFF);
const Rgb kDoor = Hex(0x7A4E2D);
const Rgb kDark = Hex(0x4A4E57);

enum class Wall { Front, Back, Right, Left };  // +z, -z, +x, -x

// A box on a wall: `along` is the position along the wall (x for front/back, z for the
// sides), `y` its middle height; it stands `depth` out of the wall plane at `plane`.
void OnWall(MeshBuilder& mb, Wall wall, double plane, double along, double y, double w, double h,
            double depth, Rgb color) {
    switch (wall) {
        case Wall::Front:
            // The box starts 0.02 inside the wall, so no gap shows, and its face stands depth -
            // 0.02 out: 0.08 for a depth of 0.1. When two boxes overlap on a wall, the deeper one
            // is seen in front. Callers rely on this to layer frames, panels and slats.
            mb.Box({along, y, plane + depth / 2 - 0.02}, {w, h, depth}, color);
            break;
        // For the back and left walls outward is the negative direction, so the plane passed in is
        // negative too, such as -d / 2.
        case Wall::Back:
            mb.Box({along, y, plane - depth / 2 + 0.02}, {w, h, depth}, color);
            break;
        case Wall::Right:
            // On the side walls the width runs along z, so w and depth change places in the size.
            mb.Box({plane + depth / 2 - 0.02, y, along}, {depth, h, w}, color);
            break;
        case Wall::Left:
            mb.Box({plane - depth / 2 + 0.02, y, along}, {depth, h, w}, color);
            break;
    }
}

void Window(MeshBuilder& mb, Wall wall, double plane, double along, double y, double w, double h,
            Rgb frame = kFrame, Rgb glass = kGlass) {
    // The frame is 0.07 wider than the glass on each side but less deep. It stands 0.05 out and
    // the glass 0.08, so the glass covers the middle and leaves a border.
    OnWall(mb, wall, plane, along, y, w + 0.14, h + 0.14, 0.07, frame);
    OnWall(mb, wall, plane, along, y, w, h, 0.1, glass);
}

// `count` windows spread evenly over [a0, a1] of a wall.
void WindowRow(MeshBuilder& mb, Wall wall, double plane, double a0, double a1, int count, double y,
               double w, double h, Rgb frame = kFrame, Rgb glass = kGlass) {
    for (int i = 0; i < count; ++i) {
        // Each window sits in the middle of its own share of the span. From -4.4 to 4.4 with four
        // windows a share is 2.2, and the centres are -3.3, -1.1, 1.1 and 3.3. A count of 0 draws
        // nothing.
        double a = a0 + (a1 - a0) * (i + 0.5) / count;
        Window(mb, wall, plane, a, y, w, h, frame, glass);
    }
}

void Door(MeshBuilder& mb, double x, double frontZ, Rgb color = kDoor) {
    // Frame and leaf both start at the ground. The frame reaches 2.1 and the leaf 1.96, which
    // leaves a border of 0.14 above and 0.1 at each side. A new height needs a new middle height
    // as well, or the door leaves the ground.
    OnWall(mb, Wall::Front, frontZ, x, 1.05, 1.1, 2.1, 0.07, kFrame);
    OnWall(mb, Wall::Front, frontZ, x, 0.98, 0.9, 1.96, 0.1, color);
}

// Windows on all four walls of a w x d body, one row per floor.
void FloorWindows(MeshBuilder& mb, double w, double d, int floors, double floorH, double base,
                  int perFront, int perSide, double ww, double wh, Rgb frame = kFrame) {
    for (int f = 0; f < floors; ++f) {
        // The middle of a window is a little above the middle of its floor. With floors of 3.0
        // from base 0 the rows are at 1.65, 4.65, 7.65 and 10.65.
        double y = base + floorH * (f + 0.55);
        // The rows keep 0.6 clear of the corners. Passing 0 for perFront leaves out both front and
        // back, for houses that place those windows themselves.
        WindowRow(mb, Wall::Front, d / 2, -w / 2 + 0.6, w / 2 - 0.6, perFront, y, ww, wh, frame);
        WindowRow(mb, Wall::Back, -d / 2, -w / 2 + 0.6, w / 2 - 0.6, perFront, y, ww, wh, frame);
        WindowRow(mb, Wall::Right, w / 2, -d / 2 + 0.6, d / 2 - 0.6, perSide, y, ww, wh, frame);
        WindowRow(mb, Wall::Left, -w / 2, -d / 2 + 0.6, d / 2 - 0.6, perSide, y, ww, wh, frame);
    }
}

// Gable roof with its ridge along x (gables at the sides), eaves overhanging by `over`.
void GableAlongX(MeshBuilder& mb, double wallH, double w, double d, double roofH, double over,
                 Rgb roof, Rgb gable) {
    // The roof builder runs its ridge along z, so the roof is turned by 90 degrees and the two
    // footprint sizes are swapped. A 4.4 x 4.0 cottage with an overhang of 0.3 passes 4.6 and 5.0.
    // The placement is reset afterwards, not restored, so call this only from code that has set no
    // placement of its own.
    mb.SetPlacement({}, 90);
    mb.GableRoofZ({0, wallH, 0}, d + 2 * over, w + 2 * over, roofH, roof, gable);
    mb.ResetPlacement();
}

ModelDef Building(std::string name, int score, double mass, Rgb mapColor,
                  std::function<void(MeshBuilder&)> build) {
    return MakeModel(Kind::Buildings, std::move(name), score, mass, mapColor, ColliderFit::Box,
                     std::move(build));
}

// The body box as the collider, so that its top is exactly the roof (parapets, awnings
// and rooftop units stay out of it).
ModelDef WithRoofCollider(ModelDef d, double w, double roof, double depth) {
    // Replaces whatever colliders the model came with by a single box from the ground up to
    // `roof`. The centre has to be at half the roof height for the box to start at y = 0.
    d.fit = ColliderFit::Custom;
    ColliderSpec box;
    box.shape = ColliderSpec::Shape::Box;
    box.center = {0, roof / 2, 0};
    box.size = {w, roof, depth};
    d.colliders = {box};
    return d;
}

// A flat-roofed shop: big window, door, striped awning and a sign. `roof` is the height
// of the roof surface; `parapet` > 0 adds a rim of that height around it.
void ShopBody(MeshBuilder& mb, double w, double d, double roof, double parapet, Rgb wall,
              Rgb awningA, Rgb awningB, Rgb sign) {
    mb.Box({0, roof / 2, 0}, {w, roof, d}, wall, Scale(wall, 0.75));
    if (parapet > 0) {
        // The rim stands on the roof surface and keeps within the footprint. The front and back
        // pieces take the full width. The side pieces are shorter by two thicknesses so that they
        // don't overlap at the corners: 5.4 for a shop 6.0 deep.
        double t = 0.3, top = roof + parapet;
        Rgb rim = Scale(wall, 0.85);
        mb.Box({0, (roof + top) / 2, d / 2 - t / 2}, {w, parapet, t}, rim);
        mb.Box({0, (roof + top) / 2, -d / 2 + t / 2}, {w, parapet, t}, rim);
        mb.Box({w / 2 - t / 2, (roof + top) / 2, 0}, {t, parapet, d - 2 * t}, rim);
        mb.Box({-w / 2 + t / 2, (roof + top) / 2, 0}, {t, parapet, d - 2 * t}, rim);
    }
    // Shop front: a wide window either side of the door.
    Window(mb, Wall::Front, d / 2, -w / 4 - 0.4, 1.3, w / 2 - 2.0, 1.6);
    // The windows leave room for the door and need w above 4 to have any width. At w = 8 this one
    // is 2.0 wide around x = 2.4, from 1.4 to 3.4, while the door frame ends at 0.55.
    Window(mb, Wall::Front, d / 2, w / 4 + 0.4, 1.3, w / 2 - 2.0, 1.6);
    Door(mb, 0, d / 2);
    // Striped awning sloping out over the windows.
    int stripes = 8;
    // The awning falls from 2.9 at the wall to 2.45 at its outer edge, 1.1 in front of it. The
    // sheets have no thickness, which is why they are drawn with two sides.
    double y0 = 2.9, y1 = 2.45, out = 1.1;
    for (int i = 0; i < stripes; ++i) {
        // The stripes share the width less 0.3 at each end. At w = 8 each is 0.925 wide. The first
        // one takes awningB and the last awningA.
        double x0 = -w / 2 + 0.3 + (w - 0.6) * i / stripes,
               x1 = -w / 2 + 0.3 + (w - 0.6) * (i + 1) / stripes;
        mb.TwoSidedFace(
            {{x0, y0, d / 2}, {x1, y0, d / 2}, {x1, y1, d / 2 + out}, {x0, y1, d / 2 + out}},
            i % 2 ? awningA : awningB);
    }
    // Sign board between awning and roof.
    if (roof - 3.05 > 0.5) {
        // The test above lets only roofs over 3.55 have a sign, so h is at least 0.3. For a roof
        // of 4.2 h is 0.9 and the board goes from 3.1 to 4.0, between the awning and the roof
        // edge.
        double h = std::min(0.9, roof - 3.25);
        OnWall(mb, Wall::Front, d / 2, 0, 3.05 + h / 2 + 0.05, w * 0.55, h, 0.12, sign);
        // The deeper inner panel stands 0.04 in front of the board.
        OnWall(mb, Wall::Front, d / 2, 0, 3.05 + h / 2 + 0.05, w * 0.45, h * 0.45, 0.16, kFrame);
    }
    WindowRow(mb, Wall::Right, w / 2, -d / 2 + 1, d / 2 - 1, 2, 2.2, 1.2, 1.0);
    WindowRow(mb, Wall::Left, -w / 2, -d / 2 + 1, d / 2 - 1, 2, 2.2, 1.2, 1.0);
    WindowRow(mb, Wall::Back, -d / 2, -w / 2 + 1, w / 2 - 1, 2, 2.2, 1.2, 1.0);
}

}  // namespace

void AddBuildingModels(std::vector<ModelDef>& out) {
    struct Colors {
        const char* suffix;
        Rgb wall, roof;
    };

    // Cottages: a small house with the ridge along the front, a chimney.
    for (Colors c : {Colors{"Cream", Hex(0xF4E3C1), Hex(0xD9534F)},
                     Colors{"Peach", Hex(0xF7B89C), Hex(0x5B7083)},
                     Colors{"Mint", Hex(0xA8E0C5), Hex(0xC96A3D)},
                     Colors{"Sky", Hex(0xA9CFEF), Hex(0x8B5A3C)}}) {
        // Only the colours differ within a style, and the wall colour is also the map colour. The
        // two numbers are the score and the mass. The build function keeps its own copy of c,
        // because the loop variable is gone when the loop ends.
        out.push_back(Building(
            std::string("House_Cottage_") + c.suffix, 40, 20000, c.wall, [c](MeshBuilder& mb) {
                double w = 4.4, d = 4.0, h = 2.6;
                mb.Box({0, h / 2, 0}, {w, h, d}, c.wall);
                GableAlongX(mb, h, w, d, 1.7, 0.3, c.roof, c.wall);
                // The chimney goes from 3.4 to 4.8, which is 0.5 above the ridge at 2.6 + 1.7 =
                // 4.3. Its foot is below the roof slope, so no gap shows there.
                mb.Box({1.2, h + 1.5, -0.6}, {0.5, 1.4, 0.5}, Hex(0xB5654A));
                Door(mb, 0, d / 2);
                Window(mb, Wall::Front, d / 2, -1.4, 1.5, 0.8, 0.8);
                Window(mb, Wall::Front, d / 2, 1.4, 1.5, 0.8, 0.8);
                Window(mb, Wall::Right, w / 2, 0, 1.5, 0.9, 0.8);
                Window(mb, Wall::Left, -w / 2, 0, 1.5, 0.9, 0.8);
                Window(mb, Wall::Back, -d / 2, 0, 1.5, 1.2, 0.8);
                mb.Box({0, 0.08, d / 2 + 0.45}, {1.4, 0.16, 0.8}, Hex(0xBDB5A6));  // doorstep
            }));
    }

    // Gable houses: the gable faces the street, with an attic window.
    for (Colors c : {Colors{"Lemon", Hex(0xF6E27A), Hex(0x3D5A80)},
                     Colors{"Lilac", Hex(0xC9B3E6), Hex(0x7B4B94)},
                     Colors{"Coral", Hex(0xF28B82), Hex(0x6B4F3A)}}) {
        out.push_back(Building(
            std::string("House_Gable_") + c.suffix, 55, 28000, c.wall, [c](MeshBuilder& mb) {
                double w = 5.6, d = 5.0, h = 3.0;
                mb.Box({0, h / 2, 0}, {w, h, d}, c.wall);
                mb.GableRoofZ({0, h, 0}, w + 0.6, d + 0.6, 2.1, c.roof, c.wall);
                Door(mb, -1.2, d / 2);
                Window(mb, Wall::Front, d / 2, 1.3, 1.6, 1.4, 1.0);
                Window(mb, Wall::Front, d / 2, 0, h + 0.75, 0.7, 0.7);
                WindowRow(mb, Wall::Right, w / 2, -d / 2, d / 2, 2, 1.6, 0.9, 0.9);
                WindowRow(mb, Wall::Left, -w / 2, -d / 2, d / 2, 2, 1.6, 0.9, 0.9);
                Window(mb, Wall::Back, -d / 2, 0, 1.6, 1.4, 0.9);
                // Porch roof over the door.
                mb.Box({-1.2, 2.45, d / 2 + 0.5}, {1.6, 0.1, 1.0}, c.roof);
                // The posts stand 0.65 to either side of the door at x = -1.2. Their height of 2.4
                // is exactly the underside of the porch roof, 2.45 less half its thickness.
                mb.Box({-1.85, 1.2, d / 2 + 0.9}, {0.1, 2.4, 0.1}, kFrame);
                mb.Box({-0.55, 1.2, d / 2 + 0.9}, {0.1, 2.4, 0.1}, kFrame);
            }));
    }

    // Hip-roofed bungalows with a garage door.
    for (Colors c : {Colors{"White", Hex(0xF2F2F2), Hex(0x2F6F73)},
                     Colors{"Sand", Hex(0xE9C46A), Hex(0xA23E48)},
                     Colors{"Teal", Hex(0x86CFC6), Hex(0x5B4B8A)}}) {
        out.push_back(
            Building(std::string("House_Hip_") + c.suffix, 65, 32000, c.wall, [c](MeshBuilder& mb) {
                double w = 6.2, d = 5.8, h = 3.0;
                mb.Box({0, h / 2, 0}, {w, h, d}, c.wall);
                mb.HipRoof({0, h, 0}, w + 0.6, d + 0.6, 1.8, 2.0, c.roof);
                // The garage door covers x from 0.4 to 2.8 and starts at the ground. The front
                // door's frame ends at -0.05, so moving either one means checking the other.
                OnWall(mb, Wall::Front, d / 2, 1.6, 1.1, 2.4, 2.2, 0.08,
                       Hex(0xDADADA));  // garage door
                // Four slats at 0.35, 0.9, 1.45 and 2.0. They stand 0.10 out, in front of the
                // garage door at 0.06.
                for (int i = 0; i < 4; ++i)
                    OnWall(mb, Wall::Front, d / 2, 1.6, 0.35 + i * 0.55, 2.3, 0.05, 0.12,
                           Hex(0xB0B0B0));
                Door(mb, -0.6, d / 2);
                Window(mb, Wall::Front, d / 2, -2.1, 1.6, 1.0, 0.9);
                WindowRow(mb, Wall::Right, w / 2, -d / 2, d / 2, 2, 1.6, 1.0, 0.9);
                WindowRow(mb, Wall::Left, -w / 2, -d / 2, d / 2, 2, 1.6, 1.0, 0.9);
                WindowRow(mb, Wall::Back, -d / 2, -w / 2, w / 2, 3, 1.6, 1.0, 0.9);
            }));
    }

    // Two-storey town houses, narrow and tall, with a balcony.
    for (Colors c : {Colors{"Brick", Hex(0xC8553D), Hex(0x4A4E57)},
                     Colors{"Blue", Hex(0x8FB8DE), Hex(0xD9534F)},
                     Colors{"Olive", Hex(0xB5C99A), Hex(0x6B4F3A)}}) {
        out.push_back(Building(
            std::string("House_Town_") + c.suffix, 70, 36000, c.wall, [c](MeshBuilder& mb) {
                double w = 4.6, d = 6.0, h = 5.8;
                mb.Box({0, h / 2, 0}, {w, h, d}, c.wall);
                GableAlongX(mb, h, w, d, 2.0, 0.25, c.roof, c.wall);
                Door(mb, 1.1, d / 2);
                Window(mb, Wall::Front, d / 2, -1.0, 1.4, 1.2, 1.0);
                Window(mb, Wall::Front, d / 2, -1.0, 4.2, 1.0, 1.1);
                Window(mb, Wall::Front, d / 2, 1.1, 4.2, 1.0, 1.1);
                // Draws the side windows only. The front has a door in the way and the back has
                // its own sizes, so both are placed by hand. Two floors of 2.9 make up the wall
                // height of 5.8.
                FloorWindows(mb, w, d, 2, 2.9, 0, 0, 2, 0.8, 0.9);
                WindowRow(mb, Wall::Back, -d / 2, -w / 2, w / 2, 2, 1.5, 0.9, 0.9);
                WindowRow(mb, Wall::Back, -d / 2, -w / 2, w / 2, 2, 4.4, 0.9, 0.9);
                // Balcony under the upper front windows.
                mb.Box({0, 3.2, d / 2 + 0.45}, {3.6, 0.12, 0.9}, kFrame);
                // The railing starts at 3.25, just inside the balcony slab, whose top is at 3.26.
                // It ends at 3.85.
                mb.Box({0, 3.55, d / 2 + 0.88}, {3.6, 0.6, 0.06}, Scale(c.roof, 1.2));
            }));
    }

    // Modern houses: two offset flat-roofed boxes, wood panel, big glass.
    for (Colors c : {Colors{"White", Hex(0xF4F4F0), Hex(0x3A3A3A)},
                     Colors{"Grey", Hex(0xB9C0C7), Hex(0x2B2D42)}}) {
        out.push_back(Building(
            std::string("House_Modern_") + c.suffix, 80, 40000, c.wall, [c](MeshBuilder& mb) {
                double w = 7.2, d = 6.0;
                mb.Box({0, 1.6, 0}, {w, 3.2, d}, c.wall, c.roof);
                // The upper box stands on the lower one, from 3.2 to 6.0. Its front is at z = -0.4
                // + 2.5 = 2.1, the plane the upper window below uses. Moving the box means moving
                // that window and the roof slab too.
                mb.Box({-0.9, 4.6, -0.4}, {5.0, 2.8, 5.0}, c.wall, c.roof);
                mb.Box({-0.9, 6.05, -0.4}, {5.2, 0.12, 5.2}, c.roof);
                OnWall(mb, Wall::Front, d / 2, 2.2, 1.4, 2.2, 2.6, 0.1,
                       Hex(0xB07D4F));  // wood panel
                Window(mb, Wall::Front, d / 2, -1.4, 1.5, 3.0, 2.0, c.roof);
                Window(mb, Wall::Front, 2.1, -0.9, 4.6, 3.6, 1.6, c.roof);
                WindowRow(mb, Wall::Right, w / 2, -d / 2, d / 2, 2, 1.6, 1.4, 1.2, c.roof);
                WindowRow(mb, Wall::Left, -w / 2, -d / 2, d / 2, 2, 1.6, 1.4, 1.2, c.roof);
                // The door is in front of the wood panel, which stands 0.08 out of the wall, so
                // its plane is moved out by 0.1. At d / 2 its frame would be hidden behind the
                // panel.
                Door(mb, 2.2, d / 2 + 0.1, Hex(0x3A3A3A));
            }));
    }

    // Shops with striped awnings.
    struct ShopColors {
        const char* name;
        Rgb wall, a, b, sign;
    };
    for (ShopColors s :
         {ShopColors{"Shop_Bakery", Hex(0xF9DCC4), Hex(0xE76F51), Hex(0xFFFFFF), Hex(0xE76F51)},
          ShopColors{"Shop_Cafe", Hex(0xCDE7B0), Hex(0x2A9D8F), Hex(0xFFFFFF), Hex(0x264653)},
          ShopColors{"Shop_Flowers", Hex(0xFFD6E0), Hex(0xEF476F), Hex(0xFFF1F5), Hex(0x06D6A0)},
          ShopColors{"Shop_Grocery", Hex(0xFFF3B0), Hex(0x3A86FF), Hex(0xFFFFFF), Hex(0xFB8500)}}) {
        out.push_back(Building(s.name, 90, 45000, s.wall, [s](MeshBuilder& mb) {
            ShopBody(mb, 8.0, 6.0, 4.2, 0.3, s.wall, s.a, s.b, s.sign);
        }));
    }

    // The three perches of the sparrows: their roof heights are fixed.
    out.push_back(WithRoofCollider(
        Building("Shop_Market", 110, 60000, Hex(0xFFE5B4),
                 [](MeshBuilder& mb) {
                     // Both constants are heights above the ground, while ShopBody wants the
                     // height of the rim alone, hence the difference.
                     ShopBody(mb, 9.0, 11.0, kMarketRoof, kMarketParapet - kMarketRoof,
                              Hex(0xFFE5B4), Hex(0xF4A261), Hex(0xFFFFFF), Hex(0x9B5DE5));
                 }),
        9.0, kMarketRoof, 11.0));
    out.push_back(WithRoofCollider(
        Building(
            "Office_Corner", 120, 70000, Hex(0x9AD1D4),
            [](MeshBuilder& mb) {
                // The footprint is given again to WithRoofCollider below, as 10.0 and 9.0. Change
                // both together, or the collider no longer fits the walls.
                double w = 10.0, d = 9.0, h = kOfficeRoof;
                mb.Box({0, h / 2, 0}, {w, h, d}, Hex(0x9AD1D4), Hex(0x6C8EA4));
                mb.Box({0, 3.45, 0}, {w + 0.1, 0.25, d + 0.1}, Hex(0xFFFFFF));  // floor band
                for (int f = 0; f < 2; ++f) {
                    // The window rows are at 1.7 and 5.15, below and above the white band at 3.45.
                    double y = 1.7 + f * 3.45;
                    WindowRow(mb, Wall::Front, d / 2, -w / 2 + 0.5, w / 2 - 0.5, 4, y, 1.7, 1.6);
                    WindowRow(mb, Wall::Back, -d / 2, -w / 2 + 0.5, w / 2 - 0.5, 4, y, 1.7, 1.6);
                    WindowRow(mb, Wall::Right, w / 2, -d / 2 + 0.5, d / 2 - 0.5, 3, y, 1.7, 1.6);
                    WindowRow(mb, Wall::Left, -w / 2, -d / 2 + 0.5, d / 2 - 0.5, 3, y, 1.7, 1.6);
                }
                Door(mb, 0, d / 2, Hex(0x33415C));
                // Stands on the roof surface, from h to h + 0.8, and is not part of the collider.
                mb.Box({-3.0, h + 0.4, -2.5}, {1.6, 0.8, 1.2},
                       Hex(0xC0C4C8));  // air conditioner, away from the perches
            }),
        10.0, kOfficeRoof, 9.0));
    out.push_back(WithRoofCollider(
        Building("Shop_Garage", 95, 50000, Hex(0xE0E1DD),
                 [](MeshBuilder& mb) {
                     double w = 8.0, d = 10.0, h = kGarageRoof;
                     mb.Box({0, h / 2, 0}, {w, h, d}, Hex(0xE0E1DD), Hex(0x778DA9));
                     // Each garage door is 3.2 wide, from 0.3 to 3.5 off the middle. That leaves
                     // 0.6 between the two and 0.5 to each corner.
                     for (double x : {-1.9, 1.9}) {
                         OnWall(mb, Wall::Front, d / 2, x, 1.5, 3.2, 3.0, 0.08, Hex(0xF28482));
                         // Five slats from 0.35 to 2.75, spaced 0.6 apart, on a door 3.0 high.
                         for (int i = 0; i < 5; ++i)
                             OnWall(mb, Wall::Front, d / 2, x, 0.35 + i * 0.6, 3.1, 0.05, 0.12,
                                    Hex(0xD65A58));
                     }
                     // The sign spans 3.3 to 3.9, above the doors, which end at 3.0.
                     OnWall(mb, Wall::Front, d / 2, 0, 3.6, 5.0, 0.6, 0.12, Hex(0x1D3557));
                     WindowRow(mb, Wall::Right, w / 2, -d / 2 + 1, d / 2 - 1, 3, 2.2, 1.2, 0.9);
                     WindowRow(mb, Wall::Left, -w / 2, -d / 2 + 1, d / 2 - 1, 3, 2.2, 1.2, 0.9);
                 }),
        8.0, kGarageRoof, 10.0));

    // Apartment blocks: four floors, balconies, a flat roof with a rim.
    for (Colors c : {Colors{"Peach", Hex(0xF6BD9C), Hex(0x9C6644)},
                     Colors{"Blue", Hex(0xA2C4E0), Hex(0x3D5A80)}}) {
        out.push_back(Building(
            std::string("Apartment_") + c.suffix, 160, 120000, c.wall, [c](MeshBuilder& mb) {
                double w = 10.0, d = 10.0, h = 12.0;
                mb.Box({0, h / 2, 0}, {w, h, d}, c.wall, Scale(c.wall, 0.8));
                // A slab over the whole roof, 0.1 wider than the walls on each side, from 12.0 to
                // 12.4.
                mb.Box({0, h + 0.2, 0}, {w + 0.2, 0.4, d + 0.2}, c.roof);
                FloorWindows(mb, w, d, 4, 3.0, 0, 4, 4, 1.2, 1.3);
                // Starts at 1 because the ground floor has no balcony. The slabs are at 3.1, 6.1
                // and 9.1, below the windows of their floors, which start 0.9 higher.
                for (int f = 1; f < 4; ++f)
                    for (double x : {-2.5, 2.5})
                        mb.Box({x, f * 3.0 + 0.1, d / 2 + 0.5}, {2.6, 0.15, 1.0}, c.roof);
                // The inner ground floor windows begin 0.43 from the middle, frame included, and
                // the door frame reaches 0.55. Moved out by 0.05, the door frame stands 0.10 from
                // the wall and covers the glass at 0.08.
                Door(mb, 0, d / 2 + 0.05, Hex(0x5C4033));
                // Rests on the roof slab: its lower side is at h + 0.4.
                mb.Box({2.0, h + 0.9, -2.0}, {2.0, 1.0, 2.0}, Hex(0xC9C9C9));
            }));
    }
    out.push_back(Building("Tower_Glass", 260, 300000, Hex(0x6FB1D6), [](MeshBuilder& mb) {
        double w = 10.0, d = 10.0, h = 21.0;
        mb.Box({0, h / 2, 0}, {w, h, d}, Hex(0x5E9FC9), Hex(0x4A5A6A));
        // Seven floors of 3.0 fill the height of 21. Each band begins at its floor line, the first
        // on the ground and the last at 18.0.
        for (int f = 0; f < 7; ++f) {
            double y = f * 3.0 + 0.15;
            mb.Box({0, y, 0}, {w + 0.12, 0.3, d + 0.12}, Hex(0xE8EEF2));
        }
        // Five uprights a side, at -4, -2, 0, 2 and 4. They stand 0.09 out and the bands 0.06, so
        // the uprights pass in front.
        for (int i = -2; i <= 2; ++i) {
            mb.Box({i * 2.0, h / 2, d / 2 + 0.04}, {0.15, h, 0.1}, Hex(0xE8EEF2));
            mb.Box({i * 2.0, h / 2, -d / 2 - 0.04}, {0.15, h, 0.1}, Hex(0xE8EEF2));
            mb.Box({w / 2 + 0.04, h / 2, i * 2.0}, {0.1, h, 0.15}, Hex(0xE8EEF2));
            mb.Box({-w / 2 - 0.04, h / 2, i * 2.0}, {0.1, h, 0.15}, Hex(0xE8EEF2));
        }
        mb.Box({0, h + 0.6, 0}, {6, 1.2, 6}, Hex(0xD0D6DC));
        // The mast starts at h + 1.2, the top of the roof box.
        mb.Cylinder({0, h + 1.2, 0}, 0.12, 3.0, 6, Hex(0xE63946));
    }));

    // Small kiosk: the first building a growing hole can take.
    out.push_back(Building("Kiosk_Striped", 25, 6000, Hex(0x4EA8DE), [](MeshBuilder& mb) {
        double w = 2.6, d = 2.6, h = 2.3;
        mb.Box({0, h / 2, 0}, {w, h, d}, Hex(0x4EA8DE));
        mb.HipRoof({0, h, 0}, w + 0.5, d + 0.5, 0.8, 0, Hex(0xFFFFFF));
        OnWall(mb, Wall::Front, d / 2, 0, 1.4, 2.0, 0.9, 0.1, Hex(0xFFF3C4));
        // The counter is at 0.95, the lower edge of the hatch above it, and reaches 0.5 out from
        // the wall.
        mb.Box({0, 0.95, d / 2 + 0.25}, {2.2, 0.1, 0.5}, Hex(0xFFFFFF));
    }));

    // Farm buildings.
    out.push_back(Building("Barn_Red", 120, 80000, Hex(0xC0392B), [](MeshBuilder& mb) {
        double w = 8.0, d = 12.0, h = 4.0;
        Rgb red = Hex(0xC0392B), roof = Hex(0x5D4037), trim = Hex(0xFFFFFF);
        mb.Box({0, h / 2, 0}, {w, h, d}, red);
        // Gambrel roof: two slopes a side, ridge along z.
        std::vector<Vec3> profile = {{-w / 2 - 0.2, h, 0},
                                     {-w / 2 + 0.9, h + 2.0, 0},
                                     {0, h + 3.0, 0},
                                     {w / 2 - 0.9, h + 2.0, 0},
                                     {w / 2 + 0.2, h, 0}};
        // A point within the roof space, between the eaves at h and the ridge at h + 3. Each roof
        // face gets it as the mark of its inner side, so it has to stay enclosed if the profile
        // changes.
        Vec3 inside{0, h + 1.2, 0};
        double z0 = -d / 2 - 0.3, z1 = d / 2 + 0.3;
        // Five profile points give four slopes. The odd ones are slightly darker, so the two
        // slopes on a side can be told apart.
        for (size_t i = 0; i + 1 < profile.size(); ++i) {
            const Vec3 &a = profile[i], &b = profile[i + 1];
            mb.Face({{a.x, a.y, z0}, {b.x, b.y, z0}, {b.x, b.y, z1}, {a.x, a.y, z1}},
                    i % 2 ? Scale(roof, 0.9) : roof, inside);
        }
        for (double z : {d / 2, -d / 2}) {
            std::vector<Vec3> gable;
            // The clamp pulls the eaves points in from 4.2 to 4.0, which keeps the gable flush
            // with the walls while the roof overhangs. The other points are already within the
            // walls.
            for (const Vec3& p : profile) gable.push_back({std::clamp(p.x, -w / 2, w / 2), p.y, z});
            mb.Face(gable, red, inside);
        }
        // Closes the roof from below at eaves height, so the overhang is not open when seen from
        // underneath.
        mb.Face({{-w / 2 - 0.2, h, z0},
                 {w / 2 + 0.2, h, z0},
                 {w / 2 + 0.2, h, z1},
                 {-w / 2 - 0.2, h, z1}},
                roof, inside);
        OnWall(mb, Wall::Front, d / 2, 0, 1.6, 3.4, 3.2, 0.08, trim);
        // The door leaf stands 0.10 out, in front of the white trim at 0.06, and is 0.2 narrower
        // on each side.
        OnWall(mb, Wall::Front, d / 2, 0, 1.55, 3.0, 3.0, 0.12, Hex(0x8E2A20));
        // A hatch in the gable, from 4.85 to 5.75. The walls end at 4.0, but the gable is in the
        // same plane, so d / 2 holds here too.
        OnWall(mb, Wall::Front, d / 2, 0, 5.3, 1.0, 0.9, 0.1, trim);
        WindowRow(mb, Wall::Right, w / 2, -d / 2 + 1, d / 2 - 1, 3, 2.4, 0.9, 0.9, trim,
                  Hex(0x3B3B3B));
        WindowRow(mb, Wall::Left, -w / 2, -d / 2 + 1, d / 2 - 1, 3, 2.4, 0.9, 0.9, trim,
                  Hex(0x3B3B3B));
    }));
    out.push_back(Building("Windmill", 100, 40000, Hex(0xF1E3D3), [](MeshBuilder& mb) {
        mb.Frustum({0, 0, 0}, 2.0, 1.3, 7.0, 8, Hex(0xF1E3D3), Hex(0xF1E3D3));
        mb.Frustum({0, 7.0, 0}, 1.5, 0, 1.6, 8, Hex(0x8D5524), Hex(0x8D5524));
        // The tower narrows from radius 2.0 to 1.3 over 7.0, which is 0.1 per unit of height.
        // Anything on its front therefore needs a plane for its own height: 1.95 for the door, 1.6
        // for the window at 4.5.
        OnWall(mb, Wall::Front, 1.95, 0, 1.0, 1.0, 2.0, 0.15, kDoor);
        Window(mb, Wall::Front, 1.6, 0, 4.5, 0.7, 0.8);
        mb.Box({0, 7.0, 1.7}, {0.4, 0.4, 0.8}, kDark);
        // Four sails in the plane in front of the cap.
        for (int i = 0; i < 4; ++i) {
            // The sails stand at 45, 135, 225 and 315 degrees, a diagonal cross.
            double a = kPi / 4 + i * kPi / 2;
            // `dir` points out along the sail and `side` is `dir` turned a quarter, so the same
            // offsets below serve all four sails.
            Vec3 dir{std::cos(a), std::sin(a), 0}, side{-std::sin(a), std::cos(a), 0};
            Vec3 hub{0, 7.0, 2.15};
            // The sheet goes from 0.5 to 5.0 along the arm and lies almost wholly to one side of
            // it, from -0.05 to 1.0. The lowest corner, on the sail at 225 degrees, is at about
            // 7.0 - 3.54 - 0.71 = 2.75, above the top of the door at 2.0.
            Vec3 p0 = hub + dir * 0.5 - side * 0.05, p1 = hub + dir * 5.0 - side * 0.05;
            Vec3 p2 = hub + dir * 5.0 + side * 1.0, p3 = hub + dir * 0.5 + side * 1.0;
            mb.TwoSidedFace({p0, p1, p2, p3}, Hex(0xFAF3E0));
            mb.TwoSidedFace({hub - side * 0.08, hub + dir * 5.0 - side * 0.08,
                             hub + dir * 5.0 + side * 0.08, hub + side * 0.08},
                            Hex(0x6D4C41));
        }
    }));
}

}  // namespace towngen
