/*
 * Builds the table that ties a pool kind to a script name and a template. Load reads
 * SpawnerTable.json and passes it to Parse; both turn to CourseDefaults when there is no usable
 * list. Both ways of filling a table go through Add, which looks the template up and drops the
 * entry if there is none. Templates therefore have to be registered before any of these methods
 * run.
 */
#include "content/course/SpawnerTableLoader.h"

#include <nlohmann/json.hpp>

#include "content/course/CourseData.h"
#include "content/course/CourseTemplates.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace content {

using nlohmann::json;
using Orvik::SpawnerType;

namespace {
// The result tells whether the kind was added. Callers here ignore it, since the failure is
// already logged and one missing kind should not stop the others.
bool Add(Orvik::SpawnerTable& table, SpawnerType type, const std::string& script, const std::string& path,
         const std::string& where) {
    engine::GameObject* templ = engine::Resources::Load(path);
    if (!templ) {
        engine::Debug::LogError(where + ": no template at " + path + "; " + Orvik::SpawnerTypeName(type) +
                                " is left out");
        return false;
    }
    table.infoList.push_back({type, script, templ});
    return true;
}
}  // namespace

std::shared_ptr<Orvik::SpawnerTable> SpawnerTableLoader::CourseDefaults() {
    auto table = std::make_shared<Orvik::SpawnerTable>();
    // The script is listed apart from the kind because they can differ: BuildingSpace runs the
    // AirSpace script with a template of its own.
    const struct {
        SpawnerType type;
        const char* script;
        const char* path;
    } kinds[] = {
        {SpawnerType::AirSpace, "AirSpace", CourseTemplates::AirSpace},
        {SpawnerType::BuildingSpace, "AirSpace", CourseTemplates::BuildingSpace},
        {SpawnerType::Ground, "Ground", CourseTemplates::GroundSide},
        {SpawnerType::Tree, "Tree", CourseTemplates::Tree},
        {SpawnerType::House, "House", CourseTemplates::House},
        {SpawnerType::MeshMaker, "MeshMaker", CourseTemplates::MeshMaker},
        {SpawnerType::FanMaker, "FanMaker", CourseTemplates::FanMaker},
    };
    for (const auto& k : kinds) Add(*table, k.type, k.script, k.path, "course defaults");
    return table;
}

std::shared_ptr<Orvik::SpawnerTable> SpawnerTableLoader::Parse(const std::string& text,
                                                               const std::string& source) {
    const json doc = json::parse(text, nullptr, false);
    // Malformed text gives a discarded value, which is not an object, so this test covers it too.
    const json* spawners = doc.is_object() && doc.contains("spawners") ? &doc["spawners"] : nullptr;
    if (!spawners || !spawners->is_array()) {
        engine::Debug::LogError(source + ": not a spawner table; using the course's own kinds");
        return CourseDefaults();
    }
    // A readable list replaces the course's own kinds entirely; an empty array gives an empty
    // table, not the defaults.
    auto table = std::make_shared<Orvik::SpawnerTable>();
    for (size_t i = 0; i < spawners->size(); ++i) {
        const json& e = (*spawners)[i];
        const std::string where = source + " entry " + std::to_string(i);
        SpawnerType type = SpawnerType::Null;
        // The order matters: each key is checked for presence and type before it is read, and
        // `type` is filled by the parse inside the condition. Repeated kinds are not merged; they
        // are added in file order.
        if (!e.is_object() || !e.contains("type") || !e["type"].is_string() ||
            !Orvik::TryParseSpawnerType(e["type"].get<std::string>(), type) || !e.contains("template") ||
            !e["template"].is_string()) {
            engine::Debug::LogError(where + ": needs a pool kind and a template path; left out");
            continue;
        }
        // Optional: a missing or non-text script becomes an empty string without a log line.
        const std::string script =
            e.contains("script") && e["script"].is_string() ? e["script"].get<std::string>() : "";
        Add(*table, type, script, e["template"].get<std::string>(), where);
    }
    return table;
}

std::shared_ptr<Orvik::SpawnerTable> SpawnerTableLoader::Load() {
    const char* file = "SpawnerTable.json";
    // Parse has its own fallback, so the lines below handle only a file that could not be read.
    if (auto text = CourseData::Read(file)) return Parse(*text, file);
    engine::Debug::LogError(std::string(file) + ": using the course's own kinds");
    return CourseDefaults();
}

}  // namespace content
