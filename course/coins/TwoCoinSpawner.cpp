/*
 * Prepare lays nothing; coins are put when OnSpawnObstacle reports a new obstacle, and StartTrack
 * then ties them to that obstacle's transform at a fixed offset.
 */
#include "course/coins/TwoCoinSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace Orvik {

void TwoCoinSpawner::Prepare(BaseFloor* myFloor) {
    floor = myFloor;
}

void TwoCoinSpawner::OnSpawnObstacle(MapObject* obstacle) {
    if (!obstacle) return;
    const float v = engine::Random::value();
    // The chances are 20, 30, 30 and 20 percent for none to three coins: 0.6 gives two.
    const int count = v < 0.2f ? 0 : v < 0.5f ? 1 : v < 0.8f ? 2 : 3;
    const engine::Transform* obs = obstacle->transform();
    const Vector3 f = obs->forward() * interval;
    for (int k = 1; k <= count; ++k) {
        const Vector3 pos = obs->position() - f * static_cast<float>(k);
        if (k == 1) {
            const bool big = engine::Random::value() < 0.2f;
            Coin* coin = PutOne(pos, big ? Coin::Type::Big : Coin::Type::Normal);
            if (!coin) return;
            // A vehicle heading straight along the course has no side to ride on.
            const float x = obs->forward().x;
            // Both branches shift the coin towards world +z, since right is -z when driving
            // towards +x and +z when driving towards -x.
            if (x > 0)
                coin->StartTrack(obs, -f + Vector3::up() - obs->right() * 0.2f);
            else if (x < 0)
                coin->StartTrack(obs, -f + Vector3::up() + obs->right() * 0.2f);
        } else if (Coin* coin = PutOne(pos, Coin::Type::Normal)) {
            coin->StartTrack(obs, -f * static_cast<float>(k) + Vector3::up() * 0.5f);
        }
    }
}

}  // namespace Orvik
