#pragma once
// Typed lookups without an RTTI walk. Every component made through AddComponent (or copied by Instantiate)
// carries a small number for its exact class. Whether that class is a T, and where the T sits inside it,
// is the same for every object of the class: it is worked out once with a dynamic_cast and kept in a table
// per T, so GetComponent<T> on a hot path costs a table look-up per component instead of a cast.

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

namespace component_type {

// 0 is "not known": such a component is looked at with a dynamic_cast every time.
uint32_t Next();

template <class T>
uint32_t Of() {
    static const uint32_t id = Next();
    return id;
}

// Offsets of the T inside each class, by class number; kUnknown until first asked.
inline constexpr int32_t kUnknown = INT32_MIN;
inline constexpr int32_t kNotA = INT32_MIN + 1;

template <class T>
std::vector<int32_t>& Table() {
    static std::vector<int32_t> table;
    return table;
}

}  // namespace component_type

}  // namespace engine
