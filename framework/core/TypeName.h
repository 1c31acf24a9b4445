#pragma once
// The short name of a type ("GameManager" for Orvik::GameManager): singleton objects are named after it.

#include <string>
#include <typeinfo>

namespace Orvik {

std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string TypeNameOf() {
    return ShortTypeName(typeid(T));
}

}  // namespace Orvik
