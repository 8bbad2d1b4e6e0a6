// Vehicles: bikes, cars in several colours, vans, a bus, trucks and a tractor. They
// drive along +z (the front); symmetric about x = 0.
#include "ModelCatalog.h"

namespace towngen {

namespace {

// These colours live at namespace scope, so the build lambdas below can use them without capturing
// them.
const Rgb kTyre = Hex(0x22252A);
const Rgb kHub = Hex(0xC9CED6);
const Rgb kCarGlass = Hex(0x9BD3F0);
const Rgb kBumper = Hex(0x3D4149);
const Rgb kHead = Hex(0xFFF6C2);
const Rgb kTail = Hex(0xE63946);

// Fixes the kind and the box collider fit for every vehicle, so an entry gives only its name,
// score, mass, map colour and build function.
ModelDef Vehicle(std::string name, int score, double mass, Rgb mapColor,
                 std::function<void(MeshBuilder&)> build) {
    return MakeModel(Kind::Vehicles, std::move(name), score, mass, mapColor, ColliderFit::Box,
                     std::move(build));
}

// Places four wheels. The centre's height equals the radius, so the tyres touch y = 0. front and
// back are signed z positions of the axles, so back is normally negative. A tyre is 0.26 wide and
// centred 0.12 inside the body's side, which leaves its outer face 0.01 outside: at width 1.7 that
// is 0.85 - 0.12 + 0.13 = 0.86.
void Wheels(MeshBuilder& mb, double width, double r, double front, double back) {
    for (double z : {front, back})
        for (double s : {-1.0, 1.0}) {
            mb.CylinderX({s * (width / 2 - 0.12), r, z}, r, 0.26, 10, kTyre, kTyre);
            mb.CylinderX({s * (width / 2 - 0.005), r, z}, r * 0.5, 0.02, 8, kHub, kHub);
        }
}

// Filled by position, and all fields are doubles, so reordering them would change the cars below
// without a compile error. cabinZ is the cabin centre's offset from the car's middle; a negative
// value moves it toward the rear.
struct CarShape {
    double length, width, bodyH, cabinH, cabinLen, cabinZ;
};

// A car: body, glasshouse, lights, bumpers, wheels.
void Car(MeshBuilder& mb, const CarShape& s, Rgb body, Rgb roof) {
    // Boxes are given by centre and full size, so heights stack by halves. The compact's body
    // spans y 0.22 to 0.84 around y0 = 0.53, and its cabin continues from 0.84 to 1.46.
    double clear = 0.22, y0 = clear + s.bodyH / 2;
    mb.Box({0, y0, 0}, {s.width, s.bodyH, s.length}, body);
    double cy = clear + s.bodyH + s.cabinH / 2;
    mb.Box({0, cy, s.cabinZ}, {s.width - 0.16, s.cabinH, s.cabinLen}, body, roof);
    // Glass: side strips and the two screens.
    mb.Box({0, cy, s.cabinZ}, {s.width - 0.12, s.cabinH * 0.65, s.cabinLen - 0.35}, kCarGlass);
    // Each screen is centred on an end face of the cabin, so half of its 0.06 thickness shows and
    // the rest is buried. The side glass is 0.35 shorter than the cabin and shows only at the
    // sides, where it stands out by 0.02.
    mb.Box({0, cy, s.cabinZ + s.cabinLen / 2}, {s.width - 0.35, s.cabinH * 0.7, 0.06}, kCarGlass);
    mb.Box({0, cy, s.cabinZ - s.cabinLen / 2}, {s.width - 0.35, s.cabinH * 0.7, 0.06}, kCarGlass);
    for (double x : {-1.0, 1.0}) {
        mb.Box({x * (s.width / 2 - 0.3), y0 + 0.05, s.length / 2 + 0.02}, {0.34, 0.14, 0.05},
               kHead);
        mb.Box({x * (s.width / 2 - 0.3), y0 + 0.05, -s.length / 2 - 0.02}, {0.34, 0.14, 0.05},
               kTail);
    }
    // The bumpers reach 0.09 past each end of the body, so the finished compact is 3.78 long, not
    // 3.6.
    mb.Box({0, clear + 0.08, s.length / 2 + 0.04}, {s.width + 0.04, 0.16, 0.1}, kBumper);
    mb.Box({0, clear + 0.08, -s.length / 2 - 0.04}, {s.width + 0.04, 0.16, 0.1}, kBumper);
    // The axles sit 0.75 in from the ends: z = 1.05 and -1.05 for the compact, 1.45 and -1.45 for
    // the sedan.
    Wheels(mb, s.width, 0.32, s.length / 2 - 0.75, -s.length / 2 + 0.75);
}

}  // namespace

// Appends to out and leaves what it already holds. Each entry's lambda builds the mesh in its own
// space, with y = 0 as the ground.
void AddVehicleModels(std::vector<ModelDef>& out) {
    out.push_back(Vehicle("Bike", 8, 15, Hex(0x06D6A0), [](MeshBuilder& mb) {
        Rgb frame = Hex(0x06D6A0);
        // The bike and the scooter have one wheel per axle on the centre line, so they can't use
        // Wheels, which places pairs.
        for (double z : {0.55, -0.55}) mb.CylinderX({0, 0.33, z}, 0.33, 0.05, 12, kTyre, kHub);
        mb.Box({0, 0.55, 0}, {0.05, 0.05, 1.0}, frame);
        // This post ends at y = 0.875, exactly where the saddle's underside begins (0.9 - 0.025).
        mb.Box({0, 0.6, -0.2}, {0.05, 0.55, 0.05}, frame);
        mb.Box({0, 0.62, 0.45}, {0.05, 0.6, 0.05}, frame);
        mb.Box({0, 0.9, -0.22}, {0.14, 0.05, 0.26}, Hex(0x2B2D42));
        mb.Box({0, 0.93, 0.45}, {0.55, 0.04, 0.04}, Hex(0x2B2D42));
        mb.Box({0, 0.62, -0.62}, {0.2, 0.04, 0.3}, Hex(0x2B2D42));
    }));
    out.push_back(Vehicle("Scooter", 10, 90, Hex(0xFFB4A2), [](MeshBuilder& mb) {
        Rgb body = Hex(0xFFB4A2);
        for (double z : {0.55, -0.55}) mb.CylinderX({0, 0.22, z}, 0.22, 0.12, 10, kTyre, kHub);
        mb.Box({0, 0.35, -0.05}, {0.36, 0.18, 0.9}, body);
        mb.Box({0, 0.62, -0.35}, {0.4, 0.36, 0.55}, body);
        mb.Box({0, 0.85, -0.35}, {0.32, 0.08, 0.5}, Hex(0x2B2D42));
        mb.Box({0, 0.7, 0.42}, {0.3, 0.7, 0.16}, body);
        mb.Box({0, 1.08, 0.45}, {0.62, 0.05, 0.05}, Hex(0x2B2D42));
        // The lamp starts at z = 0.50, the front face of the panel behind it (0.42 + 0.08), so it
        // lies fully outside.
        mb.Box({0, 0.85, 0.52}, {0.14, 0.1, 0.04}, kHead);
    }));

    struct Paint {
        const char* name;
        Rgb body, roof;
    };
    // One shape serves all four paints; only the name and colours differ, while score and mass
    // stay the same.
    CarShape compact{3.6, 1.7, 0.62, 0.62, 1.9, -0.15};
    for (Paint p : {Paint{"Car_Compact_Red", Hex(0xE63946), Hex(0xE63946)},
                    Paint{"Car_Compact_Blue", Hex(0x3A86FF), Hex(0xFFFFFF)},
                    Paint{"Car_Compact_Lime", Hex(0x9BD83B), Hex(0x9BD83B)},
                    Paint{"Car_Compact_White", Hex(0xF1F1F1), Hex(0x3D4149)}}) {
        // p and the shape are captured by value, so the build function doesn't depend on the loop
        // variable still existing when it runs. The body colour is also the map colour.
        out.push_back(Vehicle(p.name, 25, 1000, p.body,
                              [p, compact](MeshBuilder& mb) { Car(mb, compact, p.body, p.roof); }));
    }
    CarShape sedan{4.4, 1.8, 0.6, 0.58, 2.2, -0.2};
    for (Paint p : {Paint{"Car_Sedan_Orange", Hex(0xF8961E), Hex(0xF8961E)},
                    Paint{"Car_Sedan_Teal", Hex(0x2A9D8F), Hex(0x2A9D8F)},
                    Paint{"Car_Sedan_Purple", Hex(0x8E7DBE), Hex(0x8E7DBE)}}) {
        out.push_back(Vehicle(p.name, 30, 1300, p.body,
                              [p, sedan](MeshBuilder& mb) { Car(mb, sedan, p.body, p.roof); }));
    }
    out.push_back(Vehicle("Car_Taxi", 30, 1300, Hex(0xFFD60A), [sedan](MeshBuilder& mb) {
        Car(mb, sedan, Hex(0xFFD60A), Hex(0xFFD60A));
        // The sum repeats the clearance in Car and the sedan's body and cabin heights: the roof is
        // at 1.40, and half the sign's height puts its base there. A change to any of those must
        // be repeated here and in the police car.
        mb.Box({0, 0.22 + 0.6 + 0.58 + 0.12, -0.2}, {0.7, 0.24, 0.3}, Hex(0x222222));
        // Slightly deeper than the dark box (0.32 against 0.30), so the white panel shows 0.01 in
        // front and behind.
        mb.Box({0, 0.22 + 0.6 + 0.58 + 0.12, -0.2}, {0.6, 0.14, 0.32}, Hex(0xFFFFFF));
        mb.Box({0, 0.58, 0}, {1.82, 0.1, 4.0}, Hex(0x222222));
    }));
    out.push_back(Vehicle("Car_Police", 35, 1400, Hex(0xFFFFFF), [sedan](MeshBuilder& mb) {
        Car(mb, sedan, Hex(0xFFFFFF), Hex(0xFFFFFF));
        mb.Box({0, 0.55, 0}, {1.82, 0.3, 2.2}, Hex(0x1D3557));
        double top = 0.22 + 0.6 + 0.58;
        // The two lights leave a gap of 0.05 at the middle, and their bases rest on the roof at
        // 1.40.
        mb.Box({-0.25, top + 0.08, -0.2}, {0.45, 0.16, 0.3}, Hex(0xE63946));
        mb.Box({0.25, top + 0.08, -0.2}, {0.45, 0.16, 0.3}, Hex(0x3A86FF));
    }));
    out.push_back(Vehicle("Van_Delivery", 40, 2200, Hex(0xF1F1F1), [](MeshBuilder& mb) {
        Rgb body = Hex(0xF1F1F1);
        mb.Box({0, 1.3, -0.4}, {2.0, 2.1, 3.9}, body);
        mb.Box({0, 0.85, 1.95}, {2.0, 1.2, 0.9}, body);
        mb.Box({0, 1.75, 1.55}, {1.7, 0.65, 0.06}, kCarGlass);
        for (double s : {-1.0, 1.0}) mb.Box({s * 1.0, 1.75, 1.2}, {0.06, 0.6, 0.8}, kCarGlass);
        // The coloured panels end at z = 0.7, just short of the side windows, which start at 0.8.
        for (double s : {-1.0, 1.0})
            mb.Box({s * 1.01, 1.45, -0.6}, {0.04, 0.9, 2.6}, Hex(0xF4A261));
        for (double x : {-0.7, 0.7}) {
            mb.Box({x, 0.9, 2.42}, {0.3, 0.16, 0.05}, kHead);
            mb.Box({x, 0.9, -2.37}, {0.3, 0.16, 0.05}, kTail);
        }
        Wheels(mb, 2.0, 0.36, 1.7, -1.6);
    }));
    out.push_back(Vehicle("Pickup_Red", 35, 1800, Hex(0xD62828), [](MeshBuilder& mb) {
        Rgb body = Hex(0xD62828);
        mb.Box({0, 0.6, 0}, {1.9, 0.7, 4.8}, body);
        mb.Box({0, 1.3, 0.5}, {1.8, 0.75, 1.6}, body);
        mb.Box({0, 1.3, 0.5}, {1.84, 0.5, 1.3}, kCarGlass);
        // The bed floor is a darker shade of the body, which sets it apart from the sides and the
        // tailgate that rise around it.
        mb.Box({0, 0.98, -1.4}, {1.9, 0.08, 2.0}, Scale(body, 0.7));
        for (double s : {-1.0, 1.0}) mb.Box({s * 0.92, 1.1, -1.4}, {0.06, 0.35, 2.0}, body);
        mb.Box({0, 1.1, -2.37}, {1.9, 0.35, 0.06}, body);
        for (double x : {-0.65, 0.65}) mb.Box({x, 0.7, 2.42}, {0.34, 0.16, 0.05}, kHead);
        Wheels(mb, 1.9, 0.38, 1.55, -1.55);
    }));
    out.push_back(Vehicle("IceCream_Van", 40, 2300, Hex(0xFFC8DD), [](MeshBuilder& mb) {
        Rgb pink = Hex(0xFFC8DD);
        mb.Box({0, 1.3, -0.3}, {2.0, 2.1, 3.8}, pink);
        mb.Box({0, 0.85, 1.95}, {2.0, 1.2, 0.9}, Hex(0xFFFFFF));
        mb.Box({0, 1.75, 1.55}, {1.7, 0.65, 0.06}, kCarGlass);
        // The hatch and its counter are on the +x side only; the counter juts 0.225 beyond the
        // body.
        mb.Box({1.01, 1.6, -0.4}, {0.05, 0.9, 2.0}, Hex(0xFFF1A8));
        mb.Box({1.1, 1.1, -0.4}, {0.25, 0.06, 2.0}, Hex(0xFFFFFF));
        // The cone stands on the roof at y = 2.35 and widens upward to 3.05; the scoop is centred
        // at 3.15 with radius 0.36, so it sinks into the opening.
        mb.Frustum({0, 2.35, -0.5}, 0.05, 0.32, 0.7, 8, Hex(0xE9C46A), Hex(0xE9C46A));
        mb.Sphere({0, 3.15, -0.5}, 0.36, 8, 5, Hex(0xFF8FAB));
        for (double x : {-0.7, 0.7}) mb.Box({x, 0.9, 2.42}, {0.3, 0.16, 0.05}, kHead);
        Wheels(mb, 2.0, 0.36, 1.7, -1.5);
    }));
    out.push_back(Vehicle("Truck_Fire", 60, 9000, Hex(0xD00000), [](MeshBuilder& mb) {
        Rgb red = Hex(0xD00000);
        mb.Box({0, 1.45, 2.6}, {2.4, 2.1, 1.9}, red);
        mb.Box({0, 1.95, 3.56}, {2.0, 0.8, 0.06}, kCarGlass);
        mb.Box({0, 1.35, -1.0}, {2.4, 1.9, 5.3}, red);
        mb.Box({0, 2.4, -1.0}, {0.8, 0.2, 5.0}, Hex(0xC9CED6));  // ladder
        // Rungs run from z = -3.3 to -3.3 + 7 * 0.65 = 1.25, inside the ladder's span of -3.5 to
        // 1.5.
        for (int i = 0; i < 8; ++i)
            mb.Box({0, 2.55, -3.3 + i * 0.65}, {0.8, 0.08, 0.08}, Hex(0xC9CED6));
        for (double s : {-1.0, 1.0}) mb.Box({s * 1.21, 1.0, -1.0}, {0.04, 0.3, 5.0}, Hex(0xFFFFFF));
        mb.Box({-0.4, 2.65, 2.6}, {0.5, 0.18, 0.3}, Hex(0x3A86FF));
        mb.Box({0.4, 2.65, 2.6}, {0.5, 0.18, 0.3}, Hex(0xE63946));
        Wheels(mb, 2.4, 0.5, 2.4, -2.4);
    }));
    out.push_back(Vehicle("Truck_Box", 55, 8000, Hex(0x8AC926), [](MeshBuilder& mb) {
        mb.Box({0, 1.4, 2.7}, {2.3, 2.0, 1.7}, Hex(0x1982C4));
        mb.Box({0, 1.9, 3.56}, {1.9, 0.8, 0.06}, kCarGlass);
        mb.Box({0, 1.9, -0.9}, {2.4, 2.9, 5.3}, Hex(0xF1F1F1));
        for (double s : {-1.0, 1.0}) mb.Box({s * 1.21, 2.0, -0.9}, {0.04, 1.2, 4.0}, Hex(0x8AC926));
        // Uses the cab's width of 2.3, so the tyres' outer faces at 1.16 stay within the cargo
        // box's side at 1.2.
        Wheels(mb, 2.3, 0.48, 2.5, -2.5);
    }));
    out.push_back(Vehicle("Bus_City", 80, 12000, Hex(0xFFB703), [](MeshBuilder& mb) {
        Rgb body = Hex(0xFFB703);
        // Most parts are placed from L and W, so they follow a change of length or width; heights
        // are fixed numbers.
        double L = 9.0, W = 2.5;
        mb.Box({0, 1.65, 0}, {W, 2.7, L}, body, Hex(0xF1F1F1));
        for (double s : {-1.0, 1.0}) {
            mb.Box({s * (W / 2 + 0.01), 2.2, -0.3}, {0.04, 0.9, L - 2.2}, kCarGlass);
            mb.Box({s * (W / 2 + 0.02), 1.0, 0}, {0.04, 0.25, L - 0.4}, Hex(0x2A9D8F));
        }
        mb.Box({0, 2.05, L / 2 + 0.01}, {W - 0.3, 1.4, 0.05}, kCarGlass);
        // The doors are on the +x side only and stand 0.01 further out than the window strip,
        // which would otherwise cover them.
        mb.Box({W / 2 + 0.02, 1.4, L / 2 - 1.2}, {0.04, 2.0, 1.0}, Hex(0x2B2D42));
        mb.Box({W / 2 + 0.02, 1.4, -0.5}, {0.04, 2.0, 1.0}, Hex(0x2B2D42));
        mb.Box({0, 3.05, L / 2 - 0.2}, {1.6, 0.3, 0.1}, Hex(0x2B2D42));
        for (double x : {-0.9, 0.9}) {
            mb.Box({x, 0.7, L / 2 + 0.02}, {0.35, 0.2, 0.05}, kHead);
            mb.Box({x, 0.7, -L / 2 - 0.02}, {0.35, 0.2, 0.05}, kTail);
        }
        // The rear overhang is longer than the front one: axles at z = 2.9 and -2.5 on a body from
        // 4.5 to -4.5.
        Wheels(mb, W, 0.5, L / 2 - 1.6, -L / 2 + 2.0);
    }));
    out.push_back(Vehicle("Tractor_Green", 30, 3500, Hex(0x2D6A4F), [](MeshBuilder& mb) {
        Rgb green = Hex(0x2D6A4F);
        mb.Box({0, 1.0, 0.7}, {1.1, 0.8, 1.8}, green);
        mb.Box({0, 1.7, -0.55}, {1.4, 1.3, 1.2}, green, Hex(0xF1F1F1));
        mb.Box({0, 1.8, -0.55}, {1.44, 0.8, 1.0}, kCarGlass);
        mb.Cylinder({0.35, 1.4, 1.2}, 0.07, 1.0, 6, Hex(0x3D4149));
        // Front and rear wheels differ in radius and width, so they are built here rather than by
        // Wheels. Each centre's height still equals its radius.
        for (double s : {-1.0, 1.0}) {
            mb.CylinderX({s * 0.85, 0.75, -0.6}, 0.75, 0.45, 12, kTyre, Hex(0xFFB703));
            mb.CylinderX({s * 0.65, 0.42, 1.2}, 0.42, 0.3, 10, kTyre, Hex(0xFFB703));
        }
    }));
}

}  // namespace towngen
