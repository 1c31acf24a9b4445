/*
 * Keeps the player's last rating answer, decides whether the dialog may be shown again, and opens
 * the store page or a mail draft. Init loads the stored record once; ShowRateDialog weighs its
 * state and age against the configured intervals. Answers come back through SetState, which stamps
 * the time and saves at once. LoadData has to run before the first request, or the default record
 * would let the dialog appear whatever was answered earlier.
 */
#include "services/rating/RateManager.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "platform/device/AddressOpener.h"
#include "platform/http/UrlEncoding.h"
#include "platform/json/BoundedJson.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/ads/Publisher.h"
#include "services/rating/RateDialog.h"
#include "services/storage/IOUtility.h"
#include "ui/localization/LanguageTranslater.h"

namespace HyperCasual::Rating {

using Prefs = IOUtility::PlayerPrefs;
using namespace std::chrono;

namespace {
RateManager::Clock& TheClock() {
    // Created on first use, so it does not depend on the order in which static objects are set up.
    static RateManager::Clock clock;
    return clock;
}
}  // namespace

std::string ToJson(const RateData& d) {
    nlohmann::ordered_json j;
    // The state is stored as its number, so the values of RateState must not be renumbered once
    // records exist. The key names must match those FromJson looks for.
    j["State"] = static_cast<int>(d.State);
    j["RateScore"] = d.RateScore;
    j["CountToShow"] = d.CountToShow;
    j["changedStateDateTime"] = d.changedStateDateTime;
    return j.dump();
}

// Fields that are absent or of another type keep the value d already has, so a partial record
// still loads. Only a text that is not an object gives false, and then d is untouched.
bool FromJson(std::string_view json, RateData& d) {
    const auto j = platform::json::ParseBounded<nlohmann::ordered_json>(json);
    if (!j.is_object()) return false;
    if (auto it = j.find("State"); it != j.end() && it->is_number_integer())
        d.State = static_cast<RateState>(it->get<int>());
    if (auto it = j.find("RateScore"); it != j.end() && it->is_number_integer()) d.RateScore = it->get<int>();
    if (auto it = j.find("CountToShow"); it != j.end() && it->is_number_integer())
        d.CountToShow = it->get<int>();
    if (auto it = j.find("changedStateDateTime"); it != j.end() && it->is_string())
        d.changedStateDateTime = it->get<std::string>();
    return true;
}

void RateManager::SetClock(Clock clock) {
    // An empty clock brings back the system clock, as Now tests for one before calling it.
    TheClock() = std::move(clock);
}

system_clock::time_point RateManager::Now() {
    return TheClock() ? TheClock()() : system_clock::now();
}

std::string RateManager::DateTimeText(system_clock::time_point t) {
    // Rounded down, not towards zero, so the time within the day stays non-negative even before
    // 1970. One second before the epoch gives 23:59:59 of the previous day.
    const sys_days day = floor<days>(t);
    const year_month_day ymd{day};
    // Fractions of a second are dropped: 07:08:09.9 is written as 07:08:09.
    const hh_mm_ss<seconds> time{floor<seconds>(t - day)};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ldZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<long>(time.hours().count()), static_cast<long>(time.minutes().count()),
                  static_cast<long>(time.seconds().count()));
    return text;
}

bool RateManager::ParseDateTime(const std::string& text, sys_seconds& out) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    // Six numbers are enough, so the closing Z may be absent. On failure out is left as it was.
    if (std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d%c", &y, &mo, &d, &h, &mi, &s, &tail) < 6) return false;
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // ok() rejects days the month does not have, such as 30 February. Second 60 is let through for
    // leap seconds and rolls over: 23:59:60 becomes 00:00:00 of the next day.
    if (!ymd.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60) return false;
    out = sys_days{ymd} + hours{h} + minutes{mi} + seconds{s};
    return true;
}

bool RateData::IsAfterFromRateAction(const TimeSpanValue& interval) const {
    // In whole seconds: the smallest date-time lies beyond what a nanosecond clock can hold.
    sys_seconds changed;
    if (!RateManager::ParseDateTime(changedStateDateTime, changed)) return true;
    const seconds since = floor<seconds>(RateManager::Now()).time_since_epoch() - changed.time_since_epoch();
    // The limit itself counts: with 12 hours, 43199 seconds is too early and 43200 is enough. If
    // the device clock is set back before the recorded time, the difference is negative and the
    // wait lasts longer.
    return duration_cast<milliseconds>(since) >= interval.ToTimeSpan();
}

void RateManager::LoadSettings(const std::string& jsonText) {
    // With exceptions turned off, broken JSON yields a discarded value, which is no object and
    // ends in the branch below.
    const nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, false);
    if (!doc.is_object()) {
        engine::Debug::LogError("settings RateManager is not a JSON object; using its defaults");
        return;
    }
    auto text = [&](const char* name, std::string& field) {
        // An absent name or a value of another type leaves the default in place.
        if (auto it = doc.find(name); it != doc.end() && it->is_string()) field = it->get<std::string>();
    };
    auto span = [&](const char* name, TimeSpanValue& field) {
        if (auto it = doc.find(name); it != doc.end() && it->is_string())
            if (!TimeSpanValue::TryParse(it->get<std::string>(), field))
                engine::Debug::LogError(std::string("settings RateManager: ") + name + " is not a duration");
    };
    text("titleLabelText", titleLabelText);
    span("intervalOnPostponed", intervalOnPostponed);
    span("intervalOnRefused", intervalOnRefused);
    text("emailAdress", emailAdress);
    if (auto it = doc.find("appStoreId"); it != doc.end() && it->is_number_integer())
        appStoreId = it->get<int>();
}

void RateManager::Init() {
    // A repeated call must not read the record again over the one in use.
    if (initialized_) return;
    initialized_ = true;
    LoadData();
}

void RateManager::LoadData() {
    // With no stored record a default one is used, whose very old time stamp passes the interval
    // check.
    data = Prefs::LoadEncryptedObject<RateData>(kStoreKey).value_or(RateData{});
}

bool RateManager::ShowRateDialog() {
    switch (data.State) {
        case RateState::Rated:
            return false;
        case RateState::Unrated:
            // Unrated covers both a player never asked and one who postponed; only the recorded
            // time tells them apart.
            if (!data.IsAfterFromRateAction(intervalOnPostponed)) return false;
            break;
        case RateState::Refusal:
            if (!data.IsAfterFromRateAction(intervalOnRefused)) return false;
            break;
    }
    if (!dialog) dialog = RateDialog::Create();
    // The shipped title speaks the player's language; one set in the settings is shown as written.
    dialog->Show(titleLabelText == kDefaultTitle ? Orvik::LanguageTranslater::Loc("rate.question")
                                                 : titleLabelText);
    // Showing the dialog records nothing. If the game closes before an answer, the next request is
    // judged by the old record.
    return true;
}

void RateManager::SetState(RateState state, int score) {
    data.State = state;
    data.RateScore = score;
    // This goes up with each recorded answer, not each time the dialog appears.
    data.CountToShow += 1;
    data.changedStateDateTime = DateTimeText(Now());
    SaveData();
}

void RateManager::Rate(int score) {
    SetState(RateState::Rated, score);
    OpenReviewPage();
}

std::string RateManager::ReviewPageAddress() const {
    // The market scheme is handled by the store app on Android.
    return "market://details?id=" +
           platform::http::PercentEncode(Publisher::Instance().applicationIdentifier);
}

std::string RateManager::MailerAddress(const std::string& subject, const std::string& body) const {
    // Without encoding, an "&" in the subject would end it and start another field; encoded, it is
    // %26.
    return "mailto:" + emailAdress + "?subject=" + platform::http::PercentEncode(subject) +
           "&body=" + platform::http::PercentEncode(body);
}

void RateManager::OpenReviewPage() {
    platform::device::AddressOpener::Open(ReviewPageAddress());
}

void RateManager::OpenMailer(const std::string& subject, const std::string& body) {
    platform::device::AddressOpener::Open(MailerAddress(subject, body));
}

void RateManager::SaveData() {
    Prefs::SetEncryptedObject(kStoreKey, data);
    // The line above only sets the value; Save asks for the preferences to be written out now.
    Prefs::Save();
}

void RateManager::ResetData() {
    Prefs::DeleteEncryptedKey(kStoreKey);
    // The copy in memory is reset too, so the next request does not see the old answer.
    data = RateData{};
}

// Settings still at their defaults count as not filled in. Checking stops at the first problem, so
// only one error is logged per call.
bool RateManager::IsValid() const {
    if (appStoreId == 0) {
        engine::Debug::LogError("You must set a vaild App ID in AppStore.");
        return false;
    }
    if (emailAdress == kDefaultEmail) {
        engine::Debug::LogError("You must set a vaild Email Adress.");
        return false;
    }
    return true;
}

}  // namespace HyperCasual::Rating
