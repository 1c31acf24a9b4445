/*
 * Shows a coin balance as plain decimal digits without grouping.
 */
#include "ui/texts/CurrentCoinText.h"

#include <string>

namespace Orvik {

void CurrentCoinText::UpdateCoin(int64_t balance) {
    UpdateText(std::to_string(balance));
}

}  // namespace Orvik
