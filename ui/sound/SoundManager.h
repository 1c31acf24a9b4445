#pragma once
// Every sound of the game: a small pool of players per kind (12 for effects, 5 for music), each shot
// tuned to a note of a major scale and optionally placed in the world, following a moving object.
// Nothing plays while the player has switched sound effects off (Config).
//
//   auto* coin = engine::Resources::Load<engine::AudioClip>("Sounds/Coin");
//   SoundManager::Instance()->Play(SoundType::SE, coin, SoundManager::Space::TwoD, coinsInARow, 0.8f);

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "framework/core/SingletonBehaviour.h"
#include "ui/sound/SoundType.h"

namespace Orvik {

class SoundFollower;

class SoundManager : public SingletonBehaviour<SoundManager> {
  public:
    enum class Space { TwoD = 0, ThreeD = 1 };

    // One player: an audio source on its own object under the manager.
    class Audio {
      public:
        int UniqueId = 0;
        SoundType Type = SoundType::SE;
        engine::Ref<engine::AudioSource> MyAudio;
        // Added the first time the player follows something.
        engine::Ref<SoundFollower> tracker;

        bool IsPlaying() const { return MyAudio && MyAudio->isPlaying(); }
        float Time() const { return MyAudio ? MyAudio->time() : 0.0f; }
    };

    SoundManager() = default;
    // A copy takes the settings; its players are its own, made as it needs them.
    SoundManager(const SoundManager& other);

    // The player's id, or -1 when nothing plays (no clip, or sound switched off).
    int Play(SoundType type, engine::AudioClip* clip, Space space = Space::TwoD, int musicalScale = 0,
             float volume = 1.0f);
    int Play(SoundType type, engine::AudioClip* clip, engine::Transform* trackingTarget, Space space,
             int musicalScale, float volume);
    // A player made ready for the clip (pitch, space, target), or none.
    Audio* SetUp(SoundType type, engine::AudioClip* seClip, engine::Transform* trackingTarget, Space space,
                 int musicalScale);
    // Of the players of this kind playing a clip of that name: with id -1 the one furthest into it,
    // otherwise the one with that id.
    void Stop(SoundType type, const std::string& clipName, int id = -1);
    bool HasAudio(SoundType type) const;
    // A player for a new sound: a new one while the kind has fewer than its maximum, else the first idle
    // one, else the one least far into its sound.
    Audio* GetAudio(SoundType type);
    Audio* GetAudio(int uniqueId);
    bool SetUpThreeDSound(int audioId, float dopplerLevel, float spread, float maxDistance);
    Audio* CreateNewAudio(SoundType type);

    // 2^(note / 12) for the note of the scale at `musicalScale`, clamped to the scale's seven notes.
    float PitchOf(int musicalScale) const;
    const std::vector<std::unique_ptr<Audio>>& SoundList() const { return soundList; }

    // Scene values.
    int maxSEAudioCount = 12;
    int maxBGMAudioCount = 5;
    std::array<int, 7> musicalScaleList{0, 2, 4, 5, 7, 9, 11};

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    int CountOf(SoundType type) const;
    int MaxOf(SoundType type) const;
    void SetSpace(Audio& audio, Space space);
    void StopAudio(Audio& audio);

    std::vector<std::unique_ptr<Audio>> soundList;
};

}  // namespace Orvik
