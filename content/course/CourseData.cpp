#include "content/course/CourseData.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"

#ifndef ZANDOR_DEFAULT_COURSE_DATA_DIR
#define ZANDOR_DEFAULT_COURSE_DATA_DIR "data/course"
#endif

namespace content {

std::string CourseData::Folder() {
    if (const char* env = std::getenv("ZANDOR_COURSE_DATA_DIR"); env && env[0]) return env;
    return ZANDOR_DEFAULT_COURSE_DATA_DIR;
}

std::optional<std::string> CourseData::Read(const std::string& fileName) {
    // Table names come from our own data, but a name that climbs out of the folder is refused all the same.
    if (fileName.empty() || fileName.find("..") != std::string::npos || fileName.front() == '/') {
        engine::Debug::LogError("course data: refusing the file name '" + fileName + "'");
        return std::nullopt;
    }
    const std::string path = Folder() + "/" + fileName;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Debug::LogError("course data: cannot read " + path);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace content
