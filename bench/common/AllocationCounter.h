#pragma once
// Every heap allocation of a benchmark program is counted, so each benchmark can report how many a frame or
// a step makes. Linking this library replaces the global operator new and delete and, outside sanitizer
// builds, malloc and its kin, so that what libraries such as Bullet allocate for themselves counts too.

#include <cstdint>

namespace zandor_bench {

// Allocations made by the process so far.
uint64_t AllocationCount();

}  // namespace zandor_bench
