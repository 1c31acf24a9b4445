#pragma once
// Reads the look of the world from the course data: the colour schemas the levels cycle through, the
// road colours their textures are painted with, the light and gauge colours and the model paths. The
// materials are made here. A file that cannot be read gives the spring meadow alone.

#include <memory>
#include <string>

#include "course/environment/Environment.h"

namespace content {

class EnvironmentLoader {
  public:
    static std::shared_ptr<Orvik::Environment> Load();
    static std::shared_ptr<Orvik::Environment> Parse(const std::string& text, const std::string& source);
    // The spring meadow, with the course's materials.
    static std::shared_ptr<Orvik::Environment> Defaults();
};

}  // namespace content
