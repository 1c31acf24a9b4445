/*
 * Steps two UI effects by hand on a 540 by 960 canvas: a shine that sweeps over a button, and a
 * burst of coins taken from a pool. Widgets are built under the canvas, the effect is started, and
 * the runtime is advanced a counted number of 1/60 s frames. The anchors or the pool's active list
 * are then read, so the frame count decides which stage of the effect a check sees.
 */
#include <gtest/gtest.h>

#include "camera/effects/GetCoinEffect.h"
#include "camera/effects/KagayakiEffect.h"
#include "course/pool/Spawner.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/parts/ImageParts.h"

using namespace engine;
using namespace Orvik;

namespace {
constexpr double kFrame = 1.0 / 60.0;

class UiEffects : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }
    GameObject* Widget(const char* name, Transform* parent) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent, false);
        RectTransform::Of(go)->SetSizeDelta({300, 100});
        return go;
    }
    Runtime rt;
    GameObject* canvas = nullptr;
};
}  // namespace

TEST_F(UiEffects, TheShineSweepsAcrossTheButtonAndAZeroDurationEndsAtOnce) {
    GameObject* button = Widget("Button", canvas->transform());
    GameObject* shine = Widget("Shine", button->transform());
    shine->AddComponent<Image>();
    auto* effect = button->AddComponent<KagayakiEffect>();
    ASSERT_NE(effect->ShineRect(), nullptr);
    effect->ResetPos();
    EXPECT_FLOAT_EQ(effect->ShineRect()->anchorMin().x, -0.5f);

    effect->ShowKagayaki({300, 100}, 0.5f, 1.0f);
    // 300 wide times the factor 0.5 gives 150.
    EXPECT_FLOAT_EQ(effect->Width(), 150.0f);
    rt.RunFrames(30, kFrame);
    // Halfway through a one-second sweep from -0.5 to 1.7: -0.5 + 2.2 * 0.5 = 0.6. One frame moves
    // the shine about 0.037, so the tolerance allows for a frame either way.
    EXPECT_NEAR(effect->ShineRect()->anchorMin().x, 0.6f, 0.05f);
    EXPECT_FLOAT_EQ(effect->ShineRect()->anchorMax().x, effect->ShineRect()->anchorMin().x);

    effect->ChangeKagayaki(0);
    // With no duration the first frame lands on the end position, and a second frame is needed
    // before the sweep counts as over.
    rt.RunFrames(1, kFrame);
    EXPECT_FLOAT_EQ(effect->ShineRect()->anchorMin().x, 1.7f);
    rt.RunFrames(1, kFrame);
    EXPECT_FALSE(effect->IsSweeping());
}

TEST_F(UiEffects, BonusCoinsFlyOutAroundTheWidgetAndVanish) {
    GameObject* coinTemplate = GameObject::CreateTemplate("Coin");
    RectTransform::Of(coinTemplate)->SetSizeDelta({40, 40});
    coinTemplate->AddComponent<Image>();
    coinTemplate->AddComponent<ImageParts>();
    GameObject* burst = Widget("GetCoinEffect", canvas->transform());
    burst->AddComponent<Spawner>()->Init(SpawnerType::Null, coinTemplate);
    auto* effect = burst->AddComponent<GetCoinEffect>();
    effect->MovePositionOnAnchor({20, -40});

    effect->PlayEffect();
    auto* pool = burst->GetComponent<Spawner>();
    // The coins are made inside PlayEffect itself, before a frame has run.
    EXPECT_EQ(pool->MadeCount(), GetCoinEffect::kCoinCount);
    rt.RunFrames(30, kFrame);
    for (Transform* coin : pool->GetCurrentActiveObjList()) {
        const Vector2 p = RectTransform::Of(coin->gameObject())->anchoredPosition();
        EXPECT_LE(Vector2::Distance(p, {20, -40}), effect->circleDistance + 1e-3f);
    }
    // The loop above would also pass on an empty list, so the count proves that the coins were
    // still out after 0.5 s. Twelve more frames, 0.7 s in total, see them returned.
    EXPECT_EQ(static_cast<int>(pool->GetCurrentActiveObjList().size()), GetCoinEffect::kCoinCount);
    rt.RunFrames(12, kFrame);
    EXPECT_TRUE(pool->GetCurrentActiveObjList().empty());
    // A second burst takes the same coins again.
    effect->PlayEffect();
    EXPECT_EQ(pool->MadeCount(), GetCoinEffect::kCoinCount);
}
