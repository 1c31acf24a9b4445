/*
 * Works the sound and vibration switches through their icons and checks the outcome in the live
 * Config, the encrypted preferences and the vibration kit. Icon builds a part under the canvas,
 * Activate loads its stored choice, and ChangeMode or a tap flips and stores it. NextLoad then
 * plays the part of a restart, so an icon made after it has to recover the value from storage. The
 * last test lets the settings button unfold and fold the icons, the languages and their window.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTouch.h"
#include "services/storage/IOUtility.h"
#include "tests/ui/sound/SoundFixture.h"
#include "ui/sound/OrvikVibration.h"
#include "ui/sound/SeIcon.h"
#include "ui/sound/SettingIcon.h"
#include "ui/sound/SoundManager.h"
#include "ui/sound/VibrationIcon.h"

namespace {

using HyperCasual::IOUtility;
using HyperCasual::Vibration::VibrationManager;
using Orvik::Config;

class SettingsIconTest : public soundtest::SoundTest {
  protected:
    void SetUp() override {
        // The base goes first because it builds the runtime and turns both switches on; run later,
        // it would undo the two off calls below.
        SoundTest::SetUp();
        // A fresh install: the switches start off until an icon loads them.
        Config::Instance()->SetCanPlaySound(false);
        Config::Instance()->SetCanPlayVibration(false);
        canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    }
    // A null parent puts the node directly under the canvas, so SetUp must have run before this is
    // called.
    engine::GameObject* Node(const std::string& name, engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent ? parent : canvas->transform(), false);
        engine::RectTransform::Of(go)->SetSizeDelta({100, 100});
        return go;
    }
    template <class T>
    T* Icon(const std::string& name, engine::Transform* parent = nullptr) {
        engine::GameObject* go = Node(name, parent);
        // The image goes on before the part, so it is already on the object when T is added.
        go->AddComponent<engine::Image>();
        return go->AddComponent<T>();
    }
    // The next launch: preferences read again from disk, the kit's vibration manager made again, the
    // switches off until the icons come up.
    void NextLoad() {
        // The relaunch comes first, so the live switches keep the values set below until an icon's
        // Activate replaces them.
        Relaunch();
        Config::Instance()->SetCanPlaySound(false);
        Config::Instance()->SetCanPlayVibration(true);
    }

    engine::Canvas* canvas = nullptr;
};

TEST_F(SettingsIconTest, SoundIconStartsOnTogglesStoresAndIsRestoredOnTheNextLoad) {
    auto* icon = Icon<Orvik::SeIcon>("SeIcon");
    icon->activeColor = engine::Color(1, 1, 1, 1);
    icon->deactiveColor = engine::Color(0.5f, 0.5f, 0.5f, 1);
    icon->Activate();
    EXPECT_TRUE(Config::Instance()->CanPlaySound()) << "on by default";
    EXPECT_EQ(icon->MyColor(), icon->activeColor);

    ASSERT_TRUE(engine::UiTouch::Tap("SeIcon"));
    Step();
    EXPECT_FALSE(Config::Instance()->CanPlaySound());
    EXPECT_EQ(icon->MyColor(), icon->deactiveColor);
    // With the switch off, Play refuses even a valid clip and answers -1 in place of a player id.
    EXPECT_EQ(Orvik::SoundManager::Instance()->Play(Orvik::SoundType::SE, Clip("Coin", 0.2f)), -1);

    NextLoad();
    // Set to the opposite of the stored choice, so the false expected below can only come from
    // Activate loading it.
    Config::Instance()->SetCanPlaySound(true);
    auto* next = Icon<Orvik::SeIcon>("SeIcon2");
    next->Activate();
    EXPECT_FALSE(Config::Instance()->CanPlaySound()) << "the stored choice comes back";
    // The fallback passed here is true, so reading false shows that a value really was stored
    // under this key.
    EXPECT_FALSE(IOUtility::PlayerPrefs::LoadEncryptedBool("SE", true));

    // This flip stores on again, while NextLoad leaves the live switch off, so the final true is
    // once more a loaded value.
    next->ChangeMode();
    NextLoad();
    Icon<Orvik::SeIcon>("SeIcon3")->Activate();
    EXPECT_TRUE(Config::Instance()->CanPlaySound());
}

TEST_F(SettingsIconTest, VibrationIconStoresItsSwitchAndTellsTheKit) {
    auto* icon = Icon<Orvik::VibrationIcon>("VibrationIcon");
    icon->Activate();
    EXPECT_TRUE(icon->IsActive());
    EXPECT_TRUE(Config::Instance()->CanPlayVibration());
    EXPECT_TRUE(VibrationManager::Instance().Enable());

    icon->ChangeMode();
    EXPECT_FALSE(Config::Instance()->CanPlayVibration());
    EXPECT_FALSE(VibrationManager::Instance().Enable());
    icon->ChangeMode();
    // The fallback is false this time, so true has to be the stored result of two flips: on to
    // off, then back to on.
    EXPECT_TRUE(IOUtility::PlayerPrefs::LoadEncryptedBool("Vibration", false)) << "twice: as it was";
    EXPECT_TRUE(VibrationManager::Instance().Enable());

    icon->ChangeMode();
    NextLoad();
    // Checked before the new icon is made, so the kit must have picked up the stored off without
    // an icon's help.
    EXPECT_FALSE(VibrationManager::Instance().Enable()) << "the kit reads the same stored switch";
    Icon<Orvik::VibrationIcon>("VibrationIcon2")->Activate();
    // NextLoad left this switch on, so off here is the work of the icon's Activate.
    EXPECT_FALSE(Config::Instance()->CanPlayVibration());
    EXPECT_FALSE(Orvik::OrvikVibration::Instance()->DeviceVibrate());
}

TEST_F(SettingsIconTest, TappingAnIconAsksTheVibrationServiceForALightTap) {
    int devices = 0;
    VibrationManager::SetDeviceVibrator([&] { ++devices; });
    // Called for its effect: the tap handler must be in place before it is saved and wrapped
    // below.
    Orvik::OrvikVibration::Instance();
    int lights = 0;
    auto previous = Orvik::IconParts::ImpactLight;
    ASSERT_TRUE(previous) << "the vibration service gives icons their tap";
    // The wrapper runs the earlier handler and then counts. It refers to locals of this test while
    // ImpactLight is shared by the icons, so the saved handler has to be put back at the end.
    Orvik::IconParts::ImpactLight = [&] {
        if (previous) previous();
        ++lights;
    };
    auto* icon = Icon<Orvik::VibrationIcon>("VibrationIcon");
    icon->Activate();
    icon->OnClick();
    EXPECT_EQ(lights, 1);
    // The same click also flipped the switch, which Activate had turned on.
    EXPECT_FALSE(Config::Instance()->CanPlayVibration());
    VibrationManager::SetDeviceVibrator({});
    Orvik::IconParts::ImpactLight = previous;
}

TEST_F(SettingsIconTest, SettingsButtonUnfoldsTheColumnAndFoldsItAway) {
    engine::GameObject* column = Node("Icons", nullptr);
    auto* se = Icon<Orvik::SeIcon>("SeIcon", column->transform());
    auto* vib = Icon<Orvik::VibrationIcon>("VibrationIcon", column->transform());
    // The language row lives in the window, which is down until the column unfolds.
    auto* window = Icon<Orvik::ImageParts>("SettingsWindow");
    engine::GameObject* languages = Node("Languages", window->transform());
    auto* en = Icon<Orvik::ImageParts>("English", languages->transform());
    auto* ja = Icon<Orvik::ImageParts>("Japanese", languages->transform());
    auto* zh = Icon<Orvik::ImageParts>("Chinese", languages->transform());
    auto* button = Icon<Orvik::SettingIcon>("SettingIcon");
    button->iconListParent = column->transform();
    button->languageParent = languages->transform();
    button->window = window;
    // Both parents must be set and filled by now, since the lists are gathered from them: two
    // icons from the column, three parts from the languages.
    button->CollectIcons();
    ASSERT_EQ(button->IconList().size(), 2u);
    ASSERT_EQ(button->IconList2().size(), 3u);

    button->Activate();
    window->Deactivate();
    // The element type is spelled out because the pointers have different types, and a bare braced
    // list of them would not deduce one.
    for (Orvik::ImageParts* p : std::initializer_list<Orvik::ImageParts*>{se, vib, en, ja, zh})
        EXPECT_FALSE(p->MyImage()->enabled());

    // Capturing starts before the tap, so an error logged while the column unfolds fails the test.
    engine::LogCapture log;
    ASSERT_TRUE(engine::UiTouch::Tap("SettingIcon"));
    // Thirty frames are half a second, by which time the turn, the slides and the window's scaling
    // must have reached their end values.
    Step(30);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    EXPECT_TRUE(button->IsShown());
    EXPECT_TRUE(window->IsActive());
    EXPECT_NEAR(button->transform()->localEulerAngles().z, 90.0f, 0.01f);
    EXPECT_EQ(se->MyAnchoredPos(), engine::Vector2(0, 0));
    // The second icon sits 130 below the first. The languages are laid out apart from the icons,
    // so the third one is expected at -240 rather than further down the icon column.
    EXPECT_EQ(vib->MyAnchoredPos(), engine::Vector2(0, -130));
    EXPECT_EQ(zh->MyAnchoredPos(), engine::Vector2(0, -240));
    EXPECT_TRUE(vib->MyImage()->enabled());
    EXPECT_TRUE(window->MyImage()->enabled());
    EXPECT_NEAR(window->LocalScale().x, 1.0f, 1e-4f);
    EXPECT_TRUE(window->MyImage()->raycastTarget);

    // The same entry point folds an open column: positions, rotation and window scale return to
    // zero, and the images are switched off as well.
    button->OnClick();
    Step(30);
    EXPECT_FALSE(button->IsShown());
    EXPECT_NEAR(button->transform()->localEulerAngles().z, 0.0f, 0.01f);
    EXPECT_EQ(vib->MyAnchoredPos(), engine::Vector2(0, 0));
    EXPECT_FALSE(vib->MyImage()->enabled());
    EXPECT_FALSE(zh->MyImage()->enabled());
    EXPECT_FALSE(window->MyImage()->enabled());
    EXPECT_NEAR(window->LocalScale().x, 0.0f, 1e-4f);
}

}  // namespace
