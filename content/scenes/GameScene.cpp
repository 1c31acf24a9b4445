#include "content/scenes/GameScene.h"

#include "camera/TimeController.h"
#include "content/camera/CameraRig.h"
#include "content/camera/EffectTemplates.h"
#include "content/course/CourseContent.h"
#include "content/player/PlayerContent.h"
#include "content/skins/GarageCanvas.h"
#include "content/skins/SkinContent.h"
#include "content/ui/GameCanvas.h"
#include "content/ui/ProgressWidgets.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "framework/core/Config.h"
#include "framework/game/ThisGameManager.h"
#include "player/core/PlayerProvider.h"
#include "services/ads/GameAds.h"
#include "services/rating/RateManager.h"
#include "services/user/PlayerDataBackend.h"
#include "ui/localization/LanguageTranslater.h"
#include "ui/results/LevelClearPanel.h"
#include "ui/sound/OrvikVibration.h"
#include "ui/sound/SoundManager.h"

namespace content {

using engine::GameObject;

void BuildGameScene() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    auto* cam = camera->AddComponent<engine::Camera>();
    cam->fieldOfView = 45.0f;
    cam->nearClipPlane = 0.3f;
    cam->farClipPlane = 200.0f;
    cam->backgroundColor = engine::Color::Hex(0xBFE7FF);
    content::CameraRig::Build(camera);
    content::EffectTemplates::EnsureRegistered();

    // Before the car: it wears the equipped skin from the catalogue.
    content::SkinContent::AddToScene();
    content::SkinContent::HidePreviews(cam);
    // The car stands on the lead-in, a few floors before the level's own; the builder retires floors
    // behind it.
    Orvik::PlayerProvider* player = content::PlayerContent::AddToScene({0, 0, 0});
    content::CourseContent::AddToScene(player);
    content::CameraRig::FollowCar(camera, player);
    // The time scale is the engine's, not the scene's: a reload after a slow-motion crash starts at 1 again.
    GameObject::Create("TimeController")->AddComponent<Orvik::TimeController>();
    // Before the interface: its texts look their words and fonts up as they are made, and its icons load
    // the player's switches into Config.
    Orvik::LanguageTranslater::InstallTextHooks();
    GameObject::Create("Config")->AddComponent<Orvik::Config>();
    GameObject::Create("SoundManager")->AddComponent<Orvik::SoundManager>();
    GameObject::Create("OrvikVibration")->AddComponent<Orvik::OrvikVibration>();
    GameObject* canvas = content::BuildGameCanvas(content::BuildGaragePanels);
    // The score observers copy these when the game manager sets the score up.
    content::RegisterScoreTemplates();
    GameObject::Create("GameManager")->AddComponent<Orvik::ThisGameManager>()->playerProvider = player;
    content::BindCoinTexts(canvas);
    // Kept across loads; the copy a reload builds removes itself.
    GameObject::Create("PlayerDataBackend")->AddComponent<HyperCasual::Backend::PlayerDataBackend>();
    GameObject::Create(HyperCasual::Ads::GameAds::kObjectName)->AddComponent<HyperCasual::Ads::GameAds>();
}

void RegisterGameScene() {
    // The level-clear screen asks for a rating after the levels it names.
    Orvik::LevelClearPanel::ShowRateDialog = [] {
        HyperCasual::Rating::RateManager::Instance().ShowRateDialog();
    };
    engine::SceneManager::RegisterScene(kGameSceneName, BuildGameScene);
}

}  // namespace content
