#pragma once
// Reads the spawner table (pool kind to template path) from the course data. The templates are looked
// up among the registered ones; a kind whose template is missing is reported and left out. A table that
// cannot be read at all falls back to the table built into the program (the one shipped beside it), and
// kinds the file lacks are taken from there, so a damaged file still gives a course with roads and a goal.

#include <memory>
#include <string>

#include "course/pool/SpawnerTable.h"

namespace content {

class SpawnerTableLoader {
  public:
    static std::shared_ptr<Orvik::SpawnerTable> Load();
    // Just the entries of `text`; the built-in table when `text` is not a spawner table at all.
    static std::shared_ptr<Orvik::SpawnerTable> Parse(const std::string& text, const std::string& source);
    // The table shipped with the program, as it was when the program was built.
    static std::shared_ptr<Orvik::SpawnerTable> BuiltIn();
};

}  // namespace content
