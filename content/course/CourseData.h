#pragma once
// Where the course's data tables live and how they are read: data/course in the source tree, or the
// folder named by ZANDOR_COURSE_DATA_DIR where the game is installed elsewhere.

#include <optional>
#include <string>

namespace content {

class CourseData {
  public:
    static std::string Folder();
    // The file's text; nothing (with an error line naming the file) when it cannot be read.
    static std::optional<std::string> Read(const std::string& fileName);
};

}  // namespace content
