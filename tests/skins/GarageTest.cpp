/*
 * Drives the garage as a player would meet it: the scene is built, the garage panel opened, skins
 * won by roulette, colours revealed, and the result read from the interface and from stored
 * preferences. GarageTest loads the scene and keeps a pointer to its garage, through which the
 * helpers reach the panel, list and unlock button. Time moves only when a test steps frames, so
 * animations are run to their end before their outcome is checked. Relaunch() builds a new scene
 * on the same data, after which item and button pointers from the old one must not be used.
 */
#include <gtest/gtest.h>

#include "content/skins/GarageCanvas.h"
#include "content/skins/SkinContent.h"
#include "content/ui/GameCanvas.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/UiTouch.h"
#include "framework/game/ThisGameManager.h"
#include "player/input/TapAndHoldOperationViewer.h"
#include "progress/LevelManager.h"
#include "progress/MoneyManager.h"
#include "skins/CarSkin.h"
#include "skins/SkinDataManager.h"
#include "skins/garage/CarItem.h"
#include "skins/garage/ColorButtonSpawner.h"
#include "skins/garage/ColorChangeButton.h"
#include "skins/garage/Garage.h"
#include "skins/garage/GaragePanel.h"
#include "skins/garage/ShowRoom.h"
#include "skins/garage/SkinGroup.h"
#include "skins/garage/SkinList.h"
#include "skins/garage/TabDot.h"
#include "skins/garage/TransSkinButton.h"
#include "skins/garage/UnlockRandomButton.h"
#include "skins/shop/ShopPanel.h"
#include "skins/shop/SkinButton.h"
#include "tests/skins/SkinFixture.h"
#include "ui/panels/PanelSwitcher.h"
#include "ui/parts/ImageParts.h"
#include "ui/parts/TextParts.h"
#include "ui/results/LevelClearPanel.h"

namespace {

using namespace Orvik;
using engine::GameObject;
using testing_support::SkinTest;

// The fixed time of one stepped frame, which makes frame counts readable as time: Step(30) is half
// a second.
constexpr double kFrame = 1.0 / 60.0;

// The game scene's interface with the garage, the skin manager and the game manager, as a scene load
// builds them.
class GarageTest : public SkinTest {
  protected:
    // The screen size is set before Load() so that the canvases are built for it.
    void SetUp() override {
        SkinTest::SetUp();
        engine::Screen::SetSize(540, 960);
        Load();
    }
    // Registers the scene's builder, loads it at once and runs one frame before looking anything
    // up. The garage pointer is fetched again here on each load, since the previous one belonged
    // to the scene replaced.
    void Load() {
        engine::SceneManager::RegisterScene("Game", [] {
            content::SkinContent::AddToScene();
            content::BuildGameCanvas(content::BuildGaragePanels);
            GameObject::Create("GameManager")->AddComponent<ThisGameManager>();
        });
        rt->scenes().LoadNow("Game");
        Step();
        garage = PanelSwitcher::Instance()->GetPanel<ShopPanel>(PanelType::Shop)->garage.get();
    }
    // What a new launch on the same data folder builds.
    void Relaunch() {
        NewLaunch();
        Load();
    }
    void Step(int n = 1) { rt->RunFrames(n, kFrame); }
    // Goes through the panel switcher, as the game does, and gives the switch one frame to take
    // effect.
    void OpenGarage() {
        PanelSwitcher::Instance()->SwitchEvent(PanelType::Shop);
        Step();
    }
    // This and the accessors below look their object up on each call, so they stay right after
    // Relaunch(), unlike a pointer saved in a test.
    GaragePanel* Panel() const { return garage->garagePanel.get(); }
    SkinList* List() const { return Panel()->skinList.get(); }
    UnlockRandomButton* Unlock() const { return Panel()->unlockRandomButton.get(); }
    MoneyManager* Money() const { return MoneyManager::Instance(); }
    // Runs the roulette of the page shown to its end.
    void RunRoulette() {
        // The limit of 400 frames, about 6.7 seconds, turns a roulette that never stops into a
        // failure instead of a hang. The ASSERT leaves only this helper; the calling test carries
        // on.
        for (int i = 0; i < 400 && List()->IsRandomUnlocking(); ++i) Step();
        ASSERT_FALSE(List()->IsRandomUnlocking());
    }

    Garage* garage = nullptr;
};

TEST_F(GarageTest, TheRandomUnlockPriceStepsUpByAHundredToSixHundredAndStaysStored) {
    ASSERT_TRUE(garage);
    EXPECT_EQ(Unlock()->CurrentPrice(), 100);
    std::vector<int> prices;
    for (int i = 0; i < 7; ++i) {
        // Reports a payment directly, so the price steps are tested without coins or a roulette.
        Unlock()->OnPaid();
        prices.push_back(Unlock()->CurrentPrice());
    }
    EXPECT_EQ(prices, (std::vector<int>{200, 300, 400, 500, 600, 600, 600}));
    Relaunch();
    EXPECT_EQ(Unlock()->CurrentPrice(), 600);
    // The stored count keeps rising after the price has stopped at 600: seven payments leave it at
    // 8.
    EXPECT_EQ(Prefs::LoadEncryptedInt(UnlockRandomButton::key, 0), 8);
}

TEST_F(GarageTest, TheRouletteOwnsALockedSkinOfThePageAndTheOwnershipOutlivesARestart) {
    // A fixed seed makes the draw repeatable. The checks still hold for whichever locked skin of
    // the page comes up.
    engine::Random::InitState(12);
    Money()->Earn(250);
    OpenGarage();
    const int ownedBefore = List()->GetTotalUnlockedAmount();
    ASSERT_TRUE(Unlock()->CanUse());
    Panel()->OnTapRandomUnlock();
    EXPECT_TRUE(List()->IsRandomUnlocking());
    // The price is taken when the roulette starts, not when it stops: 250 - 100 = 150.
    EXPECT_EQ(Money()->CurrentAmount(), 150);
    // A second tap while the roulette runs neither pays nor starts another.
    Panel()->OnTapRandomUnlock();
    EXPECT_EQ(Money()->CurrentAmount(), 150);
    RunRoulette();
    CarItem* won = List()->CurrentSelectItem();
    ASSERT_TRUE(won);
    EXPECT_TRUE(won->IsUnlocked());
    EXPECT_NE(won->MySkinInfo()->name, "DefaultCar");
    EXPECT_EQ(won->MyGroupType(), GroupType::Skin);
    EXPECT_EQ(List()->GetTotalUnlockedAmount(), ownedBefore + 1);
    EXPECT_EQ(garage->showRoom->CurrentInfo(), won->MySkinInfo());
    EXPECT_EQ(Unlock()->CurrentPrice(), 200);
    // Copied out as plain values because the relaunch below replaces the scene that holds the won
    // item.
    const std::string key = won->MyKey();
    const int wonId = won->MySkinInfo()->id;

    // Equipping it; a new launch wears it.
    List()->OnDecide();
    Relaunch();
    EXPECT_TRUE(SkinDataManager::IsUnlocked(key, ""));
    EXPECT_EQ(SkinDataManager::Instance()->CurrentSkinData().skinId, wonId);
    EXPECT_EQ(List()->GetTotalUnlockedAmount(), ownedBefore + 1);
}

TEST_F(GarageTest, ARandomUnlockIsPaidWithBankedCoinsOnly) {
    // This run's coins show in the balance but are not banked: the garage's button refuses them,
    // while the level clear's way to the garage counts them.
    Money()->EarnOnView(300);
    OpenGarage();
    EXPECT_FALSE(Unlock()->CanUse());
    EXPECT_TRUE(Unlock()->CanUseOnView());
    Panel()->OnTapRandomUnlock();
    EXPECT_FALSE(List()->IsRandomUnlocking());
    // The refused tap takes no coins and leaves the price at its first step. Both money figures
    // include the 300 coins of the run.
    EXPECT_EQ(Money()->CurrentAmount(), 300);
    EXPECT_EQ(Money()->TotalEarnMoney(), 300);
    EXPECT_EQ(Unlock()->CurrentPrice(), 100);
}

TEST_F(GarageTest, TheLevelClearsGarageButtonComesUpOnlyWhenARandomUnlockIsAffordable) {
    auto* button = dynamic_cast<TransSkinButton*>(LevelClearPanel::Instance()->transSkinButton.get());
    ASSERT_TRUE(button);
    button->Activate();
    EXPECT_FALSE(button->gameObject()->activeSelf());
    // One coin below the first price of 100, so the button stays hidden until the next coin. It
    // decides inside Activate(), hence the new call after each earning.
    Money()->EarnOnView(99);
    button->Activate();
    EXPECT_FALSE(button->gameObject()->activeSelf());
    Money()->EarnOnView(1);
    button->Activate();
    EXPECT_TRUE(button->gameObject()->activeSelf());
    EXPECT_TRUE(button->IsAppealing());
    // Deactivating must also end the appeal, not just hide the button.
    button->Deactivate();
    EXPECT_FALSE(button->IsAppealing());
}

TEST_F(GarageTest, AColourRowShowsEveryColourAndOnlyOwnedOnesReact) {
    // The bus: 3 colours, only its base colour owned once it is won.
    ASSERT_TRUE(SkinDataManager::Unlock("0_Bus", "Bus"));
    // The unlock was written to storage behind the scene's back; a new launch builds the bus's
    // item from it.
    Relaunch();
    OpenGarage();
    SkinGroup* page = List()->Groups()[0].get();
    CarItem* bus = page->GetCarItem(5);
    ASSERT_TRUE(bus);
    ASSERT_TRUE(bus->IsUnlocked());
    List()->OnSelect(bus);
    // The row keeps these same buttons while colours are revealed, so they can be checked again
    // after ShowNewColor() without asking for them anew.
    auto buttons = List()->colorButtonSpawner->Buttons();
    ASSERT_EQ(buttons.size(), 3u);
    // The theme colour of colour 1, the first locked one, against which its darkened button is
    // compared.
    const engine::Color base = bus->MySkinInfo()->GetCarSkin(1)->ThemaBaseColor();
    EXPECT_TRUE(buttons[0]->CanUse());
    for (int i : {1, 2}) {
        EXPECT_FALSE(buttons[static_cast<size_t>(i)]->CanUse());
        const engine::Color shown = buttons[static_cast<size_t>(i)]->buttonImage->MyColor();
        // Only button 1 is compared with base, which is colour 1's own shade. A locked button
        // shows 30% of the red but stays opaque, which is checked for both.
        if (i == 1) {
            EXPECT_NEAR(shown.r, base.r * 0.3f, 1e-4f);
        }
        EXPECT_EQ(shown.a, 1.0f);
    }
    // A dark colour does not answer a tap; the owned one shows the car in it.
    buttons[1]->OnClick();
    EXPECT_EQ(garage->showRoom->ColorId(), 0);
    EXPECT_EQ(List()->colorButtonSpawner->CurrentColorId(), 0);
    // A new colour spins the showroom, then becomes owned in the row.
    List()->ShowNewColor();
    EXPECT_TRUE(garage->showRoom->IsSpinning());
    // The spin's length in whole frames plus five spare ones, so that rounding down cannot end the
    // wait too early.
    Step(int(ShowRoom::kSpinSeconds / kFrame) + 5);
    EXPECT_FALSE(garage->showRoom->IsSpinning());
    EXPECT_EQ(garage->showRoom->ColorId(), 1);
    EXPECT_TRUE(buttons[1]->CanUse());
    EXPECT_EQ(List()->colorButtonSpawner->CurrentColorId(), 1);
    // Compares the raw text to pin the stored format that later launches read. The list is indexed
    // by colour id: 0 was owned, 1 has just been won, 2 is still locked.
    EXPECT_EQ(Prefs::LoadEncryptedString("Skin_5"), R"({"skinId":5,"unlockList":[true,true,false]})");
}

TEST_F(GarageTest, ShowingTheColourAlreadyShownOnlyHops) {
    OpenGarage();
    int reported = 0;
    // Colour 0 is already on show, so there is nothing to reveal and the callback must not run.
    garage->showRoom->ChangeNewColor(0, [&](int) { ++reported; });
    EXPECT_FALSE(garage->showRoom->IsSpinning());
    // About 3.3 seconds, enough time for a callback that came late to be noticed.
    Step(200);
    EXPECT_EQ(reported, 0);
}

TEST_F(GarageTest, TheShowroomTurnsOnlyWhileTheGarageIsUp) {
    ShowRoom* room = garage->showRoom.get();
    EXPECT_FALSE(room->IsTurning());
    OpenGarage();
    EXPECT_TRUE(room->IsTurning());
    const float before = room->transform()->localEulerAngles().y;
    Step(30);
    // Adding 360 before the remainder keeps the difference positive when the angle wraps: from 355
    // to 5 it gives 5 - 355 + 360 = 10. The tolerance of 0.5° covers one frame's turn, which is
    // about 0.33°.
    const float turned = std::fmod(room->transform()->localEulerAngles().y - before + 360.0f, 360.0f);
    EXPECT_NEAR(turned, 10.0f, 0.5f);  // 20° a second for half a second
    PanelSwitcher::Instance()->SwitchEvent(PanelType::Title);
    Step();
    EXPECT_FALSE(room->IsTurning());
    EXPECT_FALSE(garage->gameObject()->activeSelf());
}

TEST_F(GarageTest, TheHoldHintPlaysOnTheTitleAndRestsWhileTheGarageIsUp) {
    GameObject* go = GameObject::Find(content::kHoldHintName);
    ASSERT_TRUE(go);
    auto* hint = go->GetComponent<TapAndHoldOperationViewer>();
    ASSERT_TRUE(hint);
    EXPECT_TRUE(PanelSwitcher::Instance()->GetPanel(PanelType::Title)->IsActive());
    EXPECT_TRUE(hint->IsShowing());
    EXPECT_TRUE(go->activeInHierarchy());
    LevelManager::Instance()->Increase();  // the title's way into the garage is there from the second level
    // The title was already up when the level rose, so it is activated again to bring its skin
    // button in line with the new level.
    PanelSwitcher::Instance()->GetPanel(PanelType::Title)->Activate();
    Step();
    // Taps by name through the touch layer, so the button must really be there and reachable, not
    // just its handler.
    ASSERT_TRUE(engine::UiTouch::Tap(content::kTitleSkinButtonName));
    Step(10);
    ASSERT_TRUE(PanelSwitcher::Instance()->GetPanel(PanelType::Shop)->IsActive());
    // Checks both the viewer's own state and its object, as either could be left on without the
    // other.
    EXPECT_FALSE(hint->IsShowing());
    EXPECT_FALSE(go->activeInHierarchy());
    // Leaving the garage puts the title, and the hint with it, back up.
    ASSERT_TRUE(engine::UiTouch::Tap(content::kGarageOkButtonName));
    Step(10);
    EXPECT_FALSE(PanelSwitcher::Instance()->GetPanel(PanelType::Shop)->IsActive());
    EXPECT_TRUE(hint->IsShowing());
    EXPECT_TRUE(go->activeInHierarchy());
}

TEST_F(GarageTest, TheSkinButtonCountsOwnedSkinsAndStaysAwayFromTheFirstLevel) {
    auto* button = dynamic_cast<SkinButton*>(LevelClearPanel::Instance()->skinButton.get());
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->CanActivate());
    LevelManager::Instance()->Increase();
    EXPECT_TRUE(button->CanActivate());
    button->Refresh();
    const int total = Panel()->GetTotalItemAmount();
    EXPECT_GE(total, 16);
    EXPECT_EQ(dynamic_cast<TextParts*>(button->rateText.get())->CurrentText(),
              "1 / " + std::to_string(total));
    // The text counts the skin owned from the start, but the rate does not: it is 0 here, not
    // 1/total, and reaches 1 when the whole list is owned.
    EXPECT_EQ(button->UnlockRate(), 0.0f);
    for (CarItem* item : List()->AllItems()) item->Unlock();
    // Unlocking items does not update the button; its figures are taken again by Refresh().
    button->Refresh();
    EXPECT_EQ(button->UnlockRate(), 1.0f);
    button->OnClick();
    Step();
    EXPECT_TRUE(PanelSwitcher::Instance()->GetPanel(PanelType::Shop)->IsActive());
}

}  // namespace

namespace {

TEST_F(GarageTest, TheSecondPageHasItsOwnDotAndItsOwnRoulette) {
    engine::Random::InitState(3);
    // Exactly the first price, enough for one unlock.
    Money()->Earn(100);
    OpenGarage();
    // Pages count from zero, so this is the second. The half second that follows lets the view
    // settle, because the roulette draws from the page then current.
    List()->pagingView->SnapToPage(1);
    Step(30);
    EXPECT_EQ(List()->CurrentGroupType(), GroupType::Skin2);
    const auto& dots = List()->tabDot->Dots();
    ASSERT_EQ(dots.size(), 2u);
    // The current page's dot is white and the other one grey.
    EXPECT_EQ(dots[1]->MyColor(), engine::Color::white());
    EXPECT_EQ(dots[0]->MyColor(), engine::Color(0.5f, 0.5f, 0.5f, 1));
    Panel()->OnTapRandomUnlock();
    RunRoulette();
    ASSERT_TRUE(List()->CurrentSelectItem());
    EXPECT_EQ(List()->CurrentSelectItem()->MyGroupType(), GroupType::Skin2);
    EXPECT_TRUE(List()->CurrentSelectItem()->IsUnlocked());
}

}  // namespace

namespace {

class GarageTripTest : public GarageTest {
  protected:
    // Calls SkinTest::SetUp() and skips GarageTest's, which would load the scene before the values
    // below are stored. The scene reads them while it starts, so Load() must come last.
    void SetUp() override {
        SkinTest::SetUp();
        engine::Screen::SetSize(540, 960);
        // Back from the level clear after a new-colour video, wearing the bus in its base colour.
        Prefs::SaveEncryptedObject("Skin", SkinData{GroupType::Skin, 5, 0});
        Prefs::SaveEncryptedBool("0_Bus", true);
        Prefs::SaveEncryptedBool(ThisGameManager::showGarageKey, true);
        Prefs::SaveEncryptedBool(ThisGameManager::showGarageColorKey, true);
        Load();
    }
};

TEST_F(GarageTripTest, TheSceneOpensInTheGarageAndRevealsTheColourTheVideoWon) {
    EXPECT_TRUE(PanelSwitcher::Instance()->GetPanel(PanelType::Shop)->IsActive());
    EXPECT_TRUE(garage->IsShown());
    // No tap and no ShowNewColor() here: the stored flags alone must open the garage and start the
    // spin within a few frames.
    Step(2);
    EXPECT_TRUE(garage->showRoom->IsSpinning());
    Step(int(ShowRoom::kSpinSeconds / kFrame) + 5);
    EXPECT_EQ(Prefs::LoadEncryptedString("Skin_5"), R"({"skinId":5,"unlockList":[true,true,false]})");
    EXPECT_EQ(garage->showRoom->ColorId(), 1);
    EXPECT_EQ(List()->CurrentSelectItem()->MySkinInfo()->id, 5);
    // The flag is used up by the reveal, so the next launch does not give away another colour.
    EXPECT_FALSE(Prefs::LoadEncryptedBool(ThisGameManager::showGarageColorKey, false));
}

}  // namespace
