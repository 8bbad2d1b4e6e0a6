#pragma once
// AnimalManager: spawns the animals of an area once the game flow has loaded the area's
// objects. Where and how many is fixed here per area: five geckos in area 0 (pooled, and
// counted in the first sub-area's list, so they must be swallowed before stage one ends),
// five sparrows of three set-ups in area 1 (fresh instances), nothing elsewhere.
//
// The sparrows made in a turn are destroyed at its end (GameEnd), so every visit to area 1
// starts with five; the geckos go back to the pool with the sub-area's other objects.
// Main thread only.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace game {

struct GeckoInfo;

class AnimalManager {
public:
    // Every sparrow is a fresh instance of it (owned by the resource cache).
    const engine::GameObject* sparrow_template = nullptr;
    // Key of the gecko's row in the animal table, and every gecko's object name.
    std::string geckoConfigID = "5001";
    // (min x, min z, max x, max z) of the map, world units; its corners are where
    // sparrows fly off to.
    engine::Vector4 mapBound{-200, -200, 400, 300};

    // Loads "Model/Animals/Animals_Sparrow".
    AnimalManager();
    // The animals of the current area: geckos in area 0, sparrows in area 1.
    void CreateAnim();
    // Five geckos in the first sub-area of area 0, appended to its list.
    void AreaZero_MiniOne();
    // Five more for the second sub-area (its list); nothing calls it.
    void AreaZero_MiniTwo();
    // Two sparrows of set-up one, two of set-up two, one of set-up three.
    void AreaOne();
    // A map corner at `height`: x and z each the bound's minimum or maximum by a coin.
    engine::Vector3 FlyEndPos(float height) const;

    // Hops about the box rangeMin..rangeMax between rests; a tap sends it hopping or flying.
    engine::GameObject* Sparrow_TypeOne(engine::Vector3 initPos, engine::Quaternion quaternion,
                                        engine::Vector3 StateMove_rangeMin,
                                        engine::Vector3 StateMove_rangeMax,
                                        engine::Vector3 flyBezierERndPoint);
    // Sits until disturbed, then flies off the map.
    engine::GameObject* Sparrow_TypeTwo(engine::Vector3 initPos, engine::Quaternion quaternion,
                                        engine::Vector3 flyBezierERndPoint);
    // Flies to a nearby perch first, and off the map when disturbed again.
    engine::GameObject* Sparrow_TypeThree(engine::Vector3 initPos, engine::Quaternion quaternion,
                                          engine::Vector3 flyOneBezierEndPoint,
                                          engine::Vector3 flyTwoBezierEndPoint);

    // Destroys the sparrows of the turn that are still there.
    void GameEnd();
    // Animals of this manager alive now: its sparrows, and the geckos out of the pool.
    int AliveCount() const;

private:
    void SpawnGeckos(const std::vector<GeckoInfo>& spawns, engine::Vector4 moveBound,
                     size_t subArea);
    engine::GameObject* NewSparrow(engine::Vector3 initPos, engine::Quaternion quaternion);

    std::vector<engine::Ref<engine::GameObject>> sparrows_;  // made this turn
    std::vector<engine::Ref<engine::GameObject>> geckos_;    // handed out this run
};

}  // namespace game
