/*
 * Checks how a floor places, launches and takes back the traffic on its road. The fixture
 * registers a floor kind that opens up the spawning helpers, and car and train templates that
 * carry a probe; this has to happen before LayOpenFloor creates the stage. Probes on the obstacles
 * and on the gimmick record what they are told, and the tests compare those records with the
 * floor's own positions.
 */
#include "course/floors/BaseGimmick.h"
#include "course/floors/ISpawnedObstacle.h"
#include "tests/course/floors/CourseFixture.h"

namespace course_test {
namespace {

class ObstacleProbe : public MapObject, public ISpawnedObstacle {
  public:
    ObstacleProbe() = default;
    ObstacleProbe(const ObstacleProbe& other) = default;
    void Init(BaseFloor* f, float distance, float speedRate) override {
        floor = f;
        travel = distance;
        speed = speedRate;
    }
    BaseFloor* floor = nullptr;
    float travel = 0, speed = 0;
};

class GimmickProbe : public BaseGimmick {
  public:
    void Prepare(BaseFloor* floor) override { prepared.push_back(floor); }
    void OnSpawnObstacle(MapObject* obstacle) override { told.push_back(obstacle); }
    std::vector<BaseFloor*> prepared;
    std::vector<MapObject*> told;
};

// A floor kind that lets the test reach the spawning helpers.
class OpenFloor : public AirSpace {
  public:
    OpenFloor() = default;
    OpenFloor(const OpenFloor& other) = default;
    using BaseFloor::GetMaxPos;
    ObstacleProbe* Spawn(SpawnerType type, Vector3 at, bool right, float speed) {
        return dynamic_cast<ObstacleProbe*>(SpawnObstacle(type, at, right, speed));
    }
    // Just starts the sweep: the coroutine works over later frames, so a caller must let frames
    // run before looking at the result.
    void Clear(float width, float angle) { StartCoroutine(ClearObstacle(width, angle)); }
};

class Traffic : public Course {
  protected:
    void SetUp() override {
        // The base fixture goes first, as the lines below add to its table.
        Course::SetUp();
        GameObject* open = GameObject::CreateTemplate("OpenFloor");
        open->AddComponent<OpenFloor>();
        table.infoList.push_back({SpawnerType::Highway, "OpenFloor", open});
        GameObject* car = GameObject::CreateTemplate("Car");
        car->AddComponent<ObstacleProbe>();
        GameObject* model = GameObject::CreateTemplate("Model");
        model->transform()->SetParent(car->transform(), false);
        model->SetLayer(LayerMask::NameToLayer("Obstacle"));
        model->AddComponent<MapModel>();
        model->AddComponent<BoxCollider>()->SetSize({2, 1, 1});
        table.infoList.push_back({SpawnerType::Car, "Car", car});
        // Same template as the car, so a difference in how the two are treated comes from the
        // spawner type.
        table.infoList.push_back({SpawnerType::Train, "Train", car});
        gimmick = GameObject::Create("Coins")->AddComponent<GimmickProbe>();
    }
    OpenFloor* LayOpenFloor(int slope = 0) {
        LevelTable::Floor entry(LineType::Highway, slope);
        // One entry alone gets the gimmick, so a test can expect exactly one prepared floor. Six
        // lead-in floors and the first entry put it at index 7.
        entry.myGimmick = gimmick;
        creater->CreateStage(TableOf({Entry(slope, 0), entry, Entry(0, 0)}));
        return dynamic_cast<OpenFloor*>(Chain()[7]);
    }
    GimmickProbe* gimmick = nullptr;
};

void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_LT((a - b).magnitude(), 1e-3f) << what << " " << ToString(a) << " vs " << ToString(b);
}

TEST_F(Traffic, TheRoadEndsLieHalfARoadAwayAndShiftIntoTheirLanes) {
    OpenFloor* floor = LayOpenFloor();
    ASSERT_NE(floor, nullptr);
    const Vector3 c = floor->EndPos();
    ExpectNear(floor->GetMaxPos(true, false), c + Vector3(50, 0.02f, 0), "right end");
    ExpectNear(floor->GetMaxPos(false, false), c + Vector3(-50, 0.02f, 0), "left end");
    // Lanes lie 1 to either side of the middle: traffic from the right keeps to -z, traffic from
    // the left to +z.
    ExpectNear(floor->GetMaxPos(true, true), c + Vector3(50, 0.02f, -1), "near lane from the right");
    ExpectNear(floor->GetMaxPos(false, true), c + Vector3(-50, 0.02f, 1), "far lane from the left");
}

TEST_F(Traffic, OnASlopeTheLaneShiftFollowsThePitch) {
    OpenFloor* floor = LayOpenFloor(20);
    // The shift is turned by the pitch, at 20 degrees about 0.34 up and 0.94 back, while the 0.02
    // lift stays vertical.
    const Vector3 back = Quaternion::Euler(20, 0, 0) * Vector3::back();
    ExpectNear(floor->GetMaxPos(true, true), floor->EndPos() + Vector3(50, 0.02f, 0) + back, "near lane");
}

TEST_F(Traffic, SpawnedTrafficIsTurnedToItsLaneAndToldItsFloorTravelAndSpeed) {
    OpenFloor* floor = LayOpenFloor();
    EXPECT_EQ(gimmick->prepared, std::vector<BaseFloor*>{floor});
    ObstacleProbe* fromRight = floor->Spawn(SpawnerType::Car, floor->GetMaxPos(true, true), true, 1.2f);
    ObstacleProbe* fromLeft = floor->Spawn(SpawnerType::Car, floor->GetMaxPos(false, true), false, 0.8f);
    ASSERT_TRUE(fromRight && fromLeft);
    ExpectNear(fromRight->Forward(), {-1, 0, 0}, "right lane heads to -x");
    ExpectNear(fromLeft->Forward(), {1, 0, 0}, "left lane heads to +x");
    ExpectNear(fromRight->MyWorldPos(), floor->GetMaxPos(true, true), "placed");
    EXPECT_EQ(fromRight->floor, floor);
    // The travel is the whole road, from the end at 50 to the one at -50.
    EXPECT_FLOAT_EQ(fromRight->travel, 100);
    EXPECT_FLOAT_EQ(fromRight->speed, 1.2f);
    EXPECT_EQ(fromRight->MySpawnerType(), SpawnerType::Car);
    EXPECT_EQ(gimmick->told, (std::vector<MapObject*>{fromRight, fromLeft}));
}

TEST_F(Traffic, ARetiredFloorTakesBackTheTrafficOnItsRoadButNotTrainsOrTrafficElsewhere) {
    OpenFloor* floor = LayOpenFloor();
    const Vector3 c = floor->EndPos();
    ObstacleProbe* onRoad = floor->Spawn(SpawnerType::Car, c + Vector3(30, 0.02f, 1), true, 1);
    // Stands well inside the road, so it is spared for its kind and not for its place.
    ObstacleProbe* train = floor->Spawn(SpawnerType::Train, c + Vector3(-10, 0.02f, 0), true, 1);
    // One floor length on. The turned car's box is 2 long in z, so it spans 3 to 5 and stays
    // beyond the road's edge at 2.
    ObstacleProbe* nextRoad = floor->Spawn(SpawnerType::Car, c + Vector3(0, 0.02f, 4), true, 1);
    rt.Step(1.0 / 60);
    floor->Deactivate();
    EXPECT_FALSE(onRoad->gameObject()->activeSelf());
    EXPECT_TRUE(train->gameObject()->activeSelf());
    EXPECT_TRUE(nextRoad->gameObject()->activeSelf());
}

TEST_F(Traffic, AClearingSweepWaitsThreeFramesThenRetiresTheTrafficInItsTurnedBox) {
    OpenFloor* floor = LayOpenFloor();
    const Vector3 c = floor->EndPos();
    // Turned by 90 degrees the box runs 300 along x and 2.4 across z.
    ObstacleProbe* inside = floor->Spawn(SpawnerType::Car, c + Vector3(120, 0.02f, 1), true, 1);
    // This car's box spans 5 to 7 in z, beyond the sweep's edge at 1.2. The car inside is 120 out,
    // far past the road end at 50 but within the sweep's 150.
    ObstacleProbe* outside = floor->Spawn(SpawnerType::Car, c + Vector3(0, 0.02f, 6), true, 1);
    rt.Step(1.0 / 60);
    floor->Clear(4, 90);
    // Two frames still lie within the wait; two more make four and end it.
    rt.RunFrames(2);
    EXPECT_TRUE(inside->gameObject()->activeSelf());
    rt.RunFrames(2);
    EXPECT_FALSE(inside->gameObject()->activeSelf());
    EXPECT_TRUE(outside->gameObject()->activeSelf());
}

}  // namespace
}  // namespace course_test
