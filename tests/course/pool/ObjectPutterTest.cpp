/*
 * Exercises the object pools: handing out, taking back, reuse, growth and the copies made ahead of
 * need. The putter finds or builds one spawner per kind, from its table, from spawners placed
 * beneath it or from a table loaded by path, and the spawner owns the copies. A table must be in
 * place before the putter's object is activated, so the tests build it inactive. Two small
 * components on the templates show the difference that matters most here: one counts hand-outs,
 * the other counts copies that woke, which a copy made ahead must not do until it is handed out.
 */
#include <gtest/gtest.h>

#include "course/pool/ObjectPutter.h"
#include "engine/core/Engine.h"
#include "framework/core/MapObject.h"

using namespace engine;
using namespace Orvik;

namespace {
// A placed object that counts its activations.
class Probe : public MapObject {
  public:
    // Declaring the copy constructor removes the implicit default one, so both are spelled out. A
    // copy takes over the template's count, which starts at 0.
    Probe() = default;
    Probe(const Probe& other) = default;
    int activations = 0;

  protected:
    void OnActivate() override { ++activations; }
};

// Counts the copies that woke.
class WakeCounter : public MonoBehaviour {
  public:
    // Shared by all tests in the process and not reset, so a test compares it with a value it read
    // beforehand and not with 0.
    static inline int woken = 0;

  protected:
    void Awake() override { ++woken; }
};

class Pool : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject* tree = GameObject::CreateTemplate("Tree");
        tree->AddComponent<Probe>();
        tree->AddComponent<WakeCounter>();
        table.infoList.push_back({SpawnerType::Tree, "Tree", tree});
        // A second entry for a kind already listed. The clones must still be named after \"Tree\",
        // so the first entry wins.
        table.infoList.push_back({SpawnerType::Tree, "Tree", GameObject::CreateTemplate("Shadowed")});
        GameObject* go = GameObject::Create("ObjectPutter");
        // Activation has to wait for the table: a putter that starts without one loads it from the
        // resource path instead.
        go->SetActive(false);
        go->AddComponent<ObjectPutter>()->table = &table;
        go->SetActive(true);
        putter = ObjectPutter::Instance();
    }
    Runtime rt;
    SpawnerTable table;
    ObjectPutter* putter = nullptr;
};
}  // namespace

TEST_F(Pool, AnObjectGivenBackIsTheNextOneHandedOut) {
    Transform* a = putter->PutObject(SpawnerType::Tree);
    Transform* b = putter->PutObject(SpawnerType::Tree);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(putter->GetSpawner(SpawnerType::Tree)->MadeCount(), 2);
    EXPECT_EQ(a->gameObject()->name(), "Tree(Clone)");

    // Deactivating through the placed object is what gives it back; the spawner's active list
    // loses it at once.
    a->gameObject()->GetComponent<Probe>()->Deactivate();
    EXPECT_EQ(putter->GetSpawner(SpawnerType::Tree)->GetCurrentActiveObjList(), std::vector<Transform*>{b});
    Transform* again = putter->PutObject(SpawnerType::Tree);
    EXPECT_EQ(again, a);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    // Still 2: the third request was met from the pool and made nothing.
    EXPECT_EQ(putter->GetSpawner(SpawnerType::Tree)->MadeCount(), 2);
    auto* probe = a->gameObject()->GetComponent<Probe>();
    // One activation per hand-out, so a reused object can set itself up again.
    EXPECT_EQ(probe->activations, 2);
    EXPECT_EQ(probe->MySpawnerType(), SpawnerType::Tree);
}

TEST_F(Pool, PoolsAreFiledUnderThePutterWhichIsFiledUnderLevelDesign) {
    Transform* a = putter->PutObject(SpawnerType::Tree);
    // The fixture gave the putter no parent, so the \"LevelDesign\" node above it comes from the
    // putter itself.
    Transform* spawnerNode = a->parent();
    EXPECT_EQ(spawnerNode->gameObject()->name(), "TreeSpawner");
    EXPECT_EQ(spawnerNode->parent(), putter->transform());
    EXPECT_EQ(putter->transform()->parent()->gameObject()->name(), "LevelDesign");
}

TEST_F(Pool, AKindMissingFromTheTableLogsEveryRequestAndGivesNothing) {
    LogCapture logs;
    EXPECT_EQ(putter->PutObject(SpawnerType::Train), nullptr);
    EXPECT_EQ(putter->PutObject(SpawnerType::Train), nullptr);
    // A failed request must not leave an empty spawner behind, or later requests would find one.
    EXPECT_FALSE(putter->HasSpawner(SpawnerType::Train));
    int lines = 0;
    for (const auto& l : logs.lines())
        lines += l.type == LogType::Error && l.message == "error. has't Train in spawner table";
    EXPECT_EQ(lines, 2);
}

TEST_F(Pool, RemoveAllReturnsEveryObjectAndDeleteAllForgetsThem) {
    putter->PutObject(SpawnerType::Tree);
    putter->PutObject(SpawnerType::Tree);
    Spawner* trees = putter->GetSpawner(SpawnerType::Tree);
    trees->RemoveAll();
    EXPECT_TRUE(trees->GetCurrentActiveObjList().empty());
    trees->DeleteAll();
    EXPECT_EQ(trees->MadeCount(), 0);
    // The count drops to 0 at once, but the copies leave the spawner's node only in the next
    // frame.
    rt.Step(1.0 / 60);
    EXPECT_EQ(trees->transform()->childCount(), 0);
    // The spawner stays usable after DeleteAll and makes a new copy.
    EXPECT_NE(putter->PutObject(SpawnerType::Tree), nullptr);
}

TEST_F(Pool, TheNextSceneStartsWithThePoolsTheLastOneNeededAsleepUntilHandedOut) {
    // One course needs three trees at once; the next one (a retry, the next level) is built by a load.
    SceneManager::RegisterScene("Course", [this] {
        GameObject* go = GameObject::Create("ObjectPutter");
        go->SetActive(false);
        go->AddComponent<ObjectPutter>()->table = &table;
        go->SetActive(true);
    });
    for (int i = 0; i < 3; ++i) putter->PutObject(SpawnerType::Tree);
    putter->GetSpawner(SpawnerType::Tree)->RemoveAll();
    // Only one tree is out when the scene changes. The next pool must still get 3, the peak, and
    // not 1.
    putter->PutObject(SpawnerType::Tree);
    ASSERT_TRUE(rt.scenes().LoadNow("Course"));
    ObjectPutter* next = ObjectPutter::Instance();
    ASSERT_NE(next, nullptr);
    Spawner* trees = next->GetSpawner(SpawnerType::Tree);
    EXPECT_EQ(trees->MadeCount(), 3) << "the most the last course held at once";
    EXPECT_TRUE(trees->GetCurrentActiveObjList().empty());
    // Read after the load, so the step below would show any copy that wakes on its first frame.
    const int wokenBefore = WakeCounter::woken;
    rt.Step(1.0 / 60);
    EXPECT_EQ(WakeCounter::woken, wokenBefore) << "made up, not woken";

    // Handed out, one wakes and starts as a new copy would; the fourth is made then.
    Transform* first = next->PutObject(SpawnerType::Tree);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), trees->transform());
    EXPECT_EQ(WakeCounter::woken, wokenBefore + 1);
    EXPECT_EQ(first->gameObject()->GetComponent<Probe>()->activations, 1);
    for (int i = 0; i < 3; ++i) next->PutObject(SpawnerType::Tree);
    // The three made ahead are used up first, and only the fourth request makes a copy. All four
    // have woken by then, each when handed out.
    EXPECT_EQ(trees->MadeCount(), 4);
    EXPECT_EQ(WakeCounter::woken, wokenBefore + 4);
}

TEST(PoolBootstrap, TheFirstCourseStartsWithWhatTheTableSaysItNeedsReady) {
    Runtime rt;
    GameObject* coin = GameObject::CreateTemplate("Coin");
    coin->AddComponent<WakeCounter>();
    SpawnerTable table;
    // The last value is the number of copies to have ready. The next entry leaves it out and gets
    // none, not even a spawner.
    table.infoList.push_back({SpawnerType::Coin, "Coin", coin, 5});
    table.infoList.push_back({SpawnerType::Tree, "Tree", GameObject::CreateTemplate("Tree")});
    GameObject* go = GameObject::Create("ObjectPutter");
    go->SetActive(false);
    go->AddComponent<ObjectPutter>()->table = &table;
    // Read before activation, because that is when the five copies are made.
    const int wokenBefore = WakeCounter::woken;
    go->SetActive(true);
    ObjectPutter* putter = ObjectPutter::Instance();
    ASSERT_NE(putter, nullptr);
    Spawner* coins = putter->GetSpawner(SpawnerType::Coin);
    EXPECT_EQ(coins->MadeCount(), 5);
    EXPECT_TRUE(coins->GetCurrentActiveObjList().empty());
    EXPECT_EQ(WakeCounter::woken, wokenBefore) << "made ahead, asleep";
    EXPECT_FALSE(putter->HasSpawner(SpawnerType::Tree)) << "nothing asked ready, nothing made";
    for (int i = 0; i < 6; ++i) putter->PutObject(SpawnerType::Coin);
    // Five ready and one made on demand, all six woken by their hand-out.
    EXPECT_EQ(coins->MadeCount(), 6) << "the pool still grows past it";
    EXPECT_EQ(WakeCounter::woken, wokenBefore + 6);
}

TEST(PoolBootstrap, SpawnersLaidOutUnderThePutterServeTheirKindsAndTheLaterOfTwoWins) {
    Runtime rt;
    // With nothing in the table, whatever is handed out must come from the spawners placed below.
    SpawnerTable empty;
    GameObject* root = GameObject::Create("ObjectPutter");
    root->SetActive(false);
    auto addSpawner = [&](const char* name, SpawnerType type, bool active) {
        GameObject* go = GameObject::Create(name);
        // Parented while the root is still inactive, so all spawners are in place when the putter
        // wakes and looks for them.
        go->transform()->SetParent(root->transform());
        go->SetActive(active);
        go->AddComponent<Spawner>()->Init(type, GameObject::CreateTemplate(std::string(name) + "Model"));
    };
    addSpawner("FirstHouses", SpawnerType::House, true);
    addSpawner("Coins", SpawnerType::Coin, true);
    addSpawner("SecondHouses", SpawnerType::House, true);
    addSpawner("SwitchedOffCars", SpawnerType::Car, false);
    root->AddComponent<ObjectPutter>()->table = &empty;
    root->SetActive(true);
    ObjectPutter* putter = ObjectPutter::Instance();

    Transform* house = putter->PutObject(SpawnerType::House);
    ASSERT_NE(house, nullptr);
    // Among placed spawners the later one of a kind wins, unlike in the table, where the first
    // entry does.
    EXPECT_EQ(house->gameObject()->name(), "SecondHousesModel(Clone)");
    EXPECT_NE(putter->PutObject(SpawnerType::Coin), nullptr);
    LogCapture logs;
    // A switched-off spawner does not count, so the request falls through to the empty table and
    // fails with its error.
    EXPECT_EQ(putter->PutObject(SpawnerType::Car), nullptr);
    EXPECT_TRUE(logs.Contains("error. has't Car in spawner table", LogType::Error));
}

TEST(PoolBootstrap, WithoutATableThePutterLoadsTheOneAtTheResourcePath) {
    Runtime rt;
    Resources::Register<SpawnerTable>(SpawnerTable::ResourcePath, [] {
        auto table = std::make_shared<SpawnerTable>();
        table->infoList.push_back({SpawnerType::Coin, "Coin", GameObject::CreateTemplate("Coin")});
        return table;
    });
    // Added to an active object with no table set, so the putter has to fetch the registered one
    // itself.
    GameObject::Create("ObjectPutter")->AddComponent<ObjectPutter>();
    Transform* coin = ObjectPutter::Instance()->PutObject(SpawnerType::Coin);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->gameObject()->name(), "Coin(Clone)");
}
