#pragma once
// Polls the touch every frame while the car drives, keeps the drag measures normalised by one screen
// dimension (so both axes scale alike), and hands each phase to the car's facade.

#include "engine/core/Math.h"
#include "framework/core/Observer.h"
#include "player/core/TouchInfo.h"

namespace Orvik {

class PlayerProvider;

class PlayerOperationObserver : public Observer {
  public:
    PlayerOperationObserver() = default;
    PlayerOperationObserver(const PlayerOperationObserver& other)
        : Observer(other), adaptRatio(other.adaptRatio) {}

    void Init(PlayerProvider* target, AdaptRatio ratio);
    void Notify() override;
    // Handles one phase as the frame's poll does.
    void OnTap(TouchInfo info);

    TouchInfo LastTouchInfo() const { return touchInfo; }
    engine::Vector2 NormalizedDistanceToDrag() const { return normalizedDistanceToDrag; }
    engine::Vector2 NormalizedDistanceToPrevTapPos() const { return normalizedDistanceToPrevTapPos; }
    float TouchTime() const { return touchTime; }

    // A polling routine in place of the frame's poll; nothing in the game uses it.
    void StartTouchInfoCor();
    void StopTouchInfoCor();
    bool IsPollingByRoutine() const { return touchInfoCor.IsRunning(); }

    AdaptRatio adaptRatio = AdaptRatio::Width;

  protected:
    void Update() override;

  private:
    engine::Vector2 NormalizedTouchPos() const;
    void Poll();
    engine::Routine UpdateTouchInfo();

    engine::Coroutine touchInfoCor;

    PlayerProvider* provider = nullptr;
    float screenWidth = 1;
    float screenHeight = 1;
    TouchInfo touchInfo = TouchInfo::None;
    engine::Vector2 touchPos, prevTouchPos, baseTouchPos;
    float touchTime = 0;
    engine::Vector2 normalizedDistanceToDrag, normalizedDistanceToPrevTapPos;
};

}  // namespace Orvik
