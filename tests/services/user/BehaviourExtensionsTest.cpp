/*
 * Starts the delayed, repeated and per-frame helpers of BehaviourExtensions on a host component
 * and records when their callbacks run. Each test builds its own Scene, starts routines and then
 * steps the runtime by a number of frames of known length, so expected calls can be worked out by
 * counting. Callbacks write to local variables, which the test compares once the frames have run.
 */
#include "services/user/BehaviourExtensions.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using HyperCasual::BehaviourExtensions;

namespace {

class Host : public engine::MonoBehaviour {};

// Member order matters: the runtime is constructed before the object and component that are
// created under it, and destroyed after the two pointers are gone.
struct Scene {
    engine::Runtime runtime;
    engine::GameObject* go = engine::GameObject::Create("Host");
    Host* host = go->AddComponent<Host>();
    // 0.1 s frames make the seconds easy to count.
    void Frames(int n) { runtime.RunFrames(n, 0.1); }
};

}  // namespace

TEST(BehaviourExtensions, DoRepeatedlyCountsFromOneAndStopsAtTimes) {
    // The limit includes the immediate call: {true, 3} runs at 0, 0.5 and 1.0 s, while {false, 2}
    // first waits 0.5 s. Thirty frames are 3 s, long enough for a routine that ignored its limit
    // to show extra counts.
    const struct {
        bool immediate;
        int times;
        int framesRun;
        std::vector<int> expected;
    } cases[] = {
        {true, 3, 30, {1, 2, 3}},
        {false, 2, 30, {1, 2}},
        {true, 1, 30, {1}},
        {true, -1, 10, {1, 2, 3}},  // forever: 1 at once, then at 0.5 s and 1.0 s
    };
    for (const auto& c : cases) {
        Scene scene;
        std::vector<int> counts;
        BehaviourExtensions::DoRepeatedly(
            *scene.host, 0.5f, [&](int n) { counts.push_back(n); }, c.immediate, c.times);
        scene.Frames(c.framesRun);
        EXPECT_EQ(counts, c.expected) << "immediate " << c.immediate << " times " << c.times;
    }
}

TEST(BehaviourExtensions, NothingStartsWithoutAnActionOrWithNothingToRepeat) {
    Scene scene;
    int calls = 0;
    auto count = [&](int) { ++calls; };
    EXPECT_FALSE(BehaviourExtensions::DoRepeatedly(*scene.host, 0.f, count).IsRunning());
    EXPECT_FALSE(BehaviourExtensions::DoRepeatedly(*scene.host, -1.f, count).IsRunning());
    EXPECT_FALSE(BehaviourExtensions::DoRepeatedly(*scene.host, 1.f, count, true, 0).IsRunning());
    EXPECT_FALSE(BehaviourExtensions::DoRepeatedly(*scene.host, 1.f, {}).IsRunning());
    EXPECT_FALSE(BehaviourExtensions::DoAfterSeconds(*scene.host, 1.f, {}).IsRunning());
    EXPECT_FALSE(BehaviourExtensions::DoOnEveryUpdate(*scene.host, {}).IsRunning());
    // Twenty frames are 2 s, longer than the 1 s delays above, so a routine started by mistake
    // would have had time to count.
    scene.Frames(20);
    EXPECT_EQ(calls, 0);
    // The counterpart to the refusals: the same call with a usable action does give a running
    // routine.
    EXPECT_TRUE(BehaviourExtensions::DoAfterSeconds(*scene.host, 1.f, [] {}).IsRunning());
}

TEST(BehaviourExtensions, DelayedActionsRunOnceWhenTheirTimeComes) {
    Scene scene;
    std::vector<std::string> ran;
    // Started in a different order from the one they fall due in, so the result shows due time and
    // not start order. With 0.1 s frames, 0.25 s is passed in the third frame and 0.45 s in the
    // fifth.
    BehaviourExtensions::DoAfterSeconds(*scene.host, 0.25f, [&] { ran.push_back("seconds"); });
    BehaviourExtensions::DoAfterFrames(*scene.host, 2, [&] { ran.push_back("frames"); });
    BehaviourExtensions::DoOnNextFrame(*scene.host, [&] { ran.push_back("next"); });
    BehaviourExtensions::DoAfterSecondsRealtime(*scene.host, 0.45f, [&] { ran.push_back("realtime"); });
    scene.Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"next"}));
    scene.Frames(10);
    EXPECT_EQ(ran, (std::vector<std::string>{"next", "frames", "seconds", "realtime"}));
}

TEST(BehaviourExtensions, EveryUpdateForSecondsReportsElapsedThenFinishes) {
    Scene scene;
    std::vector<float> elapsed;
    int finished = 0;
    BehaviourExtensions::DoOnEveryUpdate(
        *scene.host, 0.25f, [&](float e) { elapsed.push_back(e); }, [&] { ++finished; });
    scene.Frames(6);
    // A 0.25 s span has room for reports at about 0, 0.1 and 0.2 s; the next, near 0.3 s, would
    // lie past the end and must not be reported.
    ASSERT_GE(elapsed.size(), 3u);
    EXPECT_FLOAT_EQ(elapsed.front(), 0.f) << "starts in the frame it was started";
    for (size_t i = 1; i < elapsed.size(); ++i) EXPECT_GT(elapsed[i], elapsed[i - 1]);
    EXPECT_LE(elapsed.back(), 0.25f);
    EXPECT_EQ(finished, 1);
}

TEST(BehaviourExtensions, RoutinesStopWithTheirObject) {
    Scene scene;
    int calls = 0;
    BehaviourExtensions::DoOnEveryUpdate(*scene.host, [&](float) { ++calls; });
    scene.Frames(3);
    const int before = calls;
    // A lower bound, because a routine may also run in the frame it was started, before the three
    // counted ones.
    EXPECT_GE(before, 3);
    scene.go->SetActive(false);
    scene.Frames(3);
    EXPECT_EQ(calls, before);
}

TEST(BehaviourExtensions, RepeatedlyOnUpdateCatchesUpAfterALongFrame) {
    Scene scene;
    std::vector<int> counts;
    BehaviourExtensions::DoRepeatedlyOnUpdateInSeconds(
        *scene.host, 0.1f, [&](int n) { counts.push_back(n); }, false, 3);
    // One 0.3 s frame spans three 0.1 s intervals, and the missed calls must still come with their
    // own numbers. The five extra frames leave room for rounding and would reveal a fourth call if
    // the limit of 3 were ignored.
    scene.runtime.RunFrames(1, 0.3);
    scene.Frames(5);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
}
