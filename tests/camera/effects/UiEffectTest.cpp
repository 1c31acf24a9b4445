/*
 * Runs three canvas effects frame by frame and checks where their images are at chosen moments: a
 * shine sweeping over a button, a burst of bonus coins, and picked-up coins flying to a counter.
 * The fixture supplies a runtime and a 540 by 960 screen with one canvas, and Widget hangs 300 by
 * 100 rects on it. Both coin effects draw their images from a Spawner on their own object, so the
 * tests read that pool to see which coins are out and whether old ones are used again. Nothing
 * moves between RunFrames calls, so frame counts stand for exact times.
 */
#include <gtest/gtest.h>

#include "camera/effects/CoinCounterFlight.h"
#include "camera/effects/GetCoinEffect.h"
#include "camera/effects/KagayakiEffect.h"
#include "course/pool/Spawner.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/parts/ImageParts.h"

using namespace engine;
using namespace Orvik;

namespace {
// At this step 30 frames are half a second, which is how the frame counts below turn into effect
// times.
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
    // As a member, the runtime is built before SetUp makes the first object, and it outlives the
    // test body that holds raw pointers to its objects.
    Runtime rt;
    GameObject* canvas = nullptr;
};
}  // namespace

TEST_F(UiEffects, TheShineSweepsAcrossTheButtonAndAZeroDurationEndsAtOnce) {
    GameObject* button = Widget("Button", canvas->transform());
    GameObject* shine = Widget("Shine", button->transform());
    shine->AddComponent<Image>();
    auto* effect = button->AddComponent<KagayakiEffect>();
    // The test never hands the shine to the effect, which has to find the rect by itself.
    ASSERT_NE(effect->ShineRect(), nullptr);
    effect->ResetPos();
    // Anchors run from 0 to 1 across the button, so -0.5 parks the shine half a button width left
    // of it.
    EXPECT_FLOAT_EQ(effect->ShineRect()->anchorMin().x, -0.5f);

    effect->ShowKagayaki({300, 100}, 0.5f, 1.0f);
    // The width is the button's 300 times the 0.5 passed in.
    EXPECT_FLOAT_EQ(effect->Width(), 150.0f);
    rt.RunFrames(30, kFrame);
    // Half of the one-second sweep from -0.5 to 1.7 is -0.5 + 2.2 / 2 = 0.6. A frame moves the
    // shine about 0.037, so the tolerance forgives one frame of offset.
    EXPECT_NEAR(effect->ShineRect()->anchorMin().x, 0.6f, 0.05f);
    // With both x anchors equal, the shine keeps its own width instead of stretching with the
    // button.
    EXPECT_FLOAT_EQ(effect->ShineRect()->anchorMax().x, effect->ShineRect()->anchorMin().x);

    effect->ChangeKagayaki(0);
    rt.RunFrames(1, kFrame);
    // A zero duration still puts the shine exactly on its end position in the first frame; only
    // the frame after that reports the sweep as over.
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
    EXPECT_EQ(pool->MadeCount(), GetCoinEffect::kCoinCount);
    rt.RunFrames(30, kFrame);
    for (Transform* coin : pool->GetCurrentActiveObjList()) {
        const Vector2 p = RectTransform::Of(coin->gameObject())->anchoredPosition();
        // Distances are taken from the anchor set by MovePositionOnAnchor, so a burst that ignored
        // the move would fail here. The small margin is for float rounding.
        EXPECT_LE(Vector2::Distance(p, {20, -40}), effect->circleDistance + 1e-3f);
    }
    EXPECT_EQ(static_cast<int>(pool->GetCurrentActiveObjList().size()), GetCoinEffect::kCoinCount);
    // This makes 42 frames, or 0.7 s, by which time the coins are back in the pool.
    rt.RunFrames(12, kFrame);
    EXPECT_TRUE(pool->GetCurrentActiveObjList().empty());
    // A second burst takes the same coins again.
    effect->PlayEffect();
    // MadeCount counts coins ever created, so it would have doubled if the burst had made new ones
    // instead of reusing those returned.
    EXPECT_EQ(pool->MadeCount(), GetCoinEffect::kCoinCount);
}

// A coin picked up in the world: its images pop out where the coin shows on the screen, land on the
// counter, which bumps, and go back to the pool; nothing flies for a coin behind the camera.
TEST_F(UiEffects, PickedUpCoinsPopWhereTheCoinShowsAndFlyToTheCounter) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->fieldOfView = 45;
    GameObject* coinTemplate = GameObject::CreateTemplate("Coin");
    RectTransform::Of(coinTemplate)->Place({0.5f, 0.5f}, {0, 0}, {40, 40});
    coinTemplate->AddComponent<Image>();
    coinTemplate->AddComponent<ImageParts>();
    GameObject* counter = Widget("Counter", canvas->transform());
    RectTransform::Of(counter)->Place({1, 1}, {-50, -50}, {80, 80});
    auto* counterParts = counter->AddComponent<ImageParts>();
    GameObject* flightObject = Widget("CoinFlight", canvas->transform());
    // A rect of no size in the canvas's lower left corner makes a coin's anchored position equal
    // its canvas position measured from that corner, so it can be compared directly with the
    // middle of the screen.
    RectTransform::Of(flightObject)->Place({0, 0}, {0, 0}, {0, 0});
    RectTransform::Of(flightObject)->SetPivot({0.5f, 0.5f});
    RectTransform::Of(flightObject)->SetAnchoredPosition({0, 0});
    flightObject->AddComponent<Spawner>()->Init(SpawnerType::Null, coinTemplate);
    auto* flight = flightObject->AddComponent<CoinCounterFlight>();
    flight->counter = counterParts;
    // The flight is reachable through Current() as soon as it is added, before any frame has run.
    ASSERT_EQ(CoinCounterFlight::Current(), flight);
    auto* pool = flightObject->GetComponent<Spawner>();
    rt.RunFrames(1, kFrame);

    // Straight ahead of the camera: the middle of the screen, in the canvas's units.
    const Vector2 middle = Vector2(270, 480) / canvas->GetComponent<Canvas>()->scaleFactor();
    // The camera stands at the origin, so a point 10 units along +z projects to pixel (270, 480),
    // whatever the field of view.
    flight->PlayAt({0, 0, 10}, CoinCounterFlight::kBigCoinImages);
    ASSERT_EQ(static_cast<int>(pool->GetCurrentActiveObjList().size()), CoinCounterFlight::kBigCoinImages);
    // Near the end of the pop (0.15 s): out around the start, not yet on the way.
    rt.RunFrames(8, kFrame);
    std::vector<Vector2> popped;
    for (Transform* coin : pool->GetCurrentActiveObjList()) {
        popped.push_back(RectTransform::Of(coin->gameObject())->anchoredPosition());
        // After 8 frames, 0.133 s of the 0.15 s pop, a coin must have covered over half of its pop
        // distance without having left for the counter.
        EXPECT_GT(Vector2::Distance(popped.back(), middle), 0.5f * flight->popDistance);
        EXPECT_LE(Vector2::Distance(popped.back(), middle), flight->popDistance + 0.5f);
    }
    ASSERT_EQ(popped.size(), 5u);
    EXPECT_GT(Vector2::Distance(popped[0], popped[1]), 10.0f) << "spread out, not in one place";
    // Now 35 frames, about 0.58 s, have passed: the images are still out of the pool but already
    // over the counter. Three more frames, at about 0.63 s, must see them returned.
    rt.RunFrames(27, kFrame);
    const engine::Rect landing = RectTransform::Of(counter)->WorldRect();
    ASSERT_EQ(static_cast<int>(pool->GetCurrentActiveObjList().size()), CoinCounterFlight::kBigCoinImages);
    for (Transform* coin : pool->GetCurrentActiveObjList())
        EXPECT_TRUE(landing.Contains(RectTransform::Of(coin->gameObject())->WorldCenter()))
            << "on the counter as the flight ends";
    rt.RunFrames(3, kFrame);
    EXPECT_TRUE(pool->GetCurrentActiveObjList().empty());
    EXPECT_GT(counter->transform()->localScale().x, 1.0f) << "the counter bumps as they land";
    // The bump has to settle within 0.2 s at exactly the normal scale, so that repeated pickups do
    // not leave the counter enlarged.
    rt.RunFrames(12, kFrame);
    EXPECT_FLOAT_EQ(counter->transform()->localScale().x, 1.0f);

    // A point behind the camera has no place on the screen, so not even one image may leave the
    // pool.
    flight->PlayAt({0, 0, -10}, CoinCounterFlight::kCoinImages);
    EXPECT_TRUE(pool->GetCurrentActiveObjList().empty());
    flight->PlayAt({0, 0, 10}, CoinCounterFlight::kCoinImages);
    EXPECT_EQ(pool->GetCurrentActiveObjList().size(), 1u);
    EXPECT_EQ(pool->MadeCount(), CoinCounterFlight::kBigCoinImages) << "the same images again";
}
