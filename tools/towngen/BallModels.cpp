// Balls: the first things a small hole can take. Resting on the ground, pivot at the
// contact point.
#include "ModelCatalog.h"

namespace towngen {

namespace {

ModelDef Ball(std::string name, double radius, int score, double mass, Rgb mapColor,
              std::function<void(MeshBuilder&, double)> paint) {
    // The radius is stored in the build function and passed on to the painter, so a ball's size is
    // given in one place.
    return MakeModel(Kind::Balls, std::move(name), score, mass, mapColor, ColliderFit::Sphere,
                     [radius, paint](MeshBuilder& mb) { paint(mb, radius); });
}

}  // namespace

void AddBallModels(std::vector<ModelDef>& out) {
    const Rgb white = Hex(0xF7F7F2);
    struct MarbleColors {
        const char* name;
        Rgb a, b;
    };
    for (MarbleColors m : {MarbleColors{"Ball_Marble_Blue", Hex(0x3A86FF), Hex(0xBDE0FE)},
                           MarbleColors{"Ball_Marble_Red", Hex(0xFF4D6D), Hex(0xFFC8DD)},
                           MarbleColors{"Ball_Marble_Green", Hex(0x2DC653), Hex(0xD8F3DC)}}) {
        out.push_back(Ball(m.name, 0.07, 2, 0.02, m.a, [m](MeshBuilder& mb, double r) {
            // The centre is one radius up, which puts the lowest point at y = 0. Of the rings 0 to
            // 4, ring 2 is the middle band.
            mb.SphereColored({0, r, 0}, r, 8, 5,
                             [&](int ring, int) { return ring == 2 ? m.b : m.a; });
        }));
    }
    out.push_back(
        Ball("Ball_Tennis", 0.1, 2, 0.06, Hex(0xD4E94A), [white](MeshBuilder& mb, double r) {
            mb.SphereColored({0, r, 0}, r, 8, 6, [&](int ring, int seg) {
                // Rings 2 and 3 meet at the equator. White covers segments 0, 1, 4 and 5 on the
                // upper or lower one and 2, 3, 6 and 7 on the other, so the seam zigzags.
                return (ring == 2 && seg % 4 < 2) || (ring == 3 && seg % 4 >= 2) ? white
                                                                                 : Hex(0xD4E94A);
            });
        }));
    out.push_back(Ball("Ball_Soccer", 0.17, 3, 0.43, white, [white](MeshBuilder& mb, double r) {
        mb.SphereColored({0, r, 0}, r, 10, 7, [&](int ring, int seg) {
            // The dark patches move one segment per ring, which makes them run diagonally.
            return (ring + seg) % 3 == 0 ? Hex(0x222222) : white;
        });
    }));
    out.push_back(
        Ball("Ball_Volley", 0.2, 3, 0.27, Hex(0x4D96FF), [white](MeshBuilder& mb, double r) {
            mb.SphereColored({0, r, 0}, r, 9, 7, [&](int, int seg) {
                // Nine segments hold the three colours exactly three times, so the pattern closes.
                return seg % 3 == 0 ? Hex(0x4D96FF) : seg % 3 == 1 ? Hex(0xFFD93D) : white;
            });
        }));
    out.push_back(Ball("Ball_Basket", 0.24, 4, 0.6, Hex(0xF3722C), [](MeshBuilder& mb, double r) {
        mb.SphereColored({0, r, 0}, r, 10, 7, [&](int ring, int seg) {
            // Ring 3 is the middle of 7, and segments 0 and 5 of 10 lie opposite each other.
            return ring == 3 || seg % 5 == 0 ? Hex(0x3A2A1E) : Hex(0xF3722C);
        });
    }));
    out.push_back(
        Ball("Ball_Beach", 0.4, 6, 0.2, Hex(0xFF595E), [white](MeshBuilder& mb, double r) {
            const Rgb stripes[] = {Hex(0xFF595E), white,         Hex(0xFFCA3A),
                                   white,         Hex(0x1982C4), white};
            mb.SphereColored({0, r, 0}, r, 12, 8, [&](int ring, int seg) {
                // Twelve segments make six stripes, each two segments wide, between white caps.
                return ring == 0 || ring == 7 ? white : stripes[(seg / 2) % 6];
            });
        }));
    out.push_back(Ball("Ball_Giant", 0.7, 14, 1.2, Hex(0xF15BB5), [](MeshBuilder& mb, double r) {
        mb.SphereColored({0, r, 0}, r, 12, 8, [&](int ring, int seg) {
            // An even segment count keeps the checks alternating all the way round.
            return (ring + seg) % 2 ? Hex(0xF15BB5) : Hex(0xFEE440);
        });
    }));
}

}  // namespace towngen
