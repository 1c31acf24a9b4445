/*
 * Fetches the settings document, a promotion image and a report address over real HTTP from
 * servers the tests start themselves, and checks which addresses the service accepts. Requests go
 * through Get, which turns the client's callback into a plain return value by pumping until the
 * answer arrives. Paths are joined to whatever url() reports, so no port is fixed for the servers
 * started here.
 */
#include "platform/settings/SettingsServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/http/HttpClient.h"
#include "platform/render/ImageFile.h"
#include "platform/settings/SettingsService.h"

using platform::http::HttpClient;
using platform::http::HttpResponse;
using platform::settings::SettingsServer;
using platform::settings::SettingsService;

namespace {

HttpResponse Get(HttpClient& client, const std::string& url,
                 std::vector<std::pair<std::string, std::string>> headers = {}) {
    HttpResponse out;
    bool done = false;
    client.Get(url, std::move(headers), [&](const HttpResponse& r) {
        out = r;
        done = true;
    });
    // Bounded by wall time: a loaded machine may hold the server's threads back for a while.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Pumping goes on until the callback sets done, and the short sleep keeps the loop from
    // spinning. At the deadline the untouched default response is returned.
    while (!done && std::chrono::steady_clock::now() < deadline) {
        client.Pump();
        if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return out;
}

}  // namespace

TEST(SettingsServer, ServesTheBundledDocumentOnlyToItsOwnClients) {
    std::string error;
    auto service = SettingsService::Start(SettingsService::kEmbedded, &error);
    ASSERT_TRUE(service) << error;
    EXPECT_EQ(SettingsService::CurrentUrl(), service->url());
    HttpClient client;
    const std::string doc = service->url() + SettingsServer::kDocumentPath;
    const HttpResponse served = Get(client, doc, {{"H-Offer-version", "1.0"}});
    EXPECT_EQ(served.status, 200);
    EXPECT_EQ(served.body.front(), '[');
    EXPECT_NE(served.body.find("\"key_name\": \"RewardedSort\""), std::string::npos);
    EXPECT_EQ(Get(client, doc).status, 400) << "no version header";
    // Sending the header is not enough: its value has to be accepted too.
    EXPECT_EQ(Get(client, doc, {{"H-Offer-version", "2.0"}}).status, 400);
    EXPECT_EQ(Get(client, service->url() + "/").status, 200) << "what the connectivity check asks";
}

TEST(SettingsServer, ServesPromotionFramesAndCountsReports) {
    std::string error;
    auto server = SettingsServer::Start(platform::settings::BundledSettingsDocument(), &error);
    ASSERT_TRUE(server) << error;
    HttpClient client;
    const HttpResponse frame = Get(client, server->url() + "/promotion/com.orvik.skyhop/3.png");
    ASSERT_EQ(frame.status, 200);
    platform::render::Image image;
    ASSERT_TRUE(platform::render::DecodeImage(reinterpret_cast<const uint8_t*>(frame.body.data()),
                                              frame.body.size(), image));
    EXPECT_EQ(image.width, 320);
    EXPECT_EQ(Get(client, server->url() + "/promotion/com.orvik.skyhop/12.png").status, 404)
        << "past the end";
    EXPECT_EQ(Get(client, server->url() + "/promotion/impression?advertising_id=&bundle_id=a%26b").status,
              200);
    // Only the report counts. The two image requests above also start with /promotion/ and must
    // not raise the number.
    EXPECT_EQ(server->impressions(), 1);
    // The query is kept as it was sent. With %26 decoded it would end in bundle_id=a&b, which
    // reads as two parameters.
    EXPECT_EQ(server->lastReportQuery(), "advertising_id=&bundle_id=a%26b");
}

TEST(SettingsService, RefusesAddressesThatAreNotWebAddresses) {
    std::string error;
    EXPECT_FALSE(SettingsService::Start("ftp://example.com", &error));
    EXPECT_NE(error.find("--settings-url"), std::string::npos);
    // The test starts nothing on this port, so Start has to succeed without an answer from the
    // address.
    auto remote = SettingsService::Start("http://127.0.0.1:9/", &error);
    ASSERT_TRUE(remote);
    // The final slash is dropped because paths are appended with their own, as in url() + "/"
    // above.
    EXPECT_EQ(remote->url(), "http://127.0.0.1:9");
    EXPECT_EQ(remote->embeddedServer(), nullptr);
}
