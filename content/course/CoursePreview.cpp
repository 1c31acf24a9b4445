/*
 * Flies a point along a level's course with a camera behind it, so the course can be watched
 * without a car. The registered scene builder puts the camera and the rider together; the rider's
 * Start then has the stage manager create the stage and begins at the end floor its creater
 * reports. From there Update steers by the current floor and moves the point, and HandOver shifts
 * to the next floor, which also prompts the laying of further ones. LateUpdate moves the camera
 * afterwards. The held floor is the shared state: while it is null, Update does nothing.
 */
#include "content/course/CoursePreview.h"

#include "content/course/CourseContent.h"
#include "course/environment/EnvironmentManager.h"
#include "course/environment/Terrain.h"
#include "course/floors/BaseFloor.h"
#include "course/floors/StageCreater.h"
#include "course/roads/BilliardsRoad.h"
#include "course/roads/TurnaroundPoint.h"
#include "course/stage/ThisStageManager.h"
#include "engine/core/Camera.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "framework/core/MapObject.h"
#include "progress/LevelManager.h"

namespace content {

using engine::GameObject;
using engine::Vector3;

void CoursePreview::RegisterScene(int level) {
    // The level is captured by value, so a reload by scene name, as at the end of Update, builds
    // the same level again.
    engine::SceneManager::RegisterScene(SceneName, [level] { BuildScene(level); });
}

void CoursePreview::BuildScene(int level) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    auto* cam = camera->AddComponent<engine::Camera>();
    cam->fieldOfView = 45.0f;
    cam->nearClipPlane = 0.3f;
    cam->farClipPlane = 200.0f;
    camera->transform()->SetPosition({0, 9, -18});
    camera->transform()->SetRotation(engine::Quaternion::Euler(35, 0, 0));

    GameObject* riderObject = GameObject::Create("PreviewRider");
    // Stays inactive until the level, the course content and the colours are in place, because
    // Start reads the level and looks for the stage manager.
    riderObject->SetActive(false);
    auto* rider = riderObject->AddComponent<CoursePreview>();
    rider->level = level;
    CourseContent::AddToScene(rider);
    // The preview shows the level's course and colours without storing the level.
    if (auto* levels = Orvik::LevelManager::Instance()) levels->PreviewLevel(level);
    if (auto* env = Orvik::EnvironmentManager::Instance()) env->Refresh();
    if (auto* terrain = GameObject::FindObjectOfType<Orvik::Terrain>()) terrain->Init();
    riderObject->SetActive(true);
}

void CoursePreview::SubscribeRide(std::function<void()> drive, std::function<void()> halt) {
    // Start raises onDrive a single time, so a handler has to be added before Start runs.
    onDrive += std::move(drive);
    onHalt += std::move(halt);
}

void CoursePreview::Start() {
    // Looked up once: finding the main camera walks every camera.
    camera = engine::Camera::main();
    Orvik::ThisStageManager* stage = Orvik::ThisStageManager::Instance();
    // Both early returns leave the floor null and the state at Ignore, so Update stays idle.
    if (!stage || !stage->Creater()) {
        engine::Debug::LogError("course preview: no stage manager in the scene");
        return;
    }
    stage->CreateStageOf(level);
    floor = stage->Creater()->CurrentEndFloor();
    if (!floor) {
        engine::Debug::LogError("course preview: the course has no floors");
        return;
    }
    transform()->SetPosition(floor->EndPos());
    transform()->SetRotation(engine::Quaternion::LookRotation(floor->Forward()));
    Orvik::MapObject::RegisterPlayer(transform());
    engine::Debug::Log("course preview: level " + std::to_string(level) + ", " +
                       std::to_string(stage->CurrentTable()->MaxFloorCount()) + " floors");
    // Set before the event, so a handler that asks RiderState already sees Operational.
    state = State::Operational;
    onDrive.Invoke();
}

float CoursePreview::GroundHeight() const {
    // The floor nearest along the ground among the next few: the rider hands over a little late.
    const Vector3 p = transform()->position();
    // Squared distances are enough to compare. With floor ends 1 behind and 3 ahead, it weighs 1
    // against 9 and takes the height of the first. A tie keeps the earlier floor, and with no
    // floor the point keeps its own height.
    float best = 1e9f, height = p.y;
    const Orvik::BaseFloor* f = floor.get();
    for (int i = 0; i < 3 && f; ++i, f = f->NextFloor()) {
        const Vector3 d = f->EndPos() - p;
        const float flat = d.x * d.x + d.z * d.z;
        if (flat < best) {
            best = flat;
            height = f->EndPos().y;
        }
    }
    return height;
}

void CoursePreview::HandOver() {
    Orvik::BaseFloor* current = floor.get();
    Orvik::BaseFloor* next = current->NextFloor();
    if (!next) return;
    current->Passed();
    next->Reached(transform());
    floor = next;
    ++floorsReached;
    if (Orvik::ThisStageManager* stage = Orvik::ThisStageManager::Instance()) {
        // Comes before the goal check, so IsCreatedAllFloor answers with this step included.
        stage->CreateNextFloor();
        if (state == State::Operational) stage->UpdateCurrentProgress(next->FloorId());
        // On the run-out of a course laid whole, the level is done.
        if (state == State::Operational && next->FloorId() == -10 && stage->Creater()->IsCreatedAllFloor()) {
            // Leaving Operational ends the progress updates and keeps the goal from being reported
            // twice, while hand-overs go on.
            state = State::Goal;
            engine::Debug::Log("course preview: goal after " + std::to_string(floorsReached) + " floors");
        }
    }
}

void CoursePreview::Update() {
    Orvik::BaseFloor* current = floor.get();
    if (!current || finished) return;
    const float dt = engine::Time::deltaTime();
    Vector3 heading = current->UpdateForward(dt, transform());
    // A diagonal lane steers the car with its turnaround triggers, which only the car's body feels: the
    // flight heads for the lane's end instead and is done with it once past that.
    if (auto* lane = dynamic_cast<Orvik::BilliardsRoad*>(current); lane && lane->EndPoint()) {
        const Vector3 end = lane->EndPoint()->transform()->position();
        // A positive dot product means the point is beyond the plane through the lane's end.
        if (Vector3::Dot(transform()->position() - end, lane->LaneForward()) > 0) {
            HandOver();
            return;
        }
        // Aims one LaneForward past the end, so the heading still has a direction when the point
        // is exactly on the end.
        heading = end + lane->LaneForward() - transform()->position();
    }
    heading.y = 0;
    // The limit is on the squared length: a heading shorter than 0.001 gives no usable direction,
    // and the old rotation stays.
    if (heading.sqrMagnitude() > 1e-6f) transform()->SetRotation(engine::Quaternion::LookRotation(heading));
    Vector3 p = transform()->position() + transform()->forward() * speed * dt;
    // Closes 8 * dt of the height gap: 16 percent in a frame of 0.02 s. From 0.125 s on, the clamp
    // lands it on the ground height instead of overshooting.
    p.y += (GroundHeight() - p.y) * engine::Mathf::Clamp01(dt * 8);
    transform()->SetPosition(p);

    // After a hand-over `current` is still the old floor, which is why the end test below reads
    // `floor` again.
    if (current->IsReached(transform())) HandOver();
    // Past the end of the last floor: nothing more to see.
    if (!floor->NextFloor() && Vector3::Dot(p - floor->EndPos(), floor->Forward()) > 8) {
        // Stops later updates, so the reload is asked for once.
        finished = true;
        engine::Debug::Log("course preview: end of the course after " + std::to_string(floorsReached) +
                           " floors");
        if (loop) engine::SceneManager::LoadScene(SceneName);
    }
}

void CoursePreview::LateUpdate() {
    engine::Camera* cam = camera.get();
    if (!cam) return;
    // Higher and further back than the game's camera, so the floors being laid ahead are in view.
    Vector3 flatForward = transform()->forward();
    flatForward.y = 0;
    flatForward = flatForward.normalized();
    const Vector3 target = transform()->position() + flatForward * 10;
    const Vector3 wanted = transform()->position() - flatForward * 9.0f + Vector3(0, 15, 0);
    engine::Transform* t = cam->transform();
    // In a frame of 0.02 s the camera covers a tenth of the way that remains.
    const float follow = engine::Mathf::Clamp01(engine::Time::deltaTime() * 5);
    t->SetPosition(Vector3::Lerp(t->position(), wanted, follow));
    t->LookAt(target);
}

}  // namespace content
