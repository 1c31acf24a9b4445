/*
 * Builds the hint by hand from a finger, a circle and two texts, then steps through its cycle and
 * checks the press pose, the release pose and the final fade. The samples fall 0.75 s, 2.25 s and
 * 7.2 s after Activate().
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/input/TapAndHoldOperationViewer.h"
#include "ui/parts/ImageParts.h"
#include "ui/parts/TextParts.h"

namespace {

using namespace engine;
using Orvik::ImageParts;
using Orvik::TapAndHoldOperationViewer;
using Orvik::TextParts;

GameObject* Child(GameObject* parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    RectTransform::Of(go);
    return go;
}

TEST(TapAndHoldViewer, PressAndReleasePosesTakeTurnsThenTheHintFadesAway) {
    Runtime rt;
    GameObject* hint = GameObject::Create("Hint");
    // The hint stays inactive until its children exist and repeatCount is set, so activation meets
    // a complete hierarchy.
    hint->SetActive(false);
    RectTransform::Of(hint);
    GameObject* finger = Child(hint, "Finger");
    finger->AddComponent<Image>();
    finger->AddComponent<ImageParts>();
    GameObject* circle = Child(hint, "Circle");
    circle->AddComponent<Image>();
    auto* circleParts = circle->AddComponent<ImageParts>();
    TextParts* texts[2];
    int i = 0;
    for (const char* name : {"TapAndHoldText", "ReleaseText"}) {
        GameObject* t = Child(hint, name);
        t->AddComponent<Text>();
        texts[i++] = t->AddComponent<TextParts>();
    }
    auto* viewer = hint->AddComponent<TapAndHoldOperationViewer>();
    viewer->repeatCount = 2;
    hint->SetActive(true);
    viewer->Activate();
    // Adding 0.5 rounds to the nearest frame: 0.75 s becomes 45 frames, even if the product comes
    // out just below 45.
    auto step = [&](float seconds) { rt.RunFrames(static_cast<int>(seconds * 60 + 0.5f), 1.0 / 60); };

    step(0.75f);
    EXPECT_TRUE(circleParts->MyImage()->enabled());
    EXPECT_NEAR(finger->transform()->localEulerAngles().x, 30.0f, 0.01f);
    EXPECT_NEAR(texts[0]->TextColor().a, 1.0f, 1e-4f);
    EXPECT_NEAR(texts[1]->TextColor().a, 0.4f, 1e-4f);
    EXPECT_GT(circle->transform()->localScale().x, 0.3f);
    step(1.5f);  // the release pose
    EXPECT_FALSE(circleParts->MyImage()->enabled());
    EXPECT_NEAR(finger->transform()->localEulerAngles().x, 0.0f, 0.01f);
    EXPECT_NEAR(texts[0]->TextColor().a, 0.4f, 1e-4f);
    EXPECT_NEAR(texts[1]->TextColor().a, 1.0f, 1e-4f);
    // Two cycles of 3 s, then a second of fading, and the hint is gone.
    step(6.0f - 2.25f + 1.0f + 0.2f);
    // By now 0.75 + 1.5 + 4.95 = 7.2 s have run, 0.2 s more than two cycles and the fade need.
    EXPECT_FALSE(viewer->IsShowing());
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_LT(texts[0]->TextColor().a, 0.05f);
}

}  // namespace
