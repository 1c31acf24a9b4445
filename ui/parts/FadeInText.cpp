/*
 * Each activation fades the text from initColor with its alpha lowered by 1 to initColor itself.
 */
#include "ui/parts/FadeInText.h"

namespace Orvik {

void FadeInText::OnActivate() {
    TextParts::OnActivate();
    Color from = initColor;
    from.a -= 1.0f;
    ChangeTextColor(from, initColor, fadeDuration);
}

}  // namespace Orvik
