#pragma once
// The camera's actions by kind; a kind played for the first time gets its component added here.

#include <map>
#include <span>

#include "camera/CameraFunction.h"

namespace Orvik {

class CameraAction : public engine::MonoBehaviour {
  public:
    CameraAction() = default;
    CameraAction(const CameraAction& other) : engine::MonoBehaviour(other) {}

    void PlayAction(CameraFunctionType type);
    void PlayAction(CameraFunctionType type, std::span<const float> conditions);
    void StopAction(CameraFunctionType type);
    // Adds and registers the action of the kind; logs an error for a kind that has none.
    void AddFunction(CameraFunctionType type);
    // The registered action of the kind; none before it was first played or added.
    CameraFunction* GetFunction(CameraFunctionType type) const;

  protected:
    // Actions already on the object (tuned in the scene) are taken as they are.
    void Awake() override;

  private:
    CameraFunction* Resolve(CameraFunctionType type);

    std::map<CameraFunctionType, engine::Ref<CameraFunction>> functionDict;
};

}  // namespace Orvik
