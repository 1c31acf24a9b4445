/*
 * Builds the scene for the camera tests and moves the car by hand. BuildScene has to run before
 * the other helpers, because they use the pointers it fills in.
 */
#include "tests/camera/CameraFixture.h"

#include "content/camera/CameraRig.h"
#include "progress/LevelManager.h"

namespace camera_testing {

void CameraTest::BuildScene(int level) {
    engine::Screen::SetSize(540, 960);
    manager = engine::GameObject::Create("GameManager")->AddComponent<CountingGameManager>();
    // Chosen before the camera's first frame, because the camera reads the level.
    Orvik::LevelManager::Instance()->PreviewLevel(level);
    car = engine::GameObject::Create("Car")->AddComponent<FakeRider>();
    cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    content::CameraRig::Build(cameraObject);
    cam = cameraObject->GetComponent<engine::Camera>();
    tracker = cameraObject->GetComponent<Orvik::TargetTrackingCamera>();
    provider = cameraObject->GetComponent<Orvik::CameraProvider>();
    tracker->SetPlayerProvider(car);
    Step();  // first frame: the camera subscribes to the car
}

void CameraTest::DriveFor(float seconds, float speed) {
    // Adding 0.5 rounds to the nearest frame, so 3 s gives 180 frames even if the division falls
    // just short.
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) {
        // The scale is read anew for each frame, so slow motion slows the car too: at scale 0.5
        // and speed 9 one frame moves it 0.075 units.
        const float dt = static_cast<float>(kFrame) * engine::Time::timeScale();
        car->transform()->SetPosition(car->transform()->position() + engine::Vector3(0, 0, speed * dt));
        Step();
    }
}

engine::Vector3 CameraTest::CarViewport() const {
    return cam->WorldToViewportPoint(car->transform()->position());
}

}  // namespace camera_testing
