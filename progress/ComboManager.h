#pragma once
// A combo counter kept by the framework for games that chain actions: each success adds one and flashes
// "GOOD!", a miss after a streak flashes "MISS" and starts again at one. This game does not drive it.

#include "framework/core/SingletonBehaviour.h"
#include "ui/parts/Message.h"

namespace Orvik {

class ComboManager : public SingletonBehaviour<ComboManager> {
  public:
    static constexpr const char* key = "CurrentCombo";
    static constexpr float kMessageSeconds = 0.5f;

    ComboManager() = default;
    ComboManager(const ComboManager& other)
        : SingletonBehaviour<ComboManager>(other), message(other.message) {}

    int CurrentCombo() const { return currentCombo; }
    void Init() { currentCombo = 1; }
    void Increase();
    void ResetCombo();
    // Combos are not kept between scenes.
    void SaveCurrentCombo() {}

    void OnCloned(const engine::CloneMap& map) override { message = map.Map(message); }

    // Scene value: where the words show.
    engine::Ref<Message> message;

  protected:
    void Start() override { currentCombo = 0; }

  private:
    void Show(const char* words);

    int currentCombo = 0;
};

}  // namespace Orvik
