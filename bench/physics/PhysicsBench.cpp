// One fixed step of a course-sized scene: 300 static boxes (road floors and houses), 60 kinematic cars
// crossing the road, the player's dynamic car driving along it and 20 coin triggers on it. Stepped through
// the engine's facade (nodes, components, messages), through the physics server alone, and as the same
// bodies set up directly in Bullet; the ratios to Bullet are printed at the end.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "platform/physics/PhysicsServer.h"

namespace {

constexpr float kDt = 0.02f;

// Runs the timed loop and reports the allocations per step alongside the time.
template <class Step>
void TimeSteps(benchmark::State& state, Step&& step) {
    // Scene building and warm-up happen before this call and stay out of the count. The count
    // covers the whole process, so allocations on other threads are included.
    const uint64_t before = zandor_bench::AllocationCount();
    for (auto _ : state) step();
    const uint64_t made = zandor_bench::AllocationCount() - before;
    state.counters["allocs/step"] = static_cast<double>(made) / static_cast<double>(state.iterations());
}
constexpr int kFloors = 100;
constexpr int kHouses = 200;
constexpr int kMovers = 60;
constexpr int kCoins = 20;
constexpr float kFloorLength = 6;
constexpr float kCarSpeed = 10;
// 100 * 6 - 10 = 590. The last floor ends at 597, so the car is sent back before it runs out of
// road.
constexpr float kCourseEnd = kFloors * kFloorLength - 10;

struct Box {
    float x, y, z, hx, hy, hz;
};

// The same layout for all three runs.
struct Layout {
    std::vector<Box> statics, coins;
    std::vector<Box> movers;
    std::vector<float> speeds;
    Layout() {
        // Floor tops lie at y = 0: centre -0.5 plus half height 0.5. Neighbours meet edge to edge,
        // since the half length is half the spacing.
        for (int i = 0; i < kFloors; ++i)
            statics.push_back({0, -0.5f, i * kFloorLength, 6, 0.5f, kFloorLength / 2});
        for (int i = 0; i < kHouses; ++i) {
            // Houses come in pairs that share a row. For i = 4 and 5, i / 2 is 2 and z is 12, with
            // x at -10 and 11; all stand clear of the floor's edge at 6.
            const float side = i % 2 ? 1.0f : -1.0f;
            statics.push_back({side * (9.0f + (i % 3)), 1.5f, (i / 2) * kFloorLength, 1, 1.5f, 1});
        }
        for (int i = 0; i < kMovers; ++i) {
            // The start x cycles through -14, -7, 0 and 7, and rows lie 9.6 apart. Mover 3 starts
            // at x = 7, z = 31.8 with speed 7, so it heads for +14.
            movers.push_back({-14.0f + (i * 7 % 28), 0.5f, i * kFloorLength * 1.6f + 3, 1, 0.5f, 0.5f});
            speeds.push_back((i % 2 ? 1.0f : -1.0f) * (4.0f + (i % 5)));
        }
        for (int i = 0; i < kCoins; ++i) coins.push_back({0, 0.5f, i * 30.0f + 15, 0.5f, 0.5f, 0.5f});
    }
};

const Layout& TheLayout() {
    static const Layout layout;
    return layout;
}

// Movers wrap at the road's edges and the car returns to the start at the end of the course, or when
// traffic knocked it off the road.
float NextMoverX(float x, float speed, bool& wrapped) {
    // A mover at 13.95 with speed 8 reaches 14.11 and is put at -14. That is not beyond the limit,
    // so it does not wrap again at once. wrapped is written on each call, so callers may pass it
    // uninitialised.
    x += speed * kDt;
    wrapped = std::fabs(x) > 14.0f;
    if (wrapped) x = x > 0 ? -14.0f : 14.0f;
    return x;
}
bool CarNeedsReset(float x, float y, float z) {
    return z > kCourseEnd || std::fabs(x) > 1.5f || y < -1.0f;
}

// ---- through the engine's facade ----

class Counter : public engine::MonoBehaviour {
  public:
    // Gives the messages a receiver, so the cost of delivering them is part of the time.
    int messages = 0;
    void OnTriggerEnter(engine::Collider*) override { ++messages; }
    void OnCollisionStay(const engine::Collision&) override { ++messages; }
};

void BM_StepThroughEngine(benchmark::State& state) {
    engine::Runtime runtime;
    auto* physics = runtime.AddSystem(std::make_unique<engine::PhysicsSystem>());
    const Layout& layout = TheLayout();
    auto box = [](const Box& b, bool trigger) {
        engine::GameObject* go = engine::GameObject::Create("Box");
        go->transform()->SetPosition({b.x, b.y, b.z});
        auto* c = go->AddComponent<engine::BoxCollider>();
        c->SetSize({2 * b.hx, 2 * b.hy, 2 * b.hz});
        c->SetIsTrigger(trigger);
        return go;
    };
    for (const Box& b : layout.statics) box(b, false);
    for (const Box& b : layout.coins) box(b, true);
    std::vector<engine::Rigidbody*> movers;
    for (const Box& b : layout.movers) {
        engine::GameObject* go = box(b, false);
        go->AddComponent<Counter>();
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->SetIsKinematic(true);
        movers.push_back(rb);
    }
    engine::GameObject* car = engine::GameObject::Create("Car");
    auto* capsule = car->AddComponent<engine::CapsuleCollider>();
    capsule->SetDirection(2);
    capsule->SetHeight(1.75f);
    capsule->SetCenter({0, 0.5f, 0});
    auto* carBody = car->AddComponent<engine::Rigidbody>();
    carBody->SetConstraints(engine::RigidbodyConstraints::FreezeRotationY |
                            engine::RigidbodyConstraints::FreezeRotationZ);
    auto* counter = car->AddComponent<Counter>();

    auto step = [&] {
        for (size_t i = 0; i < movers.size(); ++i) {
            engine::Vector3 p = movers[i]->position();
            bool wrapped;
            p.x = NextMoverX(p.x, layout.speeds[i], wrapped);
            // A wrap is a jump of about 28 units, not a motion, so it goes through SetPosition
            // instead of MovePosition.
            if (wrapped)
                movers[i]->SetPosition(p);
            else
                movers[i]->MovePosition(p);
        }
        const engine::Vector3 c = carBody->position();
        if (CarNeedsReset(c.x, c.y, c.z)) {
            carBody->SetPosition({0, 0, 0});
            carBody->SetRotation(engine::Quaternion::identity());
            carBody->SetVelocity(engine::Vector3::zero());
            carBody->SetAngularVelocity(engine::Vector3::zero());
        } else {
            // 0.2 units per step along the car's own forward, so a pitched car also moves in y.
            carBody->MovePosition(c + car->transform()->forward() * kCarSpeed * kDt);
        }
        // Only the physics system is stepped, not the whole runtime, so no other frame work enters
        // the time.
        physics->PhysicsStep(kDt);
    };
    // These 100 steps are 2 s of simulated time, which keeps the scene's first contacts out of the
    // timing.
    for (int i = 0; i < 100; ++i) step();
    TimeSteps(state, step);
    benchmark::DoNotOptimize(counter->messages);
    // A running total that includes the 100 warm-up steps, unlike allocs/step.
    state.counters["messages"] = counter->messages;
}

// ---- through the physics server alone ----

void BM_StepThroughServer(benchmark::State& state) {
    namespace pp = platform::physics;
    auto server = pp::CreateBulletPhysicsServer();
    const Layout& layout = TheLayout();
    auto box = [&](const Box& b, pp::BodyType type, bool trigger) {
        pp::BodyDesc d;
        d.type = type;
        d.pose.position = {b.x, b.y, b.z};
        const pp::BodyId id = server->CreateBody(d);
        pp::ColliderDesc c;
        c.shape.type = pp::ShapeType::Box;
        c.shape.halfExtents = {b.hx, b.hy, b.hz};
        c.isTrigger = trigger;
        server->AddCollider(id, c);
        return id;
    };
    for (const Box& b : layout.statics) box(b, pp::BodyType::Static, false);
    for (const Box& b : layout.coins) box(b, pp::BodyType::Static, true);
    std::vector<pp::BodyId> movers;
    for (const Box& b : layout.movers) movers.push_back(box(b, pp::BodyType::Kinematic, false));
    pp::BodyDesc cd;
    cd.type = pp::BodyType::Dynamic;
    cd.locks = pp::Lock::AngularY | pp::Lock::AngularZ;
    const pp::BodyId car = server->CreateBody(cd);
    pp::ColliderDesc cc;
    cc.shape.type = pp::ShapeType::Capsule;
    cc.shape.radius = 0.5f;
    cc.shape.height = 1.75f;
    cc.shape.axis = 2;
    // Lifts the capsule by its radius so the body's origin stays at road level, as in the engine
    // run.
    cc.local.position = {0, 0.5f, 0};
    server->AddCollider(car, cc);
    size_t pairs = 0;

    auto step = [&] {
        for (size_t i = 0; i < movers.size(); ++i) {
            pp::Pose p = server->pose(movers[i]);
            bool wrapped;
            p.position.x = NextMoverX(p.position.x, layout.speeds[i], wrapped);
            if (wrapped)
                server->SetPose(movers[i], p);
            else
                server->MoveKinematic(movers[i], p);
        }
        pp::Pose c = server->pose(car);
        if (CarNeedsReset(c.position.x, c.position.y, c.position.z)) {
            server->SetPose(car, {});
            server->SetLinearVelocity(car, {});
            server->SetAngularVelocity(car, {});
        } else {
            // 0.2 units along the world's z; the other two runs follow the car's own forward axis
            // instead.
            c.position.z += kCarSpeed * kDt;
            server->SetPose(car, c);
        }
        server->Step(kDt);
        pairs += server->contactPairs().size();
    };
    for (int i = 0; i < 100; ++i) step();
    TimeSteps(state, step);
    benchmark::DoNotOptimize(pairs);
}

// ---- the same bodies directly in Bullet ----

void BM_StepBulletDirect(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // The world keeps pointers to these four objects and owns none of them, so they are declared
    // first and destroyed after it.
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);  // the tuning the server uses too, so only the layer differs
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    const Layout& layout = TheLayout();
    auto box = [&](const Box& b, int flags) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.hx, b.hy, b.hz)));
        // Mass 0 makes the body static in Bullet. Without a motion state, positions are read from
        // and written to the body itself.
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shapes.back().get());
        info.m_startWorldTransform.setIdentity();
        info.m_startWorldTransform.setOrigin(btVector3(b.x, b.y, b.z));
        bodies.push_back(std::make_unique<btRigidBody>(info));
        bodies.back()->setCollisionFlags(bodies.back()->getCollisionFlags() | flags);
        // Sleeping bodies are skipped by the kinematic update and, with forced updates off, by the
        // bounding-box refresh, so a mover has to stay awake.
        if (flags & btCollisionObject::CF_KINEMATIC_OBJECT)
            bodies.back()->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(bodies.back().get());
        return bodies.back().get();
    };
    for (const Box& b : layout.statics) box(b, 0);
    for (const Box& b : layout.coins) box(b, btCollisionObject::CF_NO_CONTACT_RESPONSE);
    std::vector<btRigidBody*> movers;
    for (const Box& b : layout.movers) movers.push_back(box(b, btCollisionObject::CF_KINEMATIC_OBJECT));
    // Bullet's height excludes the caps: 1.75 - 2 * 0.5 = 0.75.
    shapes.push_back(std::make_unique<btCapsuleShapeZ>(0.5f, 0.75f));
    btVector3 inertia;
    shapes.back()->calculateLocalInertia(1, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shapes.back().get(), inertia);
    info.m_startWorldTransform.setIdentity();
    // A Bullet body's origin is its centre of mass, here the capsule's centre, so it sits 0.5
    // above the origin used in the other runs.
    info.m_startWorldTransform.setOrigin(btVector3(0, 0.5f, 0));
    bodies.push_back(std::make_unique<btRigidBody>(info));
    btRigidBody* car = bodies.back().get();
    car->setAngularFactor(btVector3(1, 0, 0));
    car->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(car);

    auto step = [&] {
        for (size_t i = 0; i < movers.size(); ++i) {
            btTransform t = movers[i]->getWorldTransform();
            bool wrapped;
            t.getOrigin().setX(NextMoverX(t.getOrigin().x(), layout.speeds[i], wrapped));
            movers[i]->setWorldTransform(t);
            // Bullet derives a kinematic body's velocity from the interpolation transform and the
            // world transform. Moving both makes a wrap count as standing still; otherwise 28
            // units in 0.02 s would give the mover 1400 units/s in its contacts.
            if (wrapped) movers[i]->setInterpolationWorldTransform(t);
        }
        btTransform c = car->getWorldTransform();
        // The 0.5 is taken off again to compare road-level heights: a centre at 0.5 counts as 0.
        if (CarNeedsReset(c.getOrigin().x(), c.getOrigin().y() - 0.5f, c.getOrigin().z())) {
            c.setIdentity();
            c.setOrigin(btVector3(0, 0.5f, 0));
            // Has to come before setCenterOfMassTransform below, which copies the velocities into
            // the interpolation state.
            car->setLinearVelocity(btVector3(0, 0, 0));
            car->setAngularVelocity(btVector3(0, 0, 0));
        } else {
            // Column 2 of the basis is the body's z axis in world space, so this matches forward()
            // in the engine run.
            c.getOrigin() += c.getBasis().getColumn(2) * (kCarSpeed * kDt);
        }
        car->setCenterOfMassTransform(c);
        // With 0 substeps Bullet makes one step of exactly kDt, without its time accumulator.
        world.stepSimulation(kDt, 0, kDt);
    };
    for (int i = 0; i < 100; ++i) step();
    TimeSteps(state, step);
    // The vectors are declared after the world and die before it, so the bodies must leave the
    // world while they still exist.
    for (auto& b : bodies) world.removeRigidBody(b.get());
}

// Finalize looks these functions up by name, so a rename has to be made there too.
BENCHMARK(BM_StepThroughEngine)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_StepThroughServer)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_StepBulletDirect)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// Prints the usual table and, after it, how each layer compares with Bullet on its own.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the median stands for the benchmark, else its single run.
        for (const Run& r : runs) {
            const std::string& name = r.run_name.function_name;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                median_[name] = r.GetAdjustedCPUTime();
            else if (r.run_type == Run::RT_Iteration)
                cpu_[name] = r.GetAdjustedCPUTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // Medians replace single runs only here, so the order in which the two kinds were reported
        // does not matter.
        for (const auto& [name, time] : median_) cpu_[name] = time;
        const auto bullet = cpu_.find("BM_StepBulletDirect");
        // A filter can leave the Bullet run out; there is then nothing to divide by. Otherwise 300
        // us against 200 us prints 1.50.
        if (bullet == cpu_.end() || bullet->second <= 0) return;
        for (const char* name : {"BM_StepThroughEngine", "BM_StepThroughServer"})
            if (auto it = cpu_.find(name); it != cpu_.end())
                std::printf("%s / BM_StepBulletDirect = %.2f\n", name, it->second / bullet->second);
    }

  private:
    std::map<std::string, double> cpu_, median_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
