/*
 * Turns the catalogue text into the garage's skin tables. Shared hands out one list through the
 * resource system, Load reads the file for it, and Parse has the reader check the text, then
 * registers a template for each colour and loads it at once, so a table holds models that already
 * have a path.
 */
#include "content/skins/SkinCatalogue.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "content/skins/CarModels.h"
#include "content/skins/SkinCatalogueReader.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

#ifndef ZANDOR_DEFAULT_SKIN_DATA_DIR
#define ZANDOR_DEFAULT_SKIN_DATA_DIR "data/skins"
#endif

namespace content {

std::string SkinCatalogue::Folder() {
    // A variable that is set but empty counts as unset, so the built-in folder is used.
    if (const char* env = std::getenv("ZANDOR_SKIN_DATA_DIR"); env && env[0]) return env;
    return ZANDOR_DEFAULT_SKIN_DATA_DIR;
}

std::string SkinCatalogue::ModelPath(int skinId, int colorId) {
    return "Skins/" + std::to_string(skinId) + "/" + std::to_string(colorId);
}

std::vector<std::shared_ptr<Orvik::SkinTable>> SkinCatalogue::Parse(const std::string& text,
                                                                    const std::string& source) {
    std::vector<std::shared_ptr<Orvik::SkinTable>> tables;
    for (const CatalogueGroup& group : ReadSkinCatalogue(text, source, CarModels::HasKind)) {
        auto table = std::make_shared<Orvik::SkinTable>();
        table->groupType = static_cast<Orvik::GroupType>(group.groupType);
        for (const CatalogueSkin& skin : group.skins) {
            Orvik::SkinInfo info;
            info.id = skin.id;
            info.name = skin.name;
            for (const CatalogueColour& colour : skin.colours) {
                // The number is the position among colours that were kept: if the second of three
                // is dropped, the third gets path 1, not 2.
                const std::string path = ModelPath(info.id, static_cast<int>(info.skins.size()));
                // Registration comes before the Load below, which looks the path up. The builder
                // captures copies, so it does not depend on the parsed groups staying alive.
                engine::Resources::RegisterTemplate(
                    path, [path, kind = skin.model, paint = colour.paint, painted = colour.values] {
                        return CarModels::BuildTemplate(path, kind, paint, painted);
                    });
                info.skins.emplace_back(engine::Resources::Load(path));
            }
            table->skinList.push_back(std::move(info));
        }
        tables.push_back(std::move(table));
    }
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
    // The check keeps later calls from registering the path again.
    if (!engine::Resources::Exists(ResourcePath))
        engine::Resources::Register<Tables>(ResourcePath, [] { return std::make_shared<Tables>(Load()); });
    return *engine::Resources::Load<Tables>(ResourcePath);
}

}  // namespace content
