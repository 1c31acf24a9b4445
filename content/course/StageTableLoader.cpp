/*
 * Turns the JSON for levels and enemy colours into tables. Both public parsers begin with
 * ParseDocument and return a non-null table whatever the text holds, skipping bad entries with an
 * error line. ParseStageTable passes each floor to ParseFloor, which resolves its kind and its
 * gimmick. Load runs the stage parser first, because the stage document may name the enemy file,
 * and then attaches the enemy table to the stage. Gimmick templates are looked up while parsing,
 * so they have to be registered by then.
 */
#include "content/course/StageTableLoader.h"

#include <nlohmann/json.hpp>

#include "content/course/CourseData.h"
#include "course/floors/BaseGimmick.h"
#include "course/pool/SpawnerTable.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture2D.h"
#include "platform/json/BoundedJson.h"

namespace content {

using nlohmann::json;
using Orvik::LevelTable;
using Orvik::LineType;

namespace {

// Walks the enum values from 0 to Highway, so Highway has to remain the last one and the values
// must have no gaps. A kind added after Highway would not be recognised. The match is exact,
// including case, and out is left alone on failure.
bool TryParseLineType(const std::string& name, LineType& out) {
    for (int i = 0; i <= static_cast<int>(LineType::Highway); ++i)
        if (name == Orvik::LineTypeName(static_cast<LineType>(i))) {
            out = static_cast<LineType>(i);
            return true;
        }
    return false;
}

// An absent field is normal and gives 0 without a message. A field of the wrong type, such as "3"
// or 12.0, which JSON parsing stores as a float, also gives 0 but is reported.
int IntField(const json& entry, const char* name, const std::string& where) {
    auto it = entry.find(name);
    if (it == entry.end()) return 0;
    if (!it->is_number_integer()) {
        engine::Debug::LogError(where + ": " + name + " is not a whole number; using 0");
        return 0;
    }
    return it->get<int>();
}

// One floor entry: a kind name, or an object with the kind and its other fields.
bool ParseFloor(const json& entry, const std::string& where, LevelTable::Floor& out) {
    // type ends up pointing at the entry itself for the short form, at its "type" member for the
    // object form, or stays null for everything else, so one test below covers the three cases.
    const json* type = entry.is_string() ? &entry : nullptr;
    if (entry.is_object())
        if (auto it = entry.find("type"); it != entry.end()) type = &*it;
    if (!type || !type->is_string() || !TryParseLineType(type->get<std::string>(), out.lineType)) {
        engine::Debug::LogError(where + ": not a floor kind: " + platform::json::Describe(entry));
        return false;
    }
    // The short form has no more fields, so the rest of the floor keeps the defaults it was
    // constructed with.
    if (!entry.is_object()) return true;
    out.slopeAngle = IntField(entry, "slope", where);
    out.step = IntField(entry, "step", where);
    out.horizontalAngle = IntField(entry, "heading", where);
    out.freeParam1 = IntField(entry, "param1", where);
    out.freeParam2 = IntField(entry, "param2", where);
    // Unlike the whole-number fields, this one takes fractions. A value of another type is passed
    // over without a message and the default stays.
    if (auto it = entry.find("param3"); it != entry.end() && it->is_number())
        out.freeParam3 = it->get<float>();
    if (auto it = entry.find("gimmick"); it != entry.end() && it->is_string()) {
        const std::string path = it->get<std::string>();
        engine::GameObject* templ = engine::Resources::Load(path);
        // This points at the component on the loaded template; no copy is made here. A missing
        // template and a template without the component both end as null, and the floor is kept
        // without a gimmick.
        out.myGimmick = templ ? templ->GetComponent<Orvik::BaseGimmick>() : nullptr;
        if (!out.myGimmick)
            engine::Debug::LogError(where + ": no gimmick at " + path + "; the floor has none");
    }
    return true;
}

json ParseDocument(const std::string& text, const std::string& source) {
    std::string why;
    json doc = platform::json::ParseBounded(text, &why);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Debug::LogError(source + ": not a JSON object" + (why.empty() ? "" : " (" + why + ")"));
        // A null json is not an object, which is what both callers test for. The error has been
        // written by now, so they need not explain the parse failure again.
        return json();
    }
    return doc;
}

}  // namespace

std::shared_ptr<Orvik::EnemyTable> StageTableLoader::ParseEnemyTable(const std::string& text,
                                                                     const std::string& source) {
    auto table = std::make_shared<Orvik::EnemyTable>();
    const json doc = ParseDocument(text, source);
    const json* enemies = doc.is_object() && doc.contains("enemies") ? &doc["enemies"] : nullptr;
    if (!enemies || !enemies->is_array()) {
        // Text that was not an object has already been reported by ParseDocument; this message is
        // for a readable document that lacks the list.
        if (doc.is_object())
            engine::Debug::LogError(source + ": no list of enemies; traffic keeps its own colours");
        return table;
    }
    for (size_t i = 0; i < enemies->size(); ++i) {
        const json& e = (*enemies)[i];
        const std::string where = source + " enemy " + std::to_string(i);
        Orvik::EnemyTable::EnemyInfo info;
        // The kind is parsed straight into info, which is dropped by the continue when the test
        // fails. An entry without "colors" passes and is stored with an empty colour list.
        if (!e.is_object() || !e.contains("type") || !e["type"].is_string() ||
            !Orvik::TryParseSpawnerType(e["type"].get<std::string>(), info.type)) {
            engine::Debug::LogError(where + ": not a traffic kind; left out");
            continue;
        }
        if (auto it = e.find("colors"); it != e.end() && it->is_array())
            for (const json& c : *it) {
                engine::Color color;
                if (!c.is_string() || !engine::Color::TryParseHtml(c.get<std::string>(), color)) {
                    engine::Debug::LogError(where + ": not a colour: " + platform::json::Describe(c));
                    // Leaves the colour loop's current round only: the bad colour is lost, while
                    // the enemy entry and its other colours stay.
                    continue;
                }
                // A plain colour as a tiny texture: the car's model multiplies it with its own paint.
                auto texture = std::make_shared<engine::Texture2D>(2, 2);
                texture->SetName(e["type"].get<std::string>() + " " + c.get<std::string>());
                for (int y = 0; y < 2; ++y)
                    for (int x = 0; x < 2; ++x) texture->SetPixel(x, y, color);
                texture->Apply();
                info.colorVariationList.push_back(std::move(texture));
            }
        table->infoList.push_back(std::move(info));
    }
    return table;
}

std::shared_ptr<Orvik::StageTable> StageTableLoader::ParseStageTable(const std::string& text,
                                                                     const std::string& source) {
    auto stage = std::make_shared<Orvik::StageTable>();
    const json doc = ParseDocument(text, source);
    if (!doc.is_object()) {
        engine::Debug::LogError(source + ": every level will be generated");
        return stage;
    }
    // A missing stageType is accepted silently. Another value is only warned about, and the levels
    // are still read as usual.
    if (auto it = doc.find("stageType");
        it != doc.end() && (!it->is_string() || it->get<std::string>() != "Classic"))
        engine::Debug::LogWarning(source + ": the only stage type is Classic");
    const json* levels = doc.contains("levels") ? &doc["levels"] : nullptr;
    if (!levels || !levels->is_array()) {
        engine::Debug::LogError(source + ": no list of levels; every level will be generated");
        return stage;
    }
    for (size_t i = 0; i < levels->size(); ++i) {
        const json& level = (*levels)[i];
        const std::string where = source + " level entry " + std::to_string(i);
        // Ids are checked for type, not for order or repetition, so two entries with one id are
        // both stored. An empty floors array is accepted and gives a level without floors.
        if (!level.is_object() || !level.contains("id") || !level["id"].is_number_integer() ||
            !level.contains("floors") || !level["floors"].is_array()) {
            engine::Debug::LogError(where + ": needs a whole-number id and a list of floors; left out");
            continue;
        }
        auto table = std::make_shared<LevelTable>();
        const json& floors = level["floors"];
        table->floorList.reserve(floors.size());
        for (size_t f = 0; f < floors.size(); ++f) {
            LevelTable::Floor floor;
            // A rejected floor closes up the list. If floor 1 of floors 0, 1 and 2 is bad, the
            // file's floor 2 ends up at index 1 of floorList, while messages keep the file's
            // numbering.
            if (ParseFloor(floors[f], where + " floor " + std::to_string(f), floor))
                table->floorList.push_back(floor);
        }
        stage->levelList.push_back({level["id"].get<int>(), std::move(table)});
    }
    if (stage->MaxLevel() < 2)
        engine::Debug::LogWarning(source + ": fewer than two levels; the highest levels will be generated");
    return stage;
}

std::shared_ptr<Orvik::StageTable> StageTableLoader::Load() {
    const char* file = "StageTable.json";
    std::shared_ptr<Orvik::StageTable> stage;
    // This name holds when the stage file is absent, unreadable or does not name a table, so enemy
    // colours can load even when the levels did not.
    std::string enemyFile = "EnemyTable.json";
    if (auto text = CourseData::Read(file)) {
        stage = ParseStageTable(*text, file);
        // ParseStageTable returns just the table, so the text is parsed once more to get the enemy
        // file's name. No reason string is asked for, since a failure was reported the first time.
        const json doc = platform::json::ParseBounded(*text);
        if (doc.is_object() && doc.contains("enemyTable") && doc["enemyTable"].is_string())
            enemyFile = doc["enemyTable"].get<std::string>();
    } else {
        engine::Debug::LogError(std::string(file) + ": every level will be generated");
        stage = std::make_shared<Orvik::StageTable>();
    }
    // ParseStageTable does not set enemyTable. Both branches here do, so a stage returned by Load
    // has a non-null one, empty if the file could not be read.
    if (auto text = CourseData::Read(enemyFile))
        stage->enemyTable = ParseEnemyTable(*text, enemyFile);
    else
        stage->enemyTable = std::make_shared<Orvik::EnemyTable>();
    return stage;
}

}  // namespace content
