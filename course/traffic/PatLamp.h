#pragma once
// The flashing roof lamps of the police-car skin: the two lamps take turns, and each turns to face the
// camera from its own side of the car.

#include <vector>

#include "engine/core/Component.h"

namespace Orvik {

class CameraProvider;
class SpriteMapObject;

class PatLamp : public engine::MonoBehaviour {
  public:
    PatLamp() = default;
    PatLamp(const PatLamp& other)
        : engine::MonoBehaviour(other), lampInterval(other.lampInterval), isBillBoard(other.isBillBoard) {}

    void Activate();
    void Deactivate();
    void UpdateFrashInterval(float interval) { lampInterval = interval; }
    bool IsFlashing() const { return cor.IsRunning(); }

    // Designer value: seconds each lamp stays lit.
    float lampInterval = 0.25f;
    bool isBillBoard = false;

  protected:
    void Awake() override;
    void Update() override;

  private:
    void HideAll();
    engine::Routine Frash();

    std::vector<SpriteMapObject*> lamps;
    CameraProvider* provider = nullptr;
    engine::Coroutine cor;
};

}  // namespace Orvik
