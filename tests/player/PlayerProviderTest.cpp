/*
 * Checks what becomes of the car at the turning points of a run: crash, blast, fall, leaving the
 * view, continue, goal, near miss and brake sound. The tests subscribe to the player's events,
 * bring the situation about by driving into an obstacle or by calling the player's own entry
 * point, and compare state, mode and the number of game overs. A failure puts the car into the
 * state Ignore, where further contacts, falls and near misses count for nothing; when the game
 * ends, and who ends it, depends on the kind of failure.
 */
#include "content/audio/GameSounds.h"
#include "framework/core/Config.h"
#include "player/core/NearMissArea.h"
#include "player/core/PlayerModel.h"
#include "player/core/PlayerState.h"
#include "player/effects/PlayerEffect.h"
#include "tests/player/PlayerFixture.h"
#include "ui/sound/SoundManager.h"

namespace player_test {

TEST_F(PlayerTest, DrivingIntoTrafficCrashesThenDeactivatesAndEndsTheRun) {
    PrepareAndActivate();
    TrafficProbe* traffic = PutTraffic({0, 0, 6});
    std::vector<std::string> order;
    MapObject* opponent = nullptr;
    // A rate of -1 remains if the event never comes, and then fails the check for more than 0.5.
    float rateAtCrash = -1;
    player->onCrashedObstacleAction += [&] { order.push_back("crashed obstacle"); };
    player->onDeactivateAction += [&](MapObject* opp, float rate) {
        order.push_back("deactivate");
        opponent = opp;
        rateAtCrash = rate;
    };
    Hold();
    RunSeconds(1.5f);
    EXPECT_EQ(order, (std::vector<std::string>{"crashed obstacle", "deactivate"}));
    EXPECT_EQ(opponent, traffic);
    // The rate has to travel with the event, because the mover's own speed is already 0 once the
    // crash is over.
    EXPECT_GT(rateAtCrash, 0.5f) << "the speed rate before the stop";
    EXPECT_EQ(traffic->crashedInto, player->transform()) << "the traffic's own crash reaction ran";
    // The probe's reaction calls GameOver itself, so a count of one also shows that the player
    // does not add a second call.
    EXPECT_EQ(game->gameOvers, 1);
    EXPECT_EQ(player->MyState(), ActorState::State::Ignore);
    EXPECT_EQ(player->FailureType(), "Crashed");
    EXPECT_EQ(mover->CurrentSpeed(), 0.0f);
    EXPECT_TRUE(player->GetPlayerModel()->HasWreckCollider());
    // Further contacts of the inert wreck end nothing more.
    RunSeconds(1.0f);
    EXPECT_EQ(game->gameOvers, 1);
}

TEST_F(PlayerTest, TrafficWithoutItsOwnCrashReactionStillEndsTheRun) {
    PrepareAndActivate();
    GameObject* wall = GameObject::Create("Barrier");
    // The barrier has the tag and layer of traffic but no IPlayerObstacle, so here the one game
    // over has to come from the player's side.
    wall->SetTag("Obstacle");
    wall->SetLayer(9);
    wall->transform()->SetPosition({0, 0, 5});
    wall->AddComponent<BoxCollider>()->SetSize({3, 2, 1});
    Hold();
    RunSeconds(1.5f);
    EXPECT_EQ(game->gameOvers, 1);
    EXPECT_EQ(player->MyState(), ActorState::State::Ignore);
}

TEST_F(PlayerTest, APoweredUpCarBlowsTrafficAwayAndDrivesOn) {
    PrepareAndActivate();
    int blowUps = 0, becameNormal = 0;
    player->onBlowUpAction += [&] { ++blowUps; };
    player->onBecomeNormalAction += [&] { ++becameNormal; };
    player->PowerUp();
    ASSERT_EQ(player->MyMode(), PlayerState::Mode::PowerUp);
    TrafficProbe* traffic = PutTraffic({0, 0, 6});
    Hold();
    RunSeconds(1.5f);
    // Several contacts may report the blast, so at least one is asked for, while the return to
    // normal must come exactly once: the blast uses up the power-up.
    EXPECT_GE(blowUps, 1);
    EXPECT_EQ(becameNormal, 1);
    EXPECT_EQ(player->MyMode(), PlayerState::Mode::Normal);
    EXPECT_EQ(player->MyState(), ActorState::State::Operational);
    EXPECT_EQ(game->gameOvers, 0);
    // The probe switches itself off in Lanch. Otherwise the car, normal again, would still have
    // the same traffic in its way.
    EXPECT_EQ(traffic->launches, 1) << "the blast launches the traffic it hit";
}

TEST_F(PlayerTest, ContinuePutsTheCarBackClearOfTrafficAndWaitsForATouch) {
    PrepareAndActivate();
    PutTraffic({0, 0, 6});
    Hold();
    RunSeconds(1.5f);
    ASSERT_EQ(game->gameOvers, 1);
    // The revival point is read before the wreck tumbles on, as the traffic below is placed around
    // it: one car 3.5 units away, inside the cleared 5, and one 8 units away, outside.
    const Vector3 revival = player->GetPlayerModel()->PrevPos();
    TrafficProbe* near = PutTraffic(revival + Vector3(3.5f, 0, 0));
    TrafficProbe* far = PutTraffic(revival + Vector3(0, 0, 8));
    int reactivations = 0;
    player->onReactivateAction += [&] { ++reactivations; };
    RunSeconds(1.0f);  // the wreck tumbles on meanwhile

    player->Reactivate();
    EXPECT_EQ(reactivations, 1);
    EXPECT_FALSE(near->gameObject()->activeSelf())
        << "traffic within 5 units of the revival point is cleared";
    EXPECT_TRUE(far->gameObject()->activeSelf());
    EXPECT_NEAR((player->MyWorldPos() - revival).magnitude(), 0.1f, 0.02f) << "back at the pose, lifted 0.1";
    EXPECT_FALSE(player->GetPlayerModel()->HasWreckCollider());
    rt->RunFrames(20);
    EXPECT_EQ(player->MyState(), ActorState::State::Ignore) << "no finger: the car waits";
    EXPECT_TRUE(player->GetPlayerState()->IsWaitingForTouch());
}

TEST_F(PlayerTest, AFallMakesTheCarInertAtOnceAndEndsTheGameHalfASecondLater) {
    struct Case {
        const char* name;
        void (PlayerProvider::*fall)();
    };
    // Both falls share one course of events and even the same failure type, so a single body runs
    // them through member pointers.
    for (const Case c :
         {Case{"ground", &PlayerProvider::OnCrashedWall}, Case{"water", &PlayerProvider::OnSubmerged}}) {
        SCOPED_TRACE(c.name);
        NewScene();
        BuildScene();
        PrepareAndActivate();
        (player->*c.fall)();
        EXPECT_EQ(player->MyState(), ActorState::State::Ignore);
        // The checks at 0.4 s and 0.6 s enclose the half second of delay; the game over must fall
        // between them.
        RunSeconds(0.4f);
        EXPECT_EQ(game->gameOvers, 0);
        RunSeconds(0.2f);
        EXPECT_EQ(game->gameOvers, 1);
        EXPECT_EQ(player->FailureType(), "Submerged");
        (player->*c.fall)();
        // A second delayed game over would be due after 0.5 s, so a full second would bring it to
        // light.
        RunSeconds(1.0f);
        EXPECT_EQ(game->gameOvers, 1) << "an inert car ignores further falls";
    }
}

TEST_F(PlayerTest, LeavingTheViewMakesTheCarInertWithoutEndingTheGame) {
    PrepareAndActivate();
    player->OnFrameOut();
    EXPECT_EQ(player->MyState(), ActorState::State::Ignore);
    EXPECT_EQ(player->FailureType(), "FrameOut");
    // This is twice the delay of a fall, so a game over put off in the same way would show.
    RunSeconds(1.0f);
    EXPECT_EQ(game->gameOvers, 0) << "the camera ends the game after its approach";
}

TEST_F(PlayerTest, EventsAreRaisedOnlyWithSubscribers) {
    // Not prepared: nothing listens to the modes, so switching changes nothing.
    player->Init();
    player->PowerUp();
    EXPECT_EQ(player->MyMode(), PlayerState::Mode::Normal);
    // A revival nobody listens to does not start the wait for a touch either.
    player->onReactivateAction.Clear();
    player->Reactivate();
    EXPECT_FALSE(player->GetPlayerState()->IsWaitingForTouch());

    // Prepare attaches the listeners missing in the first half, so the same PowerUp call now
    // changes the mode.
    player->Prepare();
    player->Init();
    int powerUps = 0, normals = 0;
    player->onPowerUpAction += [&] { ++powerUps; };
    player->onBecomeNormalAction += [&] { ++normals; };
    player->BecomeNormal();
    EXPECT_EQ(normals, 0) << "already normal";
    player->PowerUp();
    player->PowerUp();
    EXPECT_EQ(powerUps, 1) << "already powered up";
    EXPECT_EQ(player->MyMode(), PlayerState::Mode::PowerUp);
    player->OnGoal();
    EXPECT_EQ(player->MyMode(), PlayerState::Mode::Normal);
    // Code that must notice every end of a power-up can't rely on onBecomeNormalAction alone.
    EXPECT_EQ(normals, 0) << "the goal ends the power-up without its event";
}

TEST_F(PlayerTest, TrafficBrushingPastScoresANearMissOnlyWhileDriving) {
    LevelManager::Instance()->PreviewLevel(2);
    PrepareAndActivate();
    const int before = ScoreManager::Instance()->CurrentScore();
    // The collider is 2 wide, so its near face stands 1.2 units from the car's centre. A near miss
    // is worth the level plus one, here 2 + 1 = 3, and three frames side by side still count once.
    PutTraffic(player->MyWorldPos() + Vector3(2.2f, 0, 0));
    rt->RunFrames(3, 0.02);
    EXPECT_EQ(ScoreManager::Instance()->CurrentScore() - before, 3);

    player->OnFrameOut();
    // The first traffic still stands on the right, so the second comes from the left as a fresh
    // contact.
    PutTraffic(player->MyWorldPos() + Vector3(-2.2f, 0, 0));
    rt->RunFrames(3, 0.02);
    EXPECT_EQ(ScoreManager::Instance()->CurrentScore() - before, 3) << "an inert car counts no near misses";
}

}  // namespace player_test

namespace player_test {

TEST_F(PlayerTest, TheBrakeSquealsOnReleaseButNotPastTheGoal) {
    ASSERT_NE(player->GetPlayerEffect(), nullptr);
    ASSERT_NE(player->GetPlayerEffect()->brakeSound, nullptr) << "the car has the game's brake sound";
    // The goal's own sound would also create a sound effect source and make the silence check
    // below fail.
    player->GetPlayerEffect()->goalSound = nullptr;
    Config::Instance()->SetCanPlaySound(true);
    PrepareAndActivate();
    Hold();
    RunSeconds(0.5f);
    player->OnGoal();
    Release();
    EXPECT_FALSE(SoundManager::Instance()->HasAudio(SoundType::SE)) << "nothing was played";
    // The second half proves that a release is audible at all; without it the silence above could
    // simply mean that sound never works. The new scene starts without a source, and the setting
    // is made again so as not to depend on its outliving the old one.
    NewScene();
    BuildScene();
    Config::Instance()->SetCanPlaySound(true);
    PrepareAndActivate();
    Hold();
    RunSeconds(0.5f);
    Release();
    EXPECT_TRUE(SoundManager::Instance()->HasAudio(SoundType::SE));
}

}  // namespace player_test
