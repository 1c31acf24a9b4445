/*
 * Checks when coroutines started on a host component resume in relation to Update, fixed steps,
 * the time scale and the end of the frame, and what stops them. Routine bodies write into
 * test-owned state through pointers, and the tests advance the Runtime by hand and read what was
 * recorded. The bodies take that state as parameters, since parameters are copied into the
 * coroutine frame while lambda captures stay in the lambda object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
struct Host : MonoBehaviour {
    std::vector<std::string> steps;
    // Lets a routine record how many updates came before it, which shows on which side of Update
    // it resumed.
    int updates = 0;
    void Update() override { ++updates; }
};

constexpr double kFrame = 1.0 / 60.0;

class Routines : public ::testing::Test {
  protected:
    Runtime rt;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};
}  // namespace

TEST_F(Routines, RunSynchronouslyUntilTheFirstWaitThenResumeAfterUpdate) {
    auto body = [](Host* h) -> Routine {
        h->steps.push_back("start@" + std::to_string(h->updates));
        co_await NextFrame();
        h->steps.push_back("resumed@" + std::to_string(h->updates));
    };
    rt.Step(kFrame);  // Start ran, one Update
    // The body runs up to its first wait inside this call, while updates is 1. In the next step
    // Update raises the count to 2 before the routine resumes, hence "resumed@2".
    host->StartCoroutine(body(host));
    EXPECT_EQ(host->steps, (std::vector<std::string>{"start@1"}));
    rt.Step(kFrame);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"start@1", "resumed@2"}));
}

TEST_F(Routines, GameTimeWaitsStretchUnderTimeScaleRealTimeWaitsDoNot) {
    auto game = [](bool* done) -> Routine {
        co_await Wait(1.0f);
        *done = true;
    };
    auto real = [](bool* done) -> Routine {
        co_await WaitRealtime(1.0f);
        *done = true;
    };
    bool gameDone = false, realDone = false;
    Time::SetTimeScale(0.5f);
    host->StartCoroutine(game(&gameDone));
    host->StartCoroutine(real(&realDone));
    // At half speed these 62 frames are about 1.03 real seconds but only 0.52 game seconds. The
    // next 60 bring game time to about 1.02, just past the wait.
    rt.RunFrames(62, kFrame);  // a little over one real second
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(gameDone);
    rt.RunFrames(60, kFrame);
    EXPECT_TRUE(gameDone);
}

TEST_F(Routines, DeactivatingTheOwnerStopsItsRoutinesAndDisablingOnlyTheComponentDoesNot) {
    auto tick = [](int* n) -> Routine {
        while (true) {
            ++*n;
            co_await NextFrame();
        }
    };
    int ticks = 0;
    Coroutine handle = host->StartCoroutine(tick(&ticks));
    rt.RunFrames(3);
    // One tick comes from the synchronous start and three from the frames.
    EXPECT_EQ(ticks, 4);
    host->SetEnabled(false);
    rt.RunFrames(2);
    EXPECT_EQ(ticks, 6);
    EXPECT_TRUE(handle.IsRunning());
    // Disabling the component left the routine ticking, from 4 to 6, but deactivating the object
    // ends it, and the handle then reports that it is not running.
    host->gameObject()->SetActive(false);
    rt.RunFrames(2);
    EXPECT_EQ(ticks, 6);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Routines, StoppingNeverRunsTheRestOfTheBody) {
    auto body = [](bool* after) -> Routine {
        co_await Wait(0.5f);
        *after = true;
    };
    bool after = false;
    Coroutine c = host->StartCoroutine(body(&after));
    // Ten frames are about 0.17 s, so the routine is still inside its 0.5 s wait when stopped; the
    // 60 frames afterwards run well past the time it would have resumed.
    rt.RunFrames(10);
    host->StopCoroutine(c);
    EXPECT_FALSE(c.IsRunning());
    rt.RunFrames(60);
    EXPECT_FALSE(after);
}

TEST_F(Routines, AwaitingAnotherRoutineContinuesWhenItEnds) {
    struct Seq {
        static Routine Inner(std::vector<std::string>* s) {
            s->push_back("inner");
            co_await Frames(2);
            s->push_back("inner done");
        }
        static Routine Outer(std::vector<std::string>* s) {
            s->push_back("outer");
            co_await Inner(s);
            s->push_back("outer done");
        }
    };
    std::vector<std::string> s;
    host->StartCoroutine(Seq::Outer(&s));
    // The inner routine starts within the outer one's co_await, so both lines exist before any
    // frame runs. Its two-frame wait ends in the second frame, and the outer routine continues in
    // that same frame.
    EXPECT_EQ(s, (std::vector<std::string>{"outer", "inner"}));
    rt.RunFrames(1);
    EXPECT_EQ(s.size(), 2u);
    rt.RunFrames(1);
    EXPECT_EQ(s, (std::vector<std::string>{"outer", "inner", "inner done", "outer done"}));
}

TEST_F(Routines, FixedStepsFollowTheScaledClock) {
    struct Counter : MonoBehaviour {
        int fixed = 0;
        float seenDelta = 0;
        void FixedUpdate() override {
            ++fixed;
            // Inside FixedUpdate the delta is the fixed step of 0.02 s, not the frame's length.
            seenDelta = Time::deltaTime();
        }
    };
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    rt.RunFrames(60);  // one second at 0.02 s per step
    EXPECT_NEAR(c->fixed, 50, 1);
    EXPECT_FLOAT_EQ(c->seenDelta, 0.02f);
    c->fixed = 0;
    Time::SetTimeScale(0.05f);
    rt.RunFrames(60);
    // Sixty frames at this scale give 0.05 s of game time, which is 2.5 fixed steps, so the count
    // depends on the remainder carried over. A scale of zero yields no steps at all.
    EXPECT_NEAR(c->fixed, 2, 1);
    c->fixed = 0;
    Time::SetTimeScale(0);
    rt.RunFrames(60);
    EXPECT_EQ(c->fixed, 0);
}

TEST_F(Routines, PredicateFixedStepAndEndOfFrameWaits) {
    auto body = [](int* gate, std::vector<std::string>* s) -> Routine {
        // The predicate holds a pointer, so it sees the change the test makes to gate between
        // frames.
        co_await Until([gate] { return *gate > 0; });
        s->push_back("gate");
        co_await FixedStep();
        s->push_back("fixed");
        co_await EndOfFrame();
        s->push_back("eof");
    };
    int gate = 0;
    std::vector<std::string> s;
    host->StartCoroutine(body(&gate, &s));
    rt.RunFrames(3);
    EXPECT_TRUE(s.empty());
    gate = 1;
    // A frame of 1/60 s is shorter than a 0.02 s fixed step, so a single frame may contain none;
    // three frames leave room for the whole chain.
    rt.RunFrames(3);
    EXPECT_EQ(s, (std::vector<std::string>{"gate", "fixed", "eof"}));
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefusedWithAnError) {
    LogCapture logs;
    host->gameObject()->SetActive(false);
    auto body = []() -> Routine { co_return; };
    // The refused start still returns a handle, one that is not running, so callers can query it
    // without a special case.
    Coroutine c = host->StartCoroutine(body());
    EXPECT_FALSE(c.IsRunning());
    EXPECT_TRUE(logs.Contains("inactive", LogType::Error));
}
