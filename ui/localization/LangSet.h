#pragma once
// One key's text in each language the game speaks.

#include <string>

namespace Orvik {

struct LangSet {
    std::string English;
    std::string Japanese;
    std::string Chinese;
};

}  // namespace Orvik
