/*
 * Plays clips through a pool of audio sources that grows on demand. Play asks SetUp for a player;
 * SetUp checks the clip and Config, takes a player from GetAudio and prepares its clip, pitch,
 * space and tracker, and Play then starts it and returns its id. An id is the player's index in
 * soundList, so players must not be removed or reordered singly; OnDestroy clears them together.
 * It names the player, not the sound, and comes back when the player is reused.
 */
#include "ui/sound/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/core/Config.h"
#include "framework/core/GameStructure.h"
#include "ui/sound/SoundFollower.h"

namespace Orvik {

// The players sit in unique_ptrs, which cannot be copied, so the settings are listed by hand; a
// new setting must be added here.
SoundManager::SoundManager(const SoundManager& other)
    : SingletonBehaviour<SoundManager>(other),
      maxSEAudioCount(other.maxSEAudioCount),
      maxBGMAudioCount(other.maxBGMAudioCount),
      musicalScaleList(other.musicalScaleList) {}

void SoundManager::Awake() {
    if (!CheckInstance()) return;
    SetParent(GameStructure::Type::Manager);
    // Room for 17 players at the default counts; a negative count is taken as zero.
    soundList.reserve(static_cast<size_t>(std::max(0, maxSEAudioCount) + std::max(0, maxBGMAudioCount)));
}

void SoundManager::OnDestroy() {
    soundList.clear();
}

int SoundManager::Play(SoundType type, engine::AudioClip* clip, Space space, int musicalScale, float volume) {
    return Play(type, clip, nullptr, space, musicalScale, volume);
}

int SoundManager::Play(SoundType type, engine::AudioClip* clip, engine::Transform* trackingTarget,
                       Space space, int musicalScale, float volume) {
    Audio* audio = SetUp(type, clip, trackingTarget, space, musicalScale);
    if (!audio || !audio->MyAudio) return -1;
    if (type == SoundType::BGM) {
        // Music is the player's own looping clip; a one-shot would end after a single pass.
        audio->MyAudio->volume = volume;
        audio->MyAudio->Play();
    } else {
        // The volume goes with the shot; the source's own volume is not touched.
        audio->MyAudio->PlayOneShot(clip, volume);
    }
    return audio->UniqueId;
}

float SoundManager::PitchOf(int musicalScale) const {
    const int note = musicalScaleList[static_cast<size_t>(std::clamp(musicalScale, 0, 6))];
    // Twelve semitones double the pitch: index 4 is note 7, about 1.498, and index 9 is clamped to
    // 6, note 11, about 1.888.
    return std::pow(2.0f, static_cast<float>(note) / 12.0f);
}

SoundManager::Audio* SoundManager::SetUp(SoundType type, engine::AudioClip* seClip,
                                         engine::Transform* trackingTarget, Space space, int musicalScale) {
    if (!seClip) return nullptr;
    const Config* config = Config::Instance();
    // Checked before GetAudio, so a refused sound neither creates a player nor takes one over.
    if (!config || !config->CanPlaySound()) return nullptr;
    Audio* audio = GetAudio(type);
    if (!audio || !audio->MyAudio) return nullptr;
    // Stop finds a sound by the name of this clip, so effects need it set too, although
    // PlayOneShot is handed the clip itself.
    audio->MyAudio->clip = seClip;
    audio->MyAudio->pitch = PitchOf(musicalScale);
    SetSpace(*audio, space);
    if (trackingTarget) {
        if (!audio->tracker) audio->tracker = audio->MyAudio->gameObject()->AddComponent<SoundFollower>();
        audio->tracker->SetEnabled(true);
        audio->tracker->UpdateTargetInTheMoment(trackingTarget);
        audio->tracker->UpdateIsTrack(true);
    }
    return audio;
}

void SoundManager::SetSpace(Audio& audio, Space space) {
    engine::AudioSource& source = *audio.MyAudio;
    if (space == Space::TwoD) {
        source.spatialBlend = 0.0f;
        return;
    }
    source.spatialBlend = 1.0f;
    // Written on every 3D set-up, so SetUpThreeDSound has to come after Play for its Doppler level
    // and distance to hold.
    source.dopplerLevel = 0.0f;
    source.maxDistance = 20.0f;
    source.rolloffMode = engine::AudioRolloffMode::Custom;
}

// Kind and clip name must match even when an id is given, so an old id does not stop a different
// clip on a reused player. With id -1 and two matches at 0.4 and 1.2, the one at 1.2 stops.
void SoundManager::Stop(SoundType type, const std::string& clipName, int id) {
    Audio* chosen = nullptr;
    for (const auto& audio : soundList) {
        if (audio->Type != type || !audio->IsPlaying() || !audio->MyAudio->clip ||
            audio->MyAudio->clip->name() != clipName)
            continue;
        if (id == -1) {
            if (!chosen || audio->Time() > chosen->Time()) chosen = audio.get();
        } else if (audio->UniqueId == id) {
            chosen = audio.get();
            break;
        }
    }
    if (chosen) StopAudio(*chosen);
}

void SoundManager::StopAudio(Audio& audio) {
    if (audio.MyAudio) audio.MyAudio->Stop();
    // The tracker is kept but disabled; SetUp enables it again for the next target.
    if (audio.tracker) {
        audio.tracker->UpdateIsTrack(false);
        audio.tracker->SetEnabled(false);
    }
}

bool SoundManager::HasAudio(SoundType type) const {
    return CountOf(type) > 0;
}

int SoundManager::CountOf(SoundType type) const {
    return static_cast<int>(std::count_if(soundList.begin(), soundList.end(),
                                          [type](const auto& audio) { return audio->Type == type; }));
}

int SoundManager::MaxOf(SoundType type) const {
    return type == SoundType::BGM ? maxBGMAudioCount : maxSEAudioCount;
}

SoundManager::Audio* SoundManager::GetAudio(SoundType type) {
    // At least one player is allowed, even with a maximum of zero or less.
    if (CountOf(type) < std::max(1, MaxOf(type))) return CreateNewAudio(type);
    for (const auto& audio : soundList) {
        if (audio->Type == type && !audio->IsPlaying()) return audio.get();
    }
    // Reached only when the kind is full and all its players are busy, so at least one candidate
    // exists.
    Audio* earliest = nullptr;
    for (const auto& audio : soundList) {
        if (audio->Type == type && (!earliest || audio->Time() < earliest->Time())) earliest = audio.get();
    }
    return earliest;
}

SoundManager::Audio* SoundManager::GetAudio(int uniqueId) {
    if (uniqueId < 0 || uniqueId >= static_cast<int>(soundList.size())) return nullptr;
    Audio* audio = soundList[static_cast<size_t>(uniqueId)].get();
    // Guards the rule that an id equals its index.
    if (audio->UniqueId != uniqueId) {
        engine::Debug::LogError("error. can't get audio. id:" + std::to_string(uniqueId));
        return nullptr;
    }
    return audio;
}

// Returns false for an unknown id, including the -1 of a failed Play, so that result can be passed
// straight in.
bool SoundManager::SetUpThreeDSound(int audioId, float dopplerLevel, float spread, float maxDistance) {
    Audio* audio = GetAudio(audioId);
    if (!audio || !audio->MyAudio) return false;
    engine::AudioSource& source = *audio->MyAudio;
    source.dopplerLevel = std::clamp(dopplerLevel, 0.0f, 5.0f);
    source.spread = std::clamp(spread, 0.0f, 360.0f);
    source.maxDistance = maxDistance;
    source.rolloffMode = engine::AudioRolloffMode::Custom;
    return true;
}

SoundManager::Audio* SoundManager::CreateNewAudio(SoundType type) {
    auto audio = std::make_unique<Audio>();
    // Taken before the push, so it equals the index the player is about to get.
    audio->UniqueId = static_cast<int>(soundList.size());
    audio->Type = type;
    engine::GameObject* go = engine::GameObject::Create(type == SoundType::BGM ? "BGM" : "SE");
    go->transform()->SetParent(transform(), false);
    auto* source = go->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->loop = type == SoundType::BGM;
    audio->MyAudio = source;
    soundList.push_back(std::move(audio));
    // This pointer survives later growth of the list, which moves the unique_ptrs and not the
    // players.
    return soundList.back().get();
}

}  // namespace Orvik
