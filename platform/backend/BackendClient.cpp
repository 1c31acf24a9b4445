#include "platform/backend/BackendClient.h"

#include <nlohmann/json.hpp>

#include "platform/http/HttpClient.h"
#include "platform/json/BoundedJson.h"

namespace platform::backend {
namespace {
using nlohmann::json;

// The backend's error text when it sent one, else what went wrong on the way.
std::string Problem(const http::HttpResponse& r, const json& body) {
    if (r.networkError) return "backend unreachable: " + r.error;
    // A 403 with {"error": "banned"} reads "backend answered 403: banned". Checking the types
    // first keeps get from throwing on an odd body.
    if (body.is_object() && body.contains("error") && body["error"].is_string())
        return "backend answered " + std::to_string(r.status) + ": " + body["error"].get<std::string>();
    return "backend answered " + std::to_string(r.status) + " without a usable body";
}

void Describe(const http::HttpResponse& r, BackendFailure* failure) {
    failure->status = r.networkError ? 0 : r.status;
    failure->unreachable = r.networkError;
}

const std::vector<std::pair<std::string, std::string>> kJsonHeaders = {{"Content-Type", "application/json"}};
}  // namespace

// Trailing slashes are cut because the request paths begin with one; a base ending in "/api//"
// then gives "/api/client/statistics".
BackendClient::BackendClient(http::HttpClient& http, std::string baseUrl)
    : http_(http), baseUrl_(std::move(baseUrl)) {
    while (!baseUrl_.empty() && baseUrl_.back() == '/') baseUrl_.pop_back();
}

void BackendClient::LoginWithDevice(const LoginRequest& request,
                                    std::function<void(const LoginResult&)> done) {
    json body{{"titleId", request.titleId},
              {"deviceId", request.deviceId},
              {"deviceModel", request.deviceModel},
              {"os", request.operatingSystem},
              {"createAccount", request.createAccount}};
    http_.Post(baseUrl_ + "/client/login-with-device", kJsonHeaders, body.dump(),
               [done = std::move(done)](const http::HttpResponse& r) {
                   LoginResult result;
                   json answer = r.networkError ? json() : platform::json::ParseBounded(r.body);
                   if (r.status == 200 && answer.is_object() && answer.contains("sessionToken") &&
                       answer["sessionToken"].is_string() &&
                       !answer["sessionToken"].get<std::string>().empty()) {
                       result.ok = true;
                       result.sessionToken = answer["sessionToken"].get<std::string>();
                       if (answer.contains("playerId") && answer["playerId"].is_string())
                           result.playerId = answer["playerId"].get<std::string>();
                       if (answer.contains("newlyCreated") && answer["newlyCreated"].is_boolean())
                           result.newlyCreated = answer["newlyCreated"].get<bool>();
                   } else {
                       result.error = Problem(r, answer);
                   }
                   if (!result.ok) Describe(r, &result);
                   if (done) done(result);
               });
}

void BackendClient::UpdateStatistic(const std::string& sessionToken, const std::string& name, int value,
                                    std::function<void(const BackendResult&)> done) {
    UpdateStatistics(sessionToken, {{name, value}}, std::move(done));
}

void BackendClient::UpdateStatistics(const std::string& sessionToken,
                                     const std::vector<std::pair<std::string, int>>& values,
                                     std::function<void(const BackendResult&)> done) {
    json list = json::array();
    for (const auto& [name, value] : values) list.push_back(json{{"name", name}, {"value", value}});
    json body{{"statistics", std::move(list)}};
    auto headers = kJsonHeaders;
    headers.emplace_back("Authorization", "Bearer " + sessionToken);
    http_.Post(baseUrl_ + "/client/statistics", std::move(headers), body.dump(),
               [done = std::move(done)](const http::HttpResponse& r) {
                   BackendResult result;
                   json answer = r.networkError ? json() : platform::json::ParseBounded(r.body);
                   if (r.status == 200 && answer.is_object() && answer.contains("updated")) {
                       result.ok = true;
                   } else {
                       result.error = Problem(r, answer);
                       Describe(r, &result);
                   }
                   if (done) done(result);
               });
}

}  // namespace platform::backend
