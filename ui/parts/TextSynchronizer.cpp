/*
 * Passes a text on to the TextParts found in Awake, or drops it without one.
 */
#include "ui/parts/TextSynchronizer.h"

namespace Orvik {

void TextSynchronizer::Awake() {
    syncText = GetComponent<TextParts>();
}

void TextSynchronizer::SyncText(const std::string& text) {
    if (syncText) syncText->UpdateText(text);
}

}  // namespace Orvik
