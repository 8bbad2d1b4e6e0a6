// Props: street furniture and play equipment. Fronts (a bench's seat side) face +z.
#include <cmath>

#include "ModelCatalog.h"

namespace towngen {

namespace {

const Rgb kMetal = Hex(0x5F6B73);
const Rgb kWood = Hex(0xB07D4F);
const Rgb kWhite = Hex(0xFFFFFF);
const Rgb kConcrete = Hex(0xBDB7AB);

// Fixes the kind to Props. The radius scale is last and defaults to 1.0, so only props whose upper
// parts reach far beyond their foot need to pass one.
ModelDef Prop(std::string name, int score, double mass, Rgb mapColor, ColliderFit fit,
              std::function<void(MeshBuilder&)> build, double radiusScale = 1.0) {
    return MakeModel(Kind::Props, std::move(name), score, mass, mapColor, fit, std::move(build),
                     radiusScale);
}

}  // namespace

void AddPropModels(std::vector<ModelDef>& out) {
    out.push_back(Prop("Cone", 3, 1.0, Hex(0xFF7B00), ColliderFit::Cylinder, [](MeshBuilder& mb) {
        mb.Box({0, 0.02, 0}, {0.34, 0.04, 0.34}, Hex(0xFF7B00));
        // Each section starts where the last one ends and with the same radius: 0.04 + 0.16 = 0.2,
        // then 0.29, with radii 0.095 and 0.07 at the joins. Changing one height means moving
        // everything above it.
        mb.Frustum({0, 0.04, 0}, 0.14, 0.095, 0.16, 8, Hex(0xFF7B00), Hex(0xFF7B00));
        mb.Frustum({0, 0.2, 0}, 0.095, 0.07, 0.09, 8, kWhite, kWhite);
        mb.Frustum({0, 0.29, 0}, 0.07, 0.025, 0.17, 8, Hex(0xFF7B00), Hex(0xFF7B00));
    }));
    out.push_back(Prop("Hydrant", 4, 30, Hex(0xE63946), ColliderFit::Cylinder, [](MeshBuilder& mb) {
        Rgb red = Hex(0xE63946);
        mb.Cylinder({0, 0, 0}, 0.16, 0.06, 8, Scale(red, 0.8));
        // The parts are stacked by their bases: 0.06 + 0.46 = 0.52 for the cap, and 0.52 + 0.12 =
        // 0.64 for the top nut.
        mb.Cylinder({0, 0.06, 0}, 0.11, 0.46, 8, red);
        mb.Frustum({0, 0.52, 0}, 0.13, 0.05, 0.12, 8, red, red);
        mb.Cylinder({0, 0.64, 0}, 0.035, 0.05, 6, Hex(0xFFD166));
        // One pipe through the barrel makes both side outlets: half its length is 0.17 and the
        // barrel's radius 0.11, so 0.06 sticks out on each side.
        mb.CylinderX({0, 0.38, 0}, 0.05, 0.34, 6, Scale(red, 0.85), Hex(0xFFD166));
        mb.Box({0, 0.3, 0.12}, {0.09, 0.09, 0.08}, Hex(0xFFD166));
    }));
    out.push_back(
        Prop("Bin_Street", 5, 12, Hex(0x2A9D8F), ColliderFit::Cylinder, [](MeshBuilder& mb) {
            mb.Frustum({0, 0, 0}, 0.22, 0.25, 0.78, 10, Hex(0x2A9D8F), Hex(0x264653));
            // The lid starts at radius 0.27 on a bin that ends at 0.25, which leaves a small
            // overhang.
            mb.Frustum({0, 0.78, 0}, 0.27, 0.2, 0.08, 10, Hex(0x264653), Hex(0x264653));
            mb.Box({0, 0.55, 0.25}, {0.2, 0.12, 0.04}, kWhite);
        }));
    out.push_back(Prop("Bin_Wheelie", 6, 15, Hex(0x3A86FF), ColliderFit::Box, [](MeshBuilder& mb) {
        Rgb blue = Hex(0x3A86FF);
        // The body starts at y = 0.07 rather than on the ground and ends at 0.93, exactly where
        // the lid begins.
        mb.Box({0, 0.5, 0}, {0.58, 0.86, 0.66}, blue);
        mb.Box({0, 0.96, 0.02}, {0.62, 0.06, 0.72}, Scale(blue, 0.8));
        // A single cylinder serves as both wheels. Its centre height equals its radius, so it
        // rests on the ground, and it is 0.04 longer than the body on each side.
        mb.CylinderX({0, 0.1, -0.3}, 0.1, 0.66, 8, Hex(0x222222), kMetal);
    }));
    out.push_back(
        Prop("FlowerPot", 3, 4, Hex(0xD1495B), ColliderFit::Cylinder, [](MeshBuilder& mb) {
            mb.Frustum({0, 0, 0}, 0.12, 0.17, 0.24, 8, Hex(0xC8693C), Hex(0x6B4226));
            // The foliage ball reaches down to 0.18, below the pot's rim at 0.24, so it appears to
            // grow out of the soil.
            mb.Sphere({0, 0.3, 0}, 0.12, 6, 4, Hex(0x58A55C));
            mb.Sphere({0.06, 0.38, 0.04}, 0.05, 5, 3, Hex(0xD1495B));
            mb.Sphere({-0.06, 0.36, -0.03}, 0.05, 5, 3, Hex(0xFFD166));
        }));
    out.push_back(Prop("Bollard", 3, 8, Hex(0xFFD166), ColliderFit::Cylinder, [](MeshBuilder& mb) {
        mb.Cylinder({0, 0, 0}, 0.08, 0.6, 8, Hex(0x4A4E57));
        // The band is 0.005 wider than the post, so it covers the post's surface instead of
        // sharing it.
        mb.Cylinder({0, 0.4, 0}, 0.085, 0.08, 8, Hex(0xFFD166));
        mb.Frustum({0, 0.6, 0}, 0.08, 0.03, 0.06, 8, Hex(0x4A4E57), Hex(0x4A4E57));
    }));
    out.push_back(Prop("Mailbox", 5, 20, Hex(0x1D4ED8), ColliderFit::Box, [](MeshBuilder& mb) {
        mb.Box({0, 0.4, 0}, {0.08, 0.8, 0.08}, kMetal);
        mb.Box({0, 0.95, 0}, {0.36, 0.36, 0.46}, Hex(0x1D4ED8));
        // The cylinder's axis lies on the box's top face (0.95 + 0.18 = 1.13) and its length
        // equals the box's width, so only the upper half shows, as a rounded roof.
        mb.CylinderX({0, 1.13, 0}, 0.18, 0.36, 8, Hex(0x1D4ED8), Hex(0x1D4ED8));
        mb.Box({0.2, 1.1, 0.1}, {0.03, 0.2, 0.06}, Hex(0xE63946));
    }));
    out.push_back(Prop("Bench", 10, 40, kWood, ColliderFit::Box, [](MeshBuilder& mb) {
        // Seat slats are 0.11 deep and 0.14 apart, which leaves gaps of 0.03. The back slats sit
        // at negative z, so the seat faces +z.
        for (double z : {-0.12, 0.02, 0.16}) mb.Box({0, 0.45, z}, {1.8, 0.05, 0.11}, kWood);
        for (double y : {0.65, 0.82}) mb.Box({0, y, -0.22}, {1.8, 0.12, 0.04}, kWood);
        for (double x : {-0.75, 0.75}) {
            mb.Box({x, 0.22, 0.15}, {0.06, 0.44, 0.06}, kMetal);
            // The rear posts are 0.9 tall and do two jobs: they are the back legs and they carry
            // the backrest, whose top is at 0.88.
            mb.Box({x, 0.45, -0.22}, {0.06, 0.9, 0.06}, kMetal);
            mb.Box({x, 0.45, 0.0}, {0.06, 0.05, 0.48}, kMetal);
        }
    }));
    // The arm reaches out to +z only, so the lamp is not round about its post; it is fitted with a
    // box, where Lamp_Park has a cylinder.
    out.push_back(Prop("Lamp_Street", 12, 60, Hex(0xFFE066), ColliderFit::Box, [](MeshBuilder& mb) {
        mb.Cylinder({0, 0, 0}, 0.14, 0.35, 8, Hex(0x2B2D42));
        mb.Frustum({0, 0.35, 0}, 0.07, 0.05, 3.8, 6, Hex(0x2B2D42), Hex(0x2B2D42));
        mb.Box({0, 4.1, 0.35}, {0.06, 0.06, 0.75}, Hex(0x2B2D42));
        mb.Box({0, 4.03, 0.72}, {0.3, 0.14, 0.42}, Hex(0x2B2D42));
        // The light panel spans 3.91 to 3.97 and the housing ends at 3.96, so the panel is seated
        // in it and shows 0.05 below.
        mb.Box({0, 3.94, 0.72}, {0.24, 0.06, 0.36}, Hex(0xFFE066));
    }));
    out.push_back(
        Prop("Lamp_Park", 10, 35, Hex(0xFFF3B0), ColliderFit::Cylinder, [](MeshBuilder& mb) {
            mb.Cylinder({0, 0, 0}, 0.12, 0.25, 8, Hex(0x1B4332));
            mb.Cylinder({0, 0.25, 0}, 0.05, 2.6, 6, Hex(0x1B4332));
            // The glass widens upwards from 2.85 to 3.2, where the roof starts with a larger
            // radius, 0.24 against 0.2, and so overhangs it.
            mb.Frustum({0, 2.85, 0}, 0.12, 0.2, 0.35, 6, Hex(0xFFF3B0), Hex(0x1B4332));
            mb.Frustum({0, 3.2, 0}, 0.24, 0.02, 0.18, 6, Hex(0x1B4332), Hex(0x1B4332));
        }));
    out.push_back(Prop("Sign_Stop", 5, 15, Hex(0xD62828), ColliderFit::Box, [](MeshBuilder& mb) {
        mb.Cylinder({0, 0, 0}, 0.04, 2.3, 6, kMetal);
        std::vector<Vec3> octagon;
        for (int i = 0; i < 8; ++i) {
            // The half step turns the octagon by 22.5 degrees, so that it has flat edges at the
            // top, bottom and sides instead of corners there.
            double a = 3.14159265358979 * (i + 0.5) / 4;
            // The plate is at z = 0.05, just in front of the post, whose radius is 0.04. The white
            // bar then goes slightly in front of the plate.
            octagon.push_back({0.32 * std::cos(a), 2.2 + 0.32 * std::sin(a), 0.05});
        }
        mb.TwoSidedFace(octagon, Hex(0xD62828));
        mb.Box({0, 2.2, 0.06}, {0.38, 0.1, 0.02}, kWhite);
    }));
    out.push_back(Prop(
        "TrafficLight", 9, 80, Hex(0x2B2D42), ColliderFit::Cylinder,
        [](MeshBuilder& mb) {
            mb.Cylinder({0, 0, 0}, 0.08, 3.2, 6, Hex(0x2B2D42));
            mb.Box({0, 2.8, 0.15}, {0.32, 0.95, 0.24}, Hex(0x2B2D42));
            // The lamps are centred at z = 0.28 and reach 0.30, while the housing's front is at
            // 0.27, so they stand out by 0.03.
            mb.Box({0, 3.1, 0.28}, {0.18, 0.18, 0.04}, Hex(0xEF233C));
            mb.Box({0, 2.8, 0.28}, {0.18, 0.18, 0.04}, Hex(0xFFB703));
            mb.Box({0, 2.5, 0.28}, {0.18, 0.18, 0.04}, Hex(0x38B000));
        },
        0.4));
    out.push_back(
        Prop("Barrier_Works", 5, 20, Hex(0xF94144), ColliderFit::Box, [](MeshBuilder& mb) {
            // Boards 0.25 wide at a spacing of 0.25 join without gaps, from -0.75 to 0.75. Even
            // ones are red and odd ones white.
            for (int i = 0; i < 6; ++i)
                mb.Box({-0.625 + i * 0.25, 0.8, 0}, {0.25, 0.22, 0.05},
                       i % 2 ? kWhite : Hex(0xF94144));
            for (double x : {-0.65, 0.65}) {
                mb.Box({x, 0.45, 0}, {0.06, 0.9, 0.06}, kMetal);
                mb.Box({x, 0.03, 0}, {0.12, 0.06, 0.5}, Hex(0x222222));
            }
        }));
    out.push_back(Prop("Fence_Picket", 4, 12, kWhite, ColliderFit::Box, [](MeshBuilder& mb) {
        for (int i = 0; i < 9; ++i) {
            // Nine pickets span -0.9 to 0.9, since 8 * 0.225 = 1.8. The rails are 2.0 long, so
            // pieces placed 2.0 apart leave 0.2 between their end pickets, close to the normal
            // spacing.
            double x = -0.9 + i * 0.225;
            mb.Box({x, 0.4, 0}, {0.09, 0.8, 0.04}, kWhite);
            mb.Frustum({x, 0.8, 0}, 0.05, 0, 0.08, 4, kWhite, kWhite);
        }
        for (double y : {0.25, 0.6}) mb.Box({0, y, -0.04}, {2.0, 0.07, 0.04}, kWhite);
    }));
    out.push_back(Prop("Planter_Box", 8, 60, Hex(0xE5989B), ColliderFit::Box, [](MeshBuilder& mb) {
        mb.Box({0, 0.25, 0}, {1.6, 0.5, 0.6}, kWood);
        // The soil's top is at 0.52, 0.02 above the wooden box; at the same height the two faces
        // would flicker.
        mb.Box({0, 0.5, 0}, {1.5, 0.04, 0.5}, Hex(0x6B4226));
        const Rgb petals[] = {Hex(0xE5989B), Hex(0xFFD166), Hex(0xB5179E), Hex(0xFFFFFF)};
        for (int i = 0; i < 6; ++i) {
            // i % 2 places the plants alternately at z = -0.06 and 0.06, a zigzag along the box.
            // The blossom below uses the same x and z and must move with its foliage.
            mb.Sphere({-0.6 + i * 0.24, 0.62, (i % 2) * 0.12 - 0.06}, 0.11, 6, 4, Hex(0x52B788));
            // Four colours serve six plants: i % 4 starts again at plant 4, so the last two repeat
            // the first two.
            mb.Sphere({-0.6 + i * 0.24, 0.72, (i % 2) * 0.12 - 0.06}, 0.06, 5, 3, petals[i % 4]);
        }
    }));
    out.push_back(
        Prop("Vending_Machine", 15, 250, Hex(0xE63946), ColliderFit::Box, [](MeshBuilder& mb) {
            mb.Box({0, 0.95, 0}, {0.9, 1.9, 0.75}, Hex(0xE63946));
            mb.Box({-0.12, 1.2, 0.38}, {0.55, 0.9, 0.04}, Hex(0xBDE0FE));
            // The columns at -0.3, -0.12 and 0.06 are centred on the window's x of -0.12.
            // Colouring by (i + j) % 3 gives each row and each column all three colours.
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    mb.Box({-0.3 + j * 0.18, 0.9 + i * 0.28, 0.41}, {0.1, 0.16, 0.03},
                           (i + j) % 3 == 0   ? Hex(0xFFB703)
                           : (i + j) % 3 == 1 ? Hex(0x8AC926)
                                              : Hex(0x1982C4));
            mb.Box({0.3, 1.2, 0.39}, {0.14, 0.3, 0.03}, Hex(0x2B2D42));
            mb.Box({0, 0.35, 0.39}, {0.6, 0.18, 0.03}, Hex(0x2B2D42));
        }));
    out.push_back(
        Prop("Phone_Booth", 16, 300, Hex(0xD00000), ColliderFit::Box, [](MeshBuilder& mb) {
            Rgb red = Hex(0xD00000);
            mb.Box({0, 1.15, 0}, {1.0, 2.3, 1.0}, red);
            mb.Box({0, 2.4, 0}, {1.1, 0.2, 1.1}, Scale(red, 0.85));
            // Each pass places one pane on a z face and one on an x face, so the two signs give
            // four. The walls are at 0.5 and the panes reach 0.525, so they show outside the solid
            // red box.
            for (double s : {1.0, -1.0}) {
                mb.Box({0, 1.35, s * 0.51}, {0.7, 1.3, 0.03}, Hex(0xCFE8FF));
                mb.Box({s * 0.51, 1.35, 0}, {0.03, 1.3, 0.7}, Hex(0xCFE8FF));
            }
            mb.Box({0, 2.15, 0.52}, {0.6, 0.15, 0.03}, kWhite);
        }));
    out.push_back(Prop("Bus_Stop", 20, 300, Hex(0x48CAE4), ColliderFit::Box, [](MeshBuilder& mb) {
        mb.Box({0, 2.45, 0}, {3.2, 0.1, 1.5}, Hex(0x0077B6));
        // The rear wall is at negative z and nothing closes the other sides, so the shelter is
        // open towards +z.
        mb.Box({0, 1.3, -0.65}, {3.0, 2.1, 0.05}, Hex(0xCAF0F8));
        for (double x : {-1.5, 1.5}) mb.Box({x, 1.2, -0.65}, {0.08, 2.4, 0.08}, kMetal);
        mb.Box({0.95, 1.3, -0.6}, {0.9, 1.5, 0.06}, Hex(0xFFB703));  // poster
        mb.Box({-0.4, 0.45, -0.4}, {1.8, 0.06, 0.4}, kWood);
        mb.Box({-0.4, 0.22, -0.4}, {0.06, 0.44, 0.3}, kMetal);
        // The sign's pole stands at x = 1.75, outside the roof, which ends at 1.6, so it can rise
        // past the roof's height.
        mb.Box({1.75, 1.3, 0.6}, {0.06, 2.6, 0.06}, kMetal);
        mb.Box({1.75, 2.5, 0.6}, {0.5, 0.5, 0.04}, Hex(0x0077B6));
    }));
    out.push_back(Prop("Picnic_Table", 10, 60, kWood, ColliderFit::Box, [](MeshBuilder& mb) {
        mb.Box({0, 0.75, 0}, {1.8, 0.06, 0.8}, kWood);
        for (double z : {-0.65, 0.65}) mb.Box({0, 0.45, z}, {1.8, 0.05, 0.3}, kWood);
        for (double x : {-0.7, 0.7}) {
            mb.Box({x, 0.37, 0}, {0.08, 0.75, 0.08}, Scale(kWood, 0.8));
            // The crossbar reaches z = 0.8 on both sides, level with the outer edges of the
            // benches (0.65 + 0.15), and so carries both of them.
            mb.Box({x, 0.42, 0}, {0.08, 0.05, 1.6}, Scale(kWood, 0.8));
        }
    }));
    out.push_back(Prop(
        "Cafe_Table", 10, 25, Hex(0xF72585), ColliderFit::Cylinder,
        [](MeshBuilder& mb) {
            mb.Cylinder({0, 0, 0}, 0.25, 0.04, 8, kMetal);
            mb.Cylinder({0, 0.04, 0}, 0.035, 2.1, 6, kMetal);
            mb.Cylinder({0, 0.72, 0}, 0.4, 0.04, 10, kWhite);
            const Rgb stripes[] = {Hex(0xF72585), kWhite};
            for (int i = 0; i < 8; ++i) {
                // Neighbouring panels share an edge because a1 of one is a0 of the next. The
                // number of panels must stay even, or two of the same colour would meet where the
                // ring closes.
                double a0 = 6.2831853 * i / 8, a1 = 6.2831853 * (i + 1) / 8;
                mb.TwoSidedFace({{0, 2.35, 0},
                                 {1.1 * std::sin(a0), 1.95, 1.1 * std::cos(a0)},
                                 {1.1 * std::sin(a1), 1.95, 1.1 * std::cos(a1)}},
                                stripes[i % 2]);
            }
            // The angles are in radians and 3.1 apart, so the two seats are almost opposite each
            // other.
            for (double a : {0.8, 3.9})
                mb.Box({0.6 * std::sin(a), 0.25, 0.6 * std::cos(a)}, {0.35, 0.5, 0.35},
                       Hex(0xF9C74F));
        },
        0.5));
    out.push_back(
        Prop("Fountain", 50, 3000, Hex(0x90E0EF), ColliderFit::Cylinder, [](MeshBuilder& mb) {
            mb.Frustum({0, 0, 0}, 2.0, 2.0, 0.55, 12, kConcrete, Hex(0x90E0EF));
            // The water's top is at 0.56, just above the basin's 0.55, so it is visible; its
            // smaller radius leaves a rim 0.2 wide.
            mb.Cylinder({0, 0.5, 0}, 1.8, 0.06, 12, Hex(0x48CAE4));
            mb.Cylinder({0, 0.5, 0}, 0.3, 1.2, 8, kConcrete);
            mb.Frustum({0, 1.7, 0}, 0.3, 0.85, 0.3, 10, kConcrete, Hex(0x90E0EF));
            mb.Frustum({0, 2.0, 0}, 0.12, 0.05, 0.5, 6, Hex(0xCAF0F8), Hex(0xCAF0F8));
        }));
    out.push_back(Prop("Slide", 18, 120, Hex(0xFFBE0B), ColliderFit::Box, [](MeshBuilder& mb) {
        for (double x : {-0.4, 0.4}) {
            mb.Box({x, 0.9, -1.0}, {0.07, 1.8, 0.07}, Hex(0x3A86FF));
            mb.Box({x, 0.9, -0.3}, {0.07, 1.8, 0.07}, Hex(0x3A86FF));
        }
        mb.Box({0, 1.5, -0.65}, {0.9, 0.08, 0.8}, Hex(0xFB5607));
        // Five rungs at 0.3, 0.6 and so on up to 1.5, the height of the platform, just behind the
        // rear posts.
        for (int i = 0; i < 5; ++i)
            mb.Box({0, 0.3 * (i + 1), -1.1}, {0.8, 0.05, 0.12}, Hex(0x3A86FF));
        // The chute starts at the platform's front edge (-0.65 + 0.4 = -0.25) and ends at 0.12,
        // the height of the landing box's top. The corners are listed in order around the face.
        mb.TwoSidedFace(
            {{-0.35, 1.5, -0.25}, {0.35, 1.5, -0.25}, {0.35, 0.12, 1.3}, {-0.35, 0.12, 1.3}},
            Hex(0xFFBE0B));
        mb.Box({0, 0.06, 1.35}, {0.7, 0.12, 0.25}, Hex(0xFFBE0B));
    }));
    out.push_back(Prop("Swing_Set", 18, 150, Hex(0xFF006E), ColliderFit::Box, [](MeshBuilder& mb) {
        mb.Box({0, 2.0, 0}, {2.8, 0.1, 0.1}, Hex(0xFF006E));
        for (double x : {-1.35, 1.35})
            for (double z : {-0.6, 0.6})
                mb.TwoSidedFace(
                    {{x - 0.04, 0, z}, {x + 0.04, 0, z}, {x + 0.04, 2.0, 0}, {x - 0.04, 2.0, 0}},
                    Hex(0xFF006E));
        for (double x : {-0.5, 0.5}) {
            // The ropes run from 0.6 to 2.0, and their upper ends are hidden inside the beam,
            // which spans 1.95 to 2.05.
            mb.Box({x - 0.2, 1.3, 0}, {0.02, 1.4, 0.02}, Hex(0x555555));
            mb.Box({x + 0.2, 1.3, 0}, {0.02, 1.4, 0.02}, Hex(0x555555));
            mb.Box({x, 0.55, 0}, {0.5, 0.06, 0.25}, Hex(0x8338EC));
        }
    }));
    out.push_back(Prop("Seesaw", 10, 60, Hex(0x8AC926), ColliderFit::Box, [](MeshBuilder& mb) {
        mb.Box({0, 0.2, 0}, {0.25, 0.4, 0.3}, Hex(0x1982C4));
        mb.Box({0, 0.45, 0}, {2.6, 0.08, 0.28}, Hex(0x8AC926));
        // The handles start at 0.47, below the plank's top at 0.49, so they are joined to it. They
        // sit 0.2 in from its ends.
        for (double x : {-1.1, 1.1}) mb.Box({x, 0.62, 0}, {0.06, 0.3, 0.34}, Hex(0xFF595E));
    }));
}

}  // namespace towngen
