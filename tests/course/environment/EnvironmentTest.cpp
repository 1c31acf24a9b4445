/*
 * Checks how a level number turns into colours, materials, fog and sky, and how the sun's
 * intensity fades. The Look fixture builds five recognisable colour entries and a level manager;
 * each test then picks a level and wakes an environment manager, which reads both. The fade tests
 * need only a light and a runtime, and step it frame by frame to see when values and callbacks
 * arrive.
 */
#include <gtest/gtest.h>

#include "course/environment/DirectionalLight.h"
#include "course/environment/EnvironmentManager.h"
#include "course/environment/Terrain.h"
#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"
#include "progress/LevelManager.h"

using namespace engine;
using namespace Orvik;

namespace {

// Five entries told apart by their fog's red channel: entry i has red i / 10.
Environment FiveSchemas() {
    Environment env;
    env.colorSchema = std::make_shared<ColorSchema>();
    for (int i = 0; i < 5; ++i) {
        ColorSchema::ColorInfo info;
        const float f = static_cast<float>(i) / 10.0f;
        info.fogColor = {f, 0.5f, 0.5f, 1};
        // Green carries the entry number here, while red and blue tell the two keys apart. Entry 2
        // therefore has {0.5, 0.2, 0.3} at the start and {0.4, 0.2, 0.2} at the end.
        info.background.SetKeys({{{0.5f, f, 0.3f, 1}, 0}, {{0.4f, f, 0.2f, 1}, 1}}, {});
        info.treeColor = {0, f, 0, 1};
        info.grassColor = {f, 1, 0, 1};
        info.myRoadTexture = std::make_shared<Texture2D>(2, 2);
        info.roadTexture = std::make_shared<Texture2D>(2, 2);
        info.dotRoadTexture = std::make_shared<Texture2D>(2, 2);
        env.colorSchema->colorList.push_back(info);
    }
    env.groundColorMat = Material::Create(ShaderKind::Lit, Color::white(), "Ground");
    env.playerRoadMat = Material::Create(ShaderKind::Lit, Color::white(), "PlayerRoad");
    return env;
}

class Look : public ::testing::Test {
  protected:
    void SetUp() override {
        RenderSettings::Reset();
        environment = FiveSchemas();
        levels = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    }
    // The level is set first so that the manager wakes up to it. The object stays inactive until
    // myEnvironment is assigned, because a component waking without it would have no colours to
    // read. SetUp leaves this call to the tests so they can alter the environment beforehand.
    EnvironmentManager* MakeManager(int level) {
        levels->PreviewLevel(level);
        GameObject* go = GameObject::Create("EnvironmentManager");
        go->SetActive(false);
        go->AddComponent<EnvironmentManager>()->myEnvironment = &environment;
        go->SetActive(true);
        return EnvironmentManager::Instance();
    }
    Runtime rt;
    Environment environment;
    LevelManager* levels = nullptr;
};

TEST_F(Look, ALevelWearsTheEntryOfItsNumberModuloTheSchemas) {
    EnvironmentManager* env = MakeManager(7);
    // The entry is the level modulo 5: 7 gives 2, 5 wraps to 0 and 9998 gives 3.
    struct Case {
        int level, entry;
    } cases[] = {{7, 2}, {0, 0}, {4, 4}, {5, 0}, {9998, 3}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(env->ColorInfoOf(c.level)->fogColor.r, c.entry / 10.0f);
    EXPECT_FLOAT_EQ(env->CurrentColor().r, 0.2f);
}

TEST_F(Look, RefreshMakesFreshCopiesColouredForTheLevel) {
    EnvironmentManager* env = MakeManager(7);
    const auto& entry = environment.colorSchema->colorList[2];
    EXPECT_NE(env->GroundColorMat(), environment.groundColorMat);
    EXPECT_EQ(env->GroundColorMat()->name(), "Ground");
    EXPECT_EQ(env->GroundColorMat()->color(), entry.background.colorKeys()[0].color);
    EXPECT_EQ(env->GroundColorMat2()->color(), entry.background.colorKeys()[1].color);
    // The deep ground is the second key darkened by 0.1 per channel with alpha untouched: {0.4,
    // 0.2, 0.2, 1} becomes {0.3, 0.1, 0.1, 1}.
    EXPECT_EQ(env->DeepGroundMat()->color(),
              entry.background.colorKeys()[1].color - Color(0.1f, 0.1f, 0.1f, 0));
    EXPECT_EQ(env->PlayerRoadMat()->mainTexture(), entry.myRoadTexture);
    EXPECT_EQ(env->SideRoadMat()->mainTexture(), entry.roadTexture);
    EXPECT_EQ(env->AdditionalLineMat()->mainTexture(), entry.dotRoadTexture);
    EXPECT_EQ(env->TreeMat()->color(), entry.treeColor);
    EXPECT_EQ(env->GrassMat()->color(), entry.grassColor);
    EXPECT_EQ(environment.groundColorMat->color(), Color::white());  // the original stays

    // Objects given the old copies keep them; the next level's colours go to new copies.
    auto before = env->GroundColorMat();
    // Level 8 maps to entry 3, whose green is 0.3. The old copy must keep entry 2's colour, so
    // Refresh may not repaint materials already handed out.
    levels->PreviewLevel(8);
    env->Refresh();
    EXPECT_NE(env->GroundColorMat(), before);
    EXPECT_EQ(before->color(), entry.background.colorKeys()[0].color);
    EXPECT_FLOAT_EQ(env->GroundColorMat()->color().g, 0.3f);
}

TEST_F(Look, WithoutAColourSchemaTheWorldStillGetsMaterials) {
    environment.colorSchema.reset();
    // Capturing has to start before the manager is made, because the error is logged while it
    // wakes.
    LogCapture logs;
    EnvironmentManager* env = MakeManager(3);
    EXPECT_EQ(env->CurrentColorInfo(), nullptr);
    ASSERT_NE(env->GroundColorMat(), nullptr);
    ASSERT_NE(env->TreeMat(), nullptr);
    EXPECT_TRUE(logs.Contains("no colour schema", LogType::Error));
}

TEST_F(Look, TheTerrainFogAndSkyTakeTheLevelsSkyColour) {
    MakeManager(7);
    GameObject* cam = GameObject::Create("Main Camera");
    // The tag is what marks this camera as the main one, whose background is expected to follow
    // the sky.
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    GameObject* backdrop = GameObject::Create("Terrain");
    backdrop->SetActive(false);
    backdrop->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(ShaderKind::Unlit));
    backdrop->AddComponent<Terrain>();
    backdrop->SetActive(true);
    // Level 7 uses entry 2, so its fog colour has red 0.2; the same colour must reach the fog, the
    // camera and the backdrop's material.
    const Color sky{0.2f, 0.5f, 0.5f, 1};
    EXPECT_EQ(RenderSettings::fogColor, sky);
    EXPECT_EQ(camera->backgroundColor, sky);
    EXPECT_EQ(backdrop->GetComponent<MeshRenderer>()->sharedMaterial()->color(), sky);
}

TEST(LightFade, AZeroFadeArrivesOnItsFirstFrameAndFinishesOnTheNext) {
    Runtime rt;
    GameObject* go = GameObject::Create("Sun");
    go->SetActive(false);
    // The light is added ahead of the component that drives it, and both are in place before the
    // object is activated.
    go->AddComponent<Light>()->intensity = 1.0f;
    auto* sun = go->AddComponent<DirectionalLight>();
    go->SetActive(true);
    rt.Step(1.0 / 60);
    int finished = 0;
    sun->UpdateIntensity(0.2f, 0.6f, 0.0f, [&] { ++finished; });
    // The target is reached inside the call, before another step, while the callback waits for the
    // next frame. Code that starts a fade can therefore rely on not being called back before
    // UpdateIntensity returns.
    EXPECT_FLOAT_EQ(sun->Intensity(), 0.6f);
    EXPECT_EQ(finished, 0);
    rt.Step(1.0 / 60);
    EXPECT_EQ(finished, 1);
    // Extra frames show that the callback fires once and is not repeated.
    rt.RunFrames(5);
    EXPECT_EQ(finished, 1);
}

TEST(LightFade, FadesGoOnInRealTimeWhileTheGameIsPaused) {
    Runtime rt;
    GameObject* go = GameObject::Create("Sun");
    go->SetActive(false);
    go->AddComponent<Light>()->intensity = 0.0f;
    auto* sun = go->AddComponent<DirectionalLight>();
    go->SetActive(true);
    rt.Step(1.0 / 60);
    Time::SetTimeScale(0);
    sun->UpdateIntensity(1.0f, 1.0f);
    rt.RunFrames(30);
    // The call itself takes the first step of the fade and 30 frames follow, which makes 31
    // sixtieths of the way from 0 to 1. With the time scale at 0, scaled time would have left it
    // near the start.
    EXPECT_NEAR(sun->Intensity(), 31 / 60.0f, 0.02f);
    // A new fade replaces the running one; a curve shapes it.
    sun->UpdateIntensity(AnimationCurve::Constant(0, 1, 1), 0.25f, 0.5f, {});
    rt.RunFrames(2);
    EXPECT_FLOAT_EQ(sun->Intensity(), 0.25f);
    // The scale is set through a static call, so it is put back here and not left at 0 for
    // whatever runs next.
    Time::SetTimeScale(1);
}

}  // namespace
