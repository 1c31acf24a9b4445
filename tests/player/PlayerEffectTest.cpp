/*
 * Drives the car through power-up, crash, blast, revival and praise, and checks the effect that
 * each one starts. The fixture builds the car with the effect templates and skins registered, plus
 * a course object whose pool supplies the praises. The tests then trigger an event on the player
 * or put traffic in its way, run frames, and read the effect objects. Effects that may be over by
 * the end of the run are sampled inside the player's own callbacks.
 */
#include <gtest/gtest.h>

#include "camera/effects/BaseEffect.h"
#include "camera/effects/PraiseEffect.h"
#include "content/camera/EffectTemplates.h"
#include "content/skins/SkinContent.h"
#include "course/pool/ObjectPutter.h"
#include "course/pool/SpawnerTable.h"
#include "engine/core/Resources.h"
#include "engine/render/Light.h"
#include "player/core/PlayerModel.h"
#include "player/effects/PlayerEffect.h"
#include "skins/CarSkin.h"
#include "tests/player/PlayerFixture.h"
#include "ui/parts/WorldText.h"

// What the car's own events show around it, on the game's car.
namespace player_test {

namespace {

class PlayerEffectTest : public PlayerTest {
  protected:
    // The game scene's car: its effects from the effect templates, its model from the skin catalogue.
    void SetUp() override {
        // PlayerTest::SetUp is passed over on purpose: it would build the scene at once, before
        // the templates and skins are registered, and BuildScene below would then build it a
        // second time.
        ProgressTest::SetUp();
        content::EffectTemplates::EnsureRegistered();
        content::SkinContent::AddToScene();
        BuildScene();
        table.infoList.push_back({SpawnerType::PraiseEffect, "PraiseEffect",
                                  engine::Resources::Load(content::EffectTemplates::PraiseEffectPath)});
        GameObject* course = GameObject::Create("Course");
        // The object stays inactive while the putter is added, so the table is in place before the
        // putter becomes active. The putter holds a pointer to the fixture's own table.
        course->SetActive(false);
        course->AddComponent<ObjectPutter>()->table = &table;
        course->SetActive(true);
        PrepareAndActivate();
        effect = player->GetPlayerEffect();
    }
    // A missing effect counts as not playing, so a test that expects false has to assert first
    // that the effect exists.
    static bool Playing(BaseEffect* e) { return e && e->MyEffect() && e->MyEffect()->isPlaying(); }
    // A missing spawner gives an empty list, the same as a pool with nothing shown.
    std::vector<Transform*> Praises() {
        Spawner* s = ObjectPutter::Instance()->GetSpawner(SpawnerType::PraiseEffect);
        return s ? s->GetCurrentActiveObjList() : std::vector<Transform*>{};
    }

    SpawnerTable table;
    PlayerEffect* effect = nullptr;
};

TEST_F(PlayerEffectTest, PowerUpLightsTheRoadAndStreaksUntilTheCarIsNormalAgain) {
    ASSERT_TRUE(effect);
    Light* light = effect->frontlight.get();
    ASSERT_TRUE(light);
    const float scale = effect->frontlightIntensityScale;
    const struct {
        bool powerUp;
        float angle, intensity;
        // The third step repeats the first, to show that the light and streaks come back after
        // having been switched off.
        bool streaks;
    } steps[] = {{true, 50, 20, true}, {false, 40, 10, false}, {true, 50, 20, true}};
    for (const auto& s : steps) {
        if (s.powerUp)
            player->PowerUp();
        else
            player->BecomeNormal();
        RunSeconds(0.1f);
        EXPECT_EQ(light->spotAngle, s.angle) << s.powerUp;
        EXPECT_NEAR(light->intensity, s.intensity * scale, 1e-5f) << s.powerUp;
        EXPECT_EQ(Playing(effect->speedyEffect.get()), s.streaks) << s.powerUp;
    }
}

TEST_F(PlayerEffectTest, ACrashSmokesInTheSkinsThemeColours) {
    ASSERT_TRUE(effect);
    CarSkin* skin = player->GetPlayerModel()->MyCarSkin();
    ASSERT_TRUE(skin);
    BaseEffect* crash = effect->crashEffect.get();
    ASSERT_TRUE(crash && crash->MyEffect());
    ASSERT_FALSE(Playing(crash));
    // Seen right after the car's own answer to the crash.
    int crashes = 0;
    // Sampled inside the callback, because the run goes on after the crash and the smoke may have
    // ended by then.
    bool smoking = false;
    player->onCrashedObstacleAction += [&] {
        ++crashes;
        smoking = Playing(crash);
    };
    // The traffic's box is 2 deep, so its near face stands at z = 5, ahead of the car that starts
    // at 0.
    PutTraffic({0, 0, 6});
    Hold();
    RunSeconds(1.5f);
    ASSERT_EQ(crashes, 1) << "the car drove into the traffic";
    EXPECT_TRUE(smoking);
    const auto& start = crash->MyEffect()->main.startColor;
    ASSERT_EQ(start.mode, engine::MinMaxGradient::Mode::Gradient);
    // Both ends and the middle are compared, as the gradients are separate objects that only have
    // to give equal colours.
    for (float t : {0.0f, 0.5f, 1.0f})
        EXPECT_EQ(start.gradient.Evaluate(t), skin->ThemaColor().Evaluate(t)) << t;
}

TEST_F(PlayerEffectTest, APoweredUpCarsBlastBurstsWhereItHitsTheTraffic) {
    ASSERT_TRUE(effect);
    BaseEffect* blast = effect->explodeEffect.get();
    ASSERT_TRUE(blast);
    int blowUps = 0;
    bool bursting = false;
    player->onBlowUpAction += [&] {
        ++blowUps;
        bursting = Playing(blast);
    };
    player->PowerUp();
    TrafficProbe* traffic = PutTraffic({0, 0, 6});
    Hold();
    RunSeconds(1.5f);
    ASSERT_GE(blowUps, 1);
    EXPECT_TRUE(bursting);
    // The probe switches itself off when launched, so a single hit must not launch it twice.
    EXPECT_EQ(traffic->launches, 1);
}

TEST_F(PlayerEffectTest, ARevivalRaisesTheBarrierAroundTheCar) {
    ASSERT_TRUE(effect);
    BaseEffect* barrier = effect->barrierEffect.get();
    ASSERT_TRUE(barrier);
    // Driving first takes the car away from its starting point, so a barrier left behind there
    // would fail the distance check.
    Hold();
    RunSeconds(1.0f);
    player->Deactivate();
    RunSeconds(0.5f);
    player->Reactivate();
    RunSeconds(0.1f);
    EXPECT_TRUE(Playing(barrier));
    const Vector3 d = barrier->transform()->position() - player->transform()->position();
    // Height is left out: the barrier may sit above or below the car's origin.
    EXPECT_LT(Vector3(d.x, 0, d.z).magnitude(), 0.5f);
}

TEST_F(PlayerEffectTest, APraiseComesUpFourAheadOfTheCarWithItsWordAndGoesBackToItsPool) {
    ASSERT_TRUE(effect);
    Hold();
    RunSeconds(1.0f);
    // Worked out before the praise is asked for. No frame runs until the position is compared, so
    // the car is still where it was.
    const Vector3 expected =
        player->MyWorldPos() + player->transform()->forward() * PlayerEffect::kPraiseAhead;
    player->OnPraise();
    const std::vector<Transform*> shown = Praises();
    ASSERT_EQ(shown.size(), 1u);
    auto* praise = shown[0]->GetComponent<PraiseEffect>();
    ASSERT_TRUE(praise);
    EXPECT_LT((shown[0]->position() - expected).magnitude(), 0.01f);
    ASSERT_TRUE(praise->PhraseText());
    EXPECT_TRUE(praise->PhraseText()->gameObject()->activeInHierarchy());
    RunSeconds(5.0f);
    EXPECT_TRUE(Praises().empty());
}

}  // namespace

}  // namespace player_test
