/*
 * Generates numbers by shifting and mixing four 32-bit words, of which only w takes the seed.
 */
#include "framework/core/Xorshift.h"

#include <chrono>
#include <ctime>

namespace Orvik {

namespace {
// Ticks of 100 ns from 0001-01-01 to 1970-01-01.
constexpr int64_t kTicksToUnixEpoch = 621355968000000000LL;

uint32_t LocalClockTicks() {
    auto now = std::chrono::system_clock::now();
    int64_t unix100ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    int64_t offset = static_cast<int64_t>(local.tm_gmtoff) * 10000000LL;
    // Keeps the low 32 bits, which repeat about every 429 seconds.
    return static_cast<uint32_t>(static_cast<uint64_t>(unix100ns + offset + kTicksToUnixEpoch));
}
}  // namespace

// Any seed works, even 0, because the other words start non-zero and the state cannot get stuck at
// zero.
Xorshift::Xorshift(uint32_t seed) : w(seed) {}

Xorshift::Xorshift() : w(LocalClockTicks()) {}

uint32_t Xorshift::Next() {
    uint32_t t = x ^ (x << 11);
    x = y;
    y = z;
    z = w;
    w = w ^ (w >> 19) ^ t ^ (t >> 8);
    return w;
}

// The units digit is always dropped: 12345 gives 4 for digitNum 1 or less, and 3 for 2.
int Xorshift::GetDigit(uint32_t num, int digitNum) {
    num /= 10;
    while (--digitNum > 0) num /= 10;
    return static_cast<int>(num % 10);
}

int Xorshift::GetRand(int max, int randomId) {
    if (max < 1) max = 1;
    // The result is below both max and 10; digit 7 with max 3 gives 1.
    return GetDigit(Next(), randomId - 1) % max;
}

}  // namespace Orvik
