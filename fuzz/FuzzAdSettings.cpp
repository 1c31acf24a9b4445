// The ad settings document the settings server sends: any body is taken whole or refused with a reason,
// and what is taken (the orders, the bands, the test networks' tuning) reads without harm.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/ads/AdNetwork.h"
#include "services/ads/AdSettings.h"

namespace {
using HyperCasual::Ads::AdSettings;
using HyperCasual::Ads::SettingAPI;

void Check(bool rule) {
    if (!rule) std::abort();
}

// An order written back with commas reads back the same.
void CheckOrder(const std::string& text) {
    const std::vector<int> order = AdSettings::ParseSort(text);
    std::string written;
    for (size_t i = 0; i < order.size(); ++i) written += (i ? "," : "") + std::to_string(order[i]);
    if (!order.empty()) Check(AdSettings::ParseSort(written) == order);
    const auto band = AdSettings::ParseBand(text);
    Check(band.has_value() == (order.size() == 2));
    if (band) Check(band->first == order[0] && band->second == order[1]);
}

void CheckTuning(const std::string& text) {
    const platform::ads::NetworkBehaviour b = platform::ads::ParseBehaviour(text, {});
    Check(b.fillPercent >= 0 && b.fillPercent <= 100);
    Check(b.loadMs >= 0 && b.loadMs <= 600000);
    Check(std::isfinite(b.adSeconds) && b.adSeconds >= 0 && b.adSeconds <= 600);
    Check(std::isfinite(b.closeAfter) && b.closeAfter >= 0 && b.closeAfter <= 600);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto api = SettingAPI::Parse(body, &why);
    if (!api) {
        Check(!why.empty());
        CheckOrder(body);
        CheckTuning(body);
        return 0;
    }
    // Only a body that is one JSON array of that many rows is taken.
    const nlohmann::json independent = nlohmann::json::parse(body, nullptr, false);
    Check(independent.is_array() && independent.size() == api->config.size());
    for (const auto& row : api->config) {
        Check(!row.key_name.empty());
        CheckOrder(row.string_value);
        CheckTuning(row.string_value);
    }
    return 0;
}
