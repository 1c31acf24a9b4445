#pragma once
// The skin catalogue's text read into plain entries: groups, their skins and each skin's colours, with
// every bad entry named in an error line and left out (see SkinCatalogue). Nothing is built or registered
// here, so any text can be read without a running game.

#include <functional>
#include <string>
#include <vector>

#include "content/skins/CarModels.h"

namespace content {

struct CatalogueColour {
    CarPaint paint;
    CarSkinValues values;  // the skin's values with this colour's theme
};

struct CatalogueSkin {
    int id = 0;
    std::string name;
    std::string model;                     // a kind `isModel` accepted
    std::vector<CatalogueColour> colours;  // never empty
};

struct CatalogueGroup {
    int groupType = 0;  // 0 or 1, each at most once
    std::vector<CatalogueSkin> skins;
};

// The groups in group-type order; `source` names the text in error lines, `isModel` says whether a model
// kind exists.
std::vector<CatalogueGroup> ReadSkinCatalogue(const std::string& text, const std::string& source,
                                              const std::function<bool(const std::string&)>& isModel);

}  // namespace content
