/*
 * Lays coins with the real spawners and carries a car's body through them to check where they are
 * put and what a pick-up pays. A spawner takes its coins from the pool, Active lists those in
 * play, and DriveThrough puts the body on one so that physics reports the overlap to the coin. The
 * collector on the car supplies the rider's state and counts praises, while the money is read from
 * the MoneyManager. Active covers the coins of every spawner, so tests that loop over cases have
 * to put leftovers back before the next one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "course/coins/Coin.h"
#include "course/coins/CoinSpawner.h"
#include "course/coins/RideCoinSpawner.h"
#include "course/coins/TwoCoinSpawner.h"
#include "course/floors/BaseFloor.h"
#include "course/pool/ObjectPutter.h"
#include "course/tables/ICourseRider.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "progress/MoneyManager.h"
#include "tests/services/storage/StorageFixture.h"

using namespace engine;
using namespace Orvik;

namespace {

// Serves both as the plain floor under the coins and as the vehicle that coins ride on.
class TestFloor : public BaseFloor {
  public:
    TestFloor() = default;
};

// The car as the coins see it: a body tagged "Player" that the test carries through them.
class Collector : public MonoBehaviour, public ICourseRider {
  public:
    State RiderState() const override { return state; }
    BaseFloor* CurrentFloor() const override { return nullptr; }
    const Transform* RiderTrans() const override { return transform(); }
    // The callbacks are dropped, so nothing that waits for the ride to start or stop is ever told
    // by this rider.
    void SubscribeRide(std::function<void()>, std::function<void()>) override {}
    void OnCrashedWall() override {}
    void OnPraise() override { ++praises; }
    State state = State::Operational;
    int praises = 0;
};

class Coins : public testing_support::StorageTest {
  protected:
    void SetUp() override {
        StorageTest::SetUp();
        rt = std::make_unique<Runtime>();
        // The road in Floor is put on this same layer 8, so the number has to match there for a
        // search by the name "Floor" to find it.
        LayerMask::SetLayerName(8, "Floor");
        rt->AddSystem(std::make_unique<PhysicsSystem>());
        GameObject* coin = GameObject::CreateTemplate("Coin");
        coin->AddComponent<Coin>();
        auto* trigger = coin->AddComponent<SphereCollider>();
        trigger->SetIsTrigger(true);
        trigger->SetRadius(1.2f);
        table.infoList.push_back({SpawnerType::Coin, "Coin", coin});
        GameObject* managers = GameObject::Create("Course");
        // The object stays inactive until the putter has its table, so that it does not wake up
        // without one.
        managers->SetActive(false);
        managers->AddComponent<ObjectPutter>()->table = &table;
        managers->SetActive(true);

        GameObject* car = GameObject::Create("Car");
        car->SetTag("Player");
        // Parked 50 below the course, where it touches no coin until a test moves it.
        car->transform()->SetPosition({0, -50, 0});
        auto* body = car->AddComponent<Rigidbody>();
        // Kinematic, so that gravity does not pull the body away and it stays where the test puts
        // it.
        body->SetIsKinematic(true);
        car->AddComponent<BoxCollider>()->SetSize({1, 1, 1.8f});
        collector = car->AddComponent<Collector>();
    }
    void TearDown() override {
        // The runtime goes while the table its putter points to is still alive, and before the
        // storage beneath is taken down.
        rt.reset();
        StorageTest::TearDown();
    }
    // A floor 4 deep at `z` whose road is `length` long along the course.
    TestFloor* Floor(float z, float length = 4) {
        GameObject* go = GameObject::Create("Floor");
        go->transform()->SetPosition({0, 0, z});
        auto* floor = go->AddComponent<TestFloor>();
        GameObject* road = GameObject::Create("Road");
        road->transform()->SetParent(go->transform(), false);
        road->SetLayer(8);
        auto* box = road->AddComponent<BoxCollider>();
        box->SetSize({4, 0.5f, length});
        // Half the box's height of 0.5 is 0.25, so this centre puts the road's surface at 0 and a
        // coin's y is its height above the road.
        box->SetCenter({0, -0.25f, 0});
        rt->RunFrames(1);
        return floor;
    }
    // Returns a copy, so coins can be deactivated while looping over it even though that changes
    // the pool's own list. The tests rely on the order being the one in which the coins were laid.
    std::vector<Coin*> Active() {
        std::vector<Coin*> out;
        if (Spawner* s = ObjectPutter::Instance()->GetSpawner(SpawnerType::Coin))
            for (Transform* t : s->GetCurrentActiveObjList()) out.push_back(t->GetComponent<Coin>());
        return out;
    }
    // Carries the car to the coin and lets one physics step see the overlap.
    void DriveThrough(Coin* coin) {
        // The body is moved, not just the transform, and then taken away again with further steps,
        // so that each coin is met as a new overlap and none is touched between calls.
        collector->GetComponent<Rigidbody>()->SetPosition(coin->transform()->position());
        rt->RunFrames(2, 0.02);
        collector->GetComponent<Rigidbody>()->SetPosition({0, -50, 0});
        rt->RunFrames(2, 0.02);
    }

    std::unique_ptr<Runtime> rt;
    SpawnerTable table;
    Collector* collector = nullptr;
};

}  // namespace

// Collecting all five pays four plain coins and the big one, 4 * 2 + 20 = 28; stopping at four
// pays 8 and earns no praise. The third case shows that a full group without hasPraise pays the
// same but stays silent.
TEST_F(Coins, AWholeGroupEarnsItsPraiseOnTheLastPickUpOnly) {
    struct Case {
        bool hasPraise;
        int collected;
        int praises;
    } cases[] = {{true, 5, 1}, {true, 4, 0}, {false, 5, 0}};
    TestFloor* floor = Floor(0);
    for (const Case& c : cases) {
        CoinSpawner group;
        group.hasPraise = c.hasPraise;
        group.putBigCoinOnLast = true;
        group.Prepare(floor);
        const std::vector<Coin*> coins = Active();
        ASSERT_EQ(coins.size(), 5u);
        EXPECT_EQ(coins.back()->MyType(), Coin::Type::Big);
        const int64_t before = MoneyManager::Instance()->CurrentAmount();
        const int praisesBefore = collector->praises;
        for (int i = 0; i < c.collected; ++i) {
            // Checked just before the fifth pick-up, so a praise given too early fails here and is
            // not mistaken for the right one.
            if (i == 4) {
                EXPECT_EQ(collector->praises, praisesBefore) << "nothing before the fifth";
            }
            DriveThrough(coins[i]);
            EXPECT_FALSE(coins[i]->gameObject()->activeSelf()) << "collected coins go back to the pool";
        }
        EXPECT_EQ(collector->praises - praisesBefore, c.praises);
        EXPECT_EQ(MoneyManager::Instance()->CurrentAmount() - before, c.collected == 5 ? 4 * 2 + 20 : 4 * 2);
        // An uncollected coin would be counted in the next case, which expects exactly five.
        for (Coin* left : Active()) left->Deactivate();
    }
}

TEST_F(Coins, ACoinTouchedByAnInertCarStays) {
    CoinSpawner group;
    group.maxPutCount = 1;
    group.Prepare(Floor(0));
    Coin* coin = Active().at(0);
    // The overlap takes place as usual; only the rider's state differs, so the state alone has to
    // keep the coin and the money untouched.
    collector->state = ICourseRider::State::Ignore;
    DriveThrough(coin);
    EXPECT_TRUE(coin->gameObject()->activeSelf());
    EXPECT_EQ(MoneyManager::Instance()->CurrentAmount(), 0);
}

TEST_F(Coins, OnALevelFloorTheArcIsLaunchedFlatAlongTheCourse) {
    TestFloor* floor = Floor(10);
    CoinSpawner group;
    group.Prepare(floor);
    const std::vector<Coin*> coins = Active();
    ASSERT_EQ(coins.size(), 5u);
    const Vector3 first = coins[0]->transform()->position();
    EXPECT_NEAR(first.y, 1.2f, 1e-4f) << "1.2 above the floor";
    for (size_t i = 1; i < coins.size(); ++i) {
        const Vector3 p = coins[i]->transform()->position();
        EXPECT_NEAR(p.x, first.x, 1e-4f);
        // The coins are 2.5 apart along the course, which puts the fifth 10 beyond the first.
        EXPECT_NEAR(p.z - first.z, 2.5f * static_cast<float>(i), 1e-4f) << i;
        EXPECT_LT(p.y, coins[i - 1]->transform()->position().y) << "launched level, it falls away";
    }
}

TEST_F(Coins, ARideTrailStopsAtTheFirstSpotWithoutARoadBelow) {
    // Road from z = -3 to 3; the trail steps back from z = 0 by 2.
    RideCoinSpawner trail;
    // The spots are z = 0, -2 and -4, and the last lies past the road's end at -3, so two coins
    // remain. The trail is laid backwards, so the last coin a car driving forward meets is the
    // first one laid, and that is the big one.
    trail.putBigCoinOnLast = true;
    trail.Prepare(Floor(0, 6));
    const std::vector<Coin*> coins = Active();
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_EQ(coins[0]->MyType(), Coin::Type::Big);
    EXPECT_NEAR(coins[0]->transform()->position().y, 1.5f, 1e-3f) << "a big coin sits one unit higher";
    EXPECT_NEAR(coins[1]->transform()->position().y, 0.5f, 1e-3f);
    EXPECT_NEAR(coins[1]->transform()->position().z, -2.0f, 1e-3f);
}

TEST_F(Coins, RidingCoinsFollowTrafficCrossingTheCourseButNotTrafficAlongIt) {
    struct Case {
        float heading;
        bool follows;
    } cases[] = {{90, true}, {-90, true}, {0, false}};
    TwoCoinSpawner riders;
    riders.Prepare(nullptr);
    for (const Case& c : cases) {
        GameObject* car = GameObject::Create("Traffic");
        car->transform()->SetPosition({0, 0, 20});
        car->transform()->SetRotation(Quaternion::Euler(0, c.heading, 0));
        auto* vehicle = car->AddComponent<TestFloor>();
        std::vector<Coin*> coins;
        // Whether coins appear is left to chance, so seeds are tried in turn until some do; 49
        // tries without any fail the assertion below.
        for (int seed = 1; seed < 50 && coins.empty(); ++seed) {
            Random::InitState(static_cast<uint32_t>(seed));
            riders.OnSpawnObstacle(vehicle);
            coins = Active();
        }
        ASSERT_FALSE(coins.empty());
        EXPECT_EQ(coins[0]->IsTracking(), c.follows) << c.heading;
        // The first coin sits 1.7 behind the vehicle along its own heading: at 90 degrees, facing
        // +x from (0, 0, 20), that is (-1.7, 0, 20).
        const Vector3 behind = car->transform()->position() - car->transform()->forward() * 1.7f;
        EXPECT_NEAR((coins[0]->transform()->position() - behind).magnitude(), 0.0f, 1e-3f);
        // The next case stops at its first seed if any coin is still active, and would then
        // examine this vehicle's coins.
        for (Coin* coin : coins) coin->Deactivate();
    }
}
