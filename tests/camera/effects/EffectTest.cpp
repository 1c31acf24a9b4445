/*
 * Tests the particle effects by making them from the registered templates and playing them. Some
 * checks read the particle system directly after PlayEffect; others run frames to see the
 * tracking, the return to the pool and the time limit at work. The templates must be registered
 * first, because they are looked up by path.
 */
#include <gtest/gtest.h>

#include <functional>

#include "camera/effects/BarrierEffect.h"
#include "camera/effects/BaseEffect.h"
#include "camera/effects/CoinEffect.h"
#include "camera/effects/CrashEffect.h"
#include "camera/effects/ExplodeCircleEffect.h"
#include "camera/effects/RingFragmentEffect.h"
#include "content/camera/EffectTemplates.h"
#include "course/pool/Spawner.h"
#include "course/tables/ICourseRider.h"
#include "engine/core/Engine.h"

using namespace engine;
using namespace Orvik;
using content::EffectTemplates;

namespace {
constexpr double kFrame = 1.0 / 60.0;

// Only what the coin sparkle asks of the car: where it is.
class StandingCar : public MonoBehaviour, public ICourseRider {
  public:
    State RiderState() const override { return State::Operational; }
    BaseFloor* CurrentFloor() const override { return nullptr; }
    const Transform* RiderTrans() const override { return transform(); }
    // The callbacks are dropped, so this car never announces that it drives or halts.
    void SubscribeRide(std::function<void()>, std::function<void()>) override {}
    void OnCrashedWall() override {}
};

class Effects : public ::testing::Test {
  protected:
    // The test framework calls this after the fixture's members are built, so the runtime already
    // exists.
    void SetUp() override { EffectTemplates::Register(); }
    template <class T>
    T* Make(const char* path) {
        // Each call makes a new object, so settings changed on one effect do not reach the next.
        // The result is null if nothing was made or the component is not on it, which is why
        // callers assert before they use it.
        GameObject* go = Instantiate(Resources::Load(path));
        return go ? go->GetComponent<T>() : nullptr;
    }
    Runtime rt;
};
}  // namespace

TEST_F(Effects, PlayingAtAPlaceStartsTheSystemAndACountBurstsWithoutIt) {
    struct Case {
        int count;
        bool playing;
        int particles;
    };
    // A count of 0 starts the system itself, while 15 emits that many particles at once and leaves
    // the system stopped. The -1 marks the case whose particle number is not checked.
    for (const Case c : {Case{0, true, -1}, Case{15, false, 15}}) {
        SCOPED_TRACE(c.count);
        auto* effect = Make<BaseEffect>(EffectTemplates::SplashPath);
        ASSERT_NE(effect, nullptr);
        ASSERT_NE(effect->MyEffect(), nullptr);
        effect->PlayEffect(Vector3(2, 0, 7), c.count);
        EXPECT_EQ(effect->transform()->position(), Vector3(2, 0, 7));
        EXPECT_EQ(effect->MyEffect()->isPlaying(), c.playing);
        if (c.particles >= 0) {
            EXPECT_EQ(effect->MyEffect()->particleCount(), c.particles);
        }
    }
}

TEST_F(Effects, EachKindTakesItsOwnParameter) {
    auto* ring = Make<RingFragmentEffect>(EffectTemplates::RingFragmentPath);
    ASSERT_NE(ring, nullptr);
    // The radius grows with the value and stays between 1 and 4.5: 10 gives 2.75, halfway between
    // the limits, 40 is held at 4.5 and -5 at 1.
    for (const auto& [value, radius] :
         {std::pair{0.0f, 1.0f}, {10.0f, 2.75f}, {40.0f, 4.5f}, {-5.0f, 1.0f}}) {
        ring->PlayEffect(value);
        EXPECT_FLOAT_EQ(ring->MyEffect()->shape.radius, radius) << value;
    }
    EXPECT_TRUE(ring->MyEffect()->isPlaying());

    auto* circle = Make<ExplodeCircleEffect>(EffectTemplates::ExplodeCirclePath);
    ASSERT_NE(circle, nullptr);
    circle->PlayEffect(2.5f);
    // The mode is checked too, because the constant only counts as the size in Constant mode.
    EXPECT_EQ(circle->MyEffect()->main.startSize.mode, MinMaxCurve::Mode::Constant);
    EXPECT_FLOAT_EQ(circle->MyEffect()->main.startSize.constant, 2.5f);

    auto* crash = Make<CrashEffect>(EffectTemplates::CrashEffectPath);
    ASSERT_NE(crash, nullptr);
    // Red at the start turning to blue at the end, opaque throughout: the second list holds alpha
    // 1 at times 0 and 1.
    const Gradient theme({{Color::red(), 0}, {Color::blue(), 1}}, {{1, 0}, {1, 1}});
    crash->PlayEffect(theme);
    EXPECT_EQ(crash->MyEffect()->main.startColor.mode, MinMaxGradient::Mode::Gradient);
    EXPECT_TRUE(crash->MyEffect()->isPlaying());
    // A plain colour after a gradient has to switch the mode as well, or the old gradient would
    // stay in use.
    crash->UpdateColor(Color::green());
    EXPECT_EQ(crash->MyEffect()->main.startColor.mode, MinMaxGradient::Mode::Color);
}

TEST_F(Effects, ACoinSparkleRidesWithTheCarAndGoesBackToItsPool) {
    auto* car = GameObject::Create("Car")->AddComponent<StandingCar>();
    car->transform()->SetPosition({0, 0, 30});
    auto* spawner = GameObject::Create("CoinEffects")->AddComponent<Spawner>();
    spawner->Init(SpawnerType::CoinEffect, Resources::Load(EffectTemplates::CoinEffectPath));

    Transform* first = spawner->Pop();
    ASSERT_NE(first, nullptr);
    auto* effect = first->GetComponent<CoinEffect>();
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(effect->Tracker(), nullptr);
    effect->PlayEffect(Vector3(1, 0, 28));
    EXPECT_EQ(first->position(), Vector3(1, 0, 28));
    EXPECT_TRUE(effect->MyEffect()->isPlaying());
    // In half a second the tracker's node travels from the coin's place at z 28 to the car at z
    // 30, half a unit above it.
    rt.RunFrames(30, kFrame);
    EXPECT_LT(Vector3::Distance(effect->Tracker()->transform()->position(), Vector3(0, 0.5f, 30)), 0.05f);
    EXPECT_TRUE(first->gameObject()->activeSelf());

    // By 2.5 s after the start the sparkle is over: its object is switched off and no longer
    // follows the car.
    rt.RunFrames(120, kFrame);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_FALSE(effect->Tracker()->PlayTracking());
    // The next coin takes the same sparkle again.
    EXPECT_EQ(spawner->Pop(), first);
    // The count stays at one because the second Pop reused the finished sparkle and did not build
    // another.
    EXPECT_EQ(spawner->MadeCount(), 1);
}

TEST_F(Effects, TheBarrierGuardsForTwentySecondsFromItsLastShow) {
    auto* barrier = Make<BarrierEffect>(EffectTemplates::BarrierPath);
    ASSERT_NE(barrier, nullptr);
    EXPECT_FALSE(barrier->IsGuarding());
    EXPECT_FALSE(barrier->MyEffect()->isPlaying());
    barrier->PlayEffect(Vector3(0, 0, 40));
    EXPECT_TRUE(barrier->IsGuarding());
    rt.RunFrames(150, 0.1);  // 15 s
    // Shown again with 5 s of the first 20 left. This starts a full 20 s anew, so the guard should
    // end 35 s after the first show.
    barrier->PlayEffect(Vector3(0, 0, 60));
    rt.RunFrames(100, 0.1);  // 25 s after the first show, 10 s after the second
    EXPECT_TRUE(barrier->IsGuarding());
    EXPECT_TRUE(barrier->MyEffect()->isPlaying());
    // Eleven more seconds make 21 since the second show, just past the limit. Had the second show
    // added its 20 s to the 5 s left, the barrier would still be guarding here.
    rt.RunFrames(110, 0.1);
    EXPECT_FALSE(barrier->IsGuarding());
    EXPECT_FALSE(barrier->MyEffect()->isPlaying());
}
