#pragma once
// The five-star rating prompt's memory and pacing: the last answer and when it was given, kept as the
// encrypted object "RateData". A postponement waits 12 hours, a refusal 365 days, and a rated game never
// asks again.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "services/ads/conditions/TimeSpanValue.h"
#include "services/storage/SettingsObject.h"

namespace HyperCasual::Rating {

class RateDialog;

enum class RateState : int { Unrated = 0, Rated = 1, Refusal = 2 };

struct RateData {
    RateState State = RateState::Unrated;
    int RateScore = 0;
    int CountToShow = 0;
    // ISO 8601; a fresh record holds the smallest date-time, so the first request is never held back.
    std::string changedStateDateTime = "0001-01-01T00:00:00Z";

    // now − the recorded time ≥ interval; a text that is no date-time counts as long ago.
    bool IsAfterFromRateAction(const TimeSpanValue& interval) const;
};

std::string ToJson(const RateData& data);
bool FromJson(std::string_view json, RateData& data);

class RateManager : public SettingsObject<RateManager> {
  public:
    static constexpr const char* kSettingsName = "RateManager";
    static constexpr const char* kStoreKey = "RateData";
    static constexpr const char* kDefaultEmail = "support@orvik.example";
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    static constexpr const char* kDefaultTitle = "Like our game?";
    std::string titleLabelText = kDefaultTitle;
    TimeSpanValue intervalOnPostponed{TimeUnit::Hours, 12};
    TimeSpanValue intervalOnRefused{TimeUnit::Days, 365};
    int appStoreId = 0;
    std::string rateLabelText = "Rate now";
    std::string refuseLabelText = "No, thanks";
    std::string postponeLabelText = "Remind me later";
    std::string emailAdress = kDefaultEmail;
    RateData data;

    void Init() override;
    bool IsInitialized() const override { return initialized_; }
    void LoadData();
    // True when the dialog was shown.
    bool ShowRateDialog();
    void SetState(RateState state, int score);
    void Postpone() { SetState(RateState::Unrated, 0); }
    void Rate(int score);
    void OpenReviewPage();
    void OpenMailer(const std::string& subject, const std::string& body);
    void SaveData();
    void ResetData();
    bool IsValid() const;
    int CountToShow() const { return data.CountToShow; }
    int RateScore() const { return data.RateScore; }
    RateDialog* liveDialog() const { return dialog.get(); }

    // The clock answers are measured with (tests set their own).
    static void SetClock(Clock clock);
    static std::chrono::system_clock::time_point Now();
    static std::string DateTimeText(std::chrono::system_clock::time_point t);
    static bool ParseDateTime(const std::string& text, std::chrono::sys_seconds& out);

    // The store page and the mail composer addresses, with their values percent-encoded.
    std::string ReviewPageAddress() const;
    std::string MailerAddress(const std::string& subject, const std::string& body) const;

  protected:
    void LoadSettings(const std::string& jsonText) override;

  private:
    engine::Ref<RateDialog> dialog;
    bool initialized_ = false;
};

}  // namespace HyperCasual::Rating
