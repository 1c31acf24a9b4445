/*
 * Runs the skin manager and the catalogue parser on small JSON catalogues, checking both the model
 * the player would see and the exact text left in encrypted storage. A manager test seeds the
 * stored keys first and then calls MakeManager, which hands over the parsed tables while the
 * object is inactive and activates it afterwards, so loading finds both. The fixture's `tables`
 * are the ones the manager was given, which is why expected models can be compared by pointer. The
 * catalogue tests learn what was rejected from the captured log. The last test takes a police car
 * through driving, wreck and garage preview.
 */
#include <gtest/gtest.h>

#include "content/skins/SkinCatalogue.h"
#include "content/skins/SkinContent.h"
#include "engine/core/Debug.h"
#include "engine/core/LayerMask.h"
#include "engine/render/MeshRenderer.h"
#include "services/user/InGameItemLogger.h"
#include "skins/CarSkin.h"
#include "skins/Patcar.h"
#include "tests/skins/SkinFixture.h"

namespace {

using Orvik::GroupType;
using Orvik::SkinData;
using Orvik::SkinDataManager;
using Orvik::SkinSaveData;
using testing_support::SkinTest;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class SkinDataManagerTest : public SkinTest {};

TEST_F(SkinDataManagerTest, FirstStartEquipsTheDefaultCarAndOwnsItsColours) {
    struct Case {
        const char* name;
        std::vector<bool> expected;
    };
    // Skin 0 named "DefaultCar" is owned in full; under another name only its base colour is.
    for (const Case& c : {Case{"DefaultCar", {true, true, true}}, Case{"Hatchback", {true, false, false}}}) {
        SCOPED_TRACE(c.name);
        // Without clearing the preferences, the second round would find the choice stored by the
        // first and would not be a first start.
        engine::PlayerPrefs::DeleteAll();
        NewScene();
        std::string catalogue = SmallCatalogue();
        // The 12 characters are DefaultCar with its two quotes. find() stops at the first match,
        // the skin's name, so the model of the same name stays and the manager still has something
        // to show.
        catalogue.replace(catalogue.find("\"DefaultCar\""), 12, std::string("\"") + c.name + "\"");
        SkinDataManager* m = MakeManager(catalogue);
        auto equipped = Prefs::LoadEncryptedObject<SkinData>("Skin");
        ASSERT_TRUE(equipped);
        EXPECT_EQ(*equipped, (SkinData{GroupType::Skin, 0, 0}));
        // The raw text is compared as well as the parsed object, because saves already on a device
        // depend on these field names and on the group being stored as a number.
        EXPECT_EQ(Prefs::LoadEncryptedString("Skin"), R"({"groupType":0,"skinId":0,"colorId":0})");
        auto record = Prefs::LoadEncryptedObject<SkinSaveData>("Skin_0");
        ASSERT_TRUE(record);
        EXPECT_EQ(record->unlockList, c.expected);
        EXPECT_EQ(m->CurrentSkinSaveData()->unlockList, c.expected);
        EXPECT_EQ(m->GetCurrentSkin(), tables[0]->skinList[0].GetSkin(0));
    }
}

TEST_F(SkinDataManagerTest, StoredSkinsOutsideTheCatalogueShowWhatThereIsAndStayStored) {
    // A colour beyond the skin's shows its last colour; a skin the catalogue lost shows the default car.
    Prefs::SaveEncryptedObject("Skin", SkinData{GroupType::Skin, 2, 7});
    SkinDataManager* m = MakeManager();
    // Bus has three colours, so the stored index 7 comes down to the last valid index, 2.
    EXPECT_EQ(m->GetCurrentSkin(), tables[0]->skinList[2].GetSkin(2));

    NewScene();
    const std::string lostRecord = R"({"skinId":42,"unlockList":[true,true]})";
    // Group Skin2 exists in the small catalogue, but with ids 10 and 11 only. It is the id that is
    // lost, and the fallback crosses over to skin 0 of the other group.
    Prefs::SaveEncryptedObject("Skin", SkinData{GroupType::Skin2, 42, 1});
    Prefs::SaveEncryptedString("Skin_42", lostRecord);
    Prefs::SaveEncryptedBool("1_Retired", true);
    // The capture has to stand before the manager wakes, since the warning comes while it loads.
    engine::LogCapture log;
    m = MakeManager();
    EXPECT_EQ(m->GetCurrentSkin(), tables[0]->skinList[0].GetSkin(0));
    EXPECT_TRUE(log.Contains("not in the catalogue", engine::LogType::Warning));
    // Showing the default car must not write anything. The choice, the colour record and the
    // ownership flag all read back unchanged, so the player would lose nothing if the skin
    // returned to the catalogue.
    EXPECT_EQ(Prefs::LoadEncryptedString("Skin"), R"({"groupType":1,"skinId":42,"colorId":1})");
    EXPECT_EQ(Prefs::LoadEncryptedString("Skin_42"), lostRecord);
    EXPECT_TRUE(Prefs::LoadEncryptedBool("1_Retired", false));
}

TEST_F(SkinDataManagerTest, EquippingTheSameSkinWritesNothing) {
    SkinDataManager* m = MakeManager();
    // With the key removed behind the manager's back, any write would bring it back. The manager
    // compares with the choice it holds in memory, so the same skin answers false and the key
    // stays absent.
    Prefs::DeleteEncryptedKey("Skin");
    EXPECT_FALSE(m->UpdateCurrentSkin({GroupType::Skin, 0, 0}));
    EXPECT_FALSE(Prefs::HasEncryptedKey("Skin"));
    EXPECT_TRUE(m->UpdateCurrentSkin({GroupType::Skin2, 11, 3}));
    EXPECT_EQ(Prefs::LoadEncryptedString("Skin"), R"({"groupType":1,"skinId":11,"colorId":3})");
    // The lookup goes by id and not by position: MiniCar has id 11 but is the second entry of the
    // second table.
    EXPECT_EQ(m->GetCurrentSkin(), tables[1]->skinList[1].GetSkin(3));
}

TEST_F(SkinDataManagerTest, OwnershipDefaultsToTheDefaultCarAndIsStoredOnce) {
    std::vector<std::string> reported;
    // The logger is a singleton and the hook captures a local vector by reference, so the hook
    // must be cleared before this test returns.
    HyperCasual::User::InGameItemLogger::Instance().analyticsHook = [&](const auto& e) {
        reported.push_back(e.itemId);
    };
    MakeManager();
    EXPECT_TRUE(SkinDataManager::IsUnlocked("0_DefaultCar", "DefaultCar"));
    EXPECT_FALSE(SkinDataManager::IsUnlocked("0_Taxi", "Taxi"));
    // Unlock answers true only when ownership changes. The repeated Taxi call and the default car,
    // which is owned from the start, answer false and are not reported, which leaves one entry in
    // `reported`.
    EXPECT_TRUE(SkinDataManager::Unlock("0_Taxi", "Taxi"));
    EXPECT_FALSE(SkinDataManager::Unlock("0_Taxi", "Taxi"));
    EXPECT_FALSE(SkinDataManager::Unlock("0_DefaultCar", "DefaultCar"));
    NewLaunch();
    EXPECT_TRUE(SkinDataManager::IsUnlocked("0_Taxi", "Taxi"));
    EXPECT_EQ(reported, std::vector<std::string>{"0_Taxi"});
    HyperCasual::User::InGameItemLogger::Instance().analyticsHook = nullptr;
}

TEST_F(SkinDataManagerTest, UnlockNewColorOwnsEachColourOnce) {
    SkinDataManager* m = MakeManager();
    // Bus: 3 colours, none stored yet.
    auto first = m->UnlockNewColor(GroupType::Skin, 2, "Bus", 2);
    ASSERT_TRUE(first);
    // A fresh record owns the base colour, index 0, plus the requested index 2; index 1 stays
    // locked.
    EXPECT_EQ(first->unlockList, (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(m->UnlockNewColor(GroupType::Skin, 2, "Bus", 2));
    EXPECT_TRUE(m->HasLookingColor());
    // A colour beyond the stored list (a catalogue that grew) extends it with colours not owned.
    auto grown = m->UnlockNewColor(GroupType::Skin, 2, "Bus", 5);
    ASSERT_TRUE(grown);
    // Index 5 needs a list of six, so indices 3 and 4 are filled with false while the earlier
    // entries keep their values.
    EXPECT_EQ(grown->unlockList, (std::vector<bool>{true, false, true, false, false, true}));
    EXPECT_EQ(Prefs::LoadEncryptedString("Skin_2"),
              R"({"skinId":2,"unlockList":[true,false,true,false,false,true]})");
    // Unknown skins give nothing and store nothing.
    EXPECT_FALSE(m->UnlockNewColor(GroupType::Skin, 99, "Nope", 0));
    EXPECT_FALSE(Prefs::HasEncryptedKey("Skin_99"));
    // Id 0 exists, but in group Skin. The group has to match too, or there is no record to load.
    EXPECT_FALSE(m->LoadSkinSaveData(GroupType::Skin2, 0, "1_DefaultCar", "DefaultCar"));
}

TEST(SkinCatalogueTest, BadEntriesAreNamedAndLeftOut) {
    engine::Runtime rt;
    engine::LogCapture log;
    // The two large numbers check that range is tested before narrowing to an int: 4294967300 is
    // 2^32 + 4 and would wrap to id 4, and 4294967297 would wrap to 1, a valid group type.
    const auto tables = content::SkinCatalogue::Parse(R"({"groups": [
      {"groupType": 0, "skins": [
        {"id": 0, "name": "DefaultCar", "model": "DefaultCar", "colors": [{"body": "#FF0000"}, {"body": "red?"}]},
        {"id": 0, "name": "Copy", "model": "Taxi", "colors": [{"body": "#FFCC00"}]},
        {"id": 1, "name": "Ghost", "model": "Hovercraft", "colors": [{"body": "#FFCC00"}]},
        {"id": 2, "name": "Blank", "model": "Bus", "colors": []},
        {"name": "Nameless id"},
        {"id": 4294967300, "name": "Beyond an int", "model": "Taxi", "colors": [{"body": "#FFCC00"}]},
        {"id": 3, "name": "Taxi", "model": "Taxi", "colors": [{"body": "#FFCC00", "theme": ["#FFCC00", "#000000"]}]}]},
      {"groupType": 0, "skins": []},
      {"groupType": 7, "skins": []},
      {"groupType": 4294967297, "skins": []}
    ]})",
                                                      "cat.json");
    ASSERT_EQ(tables.size(), 1u);
    const Orvik::SkinTable& t = *tables[0];
    ASSERT_EQ(t.SkinCount(), 2);
    EXPECT_EQ(t.skinList[0].name, "DefaultCar");
    // One bad colour costs only that colour, while a skin left without any colour, such as Blank,
    // is dropped whole.
    EXPECT_EQ(t.skinList[0].ColorCount(), 1);
    EXPECT_EQ(t.skinList[1].name, "Taxi");
    for (const char* line :
         {"colour 1: not a colour", "(Copy, id 0): the id is used", "no model 'Hovercraft'",
          "(Blank, id 2): no usable colour", "needs a whole-number id and a name", "group type 0 repeated",
          "7 is not a group type"})
        EXPECT_TRUE(log.Contains(line, engine::LogType::Error)) << line;
    // Each colour's model carries its skin component with the theme from the catalogue.
    Orvik::CarSkin* taxi = t.skinList[1].GetCarSkin(0);
    ASSERT_TRUE(taxi);
    EXPECT_EQ(taxi->ThemaBaseColor(), engine::Color::Hex(0xFFCC00));
    // Id 3 sits at position 1 of the list, and colour 9 comes down to its single colour, 0.
    EXPECT_EQ(t.GetSkin(3, 9), t.skinList[1].GetSkin(0));
    // Id 4 would be found here if the oversized id had wrapped.
    EXPECT_EQ(t.GetSkin(4, 0), nullptr);
}

TEST(SkinCatalogueTest, TheGameCatalogueHasDistinctModelsInBothGroups) {
    engine::Runtime rt;
    engine::LogCapture log;
    const auto tables = content::SkinCatalogue::Load();
    // A bad entry does not stop loading, it is left out and logged, so an error count of zero is
    // what shows the shipped catalogue to be complete.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    ASSERT_EQ(tables.size(), 2u);
    std::set<std::string> names;
    int skins = 0;
    for (const auto& t : tables)
        for (const Orvik::SkinInfo& info : t->skinList) {
            ++skins;
            names.insert(info.name);
            EXPECT_GE(info.ColorCount(), 1);
            EXPECT_LE(info.ColorCount(), 4);
        }
    EXPECT_GE(skins, 16);
    // The set drops duplicates, so equal sizes mean that no name occurs twice, even across the two
    // groups.
    EXPECT_EQ(names.size(), static_cast<size_t>(skins));
    EXPECT_EQ(tables[0]->skinList[0].name, "DefaultCar");
}

}  // namespace

namespace {

TEST(CarSkinTest, ThePoliceCarFlashesItsRoofLampsWhileItDrivesAndAWreckStaysInPlace) {
    engine::Runtime rt;
    const auto tables = content::SkinCatalogue::Load();
    const Orvik::SkinInfo* info = nullptr;
    // The group of id 3 is not assumed; a table without that id gives null and is passed over.
    for (const auto& t : tables)
        if (const Orvik::SkinInfo* i = t->GetInfo(3)) info = i;
    ASSERT_TRUE(info);
    ASSERT_EQ(info->name, "Patcar");
    engine::GameObject* car = engine::Instantiate(info->GetSkin(0));
    auto* skin = car->GetComponent<Orvik::Patcar>();
    ASSERT_TRUE(skin);
    EXPECT_FALSE(skin->IsFlashing());
    skin->Activate();
    EXPECT_TRUE(skin->IsFlashing());
    EXPECT_TRUE(skin->IsIdling());
    // Thirty frames make half a second of idling, and the upper bound below allows for float
    // rounding.
    rt.RunFrames(30, 1.0 / 60);
    // The bounce only ever lifts the body a little.
    EXPECT_GE(car->transform()->localScale().y, 1.0f);
    EXPECT_LE(car->transform()->localScale().y, 1.04f + 1e-4f);
    skin->Deactivate();
    EXPECT_FALSE(skin->IsFlashing());
    EXPECT_FALSE(skin->IsIdling());
    // Deactivate ends the flashing and idling but leaves the object itself active, so a wreck
    // stays visible.
    EXPECT_TRUE(car->activeSelf());
    // As a garage preview it draws on the preview layer only, without a shadow.
    content::SkinContent::EnsureLayers();
    const int previewLayer = engine::LayerMask::NameToLayer(Orvik::CarSkin::PreviewLayer);
    ASSERT_GE(previewLayer, 0);
    skin->BecomeReplica();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(skin->RendererList().empty());
    for (engine::MeshRenderer* r : skin->RendererList()) {
        EXPECT_EQ(r->gameObject()->layer(), previewLayer);
        EXPECT_EQ(r->shadowCastingMode, engine::ShadowCastingMode::Off);
    }
}

}  // namespace
