/*
 * Checks that a scene load requested during a frame takes effect when that frame ends, and that
 * resources are built on first use and then shared. Scenes and templates are registered as
 * callbacks, and counters in the test show when these run. Each test creates its own Runtime
 * before it registers, loads or creates anything.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
struct Counter : MonoBehaviour {
    // Points to a counter owned by the test, because the component is gone by the time the count
    // is read.
    int* destroyed = nullptr;
    void OnDestroy() override {
        if (destroyed) ++*destroyed;
    }
};
}  // namespace

TEST(Scenes, LoadRunsAtTheEndOfTheFrameKeepsKeptObjectsAndRebuildsTheRest) {
    Runtime rt;
    int builds = 0, destroyed = 0;
    SceneManager::RegisterScene("Game", [&] {
        ++builds;
        GameObject::Create("Course")->AddComponent<Counter>()->destroyed = &destroyed;
    });
    // Builds the scene at once, so builds is 1 before the frame starts and the reload brings it to
    // 2.
    ASSERT_TRUE(rt.scenes().LoadNow("Game"));
    GameObject* kept = GameObject::Create("Ads");
    DontDestroyOnLoad(kept);
    Ref<GameObject> oldCourse(GameObject::Find("Course"));

    struct Loader : MonoBehaviour {
        bool* sawOldCourse = nullptr;
        void Update() override {
            // The request only takes effect at the end of the frame, so the old course can still
            // be found on the next line. The loader belongs to the old scene and goes with it, so
            // it asks for one reload only.
            SceneManager::LoadScene("Game");
            *sawOldCourse = GameObject::Find("Course") != nullptr;
        }
    };
    bool sawOldCourseAfterRequest = false;
    GameObject::Create("Loader")->AddComponent<Loader>()->sawOldCourse = &sawOldCourseAfterRequest;
    rt.Step(1.0 / 60);
    EXPECT_TRUE(sawOldCourseAfterRequest);  // the old scene lives until the frame ends
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(oldCourse);
    EXPECT_NE(GameObject::Find("Course"), nullptr);
    EXPECT_EQ(GameObject::Find("Ads"), kept);
    EXPECT_EQ(GameObject::Find("Loader"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Game");
}

TEST(Scenes, UnknownSceneLogsAnErrorAndLoadsNothing) {
    Runtime rt;
    LogCapture logs;
    GameObject::Create("stay");
    SceneManager::LoadScene("Nowhere");
    rt.Step(1.0 / 60);
    EXPECT_TRUE(logs.Contains("Nowhere", LogType::Error));
    // A failed load leaves the current objects in place.
    EXPECT_NE(GameObject::Find("stay"), nullptr);
}

TEST(Resources, TemplatesAreBuiltOnFirstLoadAndShared) {
    Runtime rt;
    struct Table : MonoBehaviour {
        int rows = 3;
    };
    struct Data {
        int value = 5;
    };
    int builds = 0;
    Resources::RegisterTemplate("Spawner/SpawnerTable", [&] {
        ++builds;
        GameObject* t = GameObject::CreateTemplate("SpawnerTable");
        t->AddComponent<Table>();
        return t;
    });
    Resources::Register<Data>("zandor/Data", [] { return std::make_shared<Data>(); });
    EXPECT_EQ(builds, 0);
    Table* a = Resources::Load<Table>("Spawner/SpawnerTable");
    Table* b = Resources::Load<Table>("Spawner/SpawnerTable");
    ASSERT_NE(a, nullptr);
    // Both loads return the component on the one shared template, so a change made through either
    // pointer would show in the other.
    EXPECT_EQ(a, b);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(Resources::Load<Data>("zandor/Data")->value, 5);
    EXPECT_EQ(Resources::Load<Data>("missing"), nullptr);
    EXPECT_EQ(Resources::Load("missing"), nullptr);
}
