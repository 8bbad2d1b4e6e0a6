#pragma once
// AnimalManager: spawns the animals of an area once the game flow has loaded the area's
// objects. The animals themselves (geckos, sparrows) come with the animal framework; for
// now the manager holds its template, the gecko key and the map bound.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector4.h"

namespace game {

class AnimalManager {
public:
    // Every sparrow is a fresh instance of it (owned by the resource cache).
    const engine::GameObject* sparrow_template = nullptr;
    // Key of the gecko's row in the animal table, and every gecko's object name.
    std::string geckoConfigID = "5001";
    // (min x, min z, max x, max z) of the map, world units.
    engine::Vector4 mapBound{-200, -200, 400, 300};

    // Loads "Model/Animals/Animals_Sparrow".
    AnimalManager();
    // The animals of the current area: geckos in area 0, sparrows in area 1.
    void CreateAnim();
    void AreaZero_MiniOne();
    void AreaOne();
};

}  // namespace game
