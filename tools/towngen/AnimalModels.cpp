// Animals: the gecko (table row "5001") and the sparrow. Their meshes hang on a first
// child "Body" (where an animated mesh will go); the root carries the body, the colliders
// and the trigger by which they notice the hole or a disturbance.
#include "ModelCatalog.h"

namespace towngen {

namespace {

ColliderSpec Sphere(Vec3 c, double r, bool trigger) {
    ColliderSpec s;
    s.shape = ColliderSpec::Shape::Sphere;
    s.center = c;
    s.radius = r;
    s.isTrigger = trigger;
    return s;
}

}  // namespace

void AddAnimalModels(std::vector<ModelDef>& out) {
    ModelDef gecko;
    gecko.kind = Kind::Animals;
    gecko.name = "Animals_Gecko";
    gecko.score = 8;  // they run from the hole: worth the chase
    gecko.mass = 0.3;
    gecko.fit = ColliderFit::Custom;
    gecko.meshChild = "Body";
    gecko.mapColor = Hex(0x7AC74F);
    {
        // A flat box for the body, so the gecko stands on its belly and does not roll;
        // a wide trigger that the hole's trigger touches before it reaches the gecko.
        ColliderSpec body;
        body.shape = ColliderSpec::Shape::Box;
        body.center = {0, 0.05, -0.06};
        body.size = {0.26, 0.1, 0.72};
        gecko.colliders = {body, Sphere({0, 0.1, 0}, 0.6, true)};
    }
    gecko.build = [](MeshBuilder& mb) {
        Rgb skin = Hex(0x7AC74F), spot = Hex(0xF4D35E), belly = Hex(0xB8E07A), eye = Hex(0x1B1B1B);
        mb.Ellipsoid({0, 0.06, 0}, {0.09, 0.05, 0.2}, 8, 5, skin);
        mb.Ellipsoid({0, 0.07, 0.24}, {0.07, 0.045, 0.085}, 8, 4, skin);
        for (double x : {-0.045, 0.045}) mb.Sphere({x, 0.1, 0.27}, 0.018, 5, 3, eye);
        double z = -0.2, r = 0.05;
        for (int i = 0; i < 4; ++i) {
            mb.Ellipsoid({0, 0.04, z - 0.05}, {r, r * 0.7, 0.08}, 6, 3, skin);
            z -= 0.075;
            r *= 0.72;
        }
        for (double zz : {-0.08, 0.05, 0.16})
            mb.Ellipsoid({0, 0.103, zz}, {0.03, 0.01, 0.03}, 5, 3, spot);
        mb.Ellipsoid({0, 0.035, 0.02}, {0.075, 0.025, 0.17}, 6, 3, belly);
        for (double x : {-1.0, 1.0})
            for (double zz : {0.13, -0.12}) {
                mb.Box({x * 0.11, 0.03, zz}, {0.08, 0.025, 0.035}, skin);
                mb.Box({x * 0.155, 0.012, zz + 0.02}, {0.04, 0.02, 0.06}, skin);
            }
    };
    out.push_back(std::move(gecko));

    ModelDef sparrow;
    sparrow.kind = Kind::Animals;
    sparrow.name = "Animals_Sparrow";
    sparrow.score = 3;
    sparrow.mass = 0.03;
    sparrow.fit = ColliderFit::Custom;
    sparrow.meshChild = "Body";
    sparrow.kinematic = true;  // it perches and flies by script, never falls
    sparrow.gravity = false;
    sparrow.mapColor = Hex(0xA0724A);
    // Solid for taps; the trigger reaches below the feet into what the bird sits on, so
    // anything that moves away from under it is noticed.
    sparrow.colliders = {Sphere({0, 0.11, 0}, 0.11, false), Sphere({0, 0.05, 0}, 0.25, true)};
    sparrow.build = [](MeshBuilder& mb) {
        Rgb brown = Hex(0xA0724A), dark = Hex(0x6B4A2F), cream = Hex(0xF1DEC9),
            beak = Hex(0xF4A261);
        mb.Ellipsoid({0, 0.1, 0}, {0.065, 0.06, 0.1}, 8, 5, brown);
        mb.Ellipsoid({0, 0.085, 0.02}, {0.055, 0.045, 0.07}, 6, 4, cream);
        mb.Sphere({0, 0.165, 0.075}, 0.05, 8, 5, brown);
        mb.Ellipsoid({0, 0.2, 0.07}, {0.042, 0.02, 0.04}, 6, 3, dark);
        for (double x : {-0.03, 0.03}) mb.Sphere({x, 0.175, 0.115}, 0.01, 4, 3, Hex(0x111111));
        // Beak: a small tetrahedron pointing forward.
        Vec3 a{-0.015, 0.165, 0.115}, b{0.015, 0.165, 0.115}, c{0, 0.182, 0.118},
            tip{0, 0.158, 0.16};
        Vec3 mid = (a + b + c + tip) * 0.25;
        mb.Face({a, b, tip}, beak, mid);
        mb.Face({b, c, tip}, beak, mid);
        mb.Face({c, a, tip}, beak, mid);
        mb.Face({a, b, c}, beak, mid);
        for (double x : {-1.0, 1.0})
            mb.Ellipsoid({x * 0.055, 0.115, -0.015}, {0.02, 0.04, 0.08}, 5, 3, dark);
        mb.TwoSidedFace(
            {{-0.03, 0.11, -0.08}, {0.03, 0.11, -0.08}, {0.045, 0.1, -0.2}, {-0.045, 0.1, -0.2}},
            dark);
        for (double x : {-0.025, 0.025}) mb.Box({x, 0.025, 0.01}, {0.008, 0.05, 0.008}, beak);
    };
    out.push_back(std::move(sparrow));
}

}  // namespace towngen
