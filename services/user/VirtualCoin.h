#pragma once
// A coin account of the player's profile.

#include <cstdint>
#include <string>

#include "engine/core/Event.h"

namespace HyperCasual::User {

class VirtualCoin {
  public:
    std::string key;           // account name; the game's is "VirtualCoin"
    int64_t accumulation = 0;  // everything ever earned
    int64_t current = 0;       // the balance
    // Raised after every change of the balance (not stored).
    engine::Event<const VirtualCoin&> OnChanged;
};

}  // namespace HyperCasual::User
