/*
 * Places box colliders in a physics world and checks which of them the searcher's overlap and cast
 * queries report. Each query takes a form, a centre or origin, a size and a layer mask, and the
 * form decides how the size is read. The scenes are laid out so that one number, such as a near
 * face at x = 0.55 against a radius of 0.6, decides between a hit and a miss. No frames are
 * stepped, so colliders must be visible to queries as soon as they are placed.
 */
#include "framework/core/ObjectSearcher.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace Orvik {
namespace {

using engine::Vector3;

constexpr int kFloor = 8;
constexpr int kObstacle = 9;
// A mask has one bit per layer, so layer 8 is 256 and layer 9 is 512, and a query with one of them
// ignores the other layer.
constexpr uint32_t kFloorMask = 1u << kFloor;
constexpr uint32_t kObstacleMask = 1u << kObstacle;

class ObjectSearcherTest : public ::testing::Test {
  protected:
    engine::Runtime runtime;
    // The physics system joins the runtime in the constructor, before a test body creates its
    // first collider.
    ObjectSearcherTest() { runtime.AddSystem(std::make_unique<engine::PhysicsSystem>()); }

    engine::GameObject* Box(const char* name, Vector3 position, Vector3 size, int layer,
                            bool trigger = false) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(position);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return go;
    }
};

TEST_F(ObjectSearcherTest, GetObjectFindsCollidersOnTheLayersInsideTheShape) {
    Box("Road", {0, -0.5f, 0}, {10, 1, 40}, kFloor);
    engine::GameObject* taxi = Box("Taxi", {3, 0.5f, 2}, {1, 1, 2}, kObstacle);
    engine::GameObject* house = Box("House", {-4, 0.5f, -1}, {2, 2, 2}, kObstacle, true);
    Box("FarTruck", {0, 0.5f, 12}, {1, 1, 2}, kObstacle);

    // Clearing obstacles within 5 units of the revival point, triggers included.
    auto near =
        ObjectSearcher::GetObject(ObjectSearcher::Form::Sphere, {0, 0.5f, 0}, {5, 0, 0}, kObstacleMask);
    // Only x of the size is used, as the radius. The taxi's nearest point is about 2.7 away and
    // the house's is 3, so both overlap without lying fully inside, while the truck begins at z =
    // 11. The order of the results is left open, hence the two accepted arrangements.
    ASSERT_EQ(near.size(), 2u);
    EXPECT_TRUE((near[0]->gameObject() == taxi && near[1]->gameObject() == house) ||
                (near[0]->gameObject() == house && near[1]->gameObject() == taxi));

    auto inBox =
        ObjectSearcher::GetObject(ObjectSearcher::Form::Box, {0, 0.5f, 0}, {3.5f, 3, 20}, kObstacleMask);
    // The size is read as half extents. The box reaches x = 3.5 and z = 20, which takes in the
    // taxi from x = 2.5 and the truck. As full extents it would end at x = 1.75 and miss the taxi.
    EXPECT_EQ(inBox.size(), 3u);
    EXPECT_EQ(
        ObjectSearcher::GetObject(ObjectSearcher::Form::Box, {0, 0.5f, 0}, {3, 3, 20}, kFloorMask).size(),
        1u);
    // The point form has no volume to overlap with, so it returns nothing even from the taxi's own
    // centre.
    EXPECT_TRUE(ObjectSearcher::GetObject(ObjectSearcher::Form::Point, {3, 0.5f, 2}, {5, 5, 5}, kObstacleMask)
                    .empty());
}

TEST_F(ObjectSearcherTest, CastsAnswerWhetherAndWhatTheyMeet) {
    Box("Road", {0, -0.5f, 0}, {4, 1, 4}, kFloor);
    engine::GameObject* car = engine::GameObject::Create("Car");
    car->transform()->SetPosition({0.8f, 0.5f, 6});
    car->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    engine::GameObject* model = Box("Model", {0.8f, 0.5f, 6}, {0.5f, 1, 1}, kObstacle);
    // Parenting has to keep the world position. Read as local coordinates, the same numbers would
    // move the model to x = 1.6, out of reach of the casts below.
    model->transform()->SetParent(car->transform());

    // A tree is planted only where no floor lies below its spot.
    EXPECT_TRUE(ObjectSearcher::HasObjectInBox({1, 2, 1}, {0.1f, 0.1f, 0.1f}, {0, -1, 0}, 8, kFloorMask));
    // The road ends at x = 2 and the cast box begins at 2.9, so it falls past the edge.
    EXPECT_FALSE(ObjectSearcher::HasObjectInBox({3, 2, 1}, {0.1f, 0.1f, 0.1f}, {0, -1, 0}, 8, kFloorMask));
    EXPECT_TRUE(ObjectSearcher::HasObject({1, 5, 1}, {0, -1, 0}, 10, kFloorMask));
    // From y = 5 the road's top is 5 units down, so a length of 4 stops at y = 1.
    EXPECT_FALSE(ObjectSearcher::HasObject({1, 5, 1}, {0, -1, 0}, 4, kFloorMask)) << "too short";
    EXPECT_FALSE(ObjectSearcher::HasObject({1, 5, 1}, {0, -1, 0}, 10, kObstacleMask));

    // The sphere is wide enough to meet the car's model beside the line; the plain ray passes it.
    engine::Transform* met = ObjectSearcher::RaycastHit(ObjectSearcher::Form::Sphere, {0, 0.5f, 0},
                                                        {0.6f, 0, 0}, {0, 0, 1}, 20, kObstacleMask);
    // The model spans x from 0.55 to 1.05, so a radius of 0.6 around x = 0 just reaches it.
    EXPECT_EQ(met, model->transform()) << "the collider's own node, not its body's";
    // The same 0.6 adds no width for the box form here: the cast along x = 0 passes the model's
    // near side at 0.55.
    EXPECT_EQ(ObjectSearcher::RaycastHit(ObjectSearcher::Form::Box, {0, 0.5f, 0}, {0.6f, 0, 0}, {0, 0, 1}, 20,
                                         kObstacleMask),
              nullptr);
    EXPECT_EQ(ObjectSearcher::RaycastHit(ObjectSearcher::Form::Point, {0.8f, 0.5f, 0}, {}, {0, 0, 1}, 20,
                                         kObstacleMask),
              model->transform());
}

}  // namespace
}  // namespace Orvik
