/*
 * Builds the game canvas on a device set to a given language and reads the title hints back from
 * it. Build clears the preferences and static language state, then makes the runtime, installs the
 * text hooks and builds the canvas, in that order. The second test goes through the settings
 * window and then repeats the load by hand, so that the picked language has to survive it.
 */
#include <gtest/gtest.h>

#include "content/ui/GameCanvas.h"
#include "engine/core/Engine.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiTouch.h"
#include "platform/prefs/PlayerPrefs.h"
#include "ui/localization/DeviceLocale.h"
#include "ui/localization/LanguageTranslater.h"
#include "ui/panels/PanelSwitcher.h"
#include "ui/parts/TextParts.h"

namespace {

using Orvik::DeviceLocale;
using Orvik::LanguageTranslater;

// The game's own title, built as a scene load builds it, on a device set to some language.
class TitleTextTest : public ::testing::Test {
  protected:
    // Preferences, device language, translater and the two text hooks are static and would
    // otherwise carry one test's language into the next.
    void TearDown() override {
        engine::PlayerPrefs::DeleteAll();
        DeviceLocale::Reset();
        LanguageTranslater::Reset();
        Orvik::BaseTextParts::Localize = nullptr;
        Orvik::BaseTextParts::CurrentFont = nullptr;
    }
    void Build(int deviceLanguage) {
        engine::PlayerPrefs::DeleteAll();
        DeviceLocale::SetLanguage(deviceLanguage);
        // The language test calls Build once per case, so the translater must drop the previous
        // case's language before the new canvas is built.
        LanguageTranslater::Reset();
        engine::Screen::SetSize(540, 960);
        rt = std::make_unique<engine::Runtime>();
        // The hooks go in before the canvas, because the hints are read straight after Build with
        // no frame run in between.
        LanguageTranslater::InstallTextHooks();
        content::BuildGameCanvas();
    }
    // Panels start down; the game manager brings the title up on its first frame.
    void ShowTitle() {
        rt->RunFrames(1, 1.0 / 60.0);
        Orvik::PanelSwitcher::Instance()->GetPanel(Orvik::PanelType::Title)->Activate();
    }
    Orvik::TextParts* Hint(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        return go ? go->GetComponent<Orvik::TextParts>() : nullptr;
    }

    std::unique_ptr<engine::Runtime> rt;
};

TEST_F(TitleTextTest, TitleHintsSpeakTheDeviceLanguageInItsFont) {
    // The French case covers a language without its own hint texts: it expects the English wording
    // in the default font.
    const struct {
        int device;
        const engine::Font* font;
        const char* hold;
        const char* release;
    } cases[] = {
        {DeviceLocale::Japanese, engine::Font::Japanese(), "1. ホールドで進む", "2. 離して止まる"},
        {DeviceLocale::ChineseSimplified, engine::Font::ChineseSimplified(), "1. 轻按前进", "2. 松开停车"},
        {DeviceLocale::French, engine::Font::Default(), "1. Tap & Hold", "2. Release"},
    };
    for (const auto& c : cases) {
        Build(c.device);
        Orvik::TextParts* hold = Hint("TapAndHoldText");
        Orvik::TextParts* release = Hint("ReleaseText");
        ASSERT_TRUE(hold && release);
        EXPECT_EQ(hold->CurrentText(), c.hold) << c.device;
        EXPECT_EQ(release->CurrentText(), c.release) << c.device;
        EXPECT_EQ(hold->MyText()->font(), c.font) << c.device;
        // Drops the old scene before the next Build. Assigning a new runtime to rt would construct
        // it while the old one was still alive.
        rt.reset();
    }
}

TEST_F(TitleTextTest, PickingALanguageInTheSettingsWindowIsKeptForTheNextLoad) {
    Build(DeviceLocale::English);
    ShowTitle();
    ASSERT_TRUE(engine::UiTouch::Tap("SettingIcon"));
    rt->RunFrames(30, 1.0 / 60.0);
    ASSERT_TRUE(engine::UiTouch::Tap("Language1"));
    rt->RunFrames(30, 1.0 / 60.0);
    EXPECT_EQ(LanguageTranslater::CurrentLanguage(), DeviceLocale::Japanese);
    rt.reset();

    // Build would delete the preferences, so the second load is spelled out here. The device says
    // English again, which means a Japanese hint can come only from the choice made before the
    // reset.
    DeviceLocale::SetLanguage(DeviceLocale::English);
    LanguageTranslater::Reset();
    rt = std::make_unique<engine::Runtime>();
    LanguageTranslater::InstallTextHooks();
    content::BuildGameCanvas();
    EXPECT_EQ(Hint("TapAndHoldText")->CurrentText(), "1. ホールドで進む");
}

}  // namespace
