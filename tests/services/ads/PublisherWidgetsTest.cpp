/*
 * Runs three small publisher widgets inside a live engine: a terms panel that remembers
 * acceptance, a promotion tile that downloads its picture, and a share button that places itself.
 * The panel is checked across a simulated relaunch, the tile against the fixture's local server,
 * and the button over repeated activations.
 */
#include "services/ads/PublisherWidgets.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "platform/http/HttpClient.h"
#include "tests/services/ads/AdsFixture.h"

using namespace HyperCasual::Ads;

namespace {
class PublisherWidgets : public testing_support::AdsTest {
  protected:
    void TearDown() override {
        // The shared HTTP client is stopped first, while the rest of the fixture is still up.
        platform::http::HttpClient::ShutdownDefault();
        AdsTest::TearDown();
    }
};
}  // namespace

TEST_F(PublisherWidgets, TheTermsPanelGoesOnceAcceptedAndStaysGone) {
    runtime = std::make_unique<engine::Runtime>();
    auto* panel = engine::GameObject::Create("TermPanel")->AddComponent<TermPanel>();
    runtime->Step(1.0 / 60.0);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    panel->Accept();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    // The old runtime ends before the restart and a new one follows it, so the second panel can
    // learn of the acceptance only from stored data.
    runtime.reset();
    Restart();
    runtime = std::make_unique<engine::Runtime>();
    auto* again = engine::GameObject::Create("TermPanel")->AddComponent<TermPanel>();
    runtime->Step(1.0 / 60.0);
    EXPECT_FALSE(again->gameObject()->activeSelf()) << "the next launch does not show it";
}

TEST_F(PublisherWidgets, APromotionTileShowsTheDownloadedPicture) {
    Start(testing_support::AdDocument("1"));
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* tile = engine::GameObject::Create("Tile");
    tile->transform()->SetParent(canvas->transform(), false);
    // The image starts fully transparent and the badge starts switched off, so the white colour
    // and the active badge checked below can only come from the arrived picture.
    tile->AddComponent<engine::Image>()->color = engine::Color(1, 1, 1, 0);
    engine::GameObject* badge = engine::GameObject::Create("Badge");
    badge->transform()->SetParent(tile->transform(), false);
    badge->SetActive(false);
    auto* refs = tile->AddComponent<SmallReferences>();
    refs->ImageApp = server->url() + "/promotion/com.orvik.skyhop/0.png";
    refs->LoadImage();
    ASSERT_TRUE(RunUntil([&] {
        // The condition pumps the client itself on each round, so that a finished download can
        // reach the tile.
        platform::http::HttpClient::PumpDefault();
        return refs->hasPicture();
    }));
    EXPECT_EQ(tile->GetComponent<engine::Image>()->color, engine::Color::white());
    EXPECT_TRUE(badge->activeSelf());
}

TEST_F(PublisherWidgets, TheShareButtonTakesItsPlaceEachTimeItComesUp) {
    runtime = std::make_unique<engine::Runtime>();
    engine::GameObject* skin = engine::GameObject::Create("TransSkinButton");
    engine::GameObject* go = engine::GameObject::Create("ShareButton");
    // The button is inactive while it is put together, so transkinbutton is already set when it
    // first comes up.
    go->SetActive(false);
    auto* share = go->AddComponent<ShareButton>();
    share->transkinbutton = skin;
    // The third pass returns to the first state: x goes 200, 0, 200, which shows that the place is
    // worked out on each activation and not just once.
    for (const bool skinUp : {true, false, true}) {
        skin->SetActive(skinUp);
        go->SetActive(true);
        EXPECT_EQ(go->transform()->localPosition(), engine::Vector3(skinUp ? 200.0f : 0.0f, -130.0f, 0.0f))
            << (skinUp ? "beside the skin button" : "in the middle");
        go->SetActive(false);
    }
}
