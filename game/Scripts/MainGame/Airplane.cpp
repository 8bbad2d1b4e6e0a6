#include "game/Scripts/MainGame/Airplane.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/ObjectPool.h"
#include "game/Scripts/Player/PlayerController.h"

namespace game {

namespace {
using engine::Vector3;
// The speed is given per frame at this rate.
constexpr float kFramesPerSecond = 60;
constexpr float kTinyLength = 1e-5f;
}  // namespace

void Airplane::OnEnable() {
    Launch();
}

void Airplane::Launch() {
    toPlayer = true;
    // x and z anywhere over the map, then the height.
    const float x = engine::Random::Range(bound.x, bound.z);
    const float z = engine::Random::Range(bound.y, bound.w);
    const float y = engine::Random::Range(heightBound.x, heightBound.y);
    originPos = Vector3(x, y, z);
    transform()->SetPosition(originPos);
    player = MarchingCube::Instance ? MarchingCube::Instance->playerController : nullptr;
    // A first heading across the map, kept if the hole is straight below from the start.
    const Vector3 middle((bound.x + bound.z) / 2, y, (bound.y + bound.w) / 2);
    Vector3 across = middle - originPos;
    across.y = 0;
    dir_self2Player = across.Magnitude() > kTinyLength ? across.Normalized() : Vector3(1, 0, 0);
    if (!player) toPlayer = false;  // nothing to steer to: straight across the town
    transform()->SetRotation(engine::Quaternion::LookRotation(dir_self2Player));
}

void Airplane::Update() {
    Fly(engine::Time::DeltaTime());
}

void Airplane::Advance(float seconds) {
    transform()->SetPosition(transform()->position() +
                             dir_self2Player * (flySpeed * kFramesPerSecond * seconds));
    transform()->SetRotation(engine::Quaternion::LookRotation(dir_self2Player));
}

void Airplane::Fly(float seconds) {
    if (toPlayer && player) {
        const Vector3 n = (player->transform()->position() - transform()->position()).Normalized();
        const Vector3 heading(n.x, 0, n.z);
        if (heading.Magnitude() > kTinyLength) dir_self2Player = heading;
        Advance(seconds);
        const Vector3 p = transform()->position();
        const Vector3 h = player->transform()->position();
        const float across = Vector3(h.x - p.x, 0, h.z - p.z).Magnitude();
        if (across < player->targetRadius * 10) toPlayer = false;
        return;
    }
    Advance(seconds);
    if (IsOutBound(dir_self2Player)) ReturnToPool();
}

bool Airplane::IsOutBound(const Vector3& dir) const {
    const Vector3 p = transform()->position();
    if ((dir.x > 0 && p.x > bound.z) || (dir.x < 0 && p.x < bound.x)) return true;
    if (dir.z > 0) return p.z > bound.w;
    return dir.z < 0 && p.z < bound.y;
}

void Airplane::ReturnToPool() {
    engine::GameObject* go = gameObject();
    if (ObjectPool::pool.contains(go->name()))
        ObjectPool::SetObject(go);
    else
        engine::Destroy(go);  // a copy the pool does not know: it must not fly on forever
}

ENGINE_REGISTER_COMPONENT(Airplane)

}  // namespace game
