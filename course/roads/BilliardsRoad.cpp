/*
 * Lays a diagonal lane between two turnaround points, steers the car along it and builds the
 * strips through both turns. Place reads angle and length from the entry, SanitizeLane bounds
 * them, and MakeRoad then moves endPos from the lane's near end to its far end. The exit of the
 * end turn is provisional until SetNextFloor supplies the following floor's heading. Strips are
 * borrowed through TakeMaker and recorded in meshMakerList, which OnDeactivate hands back and
 * empties.
 */
#include "course/roads/BilliardsRoad.h"

#include <cmath>
#include <cstdlib>

#include "camera/TargetTrackingCamera.h"
#include "course/environment/EnvironmentManager.h"
#include "course/floors/BaseGimmick.h"
#include "course/floors/GroundManager.h"
#include "course/floors/ISpawnedObstacle.h"
#include "course/mesh/MeshMaker.h"
#include "course/pool/ObjectPutter.h"
#include "course/roads/TurnaroundPoint.h"
#include "engine/core/Debug.h"
#include "engine/render/Renderer.h"
#include "framework/core/OrvikMath.h"

namespace Orvik {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using engine::Mathf::Clamp01;

namespace {
constexpr float kSqrt2 = 1.4142135f;
constexpr int kTurnSamples = 21;

Vector3 Turned(float degrees, Vector3 v) {
    return Quaternion::AngleAxis(degrees, Vector3::up()) * v;
}
float SinDeg(float degrees) {
    return std::sin(degrees * engine::Mathf::Deg2Rad);
}

void SetUseApproach(bool canUse) {
    // Looked for rather than made: a preview or a test has no game camera.
    if (auto* camera = engine::GameObject::FindObjectOfType<TargetTrackingCamera>())
        camera->UpdateUseApproach(canUse);
}
}  // namespace

// Copies the designer values and the lane's shape, but not the crash flag, the strips or the
// coroutine: those belong to one laid floor, and a copy sharing the strips would give back another
// floor's.
BilliardsRoad::BilliardsRoad(const BilliardsRoad& other)
    : AirSpace(other),
      startTurnaroundPoint(other.startTurnaroundPoint),
      endTurnaroundPoint(other.endTurnaroundPoint),
      laneTrans(other.laneTrans),
      roadTrans(other.roadTrans),
      isApperCar(other.isApperCar),
      directAngle(other.directAngle),
      laneLength(other.laneLength) {}

// The copy constructor leaves these references at the source's nodes. Mapping them gives the clone
// its own; otherwise MakeRoad would move and stretch the template's parts.
void BilliardsRoad::OnCloned(const engine::CloneMap& map) {
    AirSpace::OnCloned(map);
    startTurnaroundPoint = map.Map(startTurnaroundPoint);
    endTurnaroundPoint = map.Map(endTurnaroundPoint);
    laneTrans = map.Map(laneTrans);
    roadTrans = map.Map(roadTrans);
}

void BilliardsRoad::Place(const LevelTable::Floor& floorInfo) {
    AirSpace::Place(floorInfo);
    directAngle = floorInfo.freeParam1;
    laneLength = floorInfo.freeParam2;
    SanitizeLane(MinLaneAngle());
    isRightStraight = directAngle >= 0;
    MakeRoad();
}

// Keeps the side of the lane while bounding its size: 75 becomes 60 and -75 becomes -60. With a
// minimum of 10, an angle of -3 becomes -10, while 0 counts as positive and becomes 10. A length
// of 5 becomes 8.
void BilliardsRoad::SanitizeLane(int minAbsAngle) {
    const std::string entry =
        std::string(SpawnerTypeName(MySpawnerType())) + " entry " + std::to_string(floorId);
    const int sign = directAngle < 0 ? -1 : 1;
    const int absAngle = std::abs(directAngle);
    if (absAngle > kMaxAngle || absAngle < minAbsAngle) {
        const int sound = sign * (absAngle > kMaxAngle ? kMaxAngle : minAbsAngle);
        engine::Debug::LogWarning(entry + ": lane angle " + std::to_string(directAngle) +
                                  " cannot be driven; using " + std::to_string(sound));
        directAngle = sound;
    }
    if (laneLength < kMinLaneLength) {
        engine::Debug::LogWarning(entry + ": lane length " + std::to_string(laneLength) +
                                  " is too short; using " + std::to_string(kMinLaneLength));
        laneLength = kMinLaneLength;
    }
}

Vector3 BilliardsRoad::PrevForward() const {
    const BaseFloor* p = PrevFloor();
    return p ? p->Forward() : Vector3::forward();
}

Vector3 BilliardsRoad::PrevEndPos() const {
    const BaseFloor* p = PrevFloor();
    return p ? p->EndPos() : endPos - Vector3::forward() * roadWidth;
}

void BilliardsRoad::MakeRoad() {
    // Kept because endPos is overwritten below while the lane's far end is still measured from the
    // old value.
    const Vector3 e = endPos;
    const auto a = static_cast<float>(directAngle);
    const Vector3 f = Turned(a, Vector3::forward());
    const Vector3 pf = PrevForward();
    const float w = roadWidth;
    const auto length = static_cast<float>(laneLength);

    // Pulled back so that the lane's near corner meets the previous floor's front edge.
    const Vector3 o = -pf * SinDeg(90.0f - std::fabs(a)) * w * 0.5f;
    const Vector3 centre = e + f * length * 0.5f + o + Vector3(0, 0.02f, 0);
    Transform* t = transform();
    t->SetPosition(centre);
    // The pull-back counts twice, once for the corner at each end, so the centre lies midway
    // between the old and new endPos. At 30 degrees, length 20 and width 4 with the course along
    // z, the end moves 10 sideways and 17.32 - 3.46 = 13.86 forward.
    endPos = e + f * length + o * 2.0f;
    t->SetForward(f);
    StretchLane(length);

    if (TurnaroundPoint* start = startTurnaroundPoint.get()) {
        start->transform()->SetPosition(centre - f * length * 0.5f);
        start->Activate(this, true);
        start->SetEnter(pf);
        start->SetExit(f);
    }
    if (TurnaroundPoint* end = endTurnaroundPoint.get()) {
        end->transform()->SetPosition(centre + f * length * 0.5f);
        end->Activate(this, false);
        // Until the next floor is known, the car leaves along the course.
        end->SetEnter(f);
        end->SetExit(pf);
    }

    LowerOwnSide();
    if (GroundManager* ground = GroundManager::Instance())
        ground->PutGround(this, SideStart(), sideType, false);
    PutSideFloor(f, endPos);
    clearCor = StartCoroutine(ClearObstacle(w, a));
    // A lane within 2 degrees of the course has no corner to fill, and PutTurnStrip divides by the
    // sine of the angle, so its strip would grow without bound near 0.
    if (directAngle < -2 || directAngle > 2) PutFiller(PrevEndPos(), pf, f, isRightStraight);
}

// Sets z outright rather than multiplying it, so a floor laid again from the pool does not keep
// its earlier stretch. At 45 degrees the lane gains one road width, and at the 60 degree limit
// 1.73 widths. A slanted road for a lane of 20 becomes 72 long.
void BilliardsRoad::StretchLane(float length) {
    const float turn = std::fabs(static_cast<float>(directAngle));
    // The lane reaches under both turns; the road runs from where traffic enters it to where it leaves,
    // except along the course, where it would lie under the neighbouring floors.
    const float lane = length + roadWidth * std::tan(turn * engine::Mathf::Deg2Rad);
    const float road = turn <= 4 ? lane : length * 3.6f;
    for (auto [node, z] : {std::pair{laneTrans.get(), lane}, std::pair{roadTrans.get(), road}}) {
        if (!node) continue;
        const Vector3 s = node->localScale();
        node->SetLocalScale({s.x, s.y, z});
    }
}

// The 0.02 cancels the lift MakeRoad gives the lane, which leaves the strips kSideDrop below the
// course. It reads the start point's position, so it is valid only after MakeRoad has moved that
// point.
Vector3 BilliardsRoad::SideStart() const {
    const Vector3 p =
        startTurnaroundPoint ? startTurnaroundPoint->transform()->position() : transform()->position();
    // The grass along a lane lies lower than beside a plain floor: the car's body settles a little into
    // the lane in the turns, and grass within the contact distance counts as a crash into the ground.
    return p - Vector3(0, 0.02f + kSideDrop, 0);
}

// The shift is relative to where the side stands, so a second call in one laying would lower it by
// another 0.15.
void BilliardsRoad::LowerOwnSide() {
    // Not a side with scenery: its trees are planted at the height it was put at.
    if (BaseSide* side = mySide.get(); side && sideType == SideType::Ground)
        side->transform()->SetPosition(side->transform()->position() - Vector3(0, kSideDrop, 0));
}

float BilliardsRoad::LaneDepth() const {
    const TurnaroundPoint* s = startTurnaroundPoint.get();
    const TurnaroundPoint* e = endTurnaroundPoint.get();
    if (!s || !e) return 0;
    return std::fabs(e->transform()->position().z - s->transform()->position().z);
}

void BilliardsRoad::PutSideFloor(Vector3 forward, Vector3 end) {
    GroundManager* ground = GroundManager::Instance();
    if (!ground) return;
    const float w = roadWidth;
    Vector3 p = SideStart();
    Vector3 step(0, 0, w);
    if (directAngle < -2 || directAngle > 2) {
        const float c =
            std::tan((90.0f - std::fabs(static_cast<float>(directAngle))) * engine::Mathf::Deg2Rad) / w;
        step.x = forward.x > 0 ? c : -c;
    }
    // MakeRoad has already put the strip at the start, so this begins one step further on. With a
    // width of 4, a start at z 0 and an end at 13, strips go to 4, 8, 12 and 16, and 20 stops the
    // loop. It needs a roadWidth above 0 to end.
    while (true) {
        p += step;
        if (p.z >= end.z + w) break;
        ground->PutGround(this, p, sideType, false);
    }
}

void BilliardsRoad::SetNextFloor(BaseFloor* next) {
    AirSpace::SetNextFloor(next);
    if (!next) return;
    // Replaces the provisional exit from MakeRoad. The next floor's heading and position are read
    // only here, so it has to be laid before this call.
    if (TurnaroundPoint* end = endTurnaroundPoint.get()) {
        end->SetEnter(Forward());
        end->SetExit(next->Forward());
    }
    // Both headings are reversed: seen backwards from the next floor, the end turn has the shape
    // of a start turn, so one strip builder serves both.
    if (directAngle < -2 || directAngle > 2)
        PutFiller(next->transform()->position(), -next->Forward(), -Forward(), isRightStraight);
}

// A turnaround that reports ExitPlayer decides the heading, the start one first. Otherwise the car
// is eased towards the lane: an interval of 0.02 closes 6 percent of the gap.
Vector3 BilliardsRoad::UpdateForward(float interval, const Transform* playerTrans) {
    TurnaroundPoint* start = startTurnaroundPoint.get();
    TurnaroundPoint* end = endTurnaroundPoint.get();
    if (start && start->ExitPlayer()) return start->GetForward();
    if (end && end->ExitPlayer()) return end->GetForward();
    if (!playerTrans) return Forward();
    return Vector3::Lerp(playerTrans->forward(), Forward(), interval * 3);
}

bool BilliardsRoad::IsReached(const Transform* /*playerTrans*/) {
    const TurnaroundPoint* end = endTurnaroundPoint.get();
    // Without an end turnaround the floor never counts as reached.
    return end && end->IsPassed();
}

void BilliardsRoad::Reached(const Transform* playerTrans) {
    AirSpace::Reached(playerTrans);
    // Passed switches this on again, so the two calls belong together: a floor that is reached but
    // not passed leaves the camera's approach off.
    SetUseApproach(false);
}

void BilliardsRoad::Passed() {
    AirSpace::Passed();
    SetUseApproach(true);
}

Vector3 BilliardsRoad::GetMaxPos(bool /*isRight*/, bool /*isShift*/) {
    // Both arguments are ignored, as the lane has a single entry. Half a length back from the
    // centre is the lane's start and one more is the entry: 30 back for a lane of 20.
    return transform()->position() + Vector3(0, 0.02f, 0) - Forward() * static_cast<float>(laneLength) * 1.5f;
}

MapObject* BilliardsRoad::SpawnObstacle(SpawnerType type, Vector3 spawnPos, bool /*isRightLane*/,
                                        float distance, float speedRate) {
    ObjectPutter* putter = ObjectPutter::Instance();
    Transform* node = putter ? putter->PutObject(type) : nullptr;
    if (!node) return nullptr;
    // The object may still stand where its last use left it, so it is placed and turned before
    // Init and the gimmick get to see it.
    node->SetPosition(spawnPos);
    node->SetRotation(Quaternion::LookRotation(Forward()));
    auto* obj = node->gameObject()->GetComponent<MapObject>();
    if (auto* obstacle = node->gameObject()->GetComponent<ISpawnedObstacle>())
        obstacle->Init(this, distance, speedRate);
    if (myFloorInfo.myGimmick && obj) myFloorInfo.myGimmick->OnSpawnObstacle(obj);
    // Null here means that the placed object has no MapObject, not that nothing was spawned.
    return obj;
}

const std::vector<MapObject*>& BilliardsRoad::GetObstaclesOnRoad() {
    // Half the depth reaches from the centre to either turnaround along z, and half a road width
    // is added beyond. At 30 degrees and length 20 the depth is 17.32, so z gets 8.66 plus half
    // the width.
    return ObstaclesInBox(transform()->position(), {roadLength, 3.0f, roadWidth * 0.5f + LaneDepth() * 0.5f});
}

void BilliardsRoad::UpdateCenterColor() {
    AirSpace::UpdateCenterColor();
    if (Transform* road = roadTrans.get())
        if (auto* r = road->gameObject()->GetComponent<engine::Renderer>())
            if (EnvironmentManager* env = EnvironmentManager::Instance())
                r->SetSharedMaterial(env->SideRoadMat());
}

MeshMaker* BilliardsRoad::TakeMaker(SpawnerType type) {
    ObjectPutter* putter = ObjectPutter::Instance();
    Transform* node = putter ? putter->PutObject(type) : nullptr;
    auto* maker = node ? node->gameObject()->GetComponent<MeshMaker>() : nullptr;
    if (!maker) return nullptr;
    // A pooled maker keeps the position PutTurnStrip last gave it. The strip's points are computed
    // around the origin, so it is reset before the mesh is made.
    node->SetPosition(Vector3::zero());
    node->SetRotation(Quaternion::identity());
    meshMakerList.emplace_back(maker);
    return maker;
}

void BilliardsRoad::PutFiller(Vector3 prevPos, Vector3 pf, Vector3 f, bool isClockwise) {
    PutTurnStrip(prevPos, pf, f, isClockwise, false);
}

// Works with the turn's inner corner at the origin: one Bezier curve follows the outer edge,
// another the inner, and points at equal rates on both become the strip's cross sections. The
// finished mesh is then moved to the real corner.
void BilliardsRoad::PutTurnStrip(Vector3 prevPos, Vector3 pf, Vector3 f, bool isClockwise, bool roadSurface) {
    MeshMaker* maker = TakeMaker(SpawnerType::MeshMaker);
    if (!maker) return;
    maker->UpdateDirect(isClockwise);
    const float w = roadWidth;
    const auto a = static_cast<float>(directAngle);
    const float e = isClockwise ? -90.0f : 90.0f;

    std::vector<Vector3> outer;
    if (roadSurface) {
        const Vector3 u1 = Turned(e, pf) * w - pf * 2.4f;
        const Vector3 u2 = Turned(e, f) * w + f * 2.4f;
        const Vector3 n = (f + pf).normalized();
        // The sine of the angle's degree count read as radians, as the designers tuned the bulge with it.
        const float bulge = engine::Mathf::Lerp(1.0f, 2.0f, std::sin(std::fabs(a)));
        outer = {u1, Vector3::Lerp(u1, u2, 0.4f) + Vector3(-n.x, n.y, n.z) * w * bulge, u2};
    } else {
        const float d = SinDeg(a);
        // The sine and the last factor both change sign with the lane's side, so g1 points against
        // f either way. At 30 and at -30 degrees it is 0.98 / 0.5 = 1.96 widths long.
        const Vector3 g1 = f * (w / d) * (isClockwise ? -1.0f : 1.0f) * 0.98f;
        const Vector3 g2 = Turned(e, f) * 0.98f * w + f * 2.4f;
        outer = {g1, g1 + pf * w, g2};
    }
    const std::vector<Vector3> inner = {-pf * 2.4f, Vector3::zero(), f * 2.4f};

    std::vector<MeshInfo> samples;
    samples.reserve(kTurnSamples);
    for (int i = 0; i < kTurnSamples; ++i) {
        // Dividing by one less than the count makes the rates run from exactly 0 to exactly 1 in
        // steps of 0.05, so both curve ends are sampled.
        const float rate = static_cast<float>(i) / static_cast<float>(kTurnSamples - 1);
        const Vector3 out = OrvikMath::CalcBezierPos(outer, rate);
        const Vector3 in = OrvikMath::CalcBezierPos(inner, rate);
        const Vector3 c = (out + in) * 0.5f;
        // The inner edge changes sides with the turn's direction; swapping the two keeps each
        // argument on the same side of the strip.
        samples.emplace_back(c, isClockwise ? in : out, isClockwise ? out : in);
        // A sample's direction points to the next centre, so it can be filled in only one pass
        // later.
        if (i >= 1) samples[i - 1].DirectVec = (c - samples[i - 1].Pos).normalized();
    }
    samples.back().DirectVec = Forward();

    EnvironmentManager* env = EnvironmentManager::Instance();
    if (roadSurface)
        maker->MakeMesh(samples, env ? env->PlayerRoadMat() : nullptr, false, 0);
    else
        maker->MakeMesh(samples, env ? env->AdditionalLineMat() : nullptr, false, 0.02f);
    // The pull-back shrinks as the lane gets steeper: k is 1 up to 9 degrees, 0.77 at 30 and 0.43
    // at 60.
    const float k = std::min(1.1f - Clamp01(std::fabs(a) / 90.0f), 1.0f);
    // Half a width times the square root of 2 at 45 degrees is half a width forward and half a
    // width sideways, which leads from prevPos to the corner the turn bends around.
    maker->transform()->SetPosition(prevPos + Turned(isClockwise ? 45.0f : -45.0f, pf) * w * 0.5f * kSqrt2 -
                                    pf * 0.2f * k + Vector3(0, 0.03f, 0));
}

void BilliardsRoad::OnDeactivate() {
    AirSpace::OnDeactivate();
    for (const auto& ref : meshMakerList)
        if (MeshMaker* maker = ref.get(); maker && maker->gameObject()->activeSelf()) maker->Deactivate();
    // Forgotten at once, because the pool may lend these makers to another floor, and a later
    // deactivation here would switch off that floor's strips.
    meshMakerList.clear();
}

}  // namespace Orvik
