#include "course/roads/Roundabout.h"

#include <algorithm>
#include <cmath>

#include "course/environment/EnvironmentManager.h"
#include "course/floors/GroundManager.h"
#include "course/pool/ObjectPutter.h"
#include "course/roads/ObstacleSpawner.h"
#include "course/roads/ObstacleTurnaroundPoint.h"
#include "course/roads/TurnaroundPoint.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "player/movement/PlayerMover.h"

namespace Orvik {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

Roundabout::Roundabout(const Roundabout& other)
    : BilliardsRoad(other),
      radius(other.radius),
      sideRoadLength(other.sideRoadLength),
      startAngle(other.startAngle),
      endAngle(other.endAngle),
      startObstacleTrans(other.startObstacleTrans),
      endObstacleTrans(other.endObstacleTrans),
      roundPart(other.roundPart),
      obstaclePosTrans(other.obstaclePosTrans),
      startObstacleTurnaroundPoint(other.startObstacleTurnaroundPoint),
      endObstacleTurnaroundPoint(other.endObstacleTurnaroundPoint),
      isDebugView(other.isDebugView),
      approachFloor(other.approachFloor),
      exitFloor(other.exitFloor),
      islandGround(other.islandGround) {}

void Roundabout::OnCloned(const engine::CloneMap& map) {
    BilliardsRoad::OnCloned(map);
    startObstacleTrans = map.Map(startObstacleTrans);
    endObstacleTrans = map.Map(endObstacleTrans);
    roundPart = map.Map(roundPart);
    obstaclePosTrans = map.Map(obstaclePosTrans);
    startObstacleTurnaroundPoint = map.Map(startObstacleTurnaroundPoint);
    endObstacleTurnaroundPoint = map.Map(endObstacleTurnaroundPoint);
    approachFloor = map.Map(approachFloor);
    exitFloor = map.Map(exitFloor);
    islandGround = map.Map(islandGround);
}

void Roundabout::UpdateCenterColor() {
    EnvironmentManager* env = EnvironmentManager::Instance();
    if (!env) return;
    for (engine::Renderer* r : {approachFloor.get(), exitFloor.get()})
        if (r) r->SetSharedMaterial(env->PlayerRoadMat());
    if (engine::Renderer* lawn = islandGround.get()) lawn->SetSharedMaterial(env->GroundColorMat());
}

void Roundabout::Awake() {
    BilliardsRoad::Awake();
    // Each laying adds the entry's angles to the template's, never to those of the last laying.
    templateStartAngle = startAngle;
    templateEndAngle = endAngle;
}

Vector3 Roundabout::RingCenter() const {
    const Transform* ring = roundPart.get();
    return ring ? ring->position() : transform()->position() + Vector3(0, 0, radius);
}

Vector3 Roundabout::GetRoundPoint(float angle, float r) const {
    const float theta = (-90.0f - angle) * engine::Mathf::Deg2Rad;
    return RingCenter() + Vector3(std::cos(theta), 0, std::sin(theta)) * r;
}

std::vector<Vector3> Roundabout::GetWayPoints(Vector3 start, float from, float to, float radiusDiff) const {
    std::vector<Vector3> points;
    const Vector3 join = GetRoundPoint(from + 15, radius);
    points.push_back(start);
    points.push_back(Vector3::Slerp(start, join, 0.5f));
    points.push_back(join);
    if (to < from) to += 360;
    const int n = static_cast<int>(std::floor(std::fabs(from - to) / 15.0f));
    for (int i = 2; i <= n - 1; ++i)
        points.push_back(GetRoundPoint(from + 15.0f * static_cast<float>(i), radius + radiusDiff));
    const Vector3 out = GetRoundPoint(to, radius + 2);
    points.push_back(Vector3::Slerp(points.back(), out, 0.5f));
    points.push_back(out);
    points.push_back(GetRoundPoint(to, radius + 5));
    points.push_back(GetRoundPoint(to, radius + 10));
    return points;
}

void Roundabout::SanitizeRing() {
    const std::string entry = "Roundabout entry " + std::to_string(floorId);
    // The stretches must clear the ring road's half width, or the neighbouring floors would lie on it.
    const float minSide = roadWidth * 0.5f + 2.0f;
    if (sideRoadLength < minSide) {
        engine::Debug::LogWarning(entry + ": approach of " + std::to_string(sideRoadLength) +
                                  " would overlap the ring; using " + std::to_string(minSide));
        sideRoadLength = minSide;
    }
    const float minRadius = roadWidth * 2.0f;
    if (!(radius >= minRadius)) {
        engine::Debug::LogWarning(entry + ": ring radius " + std::to_string(radius) +
                                  " is too small; using " + std::to_string(minRadius));
        radius = minRadius;
    }
}

void Roundabout::Place(const LevelTable::Floor& floorInfo) {
    const float w = roadWidth;
    SanitizeRing();
    const float s = sideRoadLength, r = radius;
    startAngle = templateStartAngle + floorInfo.freeParam1;
    endAngle = templateEndAngle + floorInfo.freeParam2;
    directAngle = 0;
    laneLength = static_cast<int>(r * 2);
    isRightStraight = true;

    BaseFloor* prev = PrevFloor();
    const Vector3 prevEnd = prev ? prev->EndPos() : Vector3(0, 0, -3 * w) - Vector3(0, 0, w * 0.5f);
    Vector3 p = prev ? prev->EndPos() + Vector3(0, 0, w * 0.5f) : Vector3(0, 0, -3 * w);
    p.z += s;
    Transform* t = transform();
    t->SetPosition(p);
    t->SetRotation(Quaternion::identity());
    if (TurnaroundPoint* start = startTurnaroundPoint.get()) {
        start->transform()->SetPosition(p);
        start->Activate(this, true);
        start->SetEnter(Vector3::forward());
        start->SetExit(Vector3::forward());
    }
    p.z += r;
    if (Transform* ring = roundPart.get()) {
        ring->SetPosition(p);
        ring->SetLocalRotation(Quaternion::Euler(static_cast<float>(slopeAngle), 0, 0));
    }
    if (TurnaroundPoint* end = endTurnaroundPoint.get()) {
        end->transform()->SetPosition({p.x, p.y, p.z + r});
        end->Activate(this, false);
        end->SetEnter(Vector3::forward());
        end->SetExit(Vector3::forward());
    }
    endPos = Vector3(p.x, p.y, p.z + r + s) - Vector3(0, 0, 1.5f);
    wayPoints = GetWayPoints(prevEnd + Vector3(0, 0, s - 1), 0, 180, -0.1f);
    if (Transform* a = startObstacleTrans.get())
        a->SetLocalRotation(Quaternion::Euler(0, static_cast<float>(startAngle), 0));
    if (Transform* b = endObstacleTrans.get())
        b->SetLocalRotation(Quaternion::Euler(0, static_cast<float>(endAngle), 0));

    if (obstacleSpawner) obstacleSpawner->Deactivate();
    obstacleSpawner.reset();
    ObjectPutter* putter = ObjectPutter::Instance();
    if (Transform* node = putter ? putter->PutObject(SpawnerType::ObstacleSpawner) : nullptr) {
        if (Transform* at = obstaclePosTrans.get())
            node->SetPositionAndRotation(at->position(), at->rotation());
        if (auto* spawner = node->gameObject()->GetComponent<ObstacleSpawner>()) {
            obstacleSpawner = spawner;
            spawner->Activate(
                this, floorInfo.freeParam3, [] { return engine::Random::Range(1.0f, 3.0f); }, false);
        }
    }
    const auto from = static_cast<float>(startAngle + 180), to = static_cast<float>(endAngle + 180);
    if (ObstacleTurnaroundPoint* in = startObstacleTurnaroundPoint.get()) {
        in->isStart = true;
        const Vector3 at = GetRoundPoint(from, r + 2);
        in->transform()->SetPosition(at);
        in->Init(GetWayPoints(at, from, to, 0.5f));
    }
    if (ObstacleTurnaroundPoint* out = endObstacleTurnaroundPoint.get()) {
        out->isStart = false;
        out->transform()->SetPosition(GetRoundPoint(to, r + 7));
    }
    if (GroundManager* ground = GroundManager::Instance()) {
        const Vector3 back = transform()->position() - Vector3(0, 0, s);
        ground->PutGround(this, back - Vector3(0, kSideDrop, 0), sideType, false);
        // The side strips walk from the start point; begin them where the approach begins.
        if (TurnaroundPoint* start = startTurnaroundPoint.get()) {
            const Vector3 keep = start->transform()->position();
            start->transform()->SetPosition(back + Vector3(0, 0.02f, 0));
            PutSideFloor(Forward(), endPos);
            start->transform()->SetPosition(keep);
        }
    }
    UpdateCenterColor();
}

void Roundabout::OnActivate() {
    AirSpace::OnActivate();
}

void Roundabout::OnDeactivate() {
    if (ObstacleSpawner* spawner = obstacleSpawner.get()) spawner->Deactivate();
    obstacleSpawner.reset();
    BilliardsRoad::OnDeactivate();
}

void Roundabout::OnCrash() {
    if (isCrash) return;
    isCrash = true;
    if (ObstacleSpawner* spawner = obstacleSpawner.get()) spawner->OnCrash();
}

void Roundabout::Reached(const Transform* cTrans) {
    auto* mover = cTrans ? cTrans->gameObject()->GetComponent<PlayerMover>() : nullptr;
    playerMover = mover;
    if (mover) {
        mover->IsKinematic = false;
        mover->MyWayPointMover().Init(wayPoints);
    }
    BilliardsRoad::Reached(cTrans);
}

void Roundabout::Passed() {
    if (PlayerMover* mover = playerMover.get()) mover->IsKinematic = true;
    BilliardsRoad::Passed();
}

Vector3 Roundabout::UpdateForward(float /*interval*/, const Transform* /*playerTrans*/) {
    return Vector3::forward();
}

const std::vector<MapObject*>& Roundabout::GetObstaclesOnRoad() {
    // The ring and its approach roads, not a strip across the course.
    const float reach = radius + 15.0f;
    return ObstaclesInBox(RingCenter(), {reach, 3.0f, reach});
}

}  // namespace Orvik
