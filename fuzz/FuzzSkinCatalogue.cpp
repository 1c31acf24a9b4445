// The skin catalogue: any text gives the entries the garage can use, with bad ones named and left out,
// and what is kept holds every promise the garage relies on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "content/skins/SkinCatalogueReader.h"
#include "engine/core/Debug.h"

namespace {
void Check(bool rule) {
    if (!rule) std::abort();
}

// A few of the model kinds the game builds.
bool IsModel(const std::string& kind) {
    return kind == "DefaultCar" || kind == "Bus" || kind == "Taxi" || kind == "Police";
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto groups = content::ReadSkinCatalogue(text, "fuzz", IsModel);
    Check(groups.size() <= 2);
    std::set<int> ids;
    int lastType = -1;
    for (const auto& group : groups) {
        Check(group.groupType == 0 || group.groupType == 1);
        Check(group.groupType > lastType);  // in order, each type once
        lastType = group.groupType;
        for (const auto& skin : group.skins) {
            Check(ids.insert(skin.id).second);
            Check(!skin.name.empty());
            Check(IsModel(skin.model));
            Check(!skin.colours.empty());
        }
    }
    return 0;
}
