#pragma once
// A list of live objects that each remember their own place in it, so joining and leaving cost O(1) and
// allocate nothing once the list has grown: leaving moves the last member into the gap. The member type
// keeps its place in a field it hands in; -1 means "not listed".

#include <vector>

namespace engine {

template <class T>
void JoinSwapRegistry(std::vector<T*>& registry, T* member, int& index) {
    if (index >= 0) return;
    index = static_cast<int>(registry.size());
    registry.push_back(member);
}

// `indexOf` answers the place field of another member, which moves into the leaver's gap.
template <class T, class IndexOf>
void LeaveSwapRegistry(std::vector<T*>& registry, T* member, int& index, IndexOf indexOf) {
    if (index >= 0 && index < static_cast<int>(registry.size()) && registry[index] == member) {
        registry[index] = registry.back();
        indexOf(registry[index]) = index;
        registry.pop_back();
    }
    index = -1;
}

}  // namespace engine
