#pragma once
// Reads the skin catalogue (data/skins/SkinCatalogue.json, or ZANDOR_SKIN_DATA_DIR) into one table per
// group and registers each skin's model per colour under "Skins/<id>/<colour>". Bad entries are named in
// an error line and left out: a group that is not a group type or repeats one, a skin without a
// whole-number id or a name, with an id already used, with no model or no usable colour. A colour that is
// not a colour is left out on its own.

#include <memory>
#include <string>
#include <vector>

#include "skins/SkinTable.h"

namespace content {

class SkinCatalogue {
  public:
    static constexpr const char* FileName = "SkinCatalogue.json";

    static std::string Folder();
    // The tables of the catalogue file, in group order; empty (with an error line) when it cannot be read.
    static std::vector<std::shared_ptr<Orvik::SkinTable>> Load();
    // `source` names the text in error lines.
    static std::vector<std::shared_ptr<Orvik::SkinTable>> Parse(const std::string& text,
                                                                const std::string& source);
    using Tables = std::vector<std::shared_ptr<Orvik::SkinTable>>;
    static constexpr const char* ResourcePath = "Skins/SkinCatalogue";
    // The catalogue as a resource: read at the first use and kept across scene loads.
    static const Tables& Shared();
    static std::string ModelPath(int skinId, int colorId);
};

}  // namespace content
