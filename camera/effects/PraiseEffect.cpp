/*
 * Plays a pooled praise: sparkles, a chime and a word that runs on its own timing. Awake finds the
 * child parts and leaves the tracker idle; PlayEffect then starts everything at once. Two paths
 * end it: LateAct fades the word after a second, and the callback given to Play stops the
 * tracking, hides the word and deactivates the object once the particles are over.
 */
#include "camera/effects/PraiseEffect.h"

#include "course/tables/ICourseRider.h"
#include "course/traffic/Billboard.h"
#include "engine/core/GameObject.h"
#include "ui/parts/WorldText.h"
#include "ui/sound/SoundManager.h"

namespace Orvik {

namespace {
const engine::Color kWhite = engine::Color::white();
const engine::Color kClear = engine::Color(1, 1, 1, 0);
}  // namespace

void PraiseEffect::OnCloned(const engine::CloneMap& map) {
    targetTracker = map.Map(targetTracker);
    phraseText = map.Map(phraseText);
    billboard = map.Map(billboard);
    lateAct = {};
}

void PraiseEffect::Awake() {
    BaseEffect::Awake();
    // A tracker on this very object is passed over: only a child may ride with the car, while the
    // effect itself stays where it was played.
    for (TargetTracker* t : GetComponentsInChildren<TargetTracker>(true))
        if (t->gameObject() != gameObject()) {
            targetTracker = t;
            break;
        }
    phraseText = GetComponentInChildren<WorldText>(true);
    billboard = GetComponentInChildren<Billboard>(true);
    if (TargetTracker* t = Tracker()) {
        t->UpdateTrackType(TargetTracker::TrackType::DiffSync);
        t->UpdateBasePos(kTrackOffset);
        t->UpdateIsTrack(false);
    }
}

void PraiseEffect::HidePhrase() {
    if (WorldText* phrase = phraseText.get()) phrase->gameObject()->SetActive(false);
    if (Billboard* b = billboard.get()) b->isBillboard = false;
}

void PraiseEffect::PlayEffect(Vector3 position) {
    transform()->SetPosition(position);
    if (TargetTracker* t = Tracker()) {
        // The search through the scene runs only while the tracker has no target, so a reused
        // effect normally skips it.
        if (!t->Target())
            if (auto* car = engine::GameObject::FindObjectOfType<ICourseRider>())
                t->UpdateTarget(car->RiderTrans());
        t->UpdateBasePos(kTrackOffset);
        t->UpdateIsTrack(true);
    }
    engine::Ref<PraiseEffect> self(this);
    Play([self] {
        if (!self) return;
        if (TargetTracker* t = self->Tracker()) t->UpdateIsTrack(false);
        // Hidden separately from the object, so the word's own active flag is off when the object
        // is next activated.
        self->HidePhrase();
        self->gameObject()->SetActive(false);
    });
    // A wait left from a play less than a second ago would fade the new word too early.
    if (lateAct.IsRunning()) StopCoroutine(lateAct);
    lateAct = StartCoroutine(LateAct());

    if (Billboard* b = billboard.get()) b->StartBillboard();
    if (WorldText* phrase = phraseText.get()) {
        phrase->gameObject()->SetActive(true);
        phrase->MoveLocalPos({0, -1, 0}, {0, 1, 0}, 0.3f);
        phrase->ChangeColor(kClear, kWhite, 0.6f);
        engine::Ref<WorldText> text(phrase);
        // Overshoots to 1.3 in 0.3 s, then settles to 1 in 0.4 s, so the swelling is done before
        // LateAct starts to fade at 1 s.
        phrase->ChangeScale(Vector3{0.2f, 0.2f, 0.2f}, Vector3{1.3f, 1.3f, 1.3f}, 0.3f, [text] {
            if (text) text->ChangeScale(Vector3{1.3f, 1.3f, 1.3f}, Vector3{1, 1, 1}, 0.4f);
        });
    }
    if (SoundManager* sound = SoundManager::Instance())
        sound->Play(SoundType::SE, praiseSE, SoundManager::Space::TwoD, 0, kVolume);
}

engine::Routine PraiseEffect::LateAct() {
    co_await engine::Wait(1.0f);
    if (Billboard* b = billboard.get()) b->isBillboard = false;
    if (WorldText* phrase = phraseText.get()) {
        engine::Ref<WorldText> text(phrase);
        // The word is gone about 1.6 s after the play, unless the particles end sooner and the
        // callback in PlayEffect hides it first.
        phrase->ChangeColor(kWhite, kClear, 0.6f, [text] {
            if (text) text->gameObject()->SetActive(false);
        });
    }
}

}  // namespace Orvik
