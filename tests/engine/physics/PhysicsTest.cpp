/*
 * Runs small physics scenes through the engine's public API and checks what objects hear, where
 * they end up and what queries find. The shared fixture builds boxes and bodies in a fresh runtime
 * with a physics system, and its frames are exactly one fixed step long, so distances and message
 * counts can be worked out by hand. Movement goes in through a component that moves its body in
 * FixedUpdate, and results come back through a component that counts callbacks and keeps the
 * latest collision. Many checks query straight after a change, with no step in between, because
 * queries have to see edits to nodes, layers and colliders at once. Scenes that destroy an object
 * still need a frame to carry the destruction out before they look again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

// Speeds below are chosen to suit this length: 5 units a second is 0.1 a step, so 25 steps cover
// 2.5 units.
constexpr double kStep = 0.02;  // one frame of this length runs exactly one fixed step

// Counts what the physics tells its object.
class Recorder : public MonoBehaviour {
  public:
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
    // Filled on enter only, so its size matches triggerEnter and its entries are in order of
    // arrival.
    std::vector<Collider*> triggeredBy;
    // These raw pointers and the values after them describe the latest enter or stay. An exit
    // leaves them as they were, so they can still be read once the contact has ended.
    GameObject* lastOther = nullptr;
    Collider* lastOtherCollider = nullptr;
    Rigidbody* lastOtherBody = nullptr;
    Vector3 lastNormal;
    Vector3 lastRelativeVelocity;
    int lastContactCount = 0;

    void OnTriggerEnter(Collider* c) override {
        ++triggerEnter;
        triggeredBy.push_back(c);
    }
    void OnTriggerStay(Collider*) override { ++triggerStay; }
    void OnTriggerExit(Collider*) override { ++triggerExit; }
    void OnCollisionEnter(const Collision& c) override {
        ++collisionEnter;
        Remember(c);
    }
    void OnCollisionStay(const Collision& c) override {
        ++collisionStay;
        Remember(c);
    }
    void OnCollisionExit(const Collision&) override { ++collisionExit; }

  private:
    // Called for enter and stay alike, so a test that runs on after the first touch sees the
    // newest contact and not the first one.
    void Remember(const Collision& c) {
        lastOther = c.gameObject;
        lastOtherCollider = c.collider;
        lastOtherBody = c.rigidbody;
        lastRelativeVelocity = c.relativeVelocity;
        lastContactCount = c.contactCount();
        // GetContact(0) needs at least one contact. With none, the normal of an earlier message is
        // kept while lastContactCount drops to 0.
        if (c.contactCount() > 0) lastNormal = c.GetContact(0).normal;
    }
};

// Drives its kinematic body at a constant velocity in the fixed step, as the game's traffic does.
class Mover : public MonoBehaviour {
  public:
    Vector3 velocity;
    // Starts from the body's current position each step, so a velocity changed between steps takes
    // effect in the next one. The component needs a Rigidbody on the same object. With zero
    // velocity it still asks for a move, to where the body already is.
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody>();
        rb->MovePosition(rb->position() + velocity * Time::fixedDeltaTime());
    }
};

// Members are built in the order they are declared and destroyed in reverse. The physics pointer
// is initialised from runtime, so it has to stay below it, and meshes has to stay above both.
class PhysicsTest : public ::testing::Test {
  protected:
    std::vector<std::unique_ptr<Mesh>> meshes;  // outlive the runtime and so every collider using them
    Runtime runtime;
    // The runtime takes ownership of the system. This pointer only refers to it and must not be
    // deleted.
    PhysicsSystem* physics = runtime.AddSystem(std::make_unique<PhysicsSystem>());

    // Gives the box its size through the collider and leaves the node's scale at one, so children
    // and world distances are not scaled. The result has no Rigidbody and is therefore static
    // until Body is called on it.
    GameObject* Box(const char* name, Vector3 position, Vector3 size = Vector3::one(), bool trigger = false) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return go;
    }
    // The centre is at -0.5 and the thickness is 1, so the top surface lies at y = 0. A unit crate
    // resting on it has its centre at 0.5.
    GameObject* Floor() { return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }
    // Works on objects with or without a collider, and in either order: some tests add the body
    // first and hang colliders on or below it later.
    Rigidbody* Body(GameObject* go, bool kinematic, bool gravity = true) {
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetIsKinematic(kinematic);
        rb->SetUseGravity(gravity);
        return rb;
    }
    void Steps(int n) { runtime.RunFrames(n, kStep); }
};

// The half sizes are 1 and 0.25, so the boxes overlap while the car's x is between -1.25 and 1.25.
// It goes from -3 to 3 in 60 steps of 0.1 and stands at 25 places in that range, -1.2 to 1.2.
TEST_F(PhysicsTest, KinematicMoverEnteringATriggerHearsOneEnterAStayEachStepAndOneExit) {
    GameObject* area = Box("Area", {0, 0, 0}, {2, 2, 2}, true);
    auto* areaLog = area->AddComponent<Recorder>();
    GameObject* car = Box("Car", {-3, 0, 0}, {0.5f, 0.5f, 0.5f});
    Body(car, true);
    car->AddComponent<Mover>()->velocity = {5, 0, 0};
    auto* carLog = car->AddComponent<Recorder>();
    int stepsInside = 0;
    for (int i = 0; i < 60; ++i) {
        // Taking the count before and after a single step shows whether that step reported
        // contact. The step that brings the exit adds to neither counter and so is not counted as
        // inside.
        const int before = carLog->triggerEnter + carLog->triggerStay;
        Steps(1);
        if (carLog->triggerEnter + carLog->triggerStay > before) ++stepsInside;
    }
    EXPECT_NEAR(car->transform()->position().x, 3.0f, 1e-3f) << "a trigger does not stop anything";
    for (Recorder* log : {areaLog, carLog}) {
        EXPECT_EQ(log->triggerEnter, 1);
        // The first step inside brings the enter instead of a stay, hence one fewer.
        EXPECT_EQ(log->triggerStay, stepsInside - 1);
        EXPECT_EQ(log->triggerExit, 1);
        EXPECT_EQ(log->collisionEnter, 0);
    }
    EXPECT_NEAR(stepsInside, 25, 1);  // (1 + 0.25) * 2 units at 0.1 a step
    ASSERT_EQ(areaLog->triggeredBy.size(), 1u);
    EXPECT_EQ(areaLog->triggeredBy[0], car->GetComponent<BoxCollider>());
}

TEST_F(PhysicsTest, DynamicBodyComesToRestOnAFloorCollider) {
    Floor();
    GameObject* crate = Box("Crate", {0, 3, 0});
    Rigidbody* rb = Body(crate, false);
    auto* log = crate->AddComponent<Recorder>();
    // Three seconds. Falling 2.5 units takes about 0.7 s, or 36 steps, which leaves over 110 steps
    // of resting contact for the stay count below.
    Steps(150);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(rb->velocity().magnitude(), 0.0f, 0.05f);
    EXPECT_EQ(log->collisionEnter, 1);
    // An exit here, or a second enter, would mean that the crate bounces or jitters off the floor
    // while settling.
    EXPECT_EQ(log->collisionExit, 0);
    EXPECT_GT(log->collisionStay, 50);
    EXPECT_NEAR(log->lastNormal.y, 1.0f, 1e-3f) << "the normal points from the floor towards the crate";
    EXPECT_EQ(log->lastOther->name(), "Floor");
    // The floor has a collider but no Rigidbody, so the collision names its object and leaves the
    // body null.
    EXPECT_EQ(log->lastOtherBody, nullptr);
}

TEST_F(PhysicsTest, MovingKinematicBoxHittingADynamicOneTellsBothOnce) {
    // There is no floor in this scene. Without gravity the car stays level with the truck until it
    // is hit.
    Physics::SetGravity(Vector3::zero());
    GameObject* truck = Box("Truck", {-3, 0, 0});
    Rigidbody* truckBody = Body(truck, true);
    auto* mover = truck->AddComponent<Mover>();
    mover->velocity = {5, 0, 0};
    auto* truckLog = truck->AddComponent<Recorder>();
    GameObject* car = Box("Car", {0, 0, 0});
    Rigidbody* carBody = Body(car, false);
    auto* carLog = car->AddComponent<Recorder>();
    // 25 steps of 0.1 take the truck from -3 to -0.5 and its front to 0. The boxes first touch
    // after about 20 steps, so the car is pushed for the last few.
    Steps(25);  // the truck's front reaches the car's middle
    mover->velocity = Vector3::zero();
    // The truck now stands still while the car keeps the speed it was given, so they part and the
    // exit follows.
    Steps(20);
    EXPECT_EQ(truckLog->collisionEnter, 1);
    EXPECT_EQ(carLog->collisionEnter, 1);
    EXPECT_EQ(carLog->lastOther, truck);
    EXPECT_EQ(carLog->lastOtherBody, truckBody);
    EXPECT_EQ(truckLog->lastOtherBody, carBody);
    // Each side gets the normal pointing towards itself, so the two have opposite signs: the car
    // is pushed to +x, and the truck sees -x.
    EXPECT_NEAR(carLog->lastNormal.x, 1.0f, 1e-3f);
    EXPECT_NEAR(truckLog->lastNormal.x, -1.0f, 1e-3f);
    EXPECT_GT(carBody->velocity().x, 4.0f) << "pushed along";
    EXPECT_NEAR(truck->transform()->position().x, -0.5f, 1e-3f) << "never pushed back";
    EXPECT_EQ(carLog->collisionExit, 1);
}

TEST_F(PhysicsTest, LayerMasksFilterQueries) {
    LayerMask::SetLayerName(8, "Floor");
    LayerMask::SetLayerName(9, "Obstacle");
    // Seen from above, the boxes are stacked with gaps: the floor's top is at 0, the obstacle
    // spans 0.5 to 1.5 and the ignored box 2.5 to 3.5. A ray from y = 10 therefore meets them in
    // the reverse order, and the mask decides which one it reports.
    GameObject* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    floor->SetLayer(8);
    GameObject* obstacle = Box("Obstacle", {0, 1, 0});
    obstacle->SetLayer(9);
    GameObject* ignored = Box("Ignored", {0, 3, 0});
    ignored->SetLayer(LayerMask::IgnoreRaycast);
    const uint32_t floorMask = LayerMask::GetMask({"Floor"});
    const uint32_t obstacleMask = LayerMask::GetMask({"Obstacle"});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 20, floorMask));
    EXPECT_EQ(hit.transform, floor->transform());
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 20));
    EXPECT_EQ(hit.collider->gameObject(), obstacle) << "the default mask passes over Ignore Raycast";
    // With every layer asked for, the topmost box is the nearest hit again, which shows that the
    // default mask alone had hidden it.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 20, Physics::AllLayers));
    EXPECT_EQ(hit.collider->gameObject(), ignored);
    // None of the boxes is on this layer, so the ray passes through all three. This overload only
    // answers whether something was hit.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3::down(), 20, LayerMask::GetMask({"Water"})));

    // The sphere spans -0.05 to 0.55 in height, just enough to touch the floor's top at 0 and the
    // obstacle's underside at 0.5.
    const auto both = Physics::OverlapSphere({0, 0.25f, 0}, 0.3f, floorMask | obstacleMask);
    EXPECT_EQ(both.size(), 2u);
    const auto obstacles = Physics::OverlapSphere({0, 0.5f, 0}, 0.3f, obstacleMask);
    ASSERT_EQ(obstacles.size(), 1u);
    EXPECT_EQ(obstacles[0]->gameObject(), obstacle);
    EXPECT_TRUE(Physics::CheckSphere({0, 0.25f, 0}, 0.3f, floorMask));
    EXPECT_FALSE(Physics::CheckSphere({0, 5, 0}, 0.3f, floorMask | obstacleMask));
    // A layer change counts from the next query on.
    obstacle->SetLayer(8);
    // The obstacle is still in the same place, but no object carries layer 9 any more.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0.5f, 0}, 0.3f, obstacleMask).empty());
}

TEST_F(PhysicsTest, CastsHitTheNearestColliderAndNameItsBody) {
    Floor();
    // The body sits on an empty parent and the collider on its child, so a hit has to name two
    // different objects.
    GameObject* nearCar = GameObject::Create("Near");
    nearCar->transform()->SetPosition({0, 0.5f, 4});
    Rigidbody* nearBody = Body(nearCar, true);
    GameObject* model = Box("Model", {0, 0.5f, 4});
    // Both nodes are at the same world position, and the child keeps it when it is parented. If
    // the position were read as local instead, the box would end up at z = 8.
    model->transform()->SetParent(nearCar->transform());
    Box("Far", {0, 0.5f, 8});
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0.5f, 0}, 0.4f, Vector3::forward(), hit, 20));
    EXPECT_EQ(hit.collider->gameObject(), model);
    EXPECT_EQ(hit.rigidbody, nearBody) << "the collider below the body moves with it";
    // The hit's transform is that of the body, not of the collider's own node. Use hit.collider to
    // reach the child.
    EXPECT_EQ(hit.transform, nearCar->transform());
    // The box's front face is at 4 - 0.5 = 3.5. The distance is how far the sphere's centre
    // travels, so its radius comes off: 3.5 - 0.4 = 3.1.
    EXPECT_NEAR(hit.distance, 3.1f, 0.02f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 0.02f);
    ASSERT_TRUE(Physics::BoxCast({0, 0.5f, 0}, {0.2f, 0.2f, 0.2f}, Vector3::forward(), hit,
                                 Quaternion::identity(), 20));
    EXPECT_EQ(hit.collider->gameObject(), model);
    // BoxCast takes half extents, so the leading face starts at 0.2 and travels 3.5 - 0.2 = 3.3.
    EXPECT_NEAR(hit.distance, 3.3f, 0.02f);
    const auto all = Physics::SphereCastAll({0, 0.5f, 0}, 0.4f, Vector3::forward(), 20);
    ASSERT_EQ(all.size(), 2u) << "the floor overlaps the sphere at its start and is left out";
    // The results are expected nearest first: the front faces at 3.5 and 7.5 give distances of 3.1
    // and 7.1.
    EXPECT_EQ(all[0].collider->gameObject(), model);
    EXPECT_EQ(all[1].collider->gameObject()->name(), "Far");
    // The take-off probe: a sphere cast down onto the floor from above the car.
    ASSERT_TRUE(Physics::SphereCast({0, 1, -0.37f}, 0.5f, Vector3::down(), hit, 0.72f));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Floor");
    EXPECT_FALSE(Physics::SphereCast({0, 2, -0.37f}, 0.5f, Vector3::down(), hit, 0.72f));
}

TEST_F(PhysicsTest, DisabledOrInactiveColliderIsGoneFromQueriesAndContactsAndComesBackAfresh) {
    GameObject* coin = Box("Coin", {0, 0, 0}, Vector3::one(), true);
    auto* coinLog = coin->AddComponent<Recorder>();
    GameObject* car = Box("Car", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    Body(car, true);
    // Both boxes share a centre, so the first step brings the enter and the other two a stay each.
    Steps(3);
    ASSERT_EQ(coinLog->triggerEnter, 1);
    ASSERT_EQ(coinLog->triggerStay, 2);

    auto* collider = coin->GetComponent<BoxCollider>();
    collider->SetEnabled(false);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f).size(), 1u) << "only the car is left there";
    Steps(3);
    EXPECT_EQ(coinLog->triggerStay, 2);
    EXPECT_EQ(coinLog->triggerExit, 0) << "a collider that leaves says nothing more";
    // A disabled collider has no place in the world, so its bounds are empty rather than those it
    // had last.
    EXPECT_EQ(collider->bounds().size(), Vector3::zero());
    collider->SetEnabled(true);
    Steps(1);
    // The car has not moved, yet this is an enter and not a stay: leaving the world forgets the
    // old contact.
    EXPECT_EQ(coinLog->triggerEnter, 2);

    // Deactivating the object (the pool's way) does the same, and the pooled object returns cleanly.
    coin->SetActive(false);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f).size(), 1u);
    Steps(2);
    EXPECT_EQ(coinLog->triggerExit, 0);
    // Moved while inactive. The new place has to count as soon as the object is active again,
    // without a step.
    coin->transform()->SetPosition({10, 0, 0});
    coin->SetActive(true);
    ASSERT_EQ(Physics::OverlapSphere({10, 0, 0}, 0.1f).size(), 1u) << "back where it was put";
    const int staysBefore = coinLog->triggerStay;
    Steps(2);
    EXPECT_EQ(coinLog->triggerStay, staysBefore);
    // The coin is now 10 units from the car. Another enter or stay would mean that its old place
    // or its old contact had survived the trip.
    EXPECT_EQ(coinLog->triggerEnter, 2);
}

TEST_F(PhysicsTest, DestroyedObjectsSendNothingMore) {
    GameObject* area = Box("Area", {0, 0, 0}, {2, 2, 2}, true);
    auto* areaLog = area->AddComponent<Recorder>();
    GameObject* car = Box("Car", {0, 0, 0});
    Body(car, true);
    Steps(2);
    ASSERT_EQ(areaLog->triggerEnter, 1);
    // Destroy only marks the object. It stays in the world until the end of a frame, so the test
    // has to run one before it looks.
    Destroy(car);
    runtime.Step(0);  // a frame without a fixed step carries the destruction out
    Steps(3);
    // The two steps before the destruction gave one enter and one stay, and the count must stand
    // still from there.
    EXPECT_EQ(areaLog->triggerStay, 1);
    EXPECT_EQ(areaLog->triggerExit, 0);
    // The area is itself a trigger at this spot, so triggers are left out to show that the car's
    // collider is gone.
    EXPECT_TRUE(
        Physics::OverlapSphere({0, 0, 0}, 0.1f, Physics::AllLayers, QueryTriggerInteraction::Ignore).empty());
}

TEST_F(PhysicsTest, ObjectsAskedToBeDestroyedHearNothingInTheirLastFrame) {
    // Destroyed in FixedUpdate, gone only at the end of the frame: the step in between must not tell it.
    struct SelfDestruct : MonoBehaviour {
        int* heard = nullptr;
        void FixedUpdate() override { Destroy(gameObject()); }
        void OnTriggerEnter(Collider*) override { ++*heard; }
    };
    GameObject* area = Box("Area", {0, 0, 0}, {2, 2, 2}, true);
    auto* areaLog = area->AddComponent<Recorder>();
    GameObject* car = Box("Car", {0, 0, 0});
    Body(car, true);
    // Kept outside the component, because the component no longer exists when the count is read.
    int carHeard = 0;
    car->AddComponent<SelfDestruct>()->heard = &carHeard;
    // A frame of zero length runs no fixed step, so FixedUpdate has not yet asked for the
    // destruction when the real step begins.
    runtime.Step(0);  // Start
    Steps(1);
    EXPECT_EQ(carHeard, 0);
    EXPECT_EQ(areaLog->triggerEnter, 1);  // the area itself is not being destroyed
}

// Each case gives the body the same push and twist and compares the outcome with the two flags of
// the table. The car is turned by 90 degrees so that world and own axes differ: its nose points
// along world x, the axis on which the movement is read, while the pitch is about its own x axis.
TEST_F(PhysicsTest, ConstraintsHoldTheAxesTheyName) {
    Physics::SetGravity(Vector3::zero());
    struct Case {
        int constraints;
        bool sidewaysMoves;
        bool pitches;  // turns about its own x axis
    };
    for (const Case& c : {Case{96, true, true}, Case{114, false, false}, Case{0, true, true}}) {
        GameObject* car = GameObject::Create("Car");
        car->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
        auto* capsule = car->AddComponent<CapsuleCollider>();
        capsule->SetDirection(2);
        capsule->SetHeight(1.75f);
        Rigidbody* rb = Body(car, false);
        rb->SetConstraints(c.constraints);
        // Without this the spin would fade, and the turn of more than one degree would depend on
        // the default drag.
        rb->SetAngularDrag(0);
        // Taken before the push, as the reference for the angles measured afterwards.
        const Vector3 right = car->transform()->right(), forward = car->transform()->forward();
        rb->AddForce({1, 1, 1}, ForceMode::Impulse);
        rb->AddTorque({0.05f, 0.05f, 0.05f}, ForceMode::Impulse);
        Steps(20);
        const Vector3 moved = car->transform()->position();
        EXPECT_EQ(std::fabs(moved.x) > 0.1f, c.sidewaysMoves) << c.constraints;
        // 20 steps of 0.02 s at 1 unit a second give 0.4. No case holds the y axis, so this must
        // come out the same each time.
        EXPECT_NEAR(moved.y, 0.4f, 1e-3f) << c.constraints;
        EXPECT_EQ(Vector3::Angle(forward, car->transform()->forward()) > 1.0f, c.pitches) << c.constraints;
        if (c.constraints & RigidbodyConstraints::FreezeRotationY) {
            // Neither heading nor roll change: the side axis stays where it was.
            EXPECT_LT(Vector3::Angle(right, car->transform()->right()), 0.05f) << c.constraints;
        }
        // The next car is created at the same origin. The extra step carries the destruction out,
        // so that the two never touch.
        Destroy(car);
        Steps(1);
    }
}

TEST_F(PhysicsTest, ImpulseChangesVelocityByImpulseOverMass) {
    Physics::SetGravity(Vector3::zero());
    GameObject* ball = GameObject::Create("Ball");
    ball->AddComponent<SphereCollider>();
    Rigidbody* rb = Body(ball, false);
    rb->SetMass(4);
    rb->SetVelocity({1, 0, 0});
    rb->AddForce({2, 0, 8}, ForceMode::Impulse);
    // The impulse shows in the velocity at once, before a step: (1, 0, 0) + (2, 0, 8) / 4 = (1.5,
    // 0, 2). The step that follows must not apply it a second time.
    EXPECT_EQ(rb->velocity(), Vector3(1.5f, 0, 2));
    Steps(1);
    EXPECT_EQ(rb->velocity(), Vector3(1.5f, 0, 2));
    EXPECT_NEAR(ball->transform()->position().z, 0.04f, 1e-4f);
    // Unlike the impulse, a force waits for the next step and is scaled by its length, which is
    // why the velocity is read after Steps.
    rb->AddForce({0, 0, 4}, ForceMode::Force);
    Steps(1);
    EXPECT_NEAR(rb->velocity().z, 2.02f, 1e-4f) << "a force acts over the step: 4 N / 4 kg * 0.02 s";
}

TEST_F(PhysicsTest, TimeScaleSlowsPhysicsByTheSameFactor) {
    // Drops a fresh ball for 60 frames of 1/60 s and returns the fixed steps that ran and the
    // speed reached. It puts the time scale back and runs an empty frame to remove the ball, so
    // the second call starts from the same state.
    auto fallAfterOneSecond = [this](float scale) {
        GameObject* ball = GameObject::Create("Ball");
        ball->transform()->SetPosition({0, 100, 0});
        ball->AddComponent<SphereCollider>();
        Rigidbody* rb = Body(ball, false);
        // With no drag the speed is exactly gravity times the time stepped, which the formulas
        // below rely on.
        rb->SetDrag(0);
        Time::SetTimeScale(scale);
        // The counter runs on over both drops, so only the difference belongs to this one.
        const uint64_t stepsBefore = runtime.time().physicsSteps;
        runtime.RunFrames(60, 1.0 / 60.0);
        const uint64_t steps = runtime.time().physicsSteps - stepsBefore;
        const float velocity = rb->velocity().y;
        Time::SetTimeScale(1);
        Destroy(ball);
        runtime.RunFrames(1, 0);
        return std::pair<uint64_t, float>(steps, velocity);
    };
    const auto [normalSteps, normalVelocity] = fallAfterOneSecond(1.0f);
    const auto [slowSteps, slowVelocity] = fallAfterOneSecond(0.05f);
    EXPECT_NEAR(static_cast<double>(normalSteps), 50.0, 1.0);
    // One second at scale 0.05 is 0.05 s of game time, or 2.5 steps of 0.02 s. Only whole steps
    // run, hence the wide tolerance.
    EXPECT_NEAR(static_cast<double>(slowSteps), 2.5, 1.0);
    // Compared with the steps that really ran and not with the nominal second, so a step more or
    // less does not upset the check.
    EXPECT_NEAR(normalVelocity, -9.81f * normalSteps * 0.02f, 1e-2f);
    EXPECT_NEAR(slowVelocity, -9.81f * slowSteps * 0.02f, 1e-3f);
    EXPECT_LT(std::fabs(slowVelocity), std::fabs(normalVelocity) * 0.1f);
}

// No step runs in this test: adding, resizing and querying a collider must work within one frame.
TEST_F(PhysicsTest, ColliderAddedAtRunTimeWorksAtOnce) {
    GameObject* house = GameObject::Create("House");
    house->transform()->SetPosition({5, 0, 0});
    house->transform()->SetLocalScale({2, 2, 2});
    EXPECT_TRUE(Physics::OverlapSphere({5.8f, 0, 0}, 0.1f).empty());
    auto* box = house->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    ASSERT_EQ(Physics::OverlapSphere({5.8f, 0, 0}, 0.1f).size(), 1u) << "the node's scale counts";
    // The default size of 1 times the scale of 2 gives a half width of 1 around x = 5, so the box
    // spans 4 to 6.
    EXPECT_NEAR(box->bounds().max().x, 6.0f, 1e-3f);
    EXPECT_EQ(box->ClosestPoint({9, 0, 0}), Vector3(6, 0, 0));
    box->SetSize({0.5f, 1, 1});
    // The width is now 0.5 * 2 = 1, so the box ends at 5.5 and the sphere from 5.7 to 5.9 misses
    // it.
    EXPECT_TRUE(Physics::OverlapSphere({5.8f, 0, 0}, 0.1f).empty());
}

TEST_F(PhysicsTest, MovedNodesAreSeenByQueriesAndBodies) {
    GameObject* post = Box("Post", {0, 0, 0});
    // Moved after the collider was made and with no step run, so the query itself has to pick up
    // the change.
    post->transform()->SetPosition({20, 0, 0});
    EXPECT_EQ(Physics::OverlapSphere({20, 0, 0}, 0.1f).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.1f).empty());
    GameObject* car = Box("Car", {0, 0, 0});
    Rigidbody* rb = Body(car, true);
    car->transform()->SetPosition({0, 0, 7});
    EXPECT_EQ(rb->position(), Vector3(0, 0, 7)) << "the body takes over its moved node";
    // SetPosition writes through to the node at once, unlike MovePosition, which waits for the
    // step.
    rb->SetPosition({1, 2, 3});
    EXPECT_EQ(car->transform()->position(), Vector3(1, 2, 3));
    // A sphere on its pivot is not placed again for a turn, but a move after turns still counts, and so
    // does a turn once its centre is off the pivot.
    GameObject* coin = GameObject::Create("Coin");
    auto* sphere = coin->AddComponent<SphereCollider>();
    coin->transform()->SetPosition({0, 0, 30});
    for (int i = 0; i < 5; ++i) {
        coin->transform()->Rotate({0, 40, 0}, Space::World);
        runtime.Step(kStep);
    }
    coin->transform()->SetPosition({0, 0, 40});
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 40}, 0.1f).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 30}, 0.1f).empty());
    // With the centre 2 along the node's x axis, a turn does move the sphere: 90 degrees about y
    // takes (2, 0, 0) to (0, 0, -2), so it is found at 40 - 2 = 38.
    sphere->SetCenter({2, 0, 0});
    coin->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 38}, 0.1f).size(), 1u) << "the centre turned to -z";
    // A collider below a node that moves twice, with no look in between: the second move counts too.
    GameObject* truck = GameObject::Create("Truck");
    GameObject* bed = Box("Bed", {0, 0, 0});
    bed->transform()->SetParent(truck->transform());
    truck->transform()->SetPosition({50, 0, 0});
    truck->transform()->SetPosition({60, 0, 0});
    EXPECT_EQ(Physics::OverlapSphere({60, 0, 0}, 0.1f).size(), 1u);
    // The same again around a step, which brings the collider up to date. The move after it must
    // be noticed afresh.
    truck->transform()->SetPosition({70, 0, 0});
    runtime.Step(kStep);
    truck->transform()->SetPosition({80, 0, 0});
    EXPECT_EQ(Physics::OverlapSphere({80, 0, 0}, 0.1f).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere({70, 0, 0}, 0.1f).empty());
    // A body below a body that the step moved is carried along with its node.
    GameObject* train = Box("Train", {100, 0, 0});
    Rigidbody* front = Body(train, true);
    GameObject* wagon = Box("Wagon", {0, 0, 0});
    // Passing false keeps the local values instead of the world position, so the wagon is placed
    // relative to the train.
    wagon->transform()->SetParent(train->transform(), false);
    wagon->transform()->SetLocalPosition({0, 0, 3});
    Body(wagon, true);
    runtime.Step(kStep);
    // Only the front body is told to move. The wagon has its own kinematic body and no target, so
    // it has to follow its node from (100, 0, 3) to (110, 0, 3).
    front->MovePosition({110, 0, 0});
    runtime.Step(kStep);
    EXPECT_EQ(Physics::OverlapSphere({110, 0, 0}, 0.1f).size(), 1u);
    EXPECT_EQ(Physics::OverlapSphere({110, 0, 3}, 0.1f).size(), 1u) << "the wagon came along";
    EXPECT_TRUE(Physics::OverlapSphere({100, 0, 3}, 0.1f).empty());
}

TEST_F(PhysicsTest, CollidersOnAMovingBodyFollowItsMovesAndTheirOwnChangesAndScales) {
    // A small box on a child of a kinematic body, and the body's own box; after each change a query finds
    // the child's box where the node tree puts it, and not where it was.
    GameObject* holder = GameObject::Create("Holder");
    GameObject* car = Box("Car", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
    car->transform()->SetParent(holder->transform(), false);
    Rigidbody* rb = Body(car, true);
    GameObject* mirror = Box("Mirror", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
    mirror->transform()->SetParent(car->transform(), false);
    mirror->transform()->SetLocalPosition({1, 0, 0});
    // Looks for one particular object, since the other box may lie within the same small sphere.
    auto foundAt = [&](Vector3 where, GameObject* which) {
        for (Collider* c : Physics::OverlapSphere(where, 0.05f))
            if (c->gameObject() == which) return true;
        return false;
    };
    Steps(2);
    Vector3 before = mirror->transform()->position();
    // Each change is followed by a couple of steps, then looked at.
    auto check = [&](const char* what) {
        Steps(2);
        const Vector3 now = mirror->transform()->position();
        EXPECT_TRUE(foundAt(now, mirror)) << what << ": at " << now.x << " " << now.y << " " << now.z;
        // Some changes, such as the child turning on the spot, leave the box where it was. Its old
        // place is then still occupied and must not be expected to be empty.
        if (Vector3::Distance(now, before) > 0.5f) {
            EXPECT_FALSE(foundAt(before, mirror)) << what << ": left behind";
        }
        EXPECT_TRUE(foundAt(car->transform()->position(), car)) << what << ": the body's own box";
        before = now;
    };
    rb->MovePosition({5, 0, 0});
    check("the body moves");
    rb->MovePosition({6, 0, 0});
    check("the body moves again");
    rb->MoveRotation(Quaternion::Euler(0, 90, 0));
    check("the body turns");
    mirror->transform()->SetLocalPosition({0, 0, 2});
    check("the child moves on the body");
    mirror->transform()->SetLocalRotation(Quaternion::Euler(0, 45, 0));
    check("the child turns on the body");
    car->transform()->SetLocalScale({2, 2, 2});
    check("the body grows");
    holder->transform()->SetLocalScale({2, 2, 2});
    check("the body's parent grows evenly");
    // The stretch runs along the parent's z axis, while the child is turned 45 degrees on a body
    // turned 90, so it does not line up with the child's box.
    holder->transform()->SetLocalScale({1, 1, 3});
    check("the body's parent stretches");
    // Turned back, the child's offset lies along the stretched axis: 2 times the body's scale of 2
    // times 3 puts it 12 units from the body in z.
    rb->MoveRotation(Quaternion::Euler(0, 0, 0));
    check("the body turns under the stretched parent");
    rb->MovePosition({7, 0, 0});
    check("the body moves under the stretched parent");
}

TEST_F(PhysicsTest, SteeredDynamicCarTakesItsHeadingFromTheNodeAndItsPositionFromTheMove) {
    Floor();
    GameObject* car = GameObject::Create("Car");
    car->transform()->SetPosition({0, 0.02f, 0});
    auto* capsule = car->AddComponent<CapsuleCollider>();
    capsule->SetDirection(2);
    capsule->SetHeight(1.75f);
    capsule->SetCenter({0, 0.5f, 0});
    Rigidbody* rb = Body(car, false);
    // Heading and roll are held, so contact with the floor cannot turn the car away from the
    // heading set on the node. Pitch stays free.
    rb->SetConstraints(RigidbodyConstraints::FreezeRotationY | RigidbodyConstraints::FreezeRotationZ);
    // Lets the car drop the last 0.02 onto the floor before it is driven.
    Steps(30);
    const float speed = 10;
    for (int i = 0; i < 50; ++i) {
        // The floor steers the heading through the node, the mover moves the body.
        car->transform()->SetForward(Vector3(1, 0, 1).normalized());
        // The heading is read back from the node just written, so the move has to come after it.
        // Writing the rotation must not cancel the position asked for here, nor the other way
        // round.
        rb->MovePosition(rb->position() + car->transform()->forward() * speed * 0.02f);
        Steps(1);
    }
    const Vector3 p = car->transform()->position();
    // 50 steps of 10 * 0.02 = 0.2 make 10 units along the diagonal, about 7.07 on each axis.
    EXPECT_NEAR(p.x, 10.0f / std::sqrt(2.0f) * 1.0f, 0.1f);
    EXPECT_NEAR(p.z, 10.0f / std::sqrt(2.0f) * 1.0f, 0.1f);
    EXPECT_NEAR(p.y, 0.0f, 0.03f) << "it rides on the floor";
    // DeltaAngle gives the shortest difference, so an angle reported a full turn away would still
    // match.
    EXPECT_NEAR(Mathf::DeltaAngle(45, car->transform()->eulerAngles().y), 0.0f, 0.1f);
}

TEST_F(PhysicsTest, CollidersBelowARigidBodyReportToBothObjects) {
    GameObject* car = GameObject::Create("Car");
    Rigidbody* rb = Body(car, true);
    auto* carLog = car->AddComponent<Recorder>();
    GameObject* model = GameObject::Create("Model");
    model->transform()->SetParent(car->transform());
    model->transform()->SetLocalPosition({0, 0, 1});
    model->AddComponent<BoxCollider>();
    auto* modelLog = model->AddComponent<Recorder>();
    EXPECT_EQ(model->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
    GameObject* coin = Box("Coin", {0, 0, 5}, Vector3::one(), true);
    auto* coinLog = coin->AddComponent<Recorder>();
    // Only the parent is moved. The model's box lands at 3.5 + 1 = 4.5 and spans 4 to 5,
    // overlapping the coin's 4.5 to 5.5.
    car->transform()->SetPosition({0, 0, 3.5f});
    Steps(1);
    EXPECT_EQ(carLog->triggerEnter, 1);
    EXPECT_EQ(modelLog->triggerEnter, 1);
    // Car and model each hear of the touch, but the coin hears it once, because there is a single
    // pair of colliders.
    EXPECT_EQ(coinLog->triggerEnter, 1);
    ASSERT_EQ(coinLog->triggeredBy.size(), 1u);
    EXPECT_EQ(coinLog->triggeredBy[0]->gameObject(), model);

    // Without its body the model's collider stays, as a static one.
    Destroy(rb);
    Steps(1);
    EXPECT_EQ(model->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    // The coin's trigger reaches into this sphere as well, so triggers are left out to count the
    // model alone.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 4.5f}, 0.1f, Physics::AllLayers, QueryTriggerInteraction::Ignore)
                  .size(),
              1u);
}

TEST_F(PhysicsTest, InstantiatedTemplatesJoinTheWorldAndTheTemplateDoesNot) {
    GameObject* prefab = GameObject::CreateTemplate("Taxi");
    prefab->AddComponent<BoxCollider>()->SetSize({1, 1, 2});
    prefab->AddComponent<Rigidbody>()->SetIsKinematic(true);
    // The template has a collider at this spot, yet it takes no part in the world.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.1f).empty());
    GameObject* taxi = Instantiate(prefab, Vector3(3, 0, 0), Quaternion::identity());
    // At z = 0.9 the sphere is inside the box only if the copy took over the length of 2; with the
    // default size of 1 it would end at 0.5.
    const auto found = Physics::OverlapSphere({3, 0, 0.9f}, 0.05f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject(), taxi);
    EXPECT_TRUE(taxi->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_EQ(found[0]->attachedRigidbody(), taxi->GetComponent<Rigidbody>());
}

TEST_F(PhysicsTest, IgnoredLayerPairsPassThroughEachOther) {
    GameObject* floor = Floor();
    floor->SetLayer(8);
    GameObject* ball = GameObject::Create("Ball");
    ball->SetLayer(9);
    ball->transform()->SetPosition({0, 1, 0});
    ball->AddComponent<SphereCollider>();
    Body(ball, false);
    Physics::IgnoreLayerCollision(8, 9);
    // Asked with the layers swapped, since the setting belongs to the pair and not to a direction.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    Steps(50);
    // In one second of free fall the ball drops nearly 5 units. Had the floor stopped it, it would
    // still be above y = 0.
    EXPECT_LT(ball->transform()->position().y, -1.0f);
    Physics::IgnoreLayerCollision(8, 9, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
}

TEST_F(PhysicsTest, MeshColliderFollowsItsMesh) {
    // Kept in the fixture and not in a local, because the collider holds a plain pointer to it
    // until the runtime is gone.
    Mesh& road = *meshes.emplace_back(std::make_unique<Mesh>("Road"));
    road.vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // Both triangles are wound so that the surface faces up, towards the rays and the crate that
    // come from above.
    road.triangles = {0, 2, 1, 0, 3, 2};
    // The arrays are written directly, so the mesh has to be told that they have changed.
    road.MarkChanged();
    GameObject* go = GameObject::Create("Road");
    go->AddComponent<MeshCollider>()->SetSharedMesh(&road);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 5, 1}, Vector3::down(), hit, 10));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    // Pooled road meshes are rebuilt in place.
    for (Vector3& v : road.vertices) v.y = 2;
    // The collider still points to the same mesh and is not given it again. This call is what
    // makes the next query see the surface at 2.
    road.MarkChanged();
    ASSERT_TRUE(Physics::Raycast({1, 5, 1}, Vector3::down(), hit, 10));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
    GameObject* crate = Box("Crate", {0, 4, 0});
    Body(crate, false);
    Steps(100);
    EXPECT_NEAR(crate->transform()->position().y, 2.5f, 0.03f);

    // A bare surface cannot move as a dynamic body: it becomes its hull, and the author is told.
    LogCapture log;
    GameObject* ramp = GameObject::Create("Ramp");
    ramp->transform()->SetPosition({20, 0, 0});
    Body(ramp, false);
    ramp->AddComponent<MeshCollider>()->SetSharedMesh(&road);
    EXPECT_TRUE(log.Contains("\"Ramp\" is not convex", LogType::Warning));
    EXPECT_TRUE(Physics::CheckSphere({20, 2, 0}, 0.1f)) << "its hull: the flat square, 2 up";
}

// Switches its object off when something enters its trigger, as a collected coin does.
class Collect : public MonoBehaviour {
  public:
    // Runs while the step's messages are still being handed out, so the collider leaves the world
    // with other listeners still waiting for their turn.
    void OnTriggerEnter(Collider*) override { gameObject()->SetActive(false); }
};

TEST_F(PhysicsTest, ObjectSwitchedOffByItsOwnTriggerHearsNothingMoreAndNeitherDoesTheCar) {
    GameObject* coin = Box("Coin", {0, 0, 2}, Vector3::one(), true);
    // Has to be added before the Recorder: the check below relies on this component hearing the
    // trigger first.
    coin->AddComponent<Collect>();
    auto* coinLog = coin->AddComponent<Recorder>();
    GameObject* car = Box("Car", {0, 0, 0});
    // The move puts the car's box at 1 to 2 in z, overlapping the coin's 1.5 to 2.5.
    Body(car, true)->MovePosition({0, 0, 1.5f});
    auto* carLog = car->AddComponent<Recorder>();
    Steps(3);
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(coinLog->triggerEnter, 0) << "the object was switched off before this component's turn";
    EXPECT_EQ(carLog->triggerEnter, 0) << "a collider that left in a message is not named afterwards";
    EXPECT_EQ(carLog->triggerStay + carLog->triggerExit, 0);
}

TEST_F(PhysicsTest, CrashedTrafficTurnsDynamicAndTakesItsKnockBack) {
    Floor();
    GameObject* taxi = Box("Taxi", {0, 0.5f, 0}, {1, 1, 2});
    Rigidbody* rb = Body(taxi, true);
    rb->SetUseGravity(false);
    rb->SetMass(20);
    auto* mover = taxi->AddComponent<Mover>();
    mover->velocity = {0, 0, 6};
    Steps(10);
    EXPECT_NEAR(taxi->transform()->position().z, 1.2f, 1e-3f);
    // Stop, then roll: dynamic under gravity with an impulse and an angular impulse.
    mover->velocity = Vector3::zero();
    // An enabled mover would go on asking for a move in each step, even at zero speed, and so
    // interfere with the body once it is dynamic.
    taxi->GetComponent<Mover>()->SetEnabled(false);
    // Comes before the impulses, which are meant for a dynamic body.
    rb->SetIsKinematic(false);
    rb->SetUseGravity(true);
    rb->AddForce(Vector3(1, 0, 1) * 40, ForceMode::Impulse);
    rb->AddTorque(Vector3(1, 0, -1) * 10 * Mathf::PI, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-3f) << "40 / 20 kg";
    EXPECT_GT(rb->angularVelocity().magnitude(), 1.0f);
    Steps(1);
    // One step at 2 units a second is 0.04.
    EXPECT_GT(taxi->transform()->position().x, 0.03f) << "thrown off its lane";
    Steps(100);
    EXPECT_LT(rb->velocity().magnitude(), 2.0f) << "and comes to rest on the floor";
    EXPECT_GT(taxi->transform()->position().y, 0.0f);
    // Back to the pool and out again: kinematic, still, where it is put.
    taxi->SetActive(false);
    // Changed while the object is inactive, so it returns as a kinematic body and the speed of the
    // crash must not come back with it.
    rb->SetIsKinematic(true);
    taxi->transform()->SetPositionAndRotation({5, 0.5f, 0}, Quaternion::identity());
    taxi->SetActive(true);
    EXPECT_EQ(rb->velocity(), Vector3::zero());
    EXPECT_EQ(rb->position(), Vector3(5, 0.5f, 0));
    Steps(5);
    // Five steps without drift show that neither gravity nor an old velocity still acts on it.
    EXPECT_EQ(taxi->transform()->position(), Vector3(5, 0.5f, 0));
}

TEST_F(PhysicsTest, ColliderAddedToAMovingBodyKeepsItsMotion) {
    Physics::SetGravity(Vector3::zero());
    GameObject* car = GameObject::Create("Car");
    auto* capsule = car->AddComponent<CapsuleCollider>();
    capsule->SetDirection(2);
    capsule->SetCenter({0, 0.5f, 0});
    Rigidbody* rb = Body(car, false);
    rb->SetVelocity({0, 0, 5});
    Steps(10);
    const Vector3 before = car->transform()->position();
    // The wreck collider goes onto the model, below the body.
    GameObject* model = GameObject::Create("Model");
    model->transform()->SetParent(car->transform(), false);
    auto* wreck = model->AddComponent<BoxCollider>();
    wreck->SetSize({1, 0.5f, 1});
    wreck->SetCenter({0, 0.4f, 0});
    EXPECT_EQ(wreck->attachedRigidbody(), rb);
    // Adding a shape below the body must not shift it, not even by rounding, hence the exact
    // comparison.
    EXPECT_EQ(car->transform()->position(), before);
    Steps(10);
    // 10 steps of 0.02 s at 5 units a second make one more unit, as if nothing had been added.
    EXPECT_NEAR(car->transform()->position().z, before.z + 1.0f, 1e-3f);
    EXPECT_NEAR(rb->velocity().z, 5.0f, 1e-3f);
    // A corner of the wreck box that the capsule does not reach.
    const auto atCorner =
        Physics::OverlapSphere(car->transform()->TransformPoint({0.48f, 0.17f, 0.48f}), 0.01f);
    // The point is 0.48 to the side of the capsule's axis and 0.33 below it, about 0.58 away, so
    // only the new box can be found there.
    ASSERT_EQ(atCorner.size(), 1u);
    EXPECT_EQ(atCorner[0], wreck);
}

TEST_F(PhysicsTest, RigidBodyAddedAfterItsColliderTakesItOver) {
    GameObject* crate = Box("Crate", {0, 3, 0});
    Floor();
    Steps(5);
    EXPECT_EQ(crate->transform()->position().y, 3.0f) << "static without a body";
    // The collider was static until now. The new body has to take it over without it being added
    // again, and the crate then falls.
    Rigidbody* rb = Body(crate, false);
    EXPECT_EQ(crate->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
    Steps(100);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
}

// Uses no fixture, because the fixture would add the physics system before the first object
// exists.
TEST(PhysicsSystemTest, JoinsWhatIsAlreadyActiveAndQueriesWithoutItFindNothing) {
    Runtime runtime;
    GameObject* floor = GameObject::Create("Floor");
    floor->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
    GameObject* idle = GameObject::Create("Idle");
    idle->AddComponent<BoxCollider>();
    idle->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down(), 10, Physics::AllLayers));
    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
    // From here on the system has to find the floor that was created earlier, and to pass over the
    // object that is inactive.
    runtime.AddSystem(std::make_unique<PhysicsSystem>());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), hit, 10));
    EXPECT_EQ(hit.collider->gameObject(), floor);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 10, LayerMask::Everything).size() == 1u);
    // The idle box was made before the system and has never been active under it, so switching it
    // on is what brings it in.
    idle->SetActive(true);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 10, LayerMask::Everything).size(), 2u);
}

}  // namespace
}  // namespace engine
