/*
 * Sets up a colour swatch for reuse and passes its colour id to the tap action, which Prepare
 * leaves in place.
 */
#include "skins/garage/ColorChangeButton.h"

namespace Orvik {

void ColorChangeButton::OnCloned(const engine::CloneMap& map) {
    ButtonParts::OnCloned(map);
    shadow = map.Map(shadow);
}

void ColorChangeButton::Prepare(int cId, Color color, bool use) {
    colorId = cId;
    canUse = use;
    // Clears any scale, depth or rotation left from earlier use; x and y are kept.
    ChangeScale(Vector3(1, 1, 1));
    Vector3 p = transform()->localPosition();
    transform()->SetLocalPosition({p.x, p.y, 0});
    transform()->SetLocalRotation(engine::Quaternion::identity());
    if (ImageParts* face = buttonImage.get()) face->ChangeColor(color);
    // A face channel of 0.8 gives a shadow of 0.5; alpha is unchanged.
    if (ImageParts* s = shadow.get()) s->ChangeColor(color - Color(0.3f, 0.3f, 0.3f, 0));
}

void ColorChangeButton::OnClick() {
    if (canUse && onTapAction) onTapAction(colorId);
}

}  // namespace Orvik
