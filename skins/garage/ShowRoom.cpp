/*
 * Keeps one clone of the current skin's model on a holder and animates two levels apart: the
 * turntable's own transform turns, while the holder hops, pulses and grows. A change of skin
 * replaces the model at once, but a newly won colour goes through Spin, which replaces it at the
 * end. Show and Hide control the idle turning and bouncing and leave a running spin alone.
 */
#include "skins/garage/ShowRoom.h"

#include <algorithm>

#include "camera/effects/BaseEffect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "skins/CarSkin.h"
#include "ui/parts/ImageParts.h"
#include "ui/sound/SoundManager.h"

namespace Orvik {

namespace {

// Slow at both ends, fastest in the middle: the spin-up and spin-down of a new colour.
engine::AnimationCurve SpinCurve() {
    engine::AnimationCurve c;
    c.AddKey({0.0f, 0.0f, 0.0f, 0.0f});
    c.AddKey({0.5f, 1.0f, 0.0f, 0.0f});
    c.AddKey({1.0f, 0.0f, 0.0f, 0.0f});
    return c;
}

}  // namespace

ShowRoom::ShowRoom() {
    rotationCurve = SpinCurve();
}

ShowRoom::ShowRoom(const ShowRoom& other)
    : MapObject(other),
      model(other.model),
      praiseEffect(other.praiseEffect),
      guardWindow(other.guardWindow),
      praiseSound(other.praiseSound) {}

void ShowRoom::OnCloned(const engine::CloneMap& map) {
    model = map.Map(model);
    praiseEffect = map.Map(praiseEffect);
    guardWindow = map.Map(guardWindow);
}

void ShowRoom::Prepare(const SkinInfo* currentSkin) {
    UpdateModel(currentSkin);
}

void ShowRoom::PlaceModel(int newColorId) {
    if (engine::GameObject* old = modelTrans.get()) {
        // Detaching and hiding the old car clears the holder at once, even if the destruction
        // itself comes later in the frame.
        old->transform()->SetParent(nullptr, false);
        old->SetActive(false);
        engine::Destroy(old);
    }
    modelTrans = nullptr;
    MapObject* holder = model.get();
    engine::GameObject* templ = currentInfo ? currentInfo->GetSkin(newColorId) : nullptr;
    // The old car is already gone here, so a missing holder, skin or colour template leaves the
    // table empty.
    if (!holder || !templ) return;
    engine::GameObject* m = engine::Instantiate(templ, holder->transform());
    m->transform()->SetLocalPosition({0, 0.1f, 0});
    m->transform()->SetLocalRotation(engine::Quaternion::identity());
    m->transform()->SetLocalScale({1, 1, 1});
    if (auto* skin = m->GetComponent<CarSkin>()) skin->BecomeReplica();
    modelTrans = m;
}

void ShowRoom::Hop() {
    // A hidden showroom shows its car standing; the hop is for the player to see.
    MapObject* holder = model.get();
    if (holder && holder->gameObject()->activeInHierarchy())
        holder->MoveLocalPos(Vector3::zero(), Vector3(0, 0.2f, 0), 0.135f);
}

void ShowRoom::Praise() {
    if (BaseEffect* e = praiseEffect.get()) e->Play();
    if (praiseSound)
        if (SoundManager* sound = SoundManager::Instance())
            sound->Play(SoundType::SE, praiseSound, SoundManager::Space::TwoD, 0, 0.8f);
}

void ShowRoom::UpdateModel(const SkinInfo* info) {
    currentInfo = info;
    // A skin is first shown in colour 0, so a following ChangeColor(0) hops without rebuilding the
    // model.
    colorId = 0;
    PlaceModel(0);
    Hop();
}

void ShowRoom::ShowNewSkin(const SkinInfo* info) {
    currentInfo = info;
    colorId = 0;
    PlaceModel(0);
    if (MapObject* holder = model.get(); holder && holder->gameObject()->activeInHierarchy())
        holder->ChangeScale(Vector3(1, 1, 1), Vector3(1.5f, 1.5f, 1.5f), 0.5f);
    Praise();
}

void ShowRoom::ChangeColor(int newColorId) {
    if (newColorId != colorId) {
        colorId = newColorId;
        PlaceModel(newColorId);
    }
    Hop();
}

void ShowRoom::ChangeNewColor(int newColorId, std::function<void(int)> onFinish) {
    // For the colour already shown there is no spin, and onFinish is not called.
    if (newColorId == colorId) {
        Hop();
        return;
    }
    // Set before the spin, so ColorId() gives the new colour while the old model is still turning;
    // Spin reads it back when it places the model.
    colorId = newColorId;
    if (ImageParts* guard = guardWindow.get()) guard->Activate();
    // One spin at a time: a restart drops the earlier one together with its callback, and the
    // guard window stays up until the new spin ends.
    if (spinCor.IsRunning()) StopCoroutine(spinCor);
    spinCor = StartCoroutine(Spin(std::move(onFinish)));
}

engine::Routine ShowRoom::Spin(std::function<void(int)> onFinish) {
    float elapsed = 0;
    while (elapsed < kSpinSeconds) {
        co_await engine::NextFrame();
        const float dt = engine::Time::deltaTime();
        elapsed += dt;
        // The last frame can carry elapsed past two seconds, hence the clamp to the curve's range.
        const float c = rotationCurve.Evaluate(std::clamp(elapsed / kSpinSeconds, 0.0f, 1.0f));
        // The curve blends between the two speeds: at 1 second it is 1, giving 20 + 2980 = 3000
        // degrees a second, and at either end it is 0, leaving 20. If Roll is running, its own
        // turn is added on top.
        transform()->Rotate(
            Vector3(0, dt * (kTurnDegreesPerSecond + (kSpinTopDegreesPerSecond - kTurnDegreesPerSecond) * c),
                    0),
            engine::Space::Self);
    }
    if (ImageParts* guard = guardWindow.get()) guard->Deactivate();
    // The new colour appears only once the table has slowed, and the callback comes last, when the
    // model is in place.
    PlaceModel(colorId);
    Praise();
    if (onFinish) onFinish(colorId);
}

void ShowRoom::Show() {
    // Stopping the old loops first keeps a repeated Show from running two of them, which would
    // double the turning speed.
    if (rollCor.IsRunning()) StopCoroutine(rollCor);
    if (playCor.IsRunning()) StopCoroutine(playCor);
    rollCor = StartCoroutine(Roll());
    playCor = StartCoroutine(Play());
}

void ShowRoom::Hide() {
    if (rollCor.IsRunning()) StopCoroutine(rollCor);
    if (playCor.IsRunning()) StopCoroutine(playCor);
}

engine::Routine ShowRoom::Roll() {
    while (true) {
        // Scaled by frame time: at 60 frames a second this is a third of a degree per frame. The
        // loop has no end of its own and runs until it is stopped.
        transform()->Rotate(Vector3(0, kTurnDegreesPerSecond * engine::Time::deltaTime(), 0),
                            engine::Space::Self);
        co_await engine::NextFrame();
    }
}

engine::Routine ShowRoom::Play() {
    while (true) {
        if (MapObject* holder = model.get())
            holder->ChangeScale(Vector3(1, 1, 1), Vector3(1, 1.05f, 1), 0.3f);
        co_await engine::Wait(0.25f);
    }
}

}  // namespace Orvik
