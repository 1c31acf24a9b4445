#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
struct Host : MonoBehaviour {};
}  // namespace

// A predicate that owns a reference, waited on until its owner is switched off from outside: nothing of it
// may be destroyed twice or read after it is gone.
TEST(RoutinePredicates, PredicateOwningAReferenceSurvivesItsOwnerBeingSwitchedOff) {
    Runtime rt;
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    GameObject* other = GameObject::Create("other");
    Ref<GameObject> ref(other);
    bool passed = false;
    auto body = [](Ref<GameObject> r, bool* f) -> Routine {
        auto active = [r] { return r && r->activeSelf(); };
        co_await While(active);
        *f = true;
        auto present = [r] { return r.get() != nullptr; };
        co_await While(present);
    };
    host->StartCoroutine(body(ref, &passed));
    rt.RunFrames(3);
    EXPECT_FALSE(passed);
    other->SetActive(false);
    rt.RunFrames(2);
    EXPECT_TRUE(passed);
    host->gameObject()->SetActive(false);  // stops the routine holding the second predicate
    rt.RunFrames(2);
    EXPECT_TRUE(ref);
}
