/*
 * Turns JSON text into a list of spawner entries, each pairing a pool kind with the template found
 * at its path. Load reads the course file and Parse takes text from its caller; both go through
 * ParseEntries, whose null result means there was no "spawners" array and sends them to BuiltIn. A
 * bad entry costs just itself, so a table may come back short or even empty. Load then compares
 * its table with the kinds named in the built-in text and fills the gaps. Templates are resolved
 * while parsing, so they have to be registered before a table is read.
 */
#include "content/course/SpawnerTableLoader.h"

#include <nlohmann/json.hpp>
#include <set>

#include "content/course/CourseData.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "platform/json/BoundedJson.h"

namespace content {

using nlohmann::json;
using Orvik::SpawnerType;

extern const char* const kBuiltInSpawnerTable;

namespace {
constexpr const char* kBuiltInName = "built-in spawner table";

// The most copies of one kind a table may ask to have made ahead.
constexpr int kMostReady = 1000;

// Does not look for an earlier entry of the same kind: a kind listed twice is stored twice, in
// file order. On false the table is unchanged.
bool Add(Orvik::SpawnerTable& table, SpawnerType type, const std::string& script, const std::string& path,
         int ready, const std::string& where) {
    engine::GameObject* templ = engine::Resources::Load(path);
    if (!templ) {
        engine::Debug::LogError(where + ": no template at " + path + "; " + Orvik::SpawnerTypeName(type) +
                                " is left out");
        return false;
    }
    table.infoList.push_back({type, script, templ, ready});
    return true;
}

// The entries of a spawner table; null (with an error line) when `text` is not one. `wanted` limits the
// entries taken to these kinds.
std::shared_ptr<Orvik::SpawnerTable> ParseEntries(const std::string& text, const std::string& source,
                                                  const std::set<SpawnerType>* wanted = nullptr) {
    std::string why;
    const json doc = platform::json::ParseBounded(text, &why);
    // Indexing a const json with an absent key is undefined, so contains is asked first. The
    // pointer reaches into doc, which has to stay alive until the loop is done.
    const json* spawners = doc.is_object() && doc.contains("spawners") ? &doc["spawners"] : nullptr;
    if (!spawners || !spawners->is_array()) {
        engine::Debug::LogError(source + ": not a spawner table" + (why.empty() ? "" : " (" + why + ")") +
                                "; using the built-in table");
        return nullptr;
    }
    auto table = std::make_shared<Orvik::SpawnerTable>();
    for (size_t i = 0; i < spawners->size(); ++i) {
        const json& e = (*spawners)[i];
        const std::string where = source + " entry " + std::to_string(i);
        SpawnerType type = SpawnerType::Null;
        // The order of the tests matters: get<std::string> throws on a value that is not a string,
        // so is_string has to come before it.
        if (!e.is_object() || !e.contains("type") || !e["type"].is_string() ||
            !Orvik::TryParseSpawnerType(e["type"].get<std::string>(), type) || !e.contains("template") ||
            !e["template"].is_string()) {
            engine::Debug::LogError(where + ": needs a pool kind and a template path; left out");
            continue;
        }
        // Skipped before the template lookup and without a message, so filling in one kind does
        // not report on the others.
        if (wanted && !wanted->count(type)) continue;
        const std::string script =
            e.contains("script") && e["script"].is_string() ? e["script"].get<std::string>() : "";
        // A bad count does not cost the entry. 1000 is taken as it is; 1001, -1 or 2.5 gives an
        // error line and 0. The range is tested as long long, so 5000000000 is refused instead of
        // being narrowed to some other int.
        int ready = 0;
        if (e.contains("ready")) {
            const json& r = e["ready"];
            if (r.is_number_integer() && r.get<long long>() >= 0 && r.get<long long>() <= kMostReady)
                ready = r.get<int>();
            else
                engine::Debug::LogError(where + ": \"ready\" is a count from 0 to " +
                                        std::to_string(kMostReady) + "; none are made ahead");
        }
        Add(*table, type, script, e["template"].get<std::string>(), ready, where);
    }
    return table;
}

// The kinds the built-in table names, without looking up their templates.
std::vector<SpawnerType> BuiltInKinds() {
    std::vector<SpawnerType> kinds;
    // With exceptions turned off, text that does not parse gives a discarded value, which is not
    // an object, and the list stays empty.
    const json doc = json::parse(kBuiltInSpawnerTable, nullptr, false);
    if (doc.is_object() && doc.contains("spawners") && doc["spawners"].is_array())
        for (const json& e : doc["spawners"]) {
            SpawnerType type = SpawnerType::Null;
            if (e.is_object() && e.contains("type") && e["type"].is_string() &&
                Orvik::TryParseSpawnerType(e["type"].get<std::string>(), type))
                kinds.push_back(type);
        }
    return kinds;
}
}  // namespace

std::shared_ptr<Orvik::SpawnerTable> SpawnerTableLoader::BuiltIn() {
    auto table = ParseEntries(kBuiltInSpawnerTable, kBuiltInName);
    // An empty table replaces null, so callers of BuiltIn, Parse and Load can use the result
    // without a null test.
    return table ? table : std::make_shared<Orvik::SpawnerTable>();
}

std::shared_ptr<Orvik::SpawnerTable> SpawnerTableLoader::Parse(const std::string& text,
                                                               const std::string& source) {
    auto table = ParseEntries(text, source);
    // An empty "spawners" array is still a table and comes back empty; filling in missing kinds is
    // done in Load alone.
    return table ? table : BuiltIn();
}

std::shared_ptr<Orvik::SpawnerTable> SpawnerTableLoader::Load() {
    const char* file = "SpawnerTable.json";
    auto text = CourseData::Read(file);
    if (!text) {
        engine::Debug::LogError(std::string(file) + ": using the built-in table");
        return BuiltIn();
    }
    auto table = ParseEntries(*text, file);
    if (!table) return BuiltIn();
    // Kinds the file lost (a cut-off or hand-damaged copy) come from the built-in table: without them the
    // course could have no roads or no goal.
    std::set<SpawnerType> missing;
    std::string names;
    // A kind also counts as missing when its entry was dropped, for instance because its template
    // was not found. Testing insert().second keeps a kind that the built-in table names twice from
    // appearing twice in the message.
    for (SpawnerType kind : BuiltInKinds())
        if (!table->GetSpawnerInfo(kind) && missing.insert(kind).second)
            names += (names.empty() ? "" : ", ") + std::string(Orvik::SpawnerTypeName(kind));
    if (missing.empty()) return table;
    engine::Debug::LogError(std::string(file) + ": no usable entry for " + names +
                            "; using the built-in ones");
    // Passing the missing set keeps entries the file did supply from being added again. A kind
    // whose built-in template is not found either is reported and stays absent. The entries can be
    // moved out because this table is dropped right after.
    if (auto builtIn = ParseEntries(kBuiltInSpawnerTable, kBuiltInName, &missing))
        for (auto& info : builtIn->infoList) table->infoList.push_back(std::move(info));
    return table;
}

}  // namespace content
