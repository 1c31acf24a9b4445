#pragma once
// Reads the stage table (levels and their floors) and its enemy colour table from the course data.
// Anything unreadable is reported with the file and place, and left out; a table that cannot be read at
// all becomes an empty one, so every level is generated.

#include <memory>
#include <string>

#include "course/tables/StageTable.h"

namespace content {

class StageTableLoader {
  public:
    static constexpr const char* ResourcePath = "Course/StageTable";

    // The stage table of StageTable.json with the enemy table it names.
    static std::shared_ptr<Orvik::StageTable> Load();
    // `source` names the text in error lines.
    static std::shared_ptr<Orvik::StageTable> ParseStageTable(const std::string& text,
                                                              const std::string& source);
    static std::shared_ptr<Orvik::EnemyTable> ParseEnemyTable(const std::string& text,
                                                              const std::string& source);
};

}  // namespace content
