#include "content/skins/SkinCatalogue.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/skins/CarModels.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "platform/json/BoundedJson.h"

#ifndef ZANDOR_DEFAULT_SKIN_DATA_DIR
#define ZANDOR_DEFAULT_SKIN_DATA_DIR "data/skins"
#endif

namespace content {

using json = nlohmann::json;
using engine::Color;

namespace {

float Number(const json& e, const char* name, float fallback) {
    auto it = e.find(name);
    return it != e.end() && it->is_number() ? it->get<float>() : fallback;
}

engine::Vector3 Vector(const json& e, const char* name, engine::Vector3 fallback) {
    auto it = e.find(name);
    if (it == e.end() || !it->is_array() || it->size() != 3) return fallback;
    for (const json& v : *it)
        if (!v.is_number()) return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

bool ParseColor(const json& v, Color& out) {
    return v.is_string() && Color::TryParseHtml(v.get<std::string>(), out);
}

// A colour entry: body and trim paint, and the theme's colour keys spread evenly over the gradient.
bool ParsePaint(const json& c, CarPaint& paint, engine::Gradient& theme) {
    if (!c.is_object() || !c.contains("body") || !ParseColor(c["body"], paint.body)) return false;
    paint.trim = Color::white();
    if (c.contains("trim") && !ParseColor(c["trim"], paint.trim)) return false;
    std::vector<engine::GradientColorKey> keys;
    if (auto it = c.find("theme"); it != c.end() && it->is_array()) {
        for (size_t i = 0; i < it->size(); ++i) {
            Color k;
            if (!ParseColor((*it)[i], k)) return false;
            const float t =
                it->size() > 1 ? static_cast<float>(i) / static_cast<float>(it->size() - 1) : 0.0f;
            keys.push_back({k, t});
        }
    }
    if (keys.empty()) keys = {{paint.body, 0.0f}, {paint.trim, 1.0f}};
    theme.SetKeys(keys, {{1.0f, 0.0f}, {1.0f, 1.0f}});
    return true;
}

}  // namespace

std::string SkinCatalogue::Folder() {
    if (const char* env = std::getenv("ZANDOR_SKIN_DATA_DIR"); env && env[0]) return env;
    return ZANDOR_DEFAULT_SKIN_DATA_DIR;
}

std::string SkinCatalogue::ModelPath(int skinId, int colorId) {
    return "Skins/" + std::to_string(skinId) + "/" + std::to_string(colorId);
}

std::vector<std::shared_ptr<Orvik::SkinTable>> SkinCatalogue::Parse(const std::string& text,
                                                                    const std::string& source) {
    std::vector<std::shared_ptr<Orvik::SkinTable>> tables;
    const json doc = platform::json::ParseBounded(text);
    if (!doc.is_object() || !doc.contains("groups") || !doc["groups"].is_array()) {
        engine::Debug::LogError(source + ": no list of groups; the garage has no skins");
        return tables;
    }
    std::set<int> groupsSeen, idsSeen;
    const json& groups = doc["groups"];
    for (size_t g = 0; g < groups.size(); ++g) {
        const json& group = groups[g];
        const std::string where = source + " group " + std::to_string(g);
        if (!group.is_object() || !group.contains("groupType") || !group["groupType"].is_number_integer() ||
            !group.contains("skins") || !group["skins"].is_array()) {
            engine::Debug::LogError(where + ": needs a whole-number groupType and a list of skins; left out");
            continue;
        }
        const int type = group["groupType"].get<int>();
        if (type != 0 && type != 1) {
            engine::Debug::LogError(where + ": " + std::to_string(type) + " is not a group type; left out");
            continue;
        }
        if (!groupsSeen.insert(type).second) {
            engine::Debug::LogError(where + ": group type " + std::to_string(type) + " repeated; left out");
            continue;
        }
        auto table = std::make_shared<Orvik::SkinTable>();
        table->groupType = static_cast<Orvik::GroupType>(type);
        const json& skins = group["skins"];
        for (size_t s = 0; s < skins.size(); ++s) {
            const json& e = skins[s];
            std::string at = where + " skin " + std::to_string(s);
            if (!e.is_object() || !e.contains("id") || !e["id"].is_number_integer() || !e.contains("name") ||
                !e["name"].is_string() || e["name"].get<std::string>().empty()) {
                engine::Debug::LogError(at + ": needs a whole-number id and a name; left out");
                continue;
            }
            Orvik::SkinInfo info;
            info.id = e["id"].get<int>();
            info.name = e["name"].get<std::string>();
            at += " (" + info.name + ", id " + std::to_string(info.id) + ")";
            if (idsSeen.count(info.id)) {
                engine::Debug::LogError(at + ": the id is used by an earlier skin; left out");
                continue;
            }
            const std::string kind =
                e.contains("model") && e["model"].is_string() ? e["model"].get<std::string>() : "";
            if (!CarModels::HasKind(kind)) {
                engine::Debug::LogError(at + ": no model '" + kind + "'; left out");
                continue;
            }
            CarSkinValues values;
            values.traceTrailWidth = Number(e, "traceTrailWidth", values.traceTrailWidth);
            values.distanceOfTire = Number(e, "distanceOfTire", values.distanceOfTire);
            if (auto it = e.find("isShowTailLump"); it != e.end() && it->is_boolean())
                values.isShowTailLump = it->get<bool>();
            values.tailLumpPos = Vector(e, "tailLumpPos", values.tailLumpPos);
            const json* colors = e.contains("colors") && e["colors"].is_array() ? &e["colors"] : nullptr;
            for (size_t c = 0; colors && c < colors->size(); ++c) {
                CarPaint paint;
                CarSkinValues painted = values;
                if (!ParsePaint((*colors)[c], paint, painted.themaColor)) {
                    engine::Debug::LogError(at + " colour " + std::to_string(c) + ": not a colour; left out");
                    continue;
                }
                const std::string path = ModelPath(info.id, static_cast<int>(info.skins.size()));
                engine::Resources::RegisterTemplate(path, [path, kind, paint, painted] {
                    return CarModels::BuildTemplate(path, kind, paint, painted);
                });
                info.skins.emplace_back(engine::Resources::Load(path));
            }
            if (info.skins.empty()) {
                engine::Debug::LogError(at + ": no usable colour, so no model; left out");
                continue;
            }
            idsSeen.insert(info.id);
            table->skinList.push_back(std::move(info));
        }
        tables.push_back(std::move(table));
    }
    std::sort(tables.begin(), tables.end(),
              [](const auto& a, const auto& b) { return a->groupType < b->groupType; });
    return tables;
}

std::vector<std::shared_ptr<Orvik::SkinTable>> SkinCatalogue::Load() {
    const std::string path = Folder() + "/" + FileName;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Debug::LogError("skin catalogue: cannot read " + path + "; the garage has no skins");
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), FileName);
}

const SkinCatalogue::Tables& SkinCatalogue::Shared() {
    if (!engine::Resources::Exists(ResourcePath))
        engine::Resources::Register<Tables>(ResourcePath, [] { return std::make_shared<Tables>(Load()); });
    return *engine::Resources::Load<Tables>(ResourcePath);
}

}  // namespace content
