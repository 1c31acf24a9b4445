/*
 * Turns the course's environment data into the Environment the world is drawn with. Load reads the
 * text and passes it to Parse, which starts from Defaults and lays the file's values over it. A
 * missing or malformed field keeps its default, and text that is no JSON object gives Defaults as
 * a whole, so the result holds at least one colour schema on each of these paths. A schema's
 * colours are gathered in a plain struct first, and MakeInfo then paints the textures from them.
 */
#include "content/course/EnvironmentLoader.h"

#include <nlohmann/json.hpp>

#include "content/course/CourseData.h"
#include "content/course/RoadTextures.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture2D.h"
#include "platform/json/BoundedJson.h"

namespace content {

using engine::Color;
using engine::Material;
using engine::ShaderKind;
using nlohmann::json;

namespace {

// The member values are the spring meadow itself. Parse starts a fresh copy for each schema, so a
// field left out takes the meadow's colour and not the preceding schema's.
struct SchemaColours {
    Color groundA = Color::Hex(0x8FD452), groundB = Color::Hex(0x7FC646);
    Color fog = Color::Hex(0xBFE7FF), tree = Color::Hex(0x3FA34D), grass = Color::Hex(0x6DBA3E);
    Color playerRoad = Color::Hex(0xB4BAC2), sideRoad = Color::Hex(0x4A4F57), line = Color::white();
};

Orvik::ColorSchema::ColorInfo MakeInfo(const SchemaColours& c) {
    Orvik::ColorSchema::ColorInfo info;
    // The ground blends from groundA at 0 to groundB at 1, with an alpha of 1 at both ends so that
    // it stays opaque.
    info.background.SetKeys({{c.groundA, 0}, {c.groundB, 1}}, {{1, 0}, {1, 1}});
    info.fogColor = c.fog;
    info.treeColor = c.tree;
    info.grassColor = c.grass;
    // The textures are painted from the colours as they stand now, so the whole schema has to be
    // read before this. The line colour goes into all three.
    info.myRoadTexture = RoadTextures::PlayerRoad(c.playerRoad, c.line);
    info.roadTexture = RoadTextures::SideRoad(c.sideRoad, c.line);
    info.dotRoadTexture = RoadTextures::DotRoad(c.line);
    return info;
}

void MakeMaterials(Orvik::Environment& env) {
    // The materials start white and no schema colour is put on them here. The lane line is the one
    // transparent material among them.
    env.playerRoadMat = Material::Create(ShaderKind::Lit, Color::white(), "PlayerRoad");
    env.sideRoadMat = Material::Create(ShaderKind::Lit, Color::white(), "SideRoad");
    env.groundColorMat = Material::Create(ShaderKind::Lit, Color::white(), "GroundStripe");
    env.groundColorMat2 = Material::Create(ShaderKind::Lit, Color::white(), "GroundStripe2");
    env.deepGroundMat = Material::Create(ShaderKind::Lit, Color::white(), "DeepGround");
    env.additionalLineMat = Material::Create(ShaderKind::Transparent, Color::white(), "LaneLine");
    env.treeMat = Material::Create(ShaderKind::Lit, Color::white(), "Tree");
    env.grassMat = Material::Create(ShaderKind::Lit, Color::white(), "Grass");
}

// Reads a colour field when present; a field that is not a colour is reported and keeps `out`.
void ColourField(const json& obj, const char* name, Color& out, const std::string& where) {
    auto it = obj.find(name);
    if (it == obj.end()) return;
    // Parsed into a local, so a failed parse cannot disturb the caller's colour. The string check
    // comes first because get<std::string> throws on any other JSON type.
    Color c;
    if (it->is_string() && Color::TryParseHtml(it->get<std::string>(), c))
        out = c;
    else
        engine::Debug::LogError(where + ": " + name + " is not a colour like #RRGGBB");
}

}  // namespace

std::shared_ptr<Orvik::Environment> EnvironmentLoader::Defaults() {
    auto env = std::make_shared<Orvik::Environment>();
    env->baseFont = "Noto Sans";
    env->chinaFont = "Noto Sans CJK SC";
    env->colorSchema = std::make_shared<Orvik::ColorSchema>();
    env->colorSchema->colorList.push_back(MakeInfo(SchemaColours()));
    MakeMaterials(*env);
    return env;
}

std::shared_ptr<Orvik::Environment> EnvironmentLoader::Parse(const std::string& text,
                                                             const std::string& source) {
    std::string why;
    const json doc = platform::json::ParseBounded(text, &why);
    // Valid JSON such as an array or a number is refused as well, since the lookups below need an
    // object.
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Debug::LogError(source + ": not a JSON object" + (why.empty() ? "" : " (" + why + ")") +
                                "; the world wears the spring meadow");
        return Defaults();
    }
    auto env = Defaults();
    // Drops the meadow, so the file's schemas replace it instead of following it; the materials
    // and font names from Defaults stay.
    env->colorSchema->colorList.clear();
    // A font of the wrong type is passed over without a message, unlike a colour.
    if (auto it = doc.find("baseFont"); it != doc.end() && it->is_string())
        env->baseFont = it->get<std::string>();
    if (auto it = doc.find("chinaFont"); it != doc.end() && it->is_string())
        env->chinaFont = it->get<std::string>();
    ColourField(doc, "obstacleHeadLightColor", env->obstacleHeadLightColor, source);
    ColourField(doc, "obstacleBackLightColor", env->obstacleBackLightColor, source);
    ColourField(doc, "levelGaugeColor", env->levelGaugeColor, source);
    ColourField(doc, "levelGaugeTextColor", env->levelGaugeTextColor, source);

    if (auto models = doc.find("models"); models != doc.end() && models->is_object()) {
        // Pairs each JSON name with the address of the slot it fills, so one loop serves all six.
        // The addresses hold because env outlives the table.
        const std::pair<const char*, engine::Ref<engine::GameObject>*> slots[] = {
            {"playerModel", &env->playerModel},
            {"treeModel", &env->treeModel},
            {"trafficSignalModel", &env->trafficSignalModel},
            {"carModel", &env->carModel},
            {"busModel", &env->busModel},
            {"truckModel", &env->truckModel}};
        for (const auto& [name, slot] : slots) {
            auto it = models->find(name);
            if (it == models->end() || !it->is_string()) continue;
            // A path without a template leaves the slot as it was and costs a warning, not the
            // whole file.
            if (engine::GameObject* templ = engine::Resources::Load(it->get<std::string>()))
                *slot = templ;
            else
                engine::Debug::LogWarning(source + ": no model at " + it->get<std::string>() + " for " +
                                          name);
        }
    }

    // doc is const, and operator[] on a const object must not be asked for a missing key, so
    // contains goes first.
    const json* schemas = doc.contains("colorSchemas") ? &doc["colorSchemas"] : nullptr;
    if (schemas && schemas->is_array())
        for (size_t i = 0; i < schemas->size(); ++i) {
            const json& s = (*schemas)[i];
            const std::string where = source + " colour schema " + std::to_string(i);
            if (!s.is_object()) {
                engine::Debug::LogError(where + ": not an object; left out");
                // Later schemas move up: from a good entry, a number and a good entry, the list
                // keeps two and the last gets index 1, while the messages go on counting positions
                // in the file.
                continue;
            }
            SchemaColours c;
            if (auto g = s.find("ground"); g != s.end()) {
                if (g->is_array() && g->size() == 2) {
                    // Wraps the two elements in an object so that ColourField can read them by
                    // name. For ["#102030", 7], a is set, b is reported and groundB keeps its
                    // default.
                    json pair = {{"a", (*g)[0]}, {"b", (*g)[1]}};
                    ColourField(pair, "a", c.groundA, where);
                    ColourField(pair, "b", c.groundB, where);
                } else {
                    engine::Debug::LogError(where + ": ground needs two colours");
                }
            }
            ColourField(s, "fog", c.fog, where);
            ColourField(s, "tree", c.tree, where);
            ColourField(s, "grass", c.grass, where);
            ColourField(s, "playerRoad", c.playerRoad, where);
            ColourField(s, "sideRoad", c.sideRoad, where);
            ColourField(s, "line", c.line, where);
            env->colorSchema->colorList.push_back(MakeInfo(c));
        }
    // True when the field is missing, is no array, or holds no object.
    if (env->colorSchema->colorList.empty()) {
        engine::Debug::LogError(source + ": no colour schemas; the world wears the spring meadow");
        env->colorSchema->colorList.push_back(MakeInfo(SchemaColours()));
    }
    return env;
}

std::shared_ptr<Orvik::Environment> EnvironmentLoader::Load() {
    const char* file = "Environment.json";
    // An empty file still counts as read; Parse then refuses its text and returns Defaults.
    if (auto text = CourseData::Read(file)) return Parse(*text, file);
    // Read has already logged the cause; this line adds what it means for the world's look.
    engine::Debug::LogError(std::string(file) + ": the world wears the spring meadow");
    return Defaults();
}

}  // namespace content
