// Typed component look-ups: by base class, through an interface, on copies, and not on components that
// are on their way out.

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

using namespace engine;

class IObstacle {
  public:
    virtual ~IObstacle() = default;
    virtual int Weight() const = 0;
};

class Base : public MonoBehaviour {
  public:
    int value = 1;
};

// The interface comes second, so it sits at an offset inside the object.
class Truck final : public Base, public IObstacle {
  public:
    int Weight() const override { return 40 + value; }
};

class Plain final : public Component {};

TEST(ComponentLookup, FindsComponentsByTheirClassBaseOrInterface) {
    Runtime runtime;
    GameObject* go = GameObject::Create("go");
    go->AddComponent<Plain>();
    Truck* truck = go->AddComponent<Truck>();
    truck->value = 2;

    struct Case {
        const char* what;
        const void* found;
        const void* expected;
    };
    const Case cases[] = {
        {"exact class", go->GetComponent<Truck>(), truck},
        {"base class", go->GetComponent<Base>(), static_cast<Base*>(truck)},
        {"behaviour", go->GetComponent<Behaviour>(), static_cast<Behaviour*>(truck)},
        {"mono behaviour", go->GetComponent<MonoBehaviour>(), static_cast<MonoBehaviour*>(truck)},
        {"interface", go->GetComponent<IObstacle>(), static_cast<IObstacle*>(truck)},
        {"the node", go->GetComponent<Transform>(), go->transform()},
        {"absent", go->GetComponent<Camera>(), nullptr},
    };
    // Asked twice: the first answer is worked out, the second remembered; both must agree.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) EXPECT_EQ(c.found, c.expected) << c.what << ", round " << round;
    EXPECT_EQ(go->GetComponent<IObstacle>()->Weight(), 42);
    EXPECT_EQ(go->GetComponents<Component>().size(), 3u);
    EXPECT_EQ(go->GetComponents<Behaviour>().size(), 1u);
}

TEST(ComponentLookup, CopiesAreFoundLikeTheirOriginalsAndDestroyedOnesAreNot) {
    Runtime runtime;
    GameObject* original = GameObject::Create("truck");
    original->AddComponent<Truck>()->value = 5;
    GameObject* copy = Instantiate(original);
    ASSERT_NE(copy->GetComponent<IObstacle>(), nullptr);
    EXPECT_EQ(copy->GetComponent<IObstacle>()->Weight(), 45);
    EXPECT_NE(copy->GetComponent<Truck>(), original->GetComponent<Truck>());

    Destroy(copy->GetComponent<Truck>());
    EXPECT_EQ(copy->GetComponent<IObstacle>(), nullptr);
    runtime.Step(1.0 / 60);
    EXPECT_EQ(copy->GetComponent<Base>(), nullptr);
    // The original still answers, so nothing wrong was remembered while its copy's part went.
    EXPECT_EQ(original->GetComponent<IObstacle>()->Weight(), 45);
}

}  // namespace
