/*
 * Loads the course's data tables and checks both what the shipped ones contain and what becomes of
 * damaged ones. The fixture registers the course content before each test, after which
 * Resources::Load can serve the tables and templates. The later tests go to the loaders directly,
 * either pointing them at a temporary data folder through an environment variable or handing JSON
 * text to their parse functions. Bad input must still give a table object, and the LogCapture
 * opened before the load must hold the matching error line.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "content/course/CourseContent.h"
#include "content/course/CourseTemplates.h"
#include "content/course/EnvironmentLoader.h"
#include "content/course/SpawnerTableLoader.h"
#include "content/course/StageTableLoader.h"
#include "course/environment/Tree.h"
#include "course/floors/AirSpace.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Texture2D.h"

using namespace engine;
using namespace Orvik;
using content::StageTableLoader;

namespace {

// GoogleTest builds a new fixture object for each test, so each one gets its own Runtime. As a
// member it is constructed before SetUp runs, which means Register finds the runtime already in
// place.
class ShippedData : public ::testing::Test {
  protected:
    void SetUp() override { content::CourseContent::Register(); }
    Runtime rt;
};

TEST_F(ShippedData, TheStageTableServesItsLevelsWithoutAComplaint) {
    // The capture is opened before the load so that whatever the loader writes is counted below.
    LogCapture logs;
    const auto* stage = Resources::Load<StageTable>(StageTableLoader::ResourcePath);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(logs.Count(LogType::Error), 0);
    EXPECT_EQ(logs.Count(LogType::Warning), 0);
    ASSERT_GE(stage->MaxLevel(), 2);
    std::set<int> ids;
    for (const auto& info : stage->levelList) {
        // The second member is false when the id is already in the set, so a repeated id is
        // reported by number and the loop goes on to the next level.
        EXPECT_TRUE(ids.insert(info.id).second) << "level " << info.id << " twice";
        ASSERT_NE(info.levelTable, nullptr);
        EXPECT_GE(info.levelTable->MaxFloorCount(), 10) << "level " << info.id;
    }
    // The first level is the short, gentle one: plain floors, a road and the lesson's two floors.
    const auto first = stage->GetTargetLevelTable(0);
    ASSERT_NE(first, nullptr);
    EXPECT_LE(first->MaxFloorCount(), 15);
    int lessons = 0;
    // Four floor kinds are allowed here, but only Tutorial_start is counted: exactly one lesson
    // may open in the first level.
    for (const auto& f : first->floorList) {
        EXPECT_TRUE(f.lineType == LineType::Building || f.lineType == LineType::Road ||
                    f.lineType == LineType::Tutorial_start || f.lineType == LineType::Tutorial_end);
        if (f.lineType == LineType::Tutorial_start) ++lessons;
    }
    EXPECT_EQ(lessons, 1);
    ASSERT_NE(stage->enemyTable, nullptr);
    for (SpawnerType kind : {SpawnerType::Car, SpawnerType::Taxi, SpawnerType::Bus, SpawnerType::Truck})
        EXPECT_TRUE(stage->enemyTable->GetEnemyInfo(kind)->HasColorVariation()) << SpawnerTypeName(kind);
    // Colour variations are textures, so the taxi's paint is read as the texel at (0, 0) of the
    // first one. Putting another colour first in the taxi's list changes what this compares.
    const Color taxi =
        stage->enemyTable->GetEnemyInfo(SpawnerType::Taxi)->colorVariationList[0]->GetPixel(0, 0);
    EXPECT_EQ(taxi, Color::Hex(0xF5C518));
}

TEST_F(ShippedData, TheSpawnerTableHasATemplateForEveryKindTheCourseItselfPlaces) {
    LogCapture logs;
    const auto* table = Resources::Load<SpawnerTable>(SpawnerTable::ResourcePath);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(logs.Count(LogType::Error), 0);
    // An entry alone is not enough for these kinds: its template object must be there too. The
    // entry is asserted first because the next check dereferences it.
    for (SpawnerType kind :
         {SpawnerType::AirSpace, SpawnerType::BuildingSpace, SpawnerType::Ground, SpawnerType::Tree,
          SpawnerType::House, SpawnerType::MeshMaker, SpawnerType::FanMaker}) {
        const auto* info = table->GetSpawnerInfo(kind);
        ASSERT_NE(info, nullptr) << SpawnerTypeName(kind);
        EXPECT_TRUE(info->templateObject) << SpawnerTypeName(kind);
    }
}

TEST_F(ShippedData, TheEnvironmentCarriesTheFiveSchemasWithTheirRoadTextures) {
    LogCapture logs;
    const auto* env = Resources::Load<Environment>(Environment::ResourcePath);
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(logs.Count(LogType::Error), 0);
    ASSERT_EQ(env->ColorCount(), 5);
    // Schemas are addressed by position, so spring has to stay at index 0 and the schema with the
    // dark fog at index 4. Reordering the list breaks these checks even when the colours are
    // unchanged.
    const auto& spring = env->colorSchema->colorList[0];
    EXPECT_EQ(spring.background.colorKeys()[0].color, Color::Hex(0x8FD452));
    EXPECT_EQ(spring.background.colorKeys()[1].color, Color::Hex(0x7FC646));
    EXPECT_EQ(spring.fogColor, Color::Hex(0xBFE7FF));
    EXPECT_EQ(env->colorSchema->colorList[4].fogColor, Color::Hex(0x2E3E66));
    // The player's road is lighter than the side roads, so the path is obvious.
    auto lum = [](Color c) { return c.r + c.g + c.b; };
    for (const auto& info : env->colorSchema->colorList) {
        // The player's road is sampled at its centre but the side road at a quarter of its width,
        // because a side road's centre column carries the line and would not show the surface
        // colour. In a texture 64 wide the two samples are (32, 32) and (16, 32).
        const int mid = info.myRoadTexture->width() / 2;
        EXPECT_GT(lum(info.myRoadTexture->GetPixel(mid, mid)), lum(info.roadTexture->GetPixel(mid / 2, mid)));
    }
    // Side roads carry a dashed centre line in the schema's line colour.
    const int mid = spring.roadTexture->width() / 2;
    // The middle row of the centre column falls on a dash and row 2 of the same column falls in a
    // gap. Both samples are needed to tell a dashed line from a solid one.
    EXPECT_EQ(spring.roadTexture->GetPixel(mid, mid), Color::white());
    EXPECT_NE(spring.roadTexture->GetPixel(mid, 2), Color::white());
    // This compares pointers: the environment must hand out the very template object that
    // Resources::Load returns, not a copy.
    EXPECT_EQ(env->TreeModel(), Resources::Load(content::CourseTemplates::Tree));
    EXPECT_EQ(env->GetFont("zh"), "Noto Sans CJK SC");
    EXPECT_EQ(env->GetFont("ja"), "Noto Sans");
}

TEST_F(ShippedData, TheTreeHasSixVariantsAndTheFloorsCollideOnTheFloorLayer) {
    GameObject* tree = Resources::Load(content::CourseTemplates::Tree);
    ASSERT_NE(tree, nullptr);
    const auto* t = tree->GetComponent<Tree>();
    ASSERT_EQ(t->treeList.size(), 6u);
    for (const auto& v : t->treeList) EXPECT_GT(v->ModelSize().x, 0.5f);
    for (const char* path : {content::CourseTemplates::AirSpace, content::CourseTemplates::BuildingSpace}) {
        GameObject* floor = Resources::Load(path);
        ASSERT_NE(floor, nullptr);
        EXPECT_NE(floor->GetComponent<AirSpace>(), nullptr);
        auto* box = floor->GetComponentInChildren<BoxCollider>(true);
        ASSERT_NE(box, nullptr);
        // Layer and tag are read from the object that carries the collider, which need not be the
        // root of the template.
        EXPECT_EQ(box->gameObject()->layer(), LayerMask::NameToLayer("Floor"));
        EXPECT_EQ(box->gameObject()->tag(), "PlayerRoad");
        EXPECT_EQ(box->size(), Vector3(4, 0.4f, 4));
    }
}

// A data folder of its own with the given files.
class DataFolder {
  public:
    // The process id in the folder name keeps test processes that run side by side apart. Within
    // one process the path is the same each time, so one instance must be destroyed before the
    // next is made. An empty list still creates the folder.
    explicit DataFolder(std::initializer_list<std::pair<const char*, const char*>> files) {
        path_ = std::filesystem::temp_directory_path() / ("zandor-course-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path_);
        // The stream is a temporary that dies at the end of the statement, so each file is flushed
        // and closed before the variable leads a loader to it.
        for (const auto& [name, text] : files) std::ofstream(path_ / name) << text;
        setenv("ZANDOR_COURSE_DATA_DIR", path_.c_str(), 1);
    }
    // Afterwards the variable is unset, whatever it held before, and the folder is gone with its
    // contents.
    ~DataFolder() {
        unsetenv("ZANDOR_COURSE_DATA_DIR");
        std::filesystem::remove_all(path_);
    }

  private:
    std::filesystem::path path_;
};

TEST_F(ShippedData, MissingTablesAreReportedAndTheCourseCarriesOnWithDefaults) {
    DataFolder empty({});
    LogCapture logs;
    // The fallbacks differ by table: the stage comes back with no levels but still with an enemy
    // table, the pool still knows AirSpace, and the environment has a single schema.
    const auto stage = StageTableLoader::Load();
    EXPECT_EQ(stage->MaxLevel(), 0);
    ASSERT_NE(stage->enemyTable, nullptr);
    const auto pool = content::SpawnerTableLoader::Load();
    EXPECT_NE(pool->GetSpawnerInfo(SpawnerType::AirSpace), nullptr);
    const auto env = content::EnvironmentLoader::Load();
    EXPECT_EQ(env->ColorCount(), 1);
    EXPECT_TRUE(logs.Contains("cannot read", LogType::Error));
    EXPECT_TRUE(logs.Contains("every level will be generated", LogType::Error));
    EXPECT_TRUE(logs.Contains("spring meadow", LogType::Error));
}

TEST_F(ShippedData, BrokenEntriesAreNamedAndLeftOutWhileTheRestIsKept) {
    LogCapture logs;
    // Level entry 0 loses only Flyover. Its Road stays with slope 0 in place of "steep", and its
    // Train keeps heading 90, which makes three floors. Entry 1 has no id and is dropped whole, so
    // the level with id 2 moves up to index 1, where one of its two floors is left.
    const auto stage = StageTableLoader::ParseStageTable(R"({"levels": [
        {"id": 0, "floors": ["Building", "Flyover", {"type": "Road", "slope": "steep"}, {"type": "Train", "heading": 90}]},
        {"floors": ["Building"]},
        {"id": 2, "floors": [{"slope": 5}, "River"]}
    ]})",
                                                         "test table");
    ASSERT_EQ(stage->MaxLevel(), 2);
    const auto& first = stage->levelList[0].levelTable->floorList;
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[1].lineType, LineType::Road);
    EXPECT_EQ(first[1].slopeAngle, 0);
    EXPECT_EQ(first[2].horizontalAngle, 90);
    EXPECT_EQ(stage->levelList[1].id, 2);
    EXPECT_EQ(stage->levelList[1].levelTable->MaxFloorCount(), 1);
    // Messages count positions in the source text, not in the resulting list: the Road named here
    // as floor 2 ended up at index 1.
    EXPECT_TRUE(logs.Contains("test table level entry 0 floor 1: not a floor kind", LogType::Error));
    EXPECT_TRUE(
        logs.Contains("test table level entry 0 floor 2: slope is not a whole number", LogType::Error));
    EXPECT_TRUE(logs.Contains("test table level entry 1: needs a whole-number id", LogType::Error));

    // Cleared so that the messages looked for next can only come from the parses below.
    logs.Clear();
    EXPECT_EQ(StageTableLoader::ParseStageTable("{ not json", "garbage")->MaxLevel(), 0);
    EXPECT_TRUE(logs.Contains("garbage: not a JSON object", LogType::Error));
    EXPECT_EQ(content::EnvironmentLoader::Parse("[1, 2]", "env")->ColorCount(), 1);
    // Two bad entries still give one schema. The number 7 is no schema at all, and the unreadable
    // fog comes out as 0xBFE7FF, the fog of the shipped spring schema.
    const auto env =
        content::EnvironmentLoader::Parse(R"({"colorSchemas": [{"fog": "sky blue"}, 7]})", "env2");
    EXPECT_EQ(env->ColorCount(), 1);
    EXPECT_EQ(env->colorSchema->colorList[0].fogColor, Color::Hex(0xBFE7FF));
    EXPECT_TRUE(logs.Contains("env2 colour schema 0: fog is not a colour", LogType::Error));
    EXPECT_TRUE(logs.Contains("env2 colour schema 1: not an object", LogType::Error));
    // Only Tree survives: Goal's template path leads nowhere and Rocket is not a pool kind. Parse
    // leaves such a partial list at its one entry, whereas Load, tested further down, still offers
    // the kinds a course needs.
    const auto pool = content::SpawnerTableLoader::Parse(
        R"({"spawners": [{"type": "Goal", "template": "Nowhere/Goal"}, {"type": "Tree", "template": "Course/Tree"}, {"type": "Rocket", "template": "Course/Tree"}]})",
        "pool");
    EXPECT_EQ(pool->infoList.size(), 1u);
    EXPECT_TRUE(logs.Contains("pool entry 0: no template at Nowhere/Goal; Goal is left out", LogType::Error));
    EXPECT_TRUE(logs.Contains("pool entry 2: needs a pool kind", LogType::Error));
    // How many a pool makes ahead: a whole count up to 1000; anything else makes none and says so.
    const auto ready = content::SpawnerTableLoader::Parse(R"({"spawners": [
        {"type": "Tree", "template": "Course/Tree", "ready": 12},
        {"type": "Ground", "template": "Course/Sides/Ground", "ready": -1},
        {"type": "Coin", "template": "Course/Coin", "ready": 2.5},
        {"type": "Car", "template": "Course/Traffic/Car", "ready": 1000001},
        {"type": "Goal", "template": "Course/Goal"}]})",
                                                          "ready");
    ASSERT_EQ(ready->infoList.size(), 5u);
    // A bad count costs an entry its count but not its place, so all five stay. Entry 4 has no
    // "ready" and also gets 0, which is why the message check below covers only entries 1 to 3.
    const int expected[] = {12, 0, 0, 0, 0};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(ready->infoList[i].ready, expected[i]) << "entry " << i;
    for (int i : {1, 2, 3})
        EXPECT_TRUE(logs.Contains("ready entry " + std::to_string(i) +
                                      ": \"ready\" is a count from 0 to 1000; none are made ahead",
                                  LogType::Error))
            << i;
}

TEST_F(ShippedData, DeeplyNestedTablesAreRefusedAndBadEntriesNamedWithoutPrintingThem) {
    // 80,000 nested lists: printing or copying one recursed once per level and overflowed the stack.
    const std::string deep = std::string(80000, '[') + std::string(80000, ']');
    const std::string huge(20000, 'x');
    // The first member both selects the parser and serves as the source name in messages, hence
    // "enemy enemy 0": source name, then entry label. The first four rows must be refused for
    // depth; the last three hold bad entries whose message gives a type or a shortened text
    // instead of the full value.
    const struct {
        const char* what;
        std::string text;
        const char* expected;
    } cases[] = {
        {"stage", R"({"levels": [{"id": 0, "floors": [)" + deep + "]}]}", "nested deeper than 64 levels"},
        {"enemy", R"({"enemies": [{"type": "Car", "colors": [)" + deep + "]}]}",
         "nested deeper than 64 levels"},
        {"spawner", R"({"spawners": )" + deep + "}", "nested deeper than 64 levels"},
        {"environment", R"({"colorSchemas": )" + deep + "}", "nested deeper than 64 levels"},
        {"stage", R"({"levels": [{"id": 0, "floors": [{"type": [[[1]]]}, ")" + huge + R"("]}]})",
         "stage level entry 0 floor 0: not a floor kind: an object"},
        {"stage", R"({"levels": [{"id": 0, "floors": [")" + huge + R"("]}]})",
         "stage level entry 0 floor 0: not a floor kind: \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\""},
        {"enemy", R"({"enemies": [{"type": "Car", "colors": [{"a": [[[]]]}, ")" + huge + R"("]}]})",
         "enemy enemy 0: not a colour: an object"},
    };
    for (const auto& c : cases) {
        // A capture per row keeps one row's message from satisfying the next row's check.
        LogCapture logs;
        // Held as a std::string so that the comparisons below compare text; two const char
        // pointers would compare addresses.
        const std::string what = c.what;
        if (what == "stage")
            StageTableLoader::ParseStageTable(c.text, what);
        else if (what == "enemy")
            StageTableLoader::ParseEnemyTable(c.text, what);
        else if (what == "spawner")
            EXPECT_NE(content::SpawnerTableLoader::Parse(c.text, what)->GetSpawnerInfo(SpawnerType::Road),
                      nullptr)
                << "a refused table falls back to the built-in one";
        else
            EXPECT_EQ(content::EnvironmentLoader::Parse(c.text, what)->ColorCount(), 1);
        EXPECT_TRUE(logs.Contains(c.expected, LogType::Error)) << what << ": " << c.expected;
        // The limit applies to each captured line, not just the expected one, so echoing the
        // 20,000-character name anywhere would fail. The failure text itself is cut to 80
        // characters for the same reason.
        for (const auto& line : logs.lines())
            EXPECT_LT(line.message.size(), 300u) << line.message.substr(0, 80);
    }
}

TEST_F(ShippedData, ABrokenSpawnerTableStillGivesACourseWithRoadsAndAGoal) {
    // The first text breaks off inside a string and is not valid JSON; the second is well formed
    // but lists only AirSpace. Load must supply all five kinds checked below in both cases.
    for (const char* text :
         {R"({"spawners": [{"type": "AirSpace", "templ)",
          R"({"spawners": [{"type": "AirSpace", "template": "Course/Floors/AirSpace"}]})"}) {
        // Made inside the loop, so its folder and variable are gone before the next pass, or the
        // instance after the loop, uses the same path.
        DataFolder broken({{"SpawnerTable.json", text}});
        LogCapture logs;
        const auto pool = content::SpawnerTableLoader::Load();
        for (SpawnerType kind : {SpawnerType::AirSpace, SpawnerType::Road, SpawnerType::TrainRoad,
                                 SpawnerType::Car, SpawnerType::Goal})
            EXPECT_NE(pool->GetSpawnerInfo(kind), nullptr) << text << ": " << SpawnerTypeName(kind);
        EXPECT_TRUE(logs.Contains("SpawnerTable.json", LogType::Error)) << text;
    }
    DataFolder partial({{"SpawnerTable.json",
                         R"({"spawners": [{"type": "AirSpace", "template": "Course/Floors/AirSpace"}]})"}});
    LogCapture logs;
    // The returned table is dropped because only the log matters here.
    content::SpawnerTableLoader::Load();
    EXPECT_TRUE(logs.Contains("SpawnerTable.json: no usable entry for BuildingSpace", LogType::Error));
    EXPECT_TRUE(logs.Contains("Road", LogType::Error));
}

}  // namespace
