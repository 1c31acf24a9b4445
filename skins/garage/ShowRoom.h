#pragma once
// The garage's turntable: the selected car on a pedestal, turning at 20° a second and idling with a
// little bounce while the garage is up. A new car grows in with a burst of praise; a new colour spins the
// table up and down for two seconds before it is revealed.

#include <functional>

#include "engine/core/Object.h"
#include "framework/core/MapObject.h"
#include "skins/SkinTable.h"

namespace engine {
class AudioClip;
}

namespace Orvik {

class BaseEffect;
class ImageParts;

// The holder on the turntable that the car stands on, hops and grows with.
class ShowRoomHolder : public MapObject {
  public:
    ShowRoomHolder() = default;
    ShowRoomHolder(const ShowRoomHolder& other) : MapObject(other) {}
};

class ShowRoom : public MapObject {
  public:
    ShowRoom();
    ShowRoom(const ShowRoom& other);

    static constexpr float kTurnDegreesPerSecond = 20.0f;
    static constexpr float kSpinSeconds = 2.0f;
    static constexpr float kSpinTopDegreesPerSecond = 3000.0f;

    void Prepare(const SkinInfo* currentSkin);
    void UpdateModel(const SkinInfo* info);
    void ShowNewSkin(const SkinInfo* info);
    void ChangeColor(int newColorId);
    void ChangeNewColor(int newColorId, std::function<void(int)> onFinish);
    void Show();
    void Hide();

    const SkinInfo* CurrentInfo() const { return currentInfo; }
    int ColorId() const { return colorId; }
    engine::GameObject* ModelObject() const { return modelTrans.get(); }
    bool IsTurning() const { return rollCor.IsRunning(); }
    bool IsSpinning() const { return spinCor.IsRunning(); }

    // Scene values.
    engine::Ref<MapObject> model;
    engine::Ref<BaseEffect> praiseEffect;
    engine::Ref<ImageParts> guardWindow;
    engine::AudioClip* praiseSound = nullptr;

    void OnCloned(const engine::CloneMap& map) override;

  private:
    void PlaceModel(int newColorId);
    void Hop();
    void Praise();
    engine::Routine Roll();
    engine::Routine Play();
    engine::Routine Spin(std::function<void(int)> onFinish);

    engine::Ref<engine::GameObject> modelTrans;
    const SkinInfo* currentInfo = nullptr;
    int colorId = 0;
    engine::Coroutine rollCor, playCor, spinCor;
};

}  // namespace Orvik
