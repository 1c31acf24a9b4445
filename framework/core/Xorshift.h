#pragma once
// A 128-bit xorshift generator for the places that want a seed of their own.

#include <cstdint>

namespace Orvik {

class Xorshift {
  public:
    explicit Xorshift(uint32_t seed);
    // Seeded from the local clock in 100-nanosecond ticks since 1 January of year 1.
    Xorshift();

    uint32_t Next();
    // A digit of the next number (see GetDigit) modulo max; max is at least 1.
    int GetRand(int max, int randomId);

    static int GetDigit(uint32_t num, int digitNum);

  private:
    uint32_t x = 123456789u;
    uint32_t y = 362436069u;
    uint32_t z = 521288629u;
    uint32_t w;
};

}  // namespace Orvik
