/*
 * Switches placed objects on and off, tweens their transforms and tests their distance to the
 * player. The move, scale and rotation overloads end either in a direct setter or in StartTween,
 * which stores the end points in member fields and starts the Tween coroutine. Tween evaluates the
 * curve frame by frame and Apply writes the interpolated value to the transform. Position, scale
 * and rotation can run side by side, but a new tween on one of them replaces its predecessor.
 */
#include "framework/core/MapObject.h"

#include "engine/core/Time.h"

namespace Orvik {

using engine::AnimationCurve;
using engine::Quaternion;
using engine::Transform;

namespace {
// Shared by all map objects; IsNearPlayer answers false while it is empty.
engine::Ref<const Transform> registeredPlayer;
// Tweens treat a duration that is not positive as this.
constexpr float kShortestTween = 0.001f;
}  // namespace

// Copies only the designer values and the spawner type. The cached transform, tween end points and
// coroutine handles keep their defaults, so a copy never holds a handle to a tween of its source.
MapObject::MapObject(const MapObject& other)
    : engine::MonoBehaviour(other),
      mapObjType(other.mapObjType),
      movementCurve(other.movementCurve),
      scaleCurve(other.scaleCurve),
      rotationCurve(other.rotationCurve),
      hideOnAwake(other.hideOnAwake),
      mySpawnerType(other.mySpawnerType) {}

void MapObject::Awake() {
    myTrans = transform();
    // Hide is virtual and empty in this class, so the flag has an effect only where a subclass
    // overrides it.
    if (hideOnAwake) Hide();
}

void MapObject::RegisterPlayer(const Transform* player) {
    registeredPlayer = player;
}

engine::Vector3 MapObject::Forward() const {
    return transform()->rotation() * Vector3::forward();
}
engine::Vector3 MapObject::MyWorldPos() const {
    return transform()->position();
}
engine::Vector3 MapObject::MyLocalPos() const {
    return transform()->localPosition();
}
engine::Vector3 MapObject::MyScale() const {
    return transform()->localScale();
}
engine::Vector3 MapObject::MyWorldRotation() const {
    return transform()->eulerAngles();
}
engine::Vector3 MapObject::MyLocalRotation() const {
    return transform()->localEulerAngles();
}
void MapObject::SetMyWorldPos(Vector3 p) {
    transform()->SetPosition(p);
}
void MapObject::SetMyLocalPos(Vector3 p) {
    transform()->SetLocalPosition(p);
}
void MapObject::SetMyScale(Vector3 s) {
    transform()->SetLocalScale(s);
}
void MapObject::SetMyWorldRotation(Vector3 e) {
    transform()->SetRotation(Quaternion::Euler(e));
}
void MapObject::SetMyLocalRotation(Vector3 e) {
    transform()->SetLocalRotation(Quaternion::Euler(e));
}

void MapObject::Rotate(Vector3 angle, engine::Space space) {
    transform()->Rotate(angle, space);
}

void MapObject::Look(Vector3 direction) {
    transform()->SetRotation(Quaternion::LookRotation(direction));
}

void MapObject::Look(const Transform* target) {
    if (target) transform()->LookAt(target->position(), Vector3::up());
}

void MapObject::Activate() {
    if (!CanActivate()) return;
    gameObject()->SetActive(true);
    OnActivate();
}

// The type is stored before OnActivate runs, so the hook can already read it. When CanActivate
// refuses, the old type stays.
void MapObject::Activate(SpawnerType type) {
    if (!CanActivate()) return;
    mySpawnerType = type;
    gameObject()->SetActive(true);
    OnActivate();
}

void MapObject::Deactivate() {
    // The hook runs while the object is still active, the mirror image of Activate, which switches
    // the object on before calling its hook.
    OnDeactivate();
    gameObject()->SetActive(false);
}

bool MapObject::IsNearPlayer() const {
    const Transform* player = registeredPlayer.get();
    if (!player) return false;
    // Negative when the object lies further along z than the player. With the player at z 100, an
    // object at 149 gives -49 and is near, one at 150 gives -50 and is not, and one at 97 gives 3
    // and is not.
    const float d = player->position().z - transform()->position().z;
    return -50.0f < d && d < 3.0f;
}

// Reads the end points from the fields StartTween filled, so world and local variants share one
// pair and must not run together.
void MapObject::Apply(Family family, float f) {
    switch (family) {
        case Family::WorldPos:
            transform()->SetPosition(Vector3::Lerp(startPos, endPos, f));
            break;
        case Family::LocalPos:
            transform()->SetLocalPosition(Vector3::Lerp(startPos, endPos, f));
            break;
        case Family::Scale:
            transform()->SetLocalScale(Vector3::Lerp(startScale, endScale, f));
            break;
        case Family::WorldRotation:
            // Angles are blended as plain numbers, not along the shortest turn: from 350 to 10 the
            // halfway value is 180, so the object swings back through 340 degrees.
            transform()->SetRotation(Quaternion::Euler(Vector3::Lerp(startRotation, endRotation, f)));
            break;
        case Family::LocalRotation:
            transform()->SetLocalRotation(Quaternion::Euler(Vector3::Lerp(startRotation, endRotation, f)));
            break;
    }
}

engine::Routine MapObject::Tween(Family family, AnimationCurve curve, float duration, Callback onFinish) {
    float elapsed = 0;
    while (true) {
        elapsed += engine::Time::deltaTime();
        const float rate = engine::Mathf::Clamp01(elapsed / duration);
        Apply(family, curve.Evaluate(rate));
        // The wait comes before the end test, so the final pose stands for a frame before onFinish
        // is called.
        co_await engine::NextFrame();
        if (rate >= 1.0f) {
            if (onFinish) onFinish();
            co_return;
        }
    }
}

void MapObject::StartTween(Family family, const AnimationCurve& curve, Vector3 start, Vector3 ideal,
                           float duration, Callback onFinish) {
    // Tween divides by the duration, and zero elapsed time over zero would give NaN.
    if (duration <= 0) duration = kShortestTween;
    engine::Coroutine* slot = nullptr;
    switch (family) {
        case Family::WorldPos:
        case Family::LocalPos:
            startPos = start;
            endPos = ideal;
            slot = &movementCor;
            break;
        case Family::Scale:
            startScale = start;
            endScale = ideal;
            slot = &scaleCor;
            break;
        case Family::WorldRotation:
        case Family::LocalRotation:
            startRotation = start;
            endRotation = ideal;
            slot = &rotationCor;
            break;
    }
    // The old tween must stop before its handle is overwritten, or both would write the same
    // property using the new end points. A tween stopped here does not reach its onFinish.
    if (slot->IsRunning()) StopCoroutine(*slot);
    *slot = StartCoroutine(Tween(family, curve, duration, std::move(onFinish)));
}

// Takes effect at once but leaves a running position tween alone, and that tween's next step will
// overwrite the value set here.
void MapObject::MoveWorldPos(Vector3 idealPos) {
    SetMyWorldPos(idealPos);
}
void MapObject::MoveWorldPos(Vector3 idealPos, float duration, Callback onFinish) {
    StartTween(Family::WorldPos, movementCurve, MyWorldPos(), idealPos, duration, std::move(onFinish));
}
void MapObject::MoveWorldPos(Vector3 start, Vector3 idealPos, float duration, Callback onFinish) {
    // Placing the node now shows the start pose immediately, since the first tween step already
    // includes one frame's time.
    SetMyWorldPos(start);
    StartTween(Family::WorldPos, movementCurve, start, idealPos, duration, std::move(onFinish));
}
void MapObject::MoveWorldPos(const AnimationCurve& curve, Vector3 idealPos, float duration,
                             Callback onFinish) {
    // The given curve replaces movementCurve for this tween only, and the start is the position at
    // the moment of the call.
    StartTween(Family::WorldPos, curve, MyWorldPos(), idealPos, duration, std::move(onFinish));
}

void MapObject::MoveLocalPos(Vector3 idealPos) {
    SetMyLocalPos(idealPos);
}
// Both points are relative to the parent, so the path follows a parent that moves meanwhile.
void MapObject::MoveLocalPos(Vector3 start, Vector3 idealPos, float duration, Callback onFinish) {
    SetMyLocalPos(start);
    StartTween(Family::LocalPos, movementCurve, start, idealPos, duration, std::move(onFinish));
}
void MapObject::MoveLocalPos(const AnimationCurve& curve, Vector3 idealPos, float duration,
                             Callback onFinish) {
    StartTween(Family::LocalPos, curve, MyLocalPos(), idealPos, duration, std::move(onFinish));
}

void MapObject::ChangeScale(Vector3 idealScale) {
    SetMyScale(idealScale);
}
void MapObject::ChangeScale(Vector3 idealScale, float duration, Callback onFinish) {
    // Starts from the current scale, so interrupting an earlier scale tween continues without a
    // jump when the curve begins at 0.
    StartTween(Family::Scale, scaleCurve, MyScale(), idealScale, duration, std::move(onFinish));
}
void MapObject::ChangeScale(Vector3 start, Vector3 idealScale, float duration, Callback onFinish) {
    SetMyScale(start);
    StartTween(Family::Scale, scaleCurve, start, idealScale, duration, std::move(onFinish));
}
void MapObject::ChangeScale(const AnimationCurve& curve, Vector3 idealScale, float duration,
                            Callback onFinish) {
    StartTween(Family::Scale, curve, MyScale(), idealScale, duration, std::move(onFinish));
}

void MapObject::UpdateWorldRotation(Vector3 idealRotation) {
    SetMyWorldRotation(idealRotation);
}
// To turn through a full circle, pass angles such as 0 and 360; they are not normalised before
// blending.
void MapObject::UpdateWorldRotation(Vector3 start, Vector3 ideal, float duration, Callback onFinish) {
    SetMyWorldRotation(start);
    StartTween(Family::WorldRotation, rotationCurve, start, ideal, duration, std::move(onFinish));
}
void MapObject::UpdateWorldRotation(const AnimationCurve& curve, Vector3 ideal, float duration,
                                    Callback onFinish) {
    StartTween(Family::WorldRotation, curve, MyWorldRotation(), ideal, duration, std::move(onFinish));
}

void MapObject::UpdateLocalRotation(Vector3 idealRotation) {
    SetMyLocalRotation(idealRotation);
}
void MapObject::UpdateLocalRotation(Vector3 start, Vector3 ideal, float duration, Callback onFinish) {
    SetMyLocalRotation(start);
    StartTween(Family::LocalRotation, rotationCurve, start, ideal, duration, std::move(onFinish));
}
void MapObject::UpdateLocalRotation(const AnimationCurve& curve, Vector3 ideal, float duration,
                                    Callback onFinish) {
    StartTween(Family::LocalRotation, curve, MyLocalRotation(), ideal, duration, std::move(onFinish));
}

}  // namespace Orvik
