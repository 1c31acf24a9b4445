/*
 * Follows the consent flow from launch to stored answer: the region decides whether a dialog is
 * needed, and the services start only once the matter is settled. Most tests go through Launch,
 * which imitates a new start of the app on the same data folder, and then compare the dialog, the
 * stored answer and the remote config state. Smaller tests cover the region list, the rule for
 * being decided and a separate checker that works on two preferences.
 */
#include "services/consent/ConsentManager.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTouch.h"
#include "platform/device/AddressOpener.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/config/RemoteConfigManager.h"
#include "services/consent/ConsentDialog.h"
#include "services/storage/IOUtility.h"
#include "tests/services/storage/StorageFixture.h"
#include "ui/localization/DeviceLocale.h"
#include "ui/localization/LanguageTranslater.h"

using namespace HyperCasual::Consent;
using HyperCasual::RemoteConfig::RemoteConfigManager;

namespace {

class ConsentTest : public testing_support::StorageTest {
  protected:
    void SetUp() override {
        StorageTest::SetUp();
        engine::Screen::SetSize(540, 960);
        // Launching of addresses is a process-wide switch, turned off for the test and on again in
        // TearDown.
        platform::device::AddressOpener::SetLaunching(false);
        Forget();
        runtime = std::make_unique<engine::Runtime>();
    }
    void TearDown() override {
        // The scene goes before the managers are reset, so that its objects end while the
        // instances they may use still exist.
        runtime.reset();
        Forget();
        Orvik::DeviceLocale::Reset();
        Orvik::LanguageTranslater::Reset();
        platform::device::AddressOpener::SetLaunching(true);
        StorageTest::TearDown();
    }
    void Forget() {
        ConsentManager::ResetInstance();
        RemoteConfigManager::ResetInstance();
    }
    // A new launch on the same data folder, in this region.
    ConsentManager& Launch(const char* region) {
        runtime.reset();
        Forget();
        Restart();
        runtime = std::make_unique<engine::Runtime>();
        Orvik::DeviceLocale::SetRegion(region);
        return ConsentManager::Instance();
    }
    void Step(int frames = 1) { runtime->RunFrames(frames, 1.0 / 60.0); }
    ConsentData Stored() {
        // Reads the saved copy and not the manager's own, so the checks prove that an answer was
        // written. With nothing saved it gives a default ConsentData.
        return HyperCasual::IOUtility::PlayerPrefs::LoadEncryptedObject<ConsentData>("consent").value_or(
            ConsentData{});
    }

    std::unique_ptr<engine::Runtime> runtime;
};

}  // namespace

TEST(SensitiveResion, HoldsTheConsentRegionsAsExactCodes) {
    EXPECT_EQ(SensitiveResion::Count(), 68);
    struct Case {
        const char* code;
        bool sensitive;
    };
    // Codes must match exactly, in two capital letters: "GB" is found, but "gb" and "DEU" are not.
    const Case cases[] = {{"DE", true},  {"GB", true},  {"CH", true},  {"NO", true}, {"GG", true},
                          {"US", false}, {"JP", false}, {"gb", false}, {"", false},  {"DEU", false}};
    for (const Case& c : cases) EXPECT_EQ(SensitiveResion::Contains(c.code), c.sensitive) << c.code;
}

TEST(ConsentData, IsDecidedOnceTheRegionIsKnownAndAnsweredWhereItMatters) {
    using T = Ternary;
    struct Case {
        T region, consent;
        bool decided;
    };
    // An unknown region leaves the matter open even with a consent of True. Outside the regions no
    // answer is needed, and inside them a refusal settles it as well as an acceptance.
    const Case cases[] = {{T::Undefined, T::True, false},
                          {T::True, T::Undefined, false},
                          {T::False, T::Undefined, true},
                          {T::True, T::True, true},
                          {T::True, T::False, true}};
    for (const Case& c : cases) {
        ConsentData d;
        d.IsSensitiveRegionForKestra = c.region;
        d.ConsentToKestra = c.consent;
        EXPECT_EQ(d.IsDecided(), c.decided);
    }
}

TEST_F(ConsentTest, OutsideTheRegionsNoDialogAndTheServicesStartAtOnce) {
    ConsentManager& m = Launch("US");
    EXPECT_EQ(m.liveDialog(), nullptr);
    EXPECT_EQ(Stored().IsSensitiveRegionForKestra, Ternary::False);
    // No frame has run since Launch, so the fetch was completed within the call to Instance().
    EXPECT_EQ(RemoteConfigManager::Instance().fetchState(),
              RemoteConfigManager::FetchStateForABTest::Fetched);
    EXPECT_TRUE(m.IsInitialized());
    // Decided once: a later region inside the set changes nothing.
    ConsentManager& again = Launch("FR");
    EXPECT_EQ(again.liveDialog(), nullptr);
    // Until the answers are reset.
    again.ResetConsentData();
    EXPECT_NE(Launch("FR").liveDialog(), nullptr);
}

TEST_F(ConsentTest, InARegionTheDialogWaitsForAcceptanceThenGoesForGood) {
    ConsentManager& m = Launch("DE");
    ConsentDialog* dialog = m.liveDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(RemoteConfigManager::Instance().fetchState(), RemoteConfigManager::FetchStateForABTest::Idle)
        << "nothing starts before the answer";
    EXPECT_FALSE(dialog->AcceptButton()->interactable()) << "not while it fades in";
    // Twelve frames at 60 per second are 0.2 seconds, enough for the fade to end. The accept
    // button takes no tap before that.
    Step(12);
    EXPECT_FLOAT_EQ(dialog->dialog->alpha, 1.0f);
    ASSERT_TRUE(dialog->AcceptButton()->interactable());
    ASSERT_TRUE(engine::UiTouch::Tap(ConsentDialog::kAcceptName));
    // One frame after the tap the answer is saved and the services have started, without waiting
    // for the dialog to fade out.
    Step();
    EXPECT_EQ(Stored().ConsentToKestra, Ternary::True);
    EXPECT_EQ(RemoteConfigManager::Instance().fetchState(),
              RemoteConfigManager::FetchStateForABTest::Fetched);
    EXPECT_TRUE(m.IsInitialized());
    Step(12);
    EXPECT_EQ(engine::GameObject::Find(ConsentDialog::kObjectName), nullptr) << "faded out and gone";

    EXPECT_EQ(Launch("DE").liveDialog(), nullptr) << "the next launch asks nothing";
}

TEST_F(ConsentTest, TheDialogSpeaksTheLanguageInForceInItsFont) {
    using Orvik::DeviceLocale;
    struct Case {
        int language;
        const char* accept;
        const engine::Font* font;
    };
    const Case cases[] = {{DeviceLocale::English, "Accept", engine::Font::Default()},
                          {DeviceLocale::Japanese, "同意する", engine::Font::Japanese()},
                          {DeviceLocale::ChineseSimplified, "同意", engine::Font::ChineseSimplified()}};
    for (const Case& c : cases) {
        // Language and translator are set before Launch, because the dialog picks its texts and
        // font while it is being built. Launch itself changes only the region, so the language
        // stays in force.
        DeviceLocale::SetLanguage(c.language);
        Orvik::LanguageTranslater::Reset();
        ConsentDialog* dialog = Launch("DE").liveDialog();
        ASSERT_NE(dialog, nullptr);
        auto* label =
            dialog->AcceptButton()->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.accept);
        EXPECT_EQ(label->font(), c.font) << c.accept;
    }
}

TEST_F(ConsentTest, AnUndefinedAnswerIsRefusedAndTearsTheDialogDown) {
    ConsentManager& m = Launch("DE");
    ASSERT_NE(m.liveDialog(), nullptr);
    engine::LogCapture log;
    // The refusal is logged as an error, yet the dialog is closed all the same, so a caller cannot
    // count on it staying open for another try.
    m.SetConsentToKestra(Ternary::Undefined);
    EXPECT_TRUE(
        log.Contains("Consent.ConsentToKestra must not be Ternary.Undefined.", engine::LogType::Error));
    Step(12);
    EXPECT_EQ(engine::GameObject::Find(ConsentDialog::kObjectName), nullptr);
}

TEST_F(ConsentTest, TheApplovinCheckerReadsItsTwoPreferences) {
    ApplovinConsentChecker& c = ApplovinConsentChecker::Instance();
    EXPECT_TRUE(c.ShouldShowIndicator());
    EXPECT_FALSE(c.IsDecided());
    engine::PlayerPrefs::SetInt("ApplovinSensitivity", -1);
    EXPECT_FALSE(c.ShouldShowIndicator());
    // With the sensitivity at -1 the matter is decided although no consent has been stored. A 1
    // reads as "True" and then needs the second preference as well.
    EXPECT_TRUE(c.IsDecided());
    EXPECT_EQ(c.GetSensitivity(), "False");
    engine::PlayerPrefs::SetInt("ApplovinSensitivity", 1);
    engine::PlayerPrefs::SetInt("ApplovinConsent", 1);
    EXPECT_FALSE(c.ShouldShowIndicator());
    EXPECT_EQ(c.GetConsent(), "True");
    // Reset takes both answers back to undecided, so the indicator is due again.
    c.Reset();
    EXPECT_TRUE(c.ShouldShowIndicator());
}
