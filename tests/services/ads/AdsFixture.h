#pragma once
// The ad layer against the real embedded settings server and the three test networks, headless: a
// small settings document of the test's own, quick loads and short ads.

#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "platform/settings/SettingsServer.h"
#include "platform/settings/SettingsService.h"
#include "services/ads/GameAds.h"
#include "services/ads/MainThreadDispatcher.h"
#include "tests/services/storage/StorageFixture.h"

namespace testing_support {

class AdsTest : public StorageTest {
  protected:
    void SetUp() override {
        StorageTest::SetUp();
        engine::Application::SetHeadless(true);
        engine::Screen::SetSize(540, 960);
        setenv("ZANDOR_SIMULATED_ADS", networks.c_str(), 1);
    }
    void TearDown() override {
        runtime.reset();
        HyperCasual::Ads::MainThreadDispatcher::Clear();
        server.reset();
        platform::settings::SettingsService::SetCurrentUrl("");
        unsetenv("ZANDOR_SIMULATED_ADS");
        engine::Application::SetHeadless(false);
        StorageTest::TearDown();
    }
    // Serves `document` and starts the ad layer on it.
    HyperCasual::Ads::GameAds* Start(const std::string& document) {
        {
            std::ofstream out(data / "settings.json");
            out << document;
        }
        std::string error;
        server = platform::settings::SettingsServer::Start(data / "settings.json", &error);
        EXPECT_TRUE(server) << error;
        platform::settings::SettingsService::SetCurrentUrl(server->url());
        runtime = std::make_unique<engine::Runtime>();
        auto* ads = engine::GameObject::Create(HyperCasual::Ads::GameAds::kObjectName)
                        ->AddComponent<HyperCasual::Ads::GameAds>();
        return ads;
    }
    // Frames of 1/60 s with a little real time between them, for the networks' threads, until `done`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            runtime->Step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }

    // Every network fills at once; ads last half a second, closable after a fifth.
    std::string networks = "*:loadMs=5,fill=100,seconds=0.5,closeAfter=0.2";
    std::unique_ptr<platform::settings::SettingsServer> server;
    std::unique_ptr<engine::Runtime> runtime;
};

inline std::string AdDocument(const std::string& rewardedSort, const std::string& interstitialSort = "3,1,4",
                              int bannerCategory = 0) {
    return R"([{"id":1,"key_name":"RewardedSort","string_value":")" + rewardedSort +
           R"(","int_value":0},{"id":2,"key_name":"InterstitialSort","string_value":")" + interstitialSort +
           R"(","int_value":0},{"id":3,"key_name":"BannerCategory","string_value":"","int_value":)" +
           std::to_string(bannerCategory) +
           R"(},{"id":4,"key_name":"ShowAdsHigh","string_value":"10","int_value":100},
           {"id":5,"key_name":"ShowAdsLow","string_value":"0,2","int_value":100}])";
}

}  // namespace testing_support
