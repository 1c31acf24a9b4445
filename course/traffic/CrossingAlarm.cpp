/*
 * Repeats a warning cycle while active: the lamp flashes, the node grows, the bell sounds if the
 * player is near, a train is sent through the parent's ITrainRoad and the node shrinks back. The
 * rumble has its own coroutine, so it can follow the train without delaying the cycle. StopAlart
 * ends both, and OnActivate calls it first so that two cycles never run together.
 */
#include "course/traffic/CrossingAlarm.h"

#include "course/traffic/Lamp.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"

namespace Orvik {

CrossingAlarm::CrossingAlarm(const CrossingAlarm& other)
    : MapObject(other),
      alartSound(other.alartSound),
      trainSound(other.trainSound),
      maxDuration(other.maxDuration) {}

void CrossingAlarm::Awake() {
    MapObject::Awake();
    lamp = GetComponent<Lamp>();
    audioSource = GetComponent<engine::AudioSource>();
    // Only the direct parent is asked; without a train road there the alarm still runs but sends
    // nothing.
    if (engine::Transform* parent = transform()->parent())
        trainRoad = parent->gameObject()->GetComponent<ITrainRoad>();
}

void CrossingAlarm::OnActivate() {
    StopAlart();
    // The pause is drawn once per activation and is the same in all its cycles.
    cor = StartCoroutine(Alarm(engine::Random::Range(2.5f, maxDuration)));
    transform()->SetLocalScale(Vector3::one() * 2.0f);
}

void CrossingAlarm::OnDeactivate() {
    StopAlart();
}

void CrossingAlarm::StopAlart() {
    if (cor.IsRunning()) StopCoroutine(cor);
    if (rumbleCor.IsRunning()) StopCoroutine(rumbleCor);
    if (lamp) lamp->EndFrash();
}

void CrossingAlarm::PlayNear(engine::AudioClip* clip) {
    if (!audioSource || !clip) return;
    // Heard only close by, without the pitch bend of the passing camera.
    audioSource->spatialBlend = 1.0f;
    audioSource->dopplerLevel = 0;
    audioSource->spread = 0;
    audioSource->maxDistance = 12;
    audioSource->PlayOneShot(clip, 0.8f);
}

engine::Routine CrossingAlarm::RumbleAfter(float seconds) {
    co_await engine::Wait(seconds);
    PlayNear(trainSound.get());
}

// A cycle takes about 0.7 seconds plus the pause: 0.1 before the bell and six flashes of 0.1. With
// a pause of 3, trains come about 3.7 seconds apart.
engine::Routine CrossingAlarm::Alarm(float cyclePause) {
    co_await engine::Wait(engine::Random::Range(0.5f, 2.5f));
    while (true) {
        if (lamp) lamp->StartFrash();
        ChangeScale(Vector3::one() * 2.0f, Vector3::one() * 2.5f, 0.15f);
        co_await engine::Wait(0.1f);
        if (IsNearPlayer()) {
            PlayNear(alartSound.get());
            if (rumbleCor.IsRunning()) StopCoroutine(rumbleCor);
            // Sounds 1.2 seconds after the bell, about 0.6 after the train is sent.
            rumbleCor = StartCoroutine(RumbleAfter(1.2f));
        }
        for (int i = 0; i < 6; ++i) {
            if (lamp) lamp->Frash();
            co_await engine::Wait(0.1f);
        }
        if (lamp) lamp->EndFrash();
        if (trainRoad) trainRoad->SpawnTrain();
        ChangeScale(Vector3::one() * 2.5f, Vector3::one() * 2.0f, 0.15f);
        co_await engine::Wait(cyclePause);
    }
}

}  // namespace Orvik
