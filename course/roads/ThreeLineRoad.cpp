/*
 * Works out where a diagonal lane, its turn triggers, the crossings at both ends and the corner
 * markings go, from the previous floor's end and heading and the lane's angle. Place and the
 * activation methods pass sizes, angle and state on to the two traffic lanes. MakeRoad does the
 * geometry and sets lineDiff first, because endPos, PutFan and the obstacle box rest on it. It
 * also moves endPos on to where the next floor begins, so later steps that need the old end ask
 * PrevEndPos.
 */
#include "course/roads/ThreeLineRoad.h"

#include <cmath>

#include "course/environment/EnvironmentManager.h"
#include "course/floors/GroundManager.h"
#include "course/mesh/MeshMaker.h"
#include "course/roads/LaneRoad.h"
#include "course/roads/TurnaroundPoint.h"
#include "engine/render/Renderer.h"
#include "framework/core/OrvikMath.h"

namespace Orvik {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {
constexpr float kSqrt2 = 1.4142135f;
// Both ends of the curve are sampled, so 21 samples make 20 steps of 0.05 each.
constexpr int kFanSamples = 21;

Vector3 Turned(float degrees, Vector3 v) {
    return Quaternion::AngleAxis(degrees, Vector3::up()) * v;
}
float SinDeg(float degrees) {
    return std::sin(degrees * engine::Mathf::Deg2Rad);
}
}  // namespace

ThreeLineRoad::ThreeLineRoad(const ThreeLineRoad& other)
    : BilliardsRoad(other),
      leftLaneRoad(other.leftLaneRoad),
      rightLaneRoad(other.rightLaneRoad),
      entryTrans(other.entryTrans),
      exitTrans(other.exitTrans) {}

// The copy constructor leaves the references pointing at the source's objects. Mapping them here
// gives the clone its own lanes and crossings; without it, laying the clone would move the
// source's.
void ThreeLineRoad::OnCloned(const engine::CloneMap& map) {
    BilliardsRoad::OnCloned(map);
    leftLaneRoad = map.Map(leftLaneRoad);
    rightLaneRoad = map.Map(rightLaneRoad);
    entryTrans = map.Map(entryTrans);
    exitTrans = map.Map(exitTrans);
}

void ThreeLineRoad::Place(const LevelTable::Floor& floorInfo) {
    BilliardsRoad::Place(floorInfo);
    for (LaneRoad* lane : {leftLaneRoad.get(), rightLaneRoad.get()}) {
        if (!lane) continue;
        lane->SetParameter(PrevFloor(), floorInfo, roadLength, roadWidth);
        // SetParameter is handed the floor's roadLength; the lane itself takes laneLength, the
        // length along the diagonal.
        lane->SetRoadLength(laneLength);
        lane->RemoveObstacle(static_cast<float>(directAngle));
    }
}

void ThreeLineRoad::OnActivate() {
    AirSpace::OnActivate();
    for (LaneRoad* lane : {leftLaneRoad.get(), rightLaneRoad.get()})
        if (lane) lane->Activate();
}

void ThreeLineRoad::OnDeactivate() {
    BilliardsRoad::OnDeactivate();
    // A lane that is already off is skipped.
    for (LaneRoad* lane : {leftLaneRoad.get(), rightLaneRoad.get()})
        if (lane && lane->gameObject()->activeSelf()) lane->Deactivate();
}

// endPos and the rotation are changed relative to their present values, so a second call without a
// reset would push the course on and turn the lane again. The angle must have a non-zero sine, or
// lineDiff has no finite value. A width of 8 at 30 degrees gives a lineDiff of 8 / 0.5 = 16.
void ThreeLineRoad::MakeRoad() {
    const auto a = static_cast<float>(directAngle);
    const Vector3 f = Turned(a, Vector3::forward());
    const Vector3 pf = PrevForward();
    const float w = roadWidth;
    const auto length = static_cast<float>(laneLength);
    // Taken by the angle's size: a lane to the left lies as far along the course as one to the right.
    lineDiff = w / std::fabs(SinDeg(a));

    const Vector3 e = endPos + pf * lineDiff;
    // The sine of 90 minus the angle is its cosine, so this pulls the lane back by half its width
    // as seen along the course: 3.46 for a width of 8 at 30 degrees.
    const Vector3 o = -pf * SinDeg(90.0f - std::fabs(a)) * w * 0.5f;
    const Vector3 centre = e + f * length * 0.5f + o + Vector3(0, 0.02f, 0);
    Transform* t = transform();
    t->SetPosition(centre);
    // One lineDiff is added before the lane and one after it, and the pull-back counts for both
    // ends. With width 8, 30 degrees, length 40 and a course along world forward, the end moves 16
    // + 34.64 - 6.93 + 16 = 59.71 ahead and 20 sideways.
    endPos = e + f * length + o * 2.0f + pf * lineDiff;
    t->Rotate({0, a, 0}, engine::Space::World);
    StretchLane(length);

    const Vector3 start = centre - f * length * 0.5f;
    const Vector3 end = centre + f * length * 0.5f;
    if (TurnaroundPoint* s = startTurnaroundPoint.get()) {
        // The point has to be moved before SetEnter or SetExit, since both measure from its
        // position.
        s->transform()->SetPosition(start);
        s->Activate(this, true);
        s->SetExit(f);
    }
    if (TurnaroundPoint* en = endTurnaroundPoint.get()) {
        en->transform()->SetPosition(end);
        en->Activate(this, false);
        en->SetEnter(f);
        en->SetExit(pf);
    }
    // The car's road across the traffic lanes, from the previous floor to the lane and from the lane to
    // where the next floor begins.
    const Vector3 lift(0, 0.02f, 0);
    LayCrossing(entryTrans.get(), PrevEndPos() + pf * w * 0.5f + lift, start);
    LayCrossing(exitTrans.get(), end, endPos + pf * w * 0.5f + lift);

    LowerOwnSide();
    if (GroundManager* ground = GroundManager::Instance())
        ground->PutGround(this, SideStart(), SideType::Ground, false);
    PutSideFloor(f, endPos);
    clearCor = StartCoroutine(ClearObstacle(w, a));
    PutFan(PrevEndPos(), pf, f, isRightStraight);
}

// The node is turned along the course, not along the line between the two points, so just the part
// of the distance that lies along the course counts for its length. 20 units along the course with
// a width of 8 give a scale of 28, which is 4 more at each end.
void ThreeLineRoad::LayCrossing(Transform* node, Vector3 from, Vector3 to) {
    if (!node) return;
    const Vector3 d = to - from;
    node->SetPosition((from + to) * 0.5f);
    node->SetRotation(Quaternion::LookRotation(PrevForward()));
    const Vector3 s = node->localScale();
    // A floor's depth more, so that it reaches under the lane's and the next floor's edges.
    node->SetLocalScale({s.x, s.y, std::fabs(Vector3::Dot(d, PrevForward())) + roadWidth});
}

// Builds the curved corner marking around a hub at the local origin, then a straight strip behind
// it. If no fan maker is to be had, the strip is left out too.
void ThreeLineRoad::PutFan(Vector3 prevPos, Vector3 pf, Vector3 f, bool isClockwise) {
    const float w = roadWidth;
    const auto a = static_cast<float>(directAngle);
    const Vector3 v = f * (w / SinDeg(a)) * (isClockwise ? -1.0f : 1.0f);
    // The curve runs from the lane-side point v to a point one width out at a right angle to the
    // lane; the middle point bends it along the course.
    const std::vector<Vector3> rim = {v, v + pf * w, Turned(isClockwise ? -90.0f : 90.0f, f) * w};
    EnvironmentManager* env = EnvironmentManager::Instance();
    const auto mat = env ? env->AdditionalLineMat() : nullptr;

    MeshMaker* fan = TakeMaker(SpawnerType::FanMaker);
    if (!fan) return;
    fan->UpdateDirect(isClockwise);
    std::vector<MeshInfo> samples;
    samples.reserve(kFanSamples);
    for (int i = 0; i < kFanSamples; ++i) {
        const Vector3 p =
            OrvikMath::CalcBezierPos(rim, static_cast<float>(i) / static_cast<float>(kFanSamples - 1));
        const Vector3 hub = Vector3::zero();
        // Hub and rim point swap places with the direction, to match the side the fan turns to.
        samples.emplace_back((p + hub) * 0.5f, isClockwise ? hub : p, isClockwise ? p : hub);
    }
    fan->MakeMesh(samples, mat, false, 0.02f);
    // The set-back shrinks as the angle grows: full up to 18 degrees, 0.87 at 30 and 0.2 from 90
    // on.
    const float k = std::min(1.2f - engine::Mathf::Clamp01(std::fabs(a) / 90.0f), 1.0f);
    // The 45 degree step of half a width times the root of two lands half a width ahead and half a
    // width to the side.
    const Vector3 at = prevPos + Turned(isClockwise ? 45.0f : -45.0f, pf) * w * 0.5f * kSqrt2 -
                       pf * 0.3f * k + pf * lineDiff + Vector3(0, 0.03f, 0);
    fan->transform()->SetPosition(at);

    // A straight marking closes the gap of lineDiff back to the previous floor.
    MeshMaker* gap = TakeMaker(SpawnerType::MeshMaker);
    if (!gap) return;
    gap->UpdateDirect(isClockwise);
    std::vector<MeshInfo> strip;
    strip.emplace_back(v * 0.5f, Vector3::zero(), v);
    // The second cross-section is the first moved on by lineDiff, and the strip is placed lineDiff
    // behind the fan, so it ends where the fan begins.
    strip.emplace_back(v * 0.5f + pf * lineDiff, pf * lineDiff, v + pf * lineDiff);
    strip[0].DirectVec = strip[1].DirectVec = pf;
    gap->MakeMesh(strip, mat, false, 0.02f);
    gap->transform()->SetPosition(at - pf * lineDiff);
}

const std::vector<MapObject*>& ThreeLineRoad::GetObstaclesOnRoad() {
    // lineDiff widens the box along its depth, so that it takes in more than the car's own lane.
    return ObstaclesInBox(transform()->position(),
                          {roadLength, 3.0f, roadWidth * 0.5f + LaneDepth() * 0.5f + lineDiff});
}

void ThreeLineRoad::UpdateCenterColor() {
    BilliardsRoad::UpdateCenterColor();
    EnvironmentManager* env = EnvironmentManager::Instance();
    if (!env) return;
    for (Transform* node : {entryTrans.get(), exitTrans.get()})
        if (node)
            if (auto* r = node->gameObject()->GetComponent<engine::Renderer>())
                r->SetSharedMaterial(env->PlayerRoadMat());
    for (LaneRoad* lane : {leftLaneRoad.get(), rightLaneRoad.get()})
        if (lane && lane->laneTrans)
            if (auto* r = lane->laneTrans->gameObject()->GetComponent<engine::Renderer>())
                r->SetSharedMaterial(env->SideRoadMat());
}

}  // namespace Orvik
