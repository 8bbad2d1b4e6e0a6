// Natures: flowers, mushrooms, rocks, bushes, hedges, trees, hay. Trees collide as an
// upright cylinder about their trunk and the middle of their crown, so they stand on a
// narrow base and topple into a hole like a tree would.
#include "ModelCatalog.h"

namespace towngen {

namespace {

// Namespace-level colours can be used inside the build functions without being captured.
const Rgb kStem = Hex(0x4CAF50);
const Rgb kTrunk = Hex(0x8B5A2B);

// Fixes the kind to Natures and swaps the last two arguments on the way through: the radius scale
// comes before the build function here but after it in MakeModel. The scale has no default, so
// each entry has to state one.
ModelDef Nature(std::string name, int score, double mass, Rgb mapColor, ColliderFit fit,
                double radiusScale, std::function<void(MeshBuilder&)> build) {
    return MakeModel(Kind::Natures, std::move(name), score, mass, mapColor, fit, std::move(build),
                     radiusScale);
}

}  // namespace

// Appends to whatever `out` already holds. In the shapes below y = 0 is the ground; cylinders and
// frustums are placed by their base, boxes and ellipsoids by their centre.
void AddNatureModels(std::vector<ModelDef>& out) {
    out.push_back(Nature(
        "Flower_Daisy", 2, 0.05, Hex(0xFFFFFF), ColliderFit::Cylinder, 1.0, [](MeshBuilder& mb) {
            mb.Cylinder({0, 0, 0}, 0.012, 0.16, 4, kStem);
            // The petals span y 0.15 to 0.175, so the stem, 0.16 tall, ends inside them. The
            // yellow middle reaches 0.185 and therefore shows 0.01 above the petals.
            mb.Frustum({0, 0.15, 0}, 0.09, 0.07, 0.025, 8, Hex(0xFFFFFF), Hex(0xFFFFFF));
            mb.Frustum({0, 0.165, 0}, 0.03, 0.02, 0.02, 6, Hex(0xFFC300), Hex(0xFFC300));
            // The leaf's centre lies as far from the axis as its x radius, 0.04, so its inner tip
            // touches the stem.
            mb.Ellipsoid({0.04, 0.05, 0}, {0.04, 0.012, 0.02}, 4, 3, kStem);
        }));
    struct Tulip {
        const char* name;
        Rgb petal;
    };
    for (Tulip t :
         {Tulip{"Flower_Tulip_Red", Hex(0xE63946)}, Tulip{"Flower_Tulip_Yellow", Hex(0xFFD60A)},
          Tulip{"Flower_Tulip_Pink", Hex(0xFF8FAB)}}) {
        // The build function captures t by value and so owns its copy; a reference would dangle
        // once the loop moves on. The petal colour doubles as the map colour, which keeps the
        // three tulips apart there.
        out.push_back(
            Nature(t.name, 2, 0.06, t.petal, ColliderFit::Cylinder, 1.0, [t](MeshBuilder& mb) {
                mb.Cylinder({0, 0, 0}, 0.012, 0.2, 4, kStem);
                mb.Frustum({0, 0.19, 0}, 0.035, 0.06, 0.08, 6, t.petal, Scale(t.petal, 0.8));
                mb.Ellipsoid({0, 0.06, 0.03}, {0.015, 0.05, 0.03}, 4, 3, kStem);
            }));
    }
    out.push_back(Nature("Mushroom_Red", 2, 0.05, Hex(0xD62828), ColliderFit::Cylinder, 1.0,
                         [](MeshBuilder& mb) {
                             mb.Cylinder({0, 0, 0}, 0.035, 0.09, 6, Hex(0xF8F4E3));
                             // Colour is chosen per ring and segment: rings from 2 on are cream,
                             // and ring 1 is white where the segment divides by 3, so segments 0,
                             // 3 and 6 of the eight become spots on the red cap.
                             mb.SphereColored({0, 0.09, 0}, 0.08, 8, 4, [](int ring, int seg) {
                                 return ring >= 2                     ? Hex(0xF8F4E3)
                                        : (ring == 1 && seg % 3 == 0) ? Hex(0xFFFFFF)
                                                                      : Hex(0xD62828);
                             });
                         }));
    // The flower head is almost nine times as wide as the stem (0.22 against 0.025), hence a
    // radius scale below 1.
    out.push_back(Nature(
        "Flower_Sunflower", 4, 0.3, Hex(0xFFB703), ColliderFit::Cylinder, 0.6, [](MeshBuilder& mb) {
            mb.Cylinder({0, 0, 0}, 0.025, 0.8, 5, kStem);
            mb.Ellipsoid({0.09, 0.35, 0}, {0.09, 0.02, 0.05}, 5, 3, kStem);
            mb.Ellipsoid({-0.09, 0.5, 0}, {0.09, 0.02, 0.05}, 5, 3, kStem);
            mb.Frustum({0, 0.78, -0.02}, 0.22, 0.2, 0.04, 10, Hex(0xFFB703), Hex(0xFFB703));
            mb.Frustum({0, 0.8, -0.02}, 0.1, 0.09, 0.04, 8, Hex(0x6F4518), Hex(0x6F4518));
        }));
    out.push_back(
        Nature("Rock_Small", 3, 40, Hex(0x9E9E9E), ColliderFit::Box, 1.0, [](MeshBuilder& mb) {
            // The half height, 0.14, exceeds the centre height, 0.13, so the rock is sunk 0.01
            // into the ground and shows no gap beneath it. Rock_Big does the same with 0.05.
            mb.Ellipsoid({0, 0.13, 0}, {0.25, 0.14, 0.2}, 6, 4, Hex(0x9E9E9E));
        }));
    out.push_back(
        Nature("Rock_Big", 9, 600, Hex(0x8D8D8D), ColliderFit::Box, 1.0, [](MeshBuilder& mb) {
            mb.Ellipsoid({0, 0.45, 0}, {0.8, 0.5, 0.65}, 7, 4, Hex(0x8D8D8D));
            mb.Ellipsoid({0.45, 0.2, 0.3}, {0.35, 0.25, 0.3}, 6, 3, Hex(0xA0A0A0));
        }));
    out.push_back(
        Nature("Bush_Round", 8, 30, Hex(0x57A55A), ColliderFit::Box, 1.0, [](MeshBuilder& mb) {
            mb.Ellipsoid({0, 0.45, 0}, {0.6, 0.45, 0.55}, 8, 5, Hex(0x57A55A));
            mb.Ellipsoid({0.35, 0.35, 0.1}, {0.35, 0.3, 0.35}, 6, 4, Hex(0x6BBF59));
        }));
    out.push_back(
        Nature("Bush_Flowering", 8, 30, Hex(0xF49CBB), ColliderFit::Box, 1.0, [](MeshBuilder& mb) {
            // One patch in four is a blossom, and adding the ring number shifts the pattern by one
            // segment per ring, so the flowers run diagonally instead of in columns.
            mb.SphereColored({0, 0.42, 0}, 0.5, 9, 5, [](int ring, int seg) {
                return (ring + seg) % 4 == 0 ? Hex(0xF49CBB) : Hex(0x4F9D55);
            });
        }));
    out.push_back(Nature("Hedge", 9, 80, Hex(0x3F8A44), ColliderFit::Box, 1.0, [](MeshBuilder& mb) {
        mb.Box({0, 0.5, 0}, {2.0, 1.0, 0.7}, Hex(0x3F8A44), Hex(0x4FA055));
    }));
    out.push_back(
        Nature("Stump", 3, 60, Hex(0x9C6B3C), ColliderFit::Cylinder, 1.0, [](MeshBuilder& mb) {
            mb.Frustum({0, 0, 0}, 0.34, 0.28, 0.35, 8, Hex(0x8B5A2B), Hex(0xDDB77A));
        }));
    out.push_back(
        Nature("HayBale", 6, 250, Hex(0xE9C46A), ColliderFit::Box, 1.0, [](MeshBuilder& mb) {
            // The axis runs along x at a height equal to the radius, so the bale lies on its side
            // and just touches the ground.
            mb.CylinderX({0, 0.6, 0}, 0.6, 1.2, 10, Hex(0xE9C46A), Hex(0xD4A843));
        }));

    struct Crown {
        const char* name;
        Rgb a, b;
        // `crown` is the radius of the main ball and also sets the trunk's thickness, the side
        // lumps and the mass; `trunkH` only sets heights.
        double trunkH, crown;
        int score;
    };
    for (Crown c : {Crown{"Tree_Round", Hex(0x5DBB63), Hex(0x48A14D), 1.6, 1.3, 18},
                    Crown{"Tree_Blossom", Hex(0xF7A8C8), Hex(0xF48FB1), 1.5, 1.2, 18},
                    Crown{"Tree_Autumn", Hex(0xF4A259), Hex(0xE76F51), 1.6, 1.3, 18},
                    Crown{"Tree_Small", Hex(0x7BC96F), Hex(0x66B85A), 1.1, 0.8, 12},
                    Crown{"Tree_Big", Hex(0x3E9E4F), Hex(0x2F8A45), 2.2, 2.0, 30}}) {
        // Mass grows with the square of the crown radius: 150 * 0.8 * 0.8 = 96 for Tree_Small and
        // 150 * 2 * 2 = 600 for Tree_Big.
        out.push_back(Nature(
            c.name, c.score, 150 * c.crown * c.crown, c.a, ColliderFit::Cylinder, 0.45,
            [c](MeshBuilder& mb) {
                // The extra 0.4 pushes the trunk's top into the crown. For Tree_Round it ends at
                // 2.0, while the crown's underside is at 2.77 - 1.3 = 1.47.
                mb.Frustum({0, 0, 0}, 0.12 * c.crown + 0.05, 0.09 * c.crown + 0.03, c.trunkH + 0.4,
                           6, kTrunk, kTrunk);
                Vec3 top{0, c.trunkH + c.crown * 0.9, 0};
                // The remainder is zero for one patch in three, which gets the second colour b;
                // the others get a.
                mb.SphereColored(top, c.crown, 8, 5,
                                 [&](int ring, int seg) { return (ring + seg) % 3 ? c.a : c.b; });
                // Two lower lumps on opposite sides break up the ball's outline. Their offsets and
                // radii are fractions of the crown, so a new size needs no other numbers.
                mb.Ellipsoid(top + Vec3{c.crown * 0.55, -c.crown * 0.25, c.crown * 0.2},
                             {c.crown * 0.6, c.crown * 0.55, c.crown * 0.6}, 7, 4, c.b);
                mb.Ellipsoid(top + Vec3{-c.crown * 0.5, -c.crown * 0.3, -c.crown * 0.25},
                             {c.crown * 0.55, c.crown * 0.5, c.crown * 0.55}, 7, 4, c.a);
            }));
    }
    out.push_back(Nature("Tree_Pine", 19, 300, Hex(0x2E7D4F), ColliderFit::Cylinder, 0.45,
                         [](MeshBuilder& mb) {
                             mb.Cylinder({0, 0, 0}, 0.16, 1.0, 6, kTrunk);
                             // Three cones with a top radius of 0, each starting below the tip of
                             // the one before: 0.8 to 2.6, 1.8 to 3.4 and 2.8 to 4.3. The trunk
                             // ends at 1.0, inside the lowest.
                             mb.Frustum({0, 0.8, 0}, 1.3, 0, 1.8, 8, Hex(0x2E7D4F), Hex(0x2E7D4F));
                             mb.Frustum({0, 1.8, 0}, 1.05, 0, 1.6, 8, Hex(0x38915A), Hex(0x38915A));
                             mb.Frustum({0, 2.8, 0}, 0.75, 0, 1.5, 8, Hex(0x44A566), Hex(0x44A566));
                         }));
    out.push_back(Nature("Tree_Birch", 15, 200, Hex(0xA7D676), ColliderFit::Cylinder, 0.45,
                         [](MeshBuilder& mb) {
                             mb.Cylinder({0, 0, 0}, 0.11, 3.0, 6, Hex(0xF1F1F1));
                             // The dark bands are 0.005 wider than the trunk, so their surfaces do
                             // not coincide with the bark and flicker.
                             for (double y : {0.6, 1.3, 2.1})
                                 mb.Cylinder({0, y, 0}, 0.115, 0.08, 6, Hex(0x333333));
                             mb.Ellipsoid({0, 3.2, 0}, {0.9, 1.3, 0.9}, 8, 5, Hex(0xA7D676));
                             mb.Ellipsoid({0.3, 2.6, 0.2}, {0.6, 0.7, 0.6}, 6, 4, Hex(0x8CC35A));
                         }));
}

}  // namespace towngen
