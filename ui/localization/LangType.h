#pragma once

namespace Orvik {

// The languages the player can pick, in the order of the language buttons.
enum class LangType { English = 0, Japanese = 1, ChineseSimplified = 2 };

}  // namespace Orvik
