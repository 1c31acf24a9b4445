/*
 * Takes a row of page dots from a spawner, centres it, and paints the current page's dot white and
 * the rest grey. UpdateState works on the dots that Prepare made, so Prepare has to come first.
 */
#include "skins/garage/TabDot.h"

#include "course/pool/Spawner.h"
#include "engine/ui/RectTransform.h"
#include "ui/parts/ImageParts.h"

namespace Orvik {

void TabDot::OnCloned(const engine::CloneMap& map) {
    UiParts::OnCloned(map);
    spawner = map.Map(spawner);
}

void TabDot::Prepare(int maxCount) {
    dotList.clear();
    Spawner* s = spawner.get();
    if (!s) return;
    for (int i = 0; i < maxCount; ++i) {
        engine::Transform* t = s->Pop();
        // If the spawner gives nothing, the dots made so far are kept.
        if (!t) return;
        t->SetLocalScale({1, 1, 1});
        t->SetLocalRotation(engine::Quaternion::identity());
        // Three dots sit at -1, 0 and 1 times the spacing, two at -0.5 and 0.5.
        if (auto* rect = engine::RectTransform::Of(t->gameObject()))
            rect->SetAnchoredPosition({(static_cast<float>(i) - (maxCount - 1) * 0.5f) * dotSpacing, 0});
        dotList.emplace_back(t->gameObject()->GetComponent<ImageParts>());
    }
}

void TabDot::UpdateState(int currentIdx) {
    for (int i = 0; i < static_cast<int>(dotList.size()); ++i)
        if (ImageParts* dot = dotList[static_cast<size_t>(i)].get())
            dot->ChangeColor(i == currentIdx ? engine::Color::white() : engine::Color(0.5f, 0.5f, 0.5f, 1));
}

}  // namespace Orvik
