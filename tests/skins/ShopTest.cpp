/*
 * Tests the skin shop on a small hand-built scene instead of the game's own. SetUp() wires a shop,
 * its cell spawner, a purchase dialog and a warning dialog under one ShopManager. Tests then tap a
 * cell to select or use it, ask the manager to purchase, and look at the cell, the coins, the
 * dialog texts and the stored keys. CountingShop stands in for dressing a car, so a use shows up
 * as a number.
 */
#include <gtest/gtest.h>

#include "course/pool/Spawner.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/MoneyManager.h"
#include "skins/shop/PurchaseDialog.h"
#include "skins/shop/Shop.h"
#include "skins/shop/ShopManager.h"
#include "skins/shop/SkinItem.h"
#include "tests/skins/SkinFixture.h"
#include "ui/parts/Dialog.h"
#include "ui/parts/TextParts.h"

namespace {

using namespace Orvik::Skin;
using engine::GameObject;
using Orvik::MoneyManager;

// A shop that counts its uses instead of dressing a car.
class CountingShop : public Shop {
  public:
    // Declaring the copy constructor below removes the implicit default one, so it is asked for
    // here.
    CountingShop() = default;
    // Copies only the Shop part; the new object's count starts at 0.
    CountingShop(const CountingShop& other) : Shop(other) {}
    void UseItem() override { ++uses; }
    int uses = 0;
};

// Adds a named child with a text component under the parent and returns its TextParts, whose
// CurrentText() the tests read back.
Orvik::TextParts* Text(GameObject* parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    engine::RectTransform::Of(go);
    go->AddComponent<engine::Text>();
    return go->AddComponent<Orvik::TextParts>();
}

// One tab of three entries (a default car, a coin skin of 150, one hidden that is stored as owned), the
// purchase dialog and the warning dialog.
class ShopTest : public testing_support::SkinTest {
  protected:
    void SetUp() override {
        SkinTest::SetUp();
        // Stored before the shop exists, so the hidden entry is already marked as owned when the
        // cells are made.
        Prefs::SaveEncryptedBool("0_Hidden", true);
        auto table = std::make_shared<ShopTable>();
        // Listed backwards on purpose for the order test: the first number of each entry, not its
        // position here, decides which cell it gets.
        table->skinList = {
            SkinInfo{2, 0, "Hidden", {}, nullptr, engine::Color::white(), nullptr, true},
            SkinInfo{1, 150, "Taxi", {}, nullptr, engine::Color::Hex(0xFFCC00), nullptr, false},
            SkinInfo{0, 0, "DefaultCar", {}, nullptr, engine::Color::white(), nullptr, false}};

        // The pattern the spawner makes the shop's cells from; it is not a cell of the shop
        // itself.
        GameObject* cell = GameObject::CreateTemplate("SkinItem");
        engine::RectTransform::Of(cell);
        cell->AddComponent<engine::Image>();
        cell->AddComponent<SkinItem>();

        GameObject* root = GameObject::Create("ShopManager");
        // Kept inactive while the parts are put together, so nothing under it runs before the
        // table, texts and dialogs are assigned. SetActive(true) must stay after the last
        // assignment.
        root->SetActive(false);
        GameObject* shopGo = GameObject::Create("SkinShop");
        shopGo->transform()->SetParent(root->transform(), false);
        GameObject* spawnerGo = GameObject::Create("Items");
        spawnerGo->transform()->SetParent(shopGo->transform(), false);
        spawnerGo->AddComponent<Orvik::Spawner>()->Init(Orvik::SpawnerType::Null, cell);
        shop = shopGo->AddComponent<CountingShop>();
        shop->shopTable = table;
        shop->collectedAmountText = Text(shopGo, "Collected");
        GameObject* dialogGo = GameObject::Create("PurchaseDialog");
        dialogGo->transform()->SetParent(root->transform(), false);
        dialogGo->AddComponent<PurchaseDialog>()->messageText = Text(dialogGo, "PurchaseMessage");
        GameObject* warningGo = GameObject::Create("Warning");
        warningGo->transform()->SetParent(root->transform(), false);
        warning = warningGo->AddComponent<Orvik::Dialog>();
        warning->messageText = Text(warningGo, "WarningMessage");
        manager = root->AddComponent<ShopManager>();
        manager->warningDialog = warning;
        root->SetActive(true);
        rt->RunFrames(1, 1.0 / 60);
    }
    // Takes the entry's order number, so 0 is the default car, 1 the taxi and 2 the hidden skin.
    SkinItem* Item(int order) { return shop->Items()[static_cast<size_t>(order)].get(); }

    CountingShop* shop = nullptr;
    ShopManager* manager = nullptr;
    Orvik::Dialog* warning = nullptr;
};

TEST_F(ShopTest, CellsFollowTheTablesOrderAndHiddenEntriesNeverCount) {
    // The hidden entry still has a cell and counts here, while the collected text below leaves it
    // out: 1 of 2.
    ASSERT_EQ(shop->MaxItemCount(), 3);
    EXPECT_EQ(Item(0)->MyKey(), "0_DefaultCar");
    EXPECT_TRUE(Item(0)->IsUnlocked());
    EXPECT_FALSE(Item(1)->IsUnlocked());
    // Stored as owned, but hidden: inactive, not owned, not in the total.
    EXPECT_FALSE(Item(2)->gameObject()->activeSelf());
    EXPECT_FALSE(Item(2)->IsUnlocked());
    EXPECT_EQ(shop->collectedAmountText->CurrentText(), "1/2");
    EXPECT_EQ(manager->GetColor(ShopType::Skin, 1), engine::Color::Hex(0xFFCC00));
    // No entry has order 9, and the answer is then white.
    EXPECT_EQ(manager->GetColor(ShopType::Skin, 9), engine::Color::white());
}

TEST_F(ShopTest, BuyingWithCoinsThatAreNotBankedSaysNotEnoughStarAndChangesNothing) {
    // These 500 coins show in the balance but are not banked, so they cannot pay for the 150 coin
    // taxi.
    MoneyManager::Instance()->EarnOnView(500);
    Item(1)->OnTap();
    EXPECT_FALSE(manager->CanPurchase());
    manager->OnTapPurchase();
    EXPECT_EQ(warning->messageText->CurrentText(), "Not enough star.");
    EXPECT_FALSE(Item(1)->IsUnlocked());
    // A refused purchase must not write even a false value under the key.
    EXPECT_FALSE(Prefs::HasEncryptedKey("0_Taxi"));
    EXPECT_EQ(MoneyManager::Instance()->CurrentAmount(), 500);
    EXPECT_EQ(shop->uses, 0);
    EXPECT_FALSE(manager->HasPurchasableItem());

    // Banks exactly the price, so the purchase succeeds at the boundary.
    MoneyManager::Instance()->Earn(150);
    EXPECT_TRUE(manager->HasPurchasableItem());
    Item(1)->OnTap();
    EXPECT_TRUE(manager->CanPurchase());
    EXPECT_EQ(manager->Purchase()->messageText->CurrentText(), "Do you want to\nbuy new skin?");
    manager->OnTapPurchase();
    EXPECT_TRUE(Item(1)->IsUnlocked());
    EXPECT_TRUE(Prefs::LoadEncryptedBool("0_Taxi", false));
    EXPECT_TRUE(Item(1)->InUse());
    // Buying also puts the skin to use, without another tap on the cell.
    EXPECT_EQ(shop->uses, 1);
    EXPECT_EQ(shop->collectedAmountText->CurrentText(), "2/2");
    // 500 + 150 - 150: the banked coins are spent and the run's coins remain.
    EXPECT_EQ(MoneyManager::Instance()->CurrentAmount(), 500);
}

TEST_F(ShopTest, UsingTheCellInUseAgainDoesNothing) {
    Item(0)->OnTap();
    // The first tap counts as a use even for the default car; the second finds it in use and is
    // ignored.
    EXPECT_EQ(shop->uses, 1);
    Item(0)->OnTap();
    EXPECT_EQ(shop->uses, 1);
    EXPECT_TRUE(Item(0)->InUse());
}

TEST_F(ShopTest, ATabWithNoShopOnlyLogs) {
    engine::LogCapture log;
    // No shop belongs to this index, so the error is logged and the tab being viewed stays as it
    // was.
    manager->OnTapTab(7);
    EXPECT_TRUE(log.Contains("error. shop switcher hasn't 2 shop.", engine::LogType::Error));
    EXPECT_EQ(manager->CurrentViewingShop(), ShopType::Skin);
}

}  // namespace
