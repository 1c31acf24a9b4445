#pragma once
// The coin balance as shown during a run (banked coins plus this run's coins), in decimal. The money
// manager's balance listeners write it through UpdateCoin.

#include <cstdint>

#include "ui/parts/TextParts.h"

namespace Orvik {

class CurrentCoinText : public TextParts {
  public:
    // Writes the balance; the balance listeners call it on every change.
    void UpdateCoin(int64_t balance);
};

}  // namespace Orvik
