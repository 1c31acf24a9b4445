#pragma once
// Base of everything placed in the 3D world: floors, vehicles, coins, scenery, car skins, world texts.
// Activation protocol, eased position / rotation / scale tweens, and the near-the-player test.

#include <functional>

#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "framework/core/SpawnerType.h"

namespace engine {
struct Collision;
class Collider;
}  // namespace engine

namespace Orvik {

enum class MapObjType : int { ThreeD = 0, TwoD = 1 };

class MapObject : public engine::MonoBehaviour {
  public:
    using Vector3 = engine::Vector3;
    using Callback = std::function<void()>;

    engine::Transform* MyTrans() const { return myTrans; }
    MapObjType MyMapObjType() const { return mapObjType; }
    SpawnerType MySpawnerType() const { return mySpawnerType; }
    void SetMySpawnerType(SpawnerType type) { mySpawnerType = type; }

    Vector3 Forward() const;
    Vector3 MyWorldPos() const;
    Vector3 MyLocalPos() const;
    Vector3 MyScale() const;
    Vector3 MyWorldRotation() const;
    Vector3 MyLocalRotation() const;

    void Rotate(Vector3 angle, engine::Space space);
    void Look(Vector3 direction);
    // A missing target does nothing.
    void Look(const engine::Transform* target);

    virtual void Show() {}
    virtual void Hide() {}
    void Activate();
    void Activate(SpawnerType type);
    virtual void Deactivate();
    virtual void Lanch() {}

    // Entry points for physics messages; they pass the other party's node on.
    void OnCollidedEnter(const engine::Collision& collision);
    void OnHittedEnter(engine::Collider* collider);

    // Position tweens (world and local share one routine).
    void MoveWorldPos(Vector3 idealPos);
    void MoveWorldPos(Vector3 idealPos, float duration, Callback onFinish = {});
    void MoveWorldPos(Vector3 startPos, Vector3 idealPos, float duration, Callback onFinish = {});
    void MoveWorldPos(const engine::AnimationCurve& curve, Vector3 idealPos, float duration,
                      Callback onFinish = {});
    void MoveLocalPos(Vector3 idealPos);
    void MoveLocalPos(Vector3 startPos, Vector3 idealPos, float duration, Callback onFinish = {});
    void MoveLocalPos(const engine::AnimationCurve& curve, Vector3 idealPos, float duration,
                      Callback onFinish = {});
    // Scale tweens.
    void ChangeScale(Vector3 idealScale);
    void ChangeScale(Vector3 idealScale, float duration, Callback onFinish = {});
    void ChangeScale(Vector3 startScale, Vector3 idealScale, float duration, Callback onFinish = {});
    void ChangeScale(const engine::AnimationCurve& curve, Vector3 idealScale, float duration,
                     Callback onFinish = {});
    // Rotation tweens: the three Euler angles are interpolated one by one (world and local share one
    // routine).
    void UpdateWorldRotation(Vector3 idealRotation);
    void UpdateWorldRotation(Vector3 startRotation, Vector3 idealRotation, float duration,
                             Callback onFinish = {});
    void UpdateWorldRotation(const engine::AnimationCurve& curve, Vector3 idealRotation, float duration,
                             Callback onFinish = {});
    void UpdateLocalRotation(Vector3 idealRotation);
    void UpdateLocalRotation(Vector3 startRotation, Vector3 idealRotation, float duration,
                             Callback onFinish = {});
    void UpdateLocalRotation(const engine::AnimationCurve& curve, Vector3 idealRotation, float duration,
                             Callback onFinish = {});

    // The player car that IsNearPlayer measures against; the game manager registers it.
    static void RegisterPlayer(const engine::Transform* player);

    // Designer values, set on templates.
    MapObjType mapObjType = MapObjType::ThreeD;
    engine::AnimationCurve movementCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve scaleCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve rotationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    bool hideOnAwake = false;

  protected:
    MapObject() = default;
    MapObject(const MapObject& other);

    void Awake() override;
    virtual bool CanActivate() { return true; }
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnCollidedEnter(engine::Transform* /*other*/) {}
    virtual void OnHittedEnter(engine::Transform* /*other*/) {}

    void SetMyWorldPos(Vector3 p);
    void SetMyLocalPos(Vector3 p);
    void SetMyScale(Vector3 s);
    void SetMyWorldRotation(Vector3 euler);
    void SetMyLocalRotation(Vector3 euler);

    // Less than 50 units ahead of the car and less than 3 behind it, both bounds strict.
    bool IsNearPlayer() const;

    engine::Transform* myTrans = nullptr;
    SpawnerType mySpawnerType = SpawnerType::Null;
    Vector3 startPos, endPos;
    engine::Coroutine movementCor;
    Vector3 startScale, endScale;
    engine::Coroutine scaleCor;
    Vector3 startRotation, endRotation;
    engine::Coroutine rotationCor;

  private:
    enum class Family { WorldPos, LocalPos, Scale, WorldRotation, LocalRotation };
    void StartTween(Family family, const engine::AnimationCurve& curve, Vector3 start, Vector3 ideal,
                    float duration, Callback onFinish);
    void Apply(Family family, float f);
    engine::Routine Tween(Family family, engine::AnimationCurve curve, float duration, Callback onFinish);
};

}  // namespace Orvik
