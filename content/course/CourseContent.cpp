/*
 * Publishes the course's templates and data tables under resource paths, then fills a scene with
 * the objects that use them. Register has to run before AddToScene, which loads the stage table
 * and the backdrop by path. Scene objects go through Made, which keeps them inactive until their
 * components are configured.
 */
#include "content/course/CourseContent.h"

#include "content/camera/EffectTemplates.h"
#include "content/course/CoinTemplates.h"
#include "content/course/CourseTemplates.h"
#include "content/course/EnvironmentLoader.h"
#include "content/course/SpawnerTableLoader.h"
#include "content/course/StageTableLoader.h"
#include "content/course/TutorialTemplates.h"
#include "content/traffic/DiagonalTemplates.h"
#include "content/traffic/TrafficTemplates.h"
#include "course/environment/DirectionalLight.h"
#include "course/environment/EnvironmentManager.h"
#include "course/floors/GroundManager.h"
#include "course/floors/StageCreater.h"
#include "course/pool/ObjectPutter.h"
#include "course/stage/ThisStageManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "progress/LevelManager.h"

namespace content {

using engine::GameObject;

namespace {
// Components are set before the object wakes, as an editor would have saved them.
template <class F>
GameObject* Made(const char* name, F&& setUp) {
    GameObject* go = GameObject::Create(name);
    // Switched off before anything is added: on an active object a component would wake inside
    // AddComponent, before setUp had filled in its fields.
    go->SetActive(false);
    setUp(go);
    go->SetActive(true);
    return go;
}
}  // namespace

void CourseContent::Register() {
    CourseTemplates::Register();
    // Before the stage table: its floors name the coin groups.
    CoinTemplates::Register();
    // On a repeated call these templates are registered anew, while the effects are left as they
    // are if already present.
    TutorialTemplates::Register();
    // The spawner table names the coin sparkles and the praise among its kinds.
    EffectTemplates::EnsureRegistered();
    TrafficTemplates::Register();
    DiagonalTemplates::Register();
    // The table is registered as a loader function under the same path constant that AddToScene
    // loads it with, so both uses must change together.
    engine::Resources::Register<Orvik::StageTable>(StageTableLoader::ResourcePath, StageTableLoader::Load);
    engine::Resources::Register<Orvik::SpawnerTable>(Orvik::SpawnerTable::ResourcePath,
                                                     SpawnerTableLoader::Load);
    engine::Resources::Register<Orvik::Environment>(Orvik::Environment::ResourcePath,
                                                    EnvironmentLoader::Load);
}

void CourseContent::AddToScene(Orvik::ICourseRider* rider) {
    // These settings are global, so they apply to the whole scene and not just to the objects made
    // below. With a linear ramp the fog starts at 30, covers half at 62.5 and hides everything
    // from 95 on.
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogStartDistance = 30;
    engine::RenderSettings::fogEndDistance = 95;
    engine::RenderSettings::ambientLight = {0.56f, 0.58f, 0.63f, 1};

    // Made activates each object before returning, so these four managers are awake before the
    // stage manager is created. Keep them ahead of it when adding to the list.
    Made("LevelManager", [](GameObject* go) { go->AddComponent<Orvik::LevelManager>(); });
    Made("EnvironmentManager", [](GameObject* go) { go->AddComponent<Orvik::EnvironmentManager>(); });
    Made("GroundManager", [](GameObject* go) { go->AddComponent<Orvik::GroundManager>(); });
    Made("ObjectPutter", [](GameObject* go) { go->AddComponent<Orvik::ObjectPutter>(); });
    // The builder and the stage manager share one object and wake together, after the rider, the
    // table and the tutorial flag are set. The rider may be null, since the parameter defaults to
    // it.
    Made("StageManager", [rider](GameObject* go) {
        auto* creater = go->AddComponent<Orvik::StageCreater>();
        creater->SetPlayerProvider(rider);
        auto* stage = go->AddComponent<Orvik::ThisStageManager>();
        stage->stageTable = engine::Resources::Load<Orvik::StageTable>(StageTableLoader::ResourcePath);
        // The first level's table has the lesson floors.
        stage->useTutorial = true;
    });

    // One warm sun from above, over the left shoulder.
    Made("Directional Light", [](GameObject* go) {
        go->transform()->SetEulerAngles({50, 30, 0});
        auto* light = go->AddComponent<engine::Light>();
        light->type = engine::LightType::Directional;
        light->color = engine::Color::Hex(0xFFF1D6);
        light->intensity = 0.7f;
        go->AddComponent<Orvik::DirectionalLight>();
    });
    // The backdrop is a copy of a template and so doesn't pass through Made. If no instance comes
    // back, the scene simply goes without it; otherwise it is lowered by 6 units.
    if (GameObject* backdrop = engine::Instantiate(engine::Resources::Load(CourseTemplates::Backdrop))) {
        backdrop->SetName("Terrain");
        backdrop->transform()->SetPosition({0, -6, 0});
    }
}

}  // namespace content
