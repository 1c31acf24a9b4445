#pragma once
// Reads the spawner table (pool kind to template path) from the course data. The templates are looked
// up among the registered ones; a kind whose template is missing is reported and left out. A table that
// cannot be read at all falls back to the course's own kinds, so a course can still be laid.

#include <memory>
#include <string>

#include "course/pool/SpawnerTable.h"

namespace content {

class SpawnerTableLoader {
  public:
    static std::shared_ptr<Orvik::SpawnerTable> Load();
    static std::shared_ptr<Orvik::SpawnerTable> Parse(const std::string& text, const std::string& source);
    // The kinds the course content itself builds.
    static std::shared_ptr<Orvik::SpawnerTable> CourseDefaults();
};

}  // namespace content
