#pragma once
// Owns the four well-known filing nodes of the scene hierarchy under which managers, observers and the
// generated course are kept.

#include "engine/core/GameObject.h"
#include "framework/core/SingletonBehaviour.h"

namespace Orvik {

class GameStructure : public SingletonBehaviour<GameStructure> {
  public:
    enum class Type { Manager = 0, Observer = 1, LevelDesign = 2, Common = 3 };

    engine::Transform* MyGameStructure();
    static engine::Transform* LevelDesign();
    static engine::Transform* Managers();
    static engine::Transform* Observers();
    static engine::Transform* Common();
    // None for a value outside the four types.
    engine::Transform* GetTrans(Type type);

  protected:
    void Awake() override;

  private:
    void Init();

    engine::Ref<engine::Transform> gameStructure;
    static inline engine::Ref<engine::Transform> levelDesign;
    static inline engine::Ref<engine::Transform> managers;
    static inline engine::Ref<engine::Transform> observers;
    static inline engine::Ref<engine::Transform> common;
};

}  // namespace Orvik
