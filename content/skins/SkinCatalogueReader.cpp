/*
 * Checks the catalogue's JSON from the outside in: group, then skin, then colour. A fault drops
 * the smallest entry that cannot do without the value, while optional numbers, flags and vectors
 * quietly fall back to defaults. The helpers test a value's type before converting it, so a
 * wrongly typed field does not throw. Sets of seen group types and ids carry the duplicate checks
 * across the whole document.
 */
#include "content/skins/SkinCatalogueReader.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "platform/json/BoundedJson.h"

namespace content {

using json = nlohmann::json;
using engine::Color;

namespace {

// A whole number that fits an int; 4294967296 is not 0.
bool WholeInt(const json& v, int* out) {
    // Unsigned comes first because the library also reports unsigned values as integers, and a
    // huge one read as int64_t would wrap: 18446744073709551615 would become -1 and pass the range
    // check.
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
        *out = static_cast<int>(u);
        return true;
    }
    // Numbers written with a fraction are refused even when whole, so 3.0 is not accepted as 3.
    if (!v.is_number_integer()) return false;
    const int64_t i = v.get<int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
    *out = static_cast<int>(i);
    return true;
}

float Number(const json& e, const char* name, float fallback) {
    auto it = e.find(name);
    return it != e.end() && it->is_number() ? it->get<float>() : fallback;
}

// All or nothing: a list of the wrong length or with one non-number gives the whole fallback,
// never a mix of both.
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
    // The body colour is required. A missing trim becomes white, but a trim that is present and
    // unreadable rejects the colour. On false the outputs may be half written, so the caller must
    // discard them.
    if (!c.is_object() || !c.contains("body") || !ParseColor(c["body"], paint.body)) return false;
    paint.trim = Color::white();
    if (c.contains("trim") && !ParseColor(c["trim"], paint.trim)) return false;
    std::vector<engine::GradientColorKey> keys;
    if (auto it = c.find("theme"); it != c.end() && it->is_array()) {
        for (size_t i = 0; i < it->size(); ++i) {
            Color k;
            if (!ParseColor((*it)[i], k)) return false;
            // Three keys land at 0, 0.5 and 1. A single key sits at 0, which avoids dividing by
            // zero.
            const float t =
                it->size() > 1 ? static_cast<float>(i) / static_cast<float>(it->size() - 1) : 0.0f;
            keys.push_back({k, t});
        }
    }
    // A theme that is missing, empty or not a list becomes a blend from body to trim.
    if (keys.empty()) keys = {{paint.body, 0.0f}, {paint.trim, 1.0f}};
    theme.SetKeys(keys, {{1.0f, 0.0f}, {1.0f, 1.0f}});
    return true;
}

}  // namespace

std::vector<CatalogueGroup> ReadSkinCatalogue(const std::string& text, const std::string& source,
                                              const std::function<bool(const std::string&)>& isModel) {
    std::vector<CatalogueGroup> tables;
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
        int type = 0;
        // The order of the tests matters: indexing a const JSON object with an absent key is
        // undefined, so contains has to come before each lookup.
        if (!group.is_object() || !group.contains("groupType") || !WholeInt(group["groupType"], &type) ||
            !group.contains("skins") || !group["skins"].is_array()) {
            engine::Debug::LogError(where + ": needs a whole-number groupType and a list of skins; left out");
            continue;
        }
        if (type != 0 && type != 1) {
            engine::Debug::LogError(where + ": " + std::to_string(type) + " is not a group type; left out");
            continue;
        }
        // The type is claimed before the skins are read, so the first group of a type wins even if
        // all its skins are then left out.
        if (!groupsSeen.insert(type).second) {
            engine::Debug::LogError(where + ": group type " + std::to_string(type) + " repeated; left out");
            continue;
        }
        CatalogueGroup table;
        table.groupType = type;
        const json& skins = group["skins"];
        for (size_t s = 0; s < skins.size(); ++s) {
            const json& e = skins[s];
            std::string at = where + " skin " + std::to_string(s);
            CatalogueSkin info;
            if (!e.is_object() || !e.contains("id") || !WholeInt(e["id"], &info.id) || !e.contains("name") ||
                !e["name"].is_string() || e["name"].get<std::string>().empty()) {
                engine::Debug::LogError(at + ": needs a whole-number id and a name; left out");
                continue;
            }
            info.name = e["name"].get<std::string>();
            at += " (" + info.name + ", id " + std::to_string(info.id) + ")";
            // Ids must be unique across both groups, not just within one, because the model path
            // is built from the id without the group.
            if (idsSeen.count(info.id)) {
                engine::Debug::LogError(at + ": the id is used by an earlier skin; left out");
                continue;
            }
            const std::string kind =
                e.contains("model") && e["model"].is_string() ? e["model"].get<std::string>() : "";
            // A missing or non-text model arrives here as an empty name. An empty isModel rejects
            // every skin instead of throwing when called.
            if (!isModel || !isModel(kind)) {
                engine::Debug::LogError(at + ": no model '" + kind + "'; left out");
                continue;
            }
            CarSkinValues values;
            values.traceTrailWidth = Number(e, "traceTrailWidth", values.traceTrailWidth);
            values.distanceOfTire = Number(e, "distanceOfTire", values.distanceOfTire);
            if (auto it = e.find("isShowTailLump"); it != e.end() && it->is_boolean())
                values.isShowTailLump = it->get<bool>();
            values.tailLumpPos = Vector(e, "tailLumpPos", values.tailLumpPos);
            // Without a list of colours the pointer is null, the loop is skipped and the skin is
            // dropped by the empty check after it.
            const json* colors = e.contains("colors") && e["colors"].is_array() ? &e["colors"] : nullptr;
            for (size_t c = 0; colors && c < colors->size(); ++c) {
                CarPaint paint;
                // Each colour gets its own copy because ParsePaint writes the theme into it; the
                // other values stay the same for the whole skin.
                CarSkinValues painted = values;
                if (!ParsePaint((*colors)[c], paint, painted.themaColor)) {
                    engine::Debug::LogError(at + " colour " + std::to_string(c) + ": not a colour; left out");
                    continue;
                }
                info.colours.push_back({paint, painted});
            }
            if (info.colours.empty()) {
                engine::Debug::LogError(at + ": no usable colour, so no model; left out");
                continue;
            }
            info.model = kind;
            // The id is recorded only once the skin has passed every check, so a rejected skin
            // does not block a later one with the same id.
            idsSeen.insert(info.id);
            table.skins.push_back(std::move(info));
        }
        // A group whose skins were all left out is still returned, with an empty list.
        tables.push_back(std::move(table));
    }
    // File order does not matter: type 1 listed before type 0 comes out second. Types are unique
    // here, so there are no ties.
    std::sort(tables.begin(), tables.end(),
              [](const auto& a, const auto& b) { return a.groupType < b.groupType; });
    return tables;
}

}  // namespace content
