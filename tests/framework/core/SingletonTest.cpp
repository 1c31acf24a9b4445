/*
 * Checks how singleton components are found, created, deduplicated and filed under the scene's
 * GameStructure groups, and that the sound and vibration switches live in one of them. Instance
 * answers the existing copy or creates a named object, and the component's Awake then claims the
 * slot and moves the object under its group. A scene load destroys these objects, so the next
 * Instance call has to build both the singleton and its parent groups again. Each test owns a
 * Runtime, which must exist before the first object is created.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "framework/core/Config.h"
#include "framework/core/GameStructure.h"
#include "framework/core/SingletonBehaviour.h"

using namespace engine;
using namespace Orvik;

namespace Orvik {
// Minimal singleton that counts how often its set-up passes the instance check.
class StageManagerProbe : public SingletonBehaviour<StageManagerProbe> {
  public:
    int awakeSetups = 0;

  protected:
    void Awake() override {
        // A duplicate gets false here and must leave at once. Going on would file the surplus copy
        // under the managers as well.
        if (!CheckInstance()) return;
        ++awakeSetups;
        SetParent(GameStructure::Type::Manager);
    }
};
}  // namespace Orvik

TEST(Singleton, SecondCopyRemovesItsComponentAndInstanceAnswersTheFirst) {
    Runtime rt;
    GameObject* first = GameObject::Create("first");
    auto* a = first->AddComponent<StageManagerProbe>();
    GameObject* second = GameObject::Create("second");
    second->AddComponent<StageManagerProbe>();
    // Even before the duplicate is gone, the first copy keeps the slot.
    EXPECT_EQ(StageManagerProbe::Instance(), a);
    // The surplus component is gone once a frame has run.
    rt.Step(1.0 / 60);
    EXPECT_EQ(second->GetComponent<StageManagerProbe>(), nullptr);
    EXPECT_NE(GameObject::Find("second"), nullptr);  // only the component goes
    EXPECT_EQ(StageManagerProbe::Instance(), a);
    EXPECT_EQ(a->awakeSetups, 1);
}

TEST(Singleton, MissingInstanceIsCreatedNamedAfterTheTypeAndFiled) {
    Runtime rt;
    // The capture has to exist before the call below, or the creation message would be missed.
    LogCapture logs;
    StageManagerProbe* made = StageManagerProbe::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "StageManagerProbe");
    EXPECT_TRUE(logs.Contains("Create singleton object: StageManagerProbe", LogType::Log));
    // Filed under Managers, which sits under the GameStructure root.
    Transform* managers = made->transform()->parent();
    ASSERT_NE(managers, nullptr);
    EXPECT_EQ(managers->gameObject()->name(), "Managers");
    // Neither parent was created by the test, so asking for one singleton also builds the
    // hierarchy above it.
    EXPECT_EQ(managers->parent()->gameObject()->name(), "GameStructure");
    EXPECT_EQ(StageManagerProbe::Instance(), made);
}

TEST(Singleton, DestroyedInstanceIsFoundOrCreatedAgainAfterASceneLoad) {
    Runtime rt;
    // The builder is empty, so a load brings back no probe and the later Instance call must create
    // one.
    SceneManager::RegisterScene("Game", [] {});
    rt.scenes().LoadNow("Game");
    StageManagerProbe* before = StageManagerProbe::Instance();
    // The Ref turns false when its object is destroyed. The plain pointer cannot tell, so it must
    // not be used after the load.
    Ref<StageManagerProbe> old(before);
    Transform* levelDesign = GameStructure::LevelDesign();
    EXPECT_EQ(levelDesign->parent(), nullptr);  // the course root stays at the scene root
    SceneManager::LoadScene("Game");
    // LoadScene only requests the load, and it is carried out in this step, unlike LoadNow above.
    rt.Step(1.0 / 60);
    EXPECT_FALSE(old);
    StageManagerProbe* after = StageManagerProbe::Instance();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(GameStructure::LevelDesign(), nullptr);
    // The new probe must hang under the Managers group of the current GameStructure, not under a
    // leftover from before the load.
    EXPECT_EQ(GameStructure::Instance()->GetTrans(GameStructure::Type::Manager),
              after->transform()->parent());
}

TEST(GameStructure, GetTransAnswersTheFourGroupsAndNoneOutside) {
    Runtime rt;
    GameStructure* gs = GameStructure::Instance();
    EXPECT_EQ(gs->GetTrans(GameStructure::Type::Manager), GameStructure::Managers());
    EXPECT_EQ(gs->GetTrans(GameStructure::Type::Observer), GameStructure::Observers());
    EXPECT_EQ(gs->GetTrans(GameStructure::Type::LevelDesign), GameStructure::LevelDesign());
    EXPECT_EQ(gs->GetTrans(GameStructure::Type::Common), GameStructure::Common());
    // 4 and -1 lie just outside the valid range on either side, and both must give null instead of
    // reaching past the groups.
    EXPECT_EQ(gs->GetTrans(static_cast<GameStructure::Type>(4)), nullptr);
    EXPECT_EQ(gs->GetTrans(static_cast<GameStructure::Type>(-1)), nullptr);
}

TEST(GameStructure, AdoptsAnExistingGameStructureObject) {
    Runtime rt;
    GameObject* authored = GameObject::Create("GameStructure");
    // The component sits on another object, yet it takes the one already named GameStructure as
    // its root instead of its own.
    GameObject::Create("holder")->AddComponent<GameStructure>();
    EXPECT_EQ(GameStructure::Instance()->MyGameStructure(), authored->transform());
    EXPECT_EQ(GameStructure::Common()->parent(), authored->transform());
}

TEST(Config, SwitchesStartOffAndLiveUnderCommon) {
    Runtime rt;
    Config* config = Config::Instance();
    EXPECT_FALSE(config->CanPlaySound());
    EXPECT_FALSE(config->CanPlayVibration());
    EXPECT_EQ(config->transform()->parent(), GameStructure::Common());
    config->SetCanPlaySound(true);
    // A second lookup sees the change because it reaches the same object.
    EXPECT_TRUE(Config::Instance()->CanPlaySound());
}
