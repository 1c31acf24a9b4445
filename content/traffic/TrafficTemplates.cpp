/*
 * Assembles the traffic side of the course: vehicles, the straight floors, the roads, railway and
 * water beside them, the signal and the goal. Register binds each resource path to a builder. The
 * mesh functions only shape a model; ModelTemplate wraps it as a bare model, while BuildVehicle
 * makes it a full vehicle with body, sound, collider, lamps and explosion. Plain floors go through
 * BuildFloorTile, and AddCrossingAlarm is open to other templates that need a railway crossing.
 * Sounds, and the goal's confetti, are loaded by path while a builder runs, so the confetti's path
 * has to be registered by then.
 */
#include "content/traffic/TrafficTemplates.h"

#include "content/course/TemplateParts.h"

#include "content/course/CourseLayers.h"
#include "content/course/CourseTemplates.h"
#include "course/environment/MapModel.h"
#include "course/environment/WaterModel.h"
#include "course/pool/Spawner.h"
#include "course/roads/Cliff.h"
#include "course/roads/Highway.h"
#include "course/roads/RailRoad.h"
#include "course/roads/Road.h"
#include "course/roads/SideRoad.h"
#include "course/roads/TrainRoad.h"
#include "course/roads/Waterway.h"
#include "course/traffic/Bus.h"
#include "course/traffic/Car.h"
#include "course/traffic/CrossingAlarm.h"
#include "course/traffic/Goal.h"
#include "course/traffic/GoalModel.h"
#include "course/traffic/Lamp.h"
#include "course/traffic/ObstacleLight.h"
#include "course/traffic/TrafficSignal.h"
#include "course/traffic/Train.h"
#include "course/traffic/Truck.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Quaternion;
using engine::ShaderKind;
using engine::Vector3;

namespace {

// The crossing lamps glow whatever the light.
std::shared_ptr<Material> Glow() {
    // Holds the material weakly: it is shared as long as some renderer still uses it, and made
    // anew on the next call once the last owner has gone.
    static std::weak_ptr<Material> shared;
    auto m = shared.lock();
    if (!m) {
        m = Material::Create(ShaderKind::Unlit, Color::white(), "TrafficGlow");
        shared = m;
    }
    return m;
}

// A name without a layer number leaves the object on the layer it had, so the layers must be set
// up before the builders run.
void OnLayer(GameObject* go, const char* layer) {
    if (const int l = engine::LayerMask::NameToLayer(layer); l >= 0) go->SetLayer(l);
}

engine::AudioClip* Sound(const char* path) {
    return engine::Resources::Load<engine::AudioClip>(path);
}

const Color kGlass = Color::Hex(0x2E3A48), kTyre = Color::Hex(0x22252A), kHead = Color::Hex(0xFFF6C8),
            kTail = Color::Hex(0xFF3B30);

// Gives two blocks for each axle. The centre is at the height of the radius, so the block stands
// on y = 0: with a radius of 0.2 it reaches from 0 to 0.4. Its outer face is 0.11 beyond
// halfWidth, which can make the wheels the widest part of the vehicle.
void Wheels(LowPolyMesh& m, float halfWidth, std::initializer_list<float> axles, float radius) {
    for (float z : axles)
        for (float side : {-1.0f, 1.0f})
            m.AddBox({side * halfWidth, radius, z}, {0.22f, radius * 2, radius * 2}, kTyre);
}

// Models face +z with their wheels on y = 0. White paint takes the colour of the enemy table.
LowPolyMesh CarMesh(Color paint, bool taxiSign) {
    LowPolyMesh m;
    m.AddBox({0, 0.45f, 0}, {1.1f, 0.5f, 2.2f}, paint);
    m.AddBox({0, 0.86f, -0.12f}, {0.94f, 0.36f, 1.2f}, paint);
    // Two glass boxes cross inside the painted cabin. The first is 0.02 wider than the cabin but
    // shorter and gives the side windows; the next is 0.02 longer but narrower and gives the front
    // and rear ones. The paint left between them reads as the pillars.
    m.AddBox({0, 0.86f, -0.12f}, {0.96f, 0.26f, 1.1f}, kGlass);
    m.AddBox({0, 0.86f, -0.12f}, {0.9f, 0.26f, 1.22f}, kGlass);
    if (taxiSign) m.AddBox({0, 1.1f, -0.1f}, {0.45f, 0.14f, 0.22f}, Color::Hex(0xFFFFFF));
    Wheels(m, 0.5f, {0.7f, -0.7f}, 0.2f);
    for (float side : {-0.38f, 0.38f}) {
        // The lamp boxes are centred on the body's end faces at 1.1 and -1.1. The car's and taxi's
        // LampPlaces repeat these positions for the glowing sprites, so move both together.
        m.AddBox({side, 0.5f, 1.1f}, {0.22f, 0.1f, 0.03f}, kHead);
        m.AddBox({side, 0.5f, -1.1f}, {0.22f, 0.1f, 0.03f}, kTail);
    }
    return m;
}

LowPolyMesh BusMesh() {
    LowPolyMesh m;
    m.AddBox({0, 1.15f, 0}, {1.45f, 1.7f, 5.6f}, Color::white());
    // The window band is 0.02 wider than the body, so it shows 0.01 on each side. The windscreen
    // below likewise ends at 2.81, just ahead of the body's front at 2.8.
    m.AddBox({0, 1.45f, 0.1f}, {1.47f, 0.55f, 4.9f}, kGlass);
    m.AddBox({0, 1.35f, 2.76f}, {1.3f, 0.8f, 0.1f}, kGlass);
    m.AddBox({0, 2.05f, 0}, {1.2f, 0.12f, 4.6f}, Color::Hex(0xE3E6EA));
    Wheels(m, 0.62f, {1.8f, -1.8f}, 0.32f);
    for (float side : {-0.5f, 0.5f}) {
        m.AddBox({side, 0.55f, 2.8f}, {0.25f, 0.14f, 0.03f}, kHead);
        m.AddBox({side, 0.55f, -2.8f}, {0.25f, 0.14f, 0.03f}, kTail);
    }
    return m;
}

LowPolyMesh TruckMesh() {
    LowPolyMesh m;
    // The cab spans z from 0.9 to 2.0 and the white box behind it from -1.9 to 1.0, so they
    // overlap by 0.1 and no gap shows. The cab's red is fixed; only the box is white.
    m.AddBox({0, 0.95f, 1.45f}, {1.3f, 1.25f, 1.1f}, Color::Hex(0xD9534F));
    m.AddBox({0, 1.25f, 1.98f}, {1.1f, 0.45f, 0.06f}, kGlass);
    m.AddBox({0, 1.25f, -0.45f}, {1.4f, 1.8f, 2.9f}, Color::white());
    m.AddBox({0, 0.3f, 0}, {1.0f, 0.2f, 3.8f}, Color::Hex(0x3A3D42));
    Wheels(m, 0.55f, {1.4f, -0.6f, -1.5f}, 0.28f);
    for (float side : {-0.45f, 0.45f}) {
        // The lamps sit at 2.0 and -1.9, the same places that BuildTruck gives to AddLights.
        m.AddBox({side, 0.55f, 2.0f}, {0.22f, 0.12f, 0.03f}, kHead);
        m.AddBox({side, 0.55f, -1.9f}, {0.22f, 0.12f, 0.03f}, kTail);
    }
    return m;
}

// The train runs from its front at z = 0 back along -z; the first carriage has a sloped red nose.
LowPolyMesh TrainMesh() {
    LowPolyMesh m;
    const Color body = Color::Hex(0xE9EEF2), stripe = Color::Hex(0xD9363E), roof = Color::Hex(0x9AA3AD);
    const float len = TrafficTemplates::kCarriageLength, gap = 0.4f;
    for (int i = 0; i < TrafficTemplates::kTrainCarriages; ++i) {
        // Each carriage starts one length and one gap behind the last. With a length of 8 the
        // fronts would be at 0, -8.4 and -16.8.
        const float front = -static_cast<float>(i) * (len + gap);
        const float z = front - len * 0.5f;
        const bool head = i == 0;
        // The first body is 1.2 shorter and its centre is moved back by 0.6, so its rear end stays
        // where it was and the freed 1.2 at the front goes to the nose.
        const float bodyLen = head ? len - 1.2f : len;
        const float bodyZ = head ? z - 0.6f : z;
        m.AddBox({0, 1.35f, bodyZ}, {2.0f, 2.1f, bodyLen}, body);
        // Stripe and windows are 0.02 and 0.03 wider than the body, each layer standing a little
        // prouder than the one beneath, so no two side faces coincide.
        m.AddBox({0, 1.05f, bodyZ}, {2.02f, 0.25f, bodyLen}, stripe);
        m.AddBox({0, 1.75f, bodyZ}, {2.03f, 0.55f, bodyLen - 1.0f}, kGlass);
        m.AddBox({0, 2.5f, bodyZ}, {1.7f, 0.2f, bodyLen - 0.4f}, roof);
        // The underframe uses the full carriage's centre and length, not the shortened body's, so
        // it runs on beneath the nose as well.
        m.AddBox({0, 0.25f, z}, {1.5f, 0.3f, len - 0.6f}, kTyre);
        if (head) {
            // The nose: a wedge leaning forward, with a windscreen and a bright lamp.
            m.AddBox({0, 0.85f, front - 0.6f}, {2.0f, 1.1f, 1.2f}, stripe);
            m.AddWedge({0, 1.9f, front - 0.9f}, {2.0f, 1.2f, 1.2f}, stripe, Quaternion::Euler(0, 90, 0));
            m.AddBox({0, 1.8f, front - 0.95f}, {1.6f, 0.5f, 0.6f}, kGlass, Quaternion::Euler(-40, 0, 0));
            // The lamp reaches z = 0.03, slightly ahead of the front at 0. The collider is taken
            // from the mesh's bounds and so includes it.
            m.AddBox({0, 0.9f, front + 0.01f}, {0.6f, 0.2f, 0.04f}, kHead);
        }
    }
    return m;
}

LowPolyMesh SignalMesh() {
    LowPolyMesh m;
    const Color pole = Color::Hex(0x5A6068);
    m.AddCylinder({0, 0, 0}, 0.08f, 0.08f, 2.6f, 6, pole);
    // The housing's front face is at z = -0.14 and the lamps are centred at -0.15, so they stand
    // out of it. Only the red one has a bright colour; amber and green are painted dark.
    m.AddBox({0, 2.75f, 0}, {0.34f, 0.95f, 0.28f}, Color::Hex(0x2B2F36));
    // Facing the car as it comes up the course (towards -z): red, amber, green from the top.
    m.AddBox({0, 3.05f, -0.15f}, {0.2f, 0.2f, 0.04f}, Color::Hex(0xFF3B30));
    m.AddBox({0, 2.75f, -0.15f}, {0.2f, 0.2f, 0.04f}, Color::Hex(0x5A4A1E));
    m.AddBox({0, 2.45f, -0.15f}, {0.2f, 0.2f, 0.04f}, Color::Hex(0x1E4A2A));
    return m;
}

// A model alone, with no collider, tag or behaviour. The name serves both the template and its
// mesh.
GameObject* ModelTemplate(const char* name, const LowPolyMesh& mesh) {
    GameObject* root = GameObject::CreateTemplate(name);
    DrawModel(root, mesh, name)->blobShadow = true;
    return root;
}

// The vehicle's model child: tagged and layered as traffic, with a box a hair narrower than the mesh.
void AddModel(GameObject* root, const LowPolyMesh& mesh, const char* meshName) {
    GameObject* model = TemplateChild(root, "Model");
    model->SetTag("Obstacle");
    OnLayer(model, "Obstacle");
    DrawModel(model, mesh, meshName)->blobShadow = true;
    // DrawModel has to come first, as it supplies the mesh filter read here. The collider follows
    // the mesh by itself: a car is 1.22 wide over its wheels, so its box is 1.21 wide.
    const auto bounds = model->GetComponent<engine::MeshFilter>()->sharedMesh()->bounds();
    auto* box = model->AddComponent<engine::BoxCollider>();
    box->SetSize({bounds.size().x - 0.01f, bounds.size().y, bounds.size().z});
    // The bounds' centre matters because the models aren't centred on their origin: vehicles stand
    // on y = 0, and the train lies almost wholly behind z = 0.
    box->SetCenter(bounds.center);
    // The map model gets the full size, without the hair taken off the collider's width.
    model->AddComponent<Orvik::MapModel>()->size = bounds.size();
}

// Sparks and smoke when the vehicle is blown up.
void AddExplosion(GameObject* root) {
    GameObject* fx = TemplateChild(root, "Explosion");
    auto* ps = fx->AddComponent<engine::ParticleSystem>();
    // The system neither starts by itself nor emits over time, as its rate is zero; particles
    // appear only when other code emits them.
    ps->main.playOnAwake = false;
    ps->main.loop = false;
    ps->main.startLifetime = {0.5f, 0.9f};
    ps->main.startSpeed = {3.0f, 7.0f};
    ps->main.startSize = {0.2f, 0.5f};
    ps->main.startColor = {Color::Hex(0xFFB43C), Color::Hex(0x5A5F66)};
    ps->main.gravityModifier = 0.6f;
    // In world space the sparks stay where they were thrown and don't travel along with the moving
    // vehicle.
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->emission.rateOverTime = 0.0f;
}

// Puts on the root what every vehicle has: its behaviour with a speed, a body and a silent audio
// source. Kind needs a speed field.
template <class Kind>
Kind* VehicleRoot(GameObject* root, int speed, const char* horn) {
    auto* kind = root->AddComponent<Kind>();
    kind->speed = speed;
    auto* body = root->AddComponent<engine::Rigidbody>();
    // A kinematic body isn't pushed by forces or gravity; it goes where code moves it and still
    // takes part in trigger contacts.
    body->SetIsKinematic(true);
    body->SetMass(1);
    auto* audio = root->AddComponent<engine::AudioSource>();
    audio->playOnAwake = false;
    // The assignment is compiled only for kinds derived from BaseCar. For other kinds the horn
    // argument is ignored, and the caller sets whatever sounds the kind has.
    if constexpr (std::is_base_of_v<Orvik::BaseCar, Kind>) kind->hornSound = Sound(horn);
    return kind;
}

// Head lamps at the front and back lamps at the tail; they take the environment's colours when made.
void AddLights(GameObject* root, float halfX, float y, float front, float back) {
    // Two kinds on two sides make four lamps. Each stands 0.05 outside the given end, so a front
    // of 1.1 puts the head lamps at 1.15 and the sprite isn't buried in the bodywork.
    for (auto [type, z] : {std::pair{Orvik::ObstacleLight::LightType::Head, front + 0.05f},
                           std::pair{Orvik::ObstacleLight::LightType::Back, back - 0.05f}})
        for (float x : {-halfX, halfX}) {
            GameObject* lamp = TemplateChild(
                root, type == Orvik::ObstacleLight::LightType::Head ? "HeadLight" : "BackLight");
            lamp->transform()->SetLocalPosition({x, y, z});
            auto* sr = lamp->AddComponent<engine::SpriteRenderer>();
            sr->SetSprite(RoundGlow("VehicleLampGlow", 90.0f, 1.8f));
            // As billboards the glows turn to the camera, so a flat sprite doesn't vanish when
            // seen from the side.
            sr->billboard = true;
            lamp->AddComponent<Orvik::ObstacleLight>()->type = type;
        }
}

// Where a vehicle's lamps go in its own space: halfX to either side, y above the ground, front and
// back along z. The values should agree with the lamp boxes drawn in the mesh.
struct LampPlaces {
    float halfX, y, front, back;
};

// For vehicles whose model is known when the template is built. The truck and the train are put
// together by hand: the truck gets no model child here, and the train gets no lamps.
template <class Kind>
GameObject* BuildVehicle(const char* name, int speed, const char* horn, const LowPolyMesh& mesh,
                         LampPlaces lamps) {
    GameObject* root = GameObject::CreateTemplate(name);
    VehicleRoot<Kind>(root, speed, horn);
    AddModel(root, mesh, name);
    AddLights(root, lamps.halfX, lamps.y, lamps.front, lamps.back);
    AddExplosion(root);
    return root;
}

GameObject* BuildTruck() {
    // The truck puts on the environment's truck model when it is made.
    GameObject* root = GameObject::CreateTemplate("Truck");
    VehicleRoot<Orvik::Truck>(root, TrafficTemplates::kTruckSpeed, "Sounds/HornTruck");
    // With no model child there is also no collider from AddModel, so the lamp places are written
    // out from TruckMesh's dimensions.
    AddLights(root, 0.45f, 0.55f, 2.0f, -1.9f);
    AddExplosion(root);
    return root;
}

GameObject* BuildTrain() {
    GameObject* root = GameObject::CreateTemplate("Train");
    // The horn is passed as null and set on the next line, together with the running sound that
    // only the train has.
    auto* train = VehicleRoot<Orvik::Train>(root, TrafficTemplates::kTrainSpeed, nullptr);
    train->hornSound = Sound("Sounds/HornTrain");
    train->trainSound = Sound("Sounds/TrainRumble");
    AddModel(root, TrainMesh(), "Train");
    AddExplosion(root);
    return root;
}

}  // namespace

// The tile the player's car drives over, as the plain floors have it.
GameObject* TrafficTemplates::BuildFloorTile(const char* name, Orvik::AirSpace* floor, GameObject* root) {
    // The floor component must already be on the root, since its centre floor is filled at the
    // end. The root is handed back so that a builder can return this call directly.
    GameObject* model = TemplateChild(root, "Model");
    model->SetTag("PlayerRoad");
    OnLayer(model, "Floor");
    LowPolyMesh tile;
    const float w = CourseTemplates::kTileWidth;
    // The tile's top is exactly at y = 0, and the collider below has the same box.
    tile.AddBox({0, -0.2f, 0}, {w, 0.4f, w}, Color::white());
    tile.BeginPart();
    // The grey base runs from -0.55 to -0.35. It overlaps the tile's underside and shows 0.05
    // beyond it on both sides.
    tile.AddBox({0, -0.45f, 0}, {w + 0.1f, 0.2f, w}, Color::Hex(0x8A9099));
    // The mesh name is made from the floor's, so "Road" gives "RoadTile".
    auto* r = DrawModel(model, tile, std::string(name) + "Tile");
    auto* box = model->AddComponent<engine::BoxCollider>();
    box->SetSize({w, 0.4f, w});
    box->SetCenter({0, -0.2f, 0});
    model->AddComponent<Orvik::MapModel>()->size = {w, 0.4f, w};
    floor->centerFloor = r;
    return root;
}

namespace {

// The same class can serve several kinds of floor, told apart by the side: both the plain road
// floor and the highway floor are built from Road.
template <class Floor>
GameObject* BuildFloor(const char* name, Orvik::SideType side) {
    GameObject* root = GameObject::CreateTemplate(name);
    auto* floor = root->AddComponent<Floor>();
    floor->sideType = side;
    return TrafficTemplates::BuildFloorTile(name, floor, root);
}

// A flat strip across the course whose texture runs along x: u across the road, v repeating along it.
std::shared_ptr<engine::Mesh> Strip(const char* name, float length, float depth, float y, float vRepeat) {
    auto mesh = std::make_shared<engine::Mesh>(name);
    const float hx = length * 0.5f, hz = depth * 0.5f;
    mesh->vertices = {{-hx, y, -hz}, {-hx, y, hz}, {hx, y, hz}, {hx, y, -hz}};
    // u goes across the depth and v along x, a quarter turn from the diagonal road's mapping,
    // because this road runs across the course.
    mesh->uv = {{0, 0}, {1, 0}, {1, vRepeat}, {0, vRepeat}};
    mesh->colors.assign(4, Color::white());
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

GameObject* BuildSideRoad() {
    GameObject* root = GameObject::CreateTemplate("SideRoad");
    auto* road = root->AddComponent<Orvik::SideRoad>();
    const float length = CourseTemplates::kSideLength, w = CourseTemplates::kTileWidth;
    // The kerbed bank under the asphalt, as deep as the grass sides.
    LowPolyMesh bank;
    // The bank's centre is half its height below -0.05, so its top stays at -0.05 whatever the
    // side height is. The surface at -0.03 then lies 0.02 above it.
    bank.AddBox({0, -0.05f - CourseTemplates::kSideHeight * 0.5f, 0},
                {length, CourseTemplates::kSideHeight, w}, Color::Hex(0x6E737B));
    DrawModel(TemplateChild(root, "Bank"), bank, "SideRoadBank");
    GameObject* surface = TemplateChild(root, "Surface");
    auto* filter = surface->AddComponent<engine::MeshFilter>();
    // Dividing the length by 8 gives one texture repeat for every 8 units: a strip of 80 would get
    // ten, and the dashes keep their size if the length changes.
    filter->SetSharedMesh(Strip("SideRoadSurface", length, w, -0.03f, length / 8.0f));
    auto* r = surface->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(Material::Create(ShaderKind::Lit, Color::Hex(0x4A4F57), "SideRoad"));
    r->shadowCastingMode = engine::ShadowCastingMode::Off;
    // The road keeps the surface's renderer only; the bank isn't handed to it.
    road->sideFloor = r;
    return root;
}

GameObject* BuildRailRoad() {
    GameObject* root = GameObject::CreateTemplate("RailRoad");
    root->AddComponent<Orvik::RailRoad>();
    const float length = CourseTemplates::kSideLength, w = CourseTemplates::kTileWidth;
    LowPolyMesh bed;
    bed.AddBox({0, -0.05f - CourseTemplates::kSideHeight * 0.5f, 0},
               {length, CourseTemplates::kSideHeight, w}, Color::Hex(0x9C8F7E));
    // The ballast's top is at -0.04, just above the bed's -0.05, so it isn't hidden by it.
    bed.AddBox({0, -0.06f, 0}, {length, 0.04f, 2.6f}, Color::Hex(0x857868));
    // Sleepers lie one unit apart, the first half a unit in from the end. A length of 10 gives ten
    // of them, from -4.5 to 4.5, and the spacing carries on evenly into a neighbouring strip.
    for (float x = -length * 0.5f + 0.5f; x < length * 0.5f; x += 1.0f)
        bed.AddBox({x, -0.03f, 0}, {0.3f, 0.05f, 2.2f}, Color::Hex(0x6B4E33));
    // The rails reach from -0.04 to 0.04 and so sink into the sleepers, whose tops are at -0.005.
    for (float z : {-0.72f, 0.72f}) bed.AddBox({0, 0.0f, z}, {length, 0.08f, 0.1f}, Color::Hex(0xB8BEC6));
    DrawModel(TemplateChild(root, "Bed"), bed, "RailBed")->shadowCastingMode = engine::ShadowCastingMode::Off;

    // The alarm stands beside the car's road before the tracks; it is scaled up twice when it runs.
    GameObject* alarm = TrafficTemplates::AddCrossingAlarm(root);
    // The nearer rail is at z = -0.72, so -1.7 puts the post clear of the track on the side the
    // car comes from.
    alarm->transform()->SetLocalPosition({2.6f, 0, -1.7f});
    return root;
}

}  // namespace

GameObject* TrafficTemplates::AddCrossingAlarm(GameObject* root) {
    GameObject* alarm = TemplateChild(root, "CrossingAlarm");
    // The scale sits on the alarm's node, so the post and lamps double together: the post of 1.5
    // stands 3 high. Whoever places the alarm needs to move this node without resetting its scale.
    alarm->transform()->SetLocalScale(Vector3::one() * 2.0f);
    LowPolyMesh post;
    post.AddCylinder({0, 0, 0}, 0.05f, 0.05f, 1.5f, 6, Color::Hex(0xF4F4F4));
    post.AddBox({0, 1.2f, 0}, {0.9f, 0.12f, 0.04f}, Color::Hex(0xF4F4F4), Quaternion::Euler(0, 0, 35));
    post.AddBox({0, 1.2f, 0}, {0.9f, 0.12f, 0.04f}, Color::Hex(0xF4F4F4), Quaternion::Euler(0, 0, -35));
    post.AddBox({0, 0.95f, -0.03f}, {0.55f, 0.2f, 0.05f}, Color::Hex(0x22252A));
    DrawModel(alarm, post, "CrossingPost");
    // Each lamp has a node and renderer of its own, so one can be switched without the other. The
    // sideways offset is in the mesh, and both nodes stay at the alarm's origin.
    for (float x : {-0.16f, 0.16f}) {
        LowPolyMesh lampMesh;
        lampMesh.AddBox({x, 0.95f, -0.07f}, {0.13f, 0.13f, 0.04f}, Color::Hex(0xFF3B30));
        DrawModel(TemplateChild(alarm, x < 0 ? "LampLeft" : "LampRight"), lampMesh, "CrossingLamp", Glow());
    }
    alarm->AddComponent<Orvik::Lamp>();
    auto* crossing = alarm->AddComponent<Orvik::CrossingAlarm>();
    crossing->alartSound = Sound("Sounds/CrossingBell");
    crossing->trainSound = Sound("Sounds/TrainRumble");
    alarm->AddComponent<engine::AudioSource>()->playOnAwake = false;
    return alarm;
}

namespace {

// The highway: a wide dark surface with crash barriers broken where the car's road crosses, on pillars
// that stand in the valley below. Its surface is a floor to the scenery, so no tree grows on it.
GameObject* BuildHighwayRoad() {
    GameObject* root = GameObject::CreateTemplate("HighwayRoad");
    auto* road = root->AddComponent<Orvik::Highway>();
    const float length = CourseTemplates::kSideLength, w = CourseTemplates::kTileWidth;
    GameObject* surface = TemplateChild(root, "Surface");
    auto* filter = surface->AddComponent<engine::MeshFilter>();
    filter->SetSharedMesh(Strip("HighwaySurface", length, w, -0.02f, length / 8.0f));
    auto* r = surface->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(Material::Create(ShaderKind::Lit, Color::Hex(0x3E434B), "Highway"));
    r->shadowCastingMode = engine::ShadowCastingMode::Off;
    road->sideFloor = r;
    GameObject* deck = TemplateChild(root, "Deck");
    // The deck is on the floor layer but has no road tag, unlike the tiles the player's car drives
    // on.
    OnLayer(deck, "Floor");
    LowPolyMesh slab;
    slab.AddBox({0, -0.45f, 0}, {length, 0.8f, w + 0.4f}, Color::Hex(0x9AA1AA));
    // The barriers leave half a tile plus 0.4 open on each side of the middle, and rail is what
    // remains to the end. With a length of 60 and a tile of 4, gap is 2.4 and rail 27.6, so each
    // barrier runs from 2.4 to 30.
    const float gap = w * 0.5f + 0.4f, rail = (length * 0.5f - gap);
    for (float side : {-1.0f, 1.0f})
        for (float z : {-w * 0.5f - 0.1f, w * 0.5f + 0.1f})
            slab.AddBox({side * (gap + rail * 0.5f), 0.25f, z}, {rail, 0.5f, 0.15f}, Color::Hex(0xD5DAE0));
    DrawModel(deck, slab, "HighwayDeck");
    auto* box = deck->AddComponent<engine::BoxCollider>();
    box->SetSize({length, 0.8f, w + 0.4f});
    box->SetCenter({0, -0.45f, 0});
    GameObject* pillars = TemplateChild(root, "Pillars");
    // Five pillars, 20 apart. Here the nodes are moved and the meshes stay centred, so each pillar
    // can be handled at its own place.
    for (float x = -40; x <= 40; x += 20) {
        GameObject* pillar = TemplateChild(pillars, "Pillar");
        pillar->transform()->SetLocalPosition({x, 0, 0});
        LowPolyMesh column;
        // The column reaches from -8.85 up to -0.85, which is exactly the underside of the slab.
        column.AddBox({0, -4.85f, 0}, {1.2f, 8.0f, 1.6f}, Color::white());
        DrawModel(pillar, column, "HighwayPillar");
    }
    // The road gets the parent node, through which it can reach all the pillars at once.
    road->pillerParent = pillars->transform();
    return root;
}

// The car's road on the edge of a drop: the tile on a deep block of earth.
GameObject* BuildCliffFloor() {
    GameObject* root = GameObject::CreateTemplate("Cliff");
    auto* cliff = root->AddComponent<Orvik::Cliff>();
    const float w = CourseTemplates::kTileWidth;
    GameObject* model = TemplateChild(root, "Model");
    model->SetTag("PlayerRoad");
    OnLayer(model, "Floor");
    LowPolyMesh tile;
    tile.AddBox({0, -0.2f, 0}, {w, 0.4f, w}, Color::white());
    // The tile is built here and not by BuildFloorTile, because the earth below takes the place of
    // the grey base.
    cliff->centerFloor = DrawModel(model, tile, "CliffTile");
    auto* box = model->AddComponent<engine::BoxCollider>();
    box->SetSize({w, 0.4f, w});
    box->SetCenter({0, -0.2f, 0});
    model->AddComponent<Orvik::MapModel>()->size = {w, 0.4f, w};
    GameObject* deep = TemplateChild(root, "DeepTerrain");
    LowPolyMesh earth;
    // The block goes from -0.4, the tile's underside, down to -12.4. It is a separate renderer, so
    // the cliff can treat the earth apart from the tile.
    earth.AddBox({0, -6.4f, 0}, {w + 0.2f, 12.0f, w}, Color::white());
    cliff->deepTerrian = DrawModel(deep, earth, "CliffEarth");
    return root;
}

// A gap in the car's road: no tile, only the river below, which the car has to jump.
GameObject* BuildRiverFloor() {
    GameObject* root = GameObject::CreateTemplate("River");
    // The plain AirSpace is enough. There is no collider to hold the car, and the centre floor
    // isn't filled here.
    root->AddComponent<Orvik::AirSpace>()->sideType = Orvik::SideType::River;
    return root;
}

GameObject* BuildWaterway() {
    GameObject* root = GameObject::CreateTemplate("Waterway");
    auto* way = root->AddComponent<Orvik::Waterway>();
    root->AddComponent<engine::AudioSource>()->playOnAwake = false;
    way->splashSound = Sound("Sounds/Splash");
    const float length = CourseTemplates::kSideLength, w = CourseTemplates::kTileWidth;
    // Height of the water's top. The bed's top is at -3.4, which leaves the water 2 units deep.
    constexpr float kSurface = -1.4f;
    LowPolyMesh bed;
    bed.AddBox({0, -3.6f, 0}, {length, 0.4f, w}, Color::Hex(0x6B5A45));
    DrawModel(TemplateChild(root, "RiverBed"), bed, "RiverBed")->shadowCastingMode =
        engine::ShadowCastingMode::Off;
    // The water's node lies 2.5 below its surface, where the splash rises from.
    GameObject* water = TemplateChild(root, "Water");
    // The node comes to -1.4 - 2.5 = -3.9, and the surface box ends 2.5 above it, back at -1.4.
    // Both 2.5s belong together; moving the water means changing kSurface alone.
    water->transform()->SetLocalPosition({0, kSurface - 2.5f, 0});
    LowPolyMesh surface;
    surface.AddBox({0, 2.45f, 0}, {length, 0.1f, w}, Color::Hex(0x4FA7E0));
    DrawModel(water, surface, "Water")->shadowCastingMode = engine::ShadowCastingMode::Off;
    auto* trigger = water->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    // In the node's space the trigger spans 0.3 to 2.7, which is -3.6 to -1.2 on the course, so it
    // is met 0.2 above the surface. It ends 0.02 short of the strip's edges and thus keeps clear
    // of the neighbouring tiles.
    trigger->SetSize({length, 2.4f, w - 0.04f});
    trigger->SetCenter({0, 1.5f, 0});
    auto* model = water->AddComponent<Orvik::WaterModel>();
    model->size = {length, 0.1f, w};
    way->waterModel = model;
    GameObject* splash = TemplateChild(root, "Splash");
    auto* ps = splash->AddComponent<engine::ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.loop = false;
    // At 80 particles a second, 0.3 seconds give about 24 drops for each splash. The effect runs
    // once and waits to be played.
    ps->main.duration = 0.3f;
    ps->main.startLifetime = {0.6f, 1.0f};
    ps->main.startSpeed = {3.0f, 6.0f};
    ps->main.startSize = {0.2f, 0.4f};
    ps->main.startColor = {Color::Hex(0xFFFFFF), Color::Hex(0x9FD3F0)};
    ps->main.gravityModifier = 1.0f;
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->emission.rateOverTime = 80.0f;
    way->splashEffect = ps;
    return root;
}

GameObject* BuildConfetti() {
    GameObject* root = GameObject::CreateTemplate("Confetti");
    auto* ps = root->AddComponent<engine::ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.loop = false;
    ps->main.startLifetime = {1.2f, 2.0f};
    ps->main.startSpeed = {3.0f, 6.0f};
    ps->main.startSize = {0.12f, 0.22f};
    ps->main.startColor = {Color::Hex(0xFF5A7A), Color::Hex(0x46C8FF)};
    ps->main.gravityModifier = 0.4f;
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // With no rate of its own the confetti shows nothing until other code emits particles from it.
    ps->emission.rateOverTime = 0.0f;
    return root;
}

GameObject* BuildGoal() {
    GameObject* root = GameObject::CreateTemplate("Goal");
    root->AddComponent<Orvik::Goal>();
    // A chequered line across the road; the goal scales it to the road's width when it is laid.
    GameObject* line = TemplateChild(root, "GoalLine");
    // Ten squares of one unit are centred from -4.5 to 4.5 and so cover -5 to 5, the same width as
    // the trigger. Black and white alternate by the parity of column plus row.
    LowPolyMesh checks;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 2; ++j)
            checks.AddBox({-4.5f + static_cast<float>(i), 0.01f, -0.5f + static_cast<float>(j) + 0.5f},
                          {1, 0.02f, 1}, (i + j) % 2 ? Color::Hex(0x22252A) : Color::white());
    DrawModel(line, checks, "GoalLine")->shadowCastingMode = engine::ShadowCastingMode::Off;
    // The trigger is on the line's node, so it widens with the line when the goal scales it.
    auto* trigger = line->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize({10, 3, 2});
    trigger->SetCenter({0, 1.5f, 0});
    line->AddComponent<Orvik::GoalModel>();
    // An arch over the road the car drives through.
    LowPolyMesh arch;
    // The arch takes its width from the tile, with the posts 0.25 outside the road. It hangs on
    // the root, so the scaling of the line doesn't stretch it.
    const float w = CourseTemplates::kTileWidth;
    for (float x : {-w * 0.5f - 0.25f, w * 0.5f + 0.25f})
        arch.AddCylinder({x, 0, 0}, 0.15f, 0.15f, 3.2f, 8, Color::Hex(0xF4F4F4));
    arch.AddBox({0, 3.2f, 0}, {w + 1.2f, 0.6f, 0.25f}, Color::Hex(0xFFD23F));
    DrawModel(TemplateChild(root, "Arch"), arch, "GoalArch");
    GameObject* papers = TemplateChild(root, "Papers");
    // Loading by path means that building the goal also needs the confetti template, which
    // Register supplies.
    papers->AddComponent<Orvik::Spawner>()->Init(Orvik::SpawnerType::Null,
                                                 engine::Resources::Load(TrafficTemplates::Confetti));
    return root;
}

// Only the behaviour is put on the root. The visible signal is a template of its own, registered
// as TrafficSignalModel.
GameObject* BuildTrafficSignal() {
    GameObject* root = GameObject::CreateTemplate("TrafficSignal");
    root->AddComponent<Orvik::TrafficSignal>();
    return root;
}

}  // namespace

// Layers come first, because the builders look them up by name.
void TrafficTemplates::Register() {
    CourseLayers::Ensure();
    using engine::Resources::RegisterTemplate;
    // Builders that need arguments are wrapped in lambdas, so the mesh is shaped when the builder
    // is called and not while registering. White paint is used for the bare model and for the car,
    // but the taxi brings its own yellow.
    RegisterTemplate(CarModel, [] { return ModelTemplate("CarModel", CarMesh(Color::white(), false)); });
    RegisterTemplate(BusModel, [] { return ModelTemplate("BusModel", BusMesh()); });
    RegisterTemplate(TruckModel, [] { return ModelTemplate("TruckModel", TruckMesh()); });
    RegisterTemplate(TrafficSignalModel, [] { return ModelTemplate("TrafficSignalModel", SignalMesh()); });
    RegisterTemplate(RoadFloor, [] { return BuildFloor<Orvik::Road>("Road", Orvik::SideType::Road); });
    RegisterTemplate(TrainFloor,
                     [] { return BuildFloor<Orvik::TrainRoad>("TrainRoad", Orvik::SideType::Train); });
    RegisterTemplate(RiverFloor, BuildRiverFloor);
    RegisterTemplate(HighwayFloor,
                     [] { return BuildFloor<Orvik::Road>("Highway", Orvik::SideType::Highway); });
    RegisterTemplate(HighwayRoad, BuildHighwayRoad);
    RegisterTemplate(CliffFloor, BuildCliffFloor);
    RegisterTemplate(SideRoad, BuildSideRoad);
    RegisterTemplate(Waterway, BuildWaterway);
    RegisterTemplate(RailRoad, BuildRailRoad);
    RegisterTemplate(Car, [] {
        return BuildVehicle<Orvik::Car>("Car", kCarSpeed, "Sounds/HornCar", CarMesh(Color::white(), false),
                                        {0.38f, 0.5f, 1.1f, -1.1f});
    });
    RegisterTemplate(Taxi, [] {
        // The taxi is the same class as the car. Only its speed, horn, paint and roof sign differ,
        // and the lamp places are the same because the body is.
        return BuildVehicle<Orvik::Car>("Taxi", kTaxiSpeed, "Sounds/HornTaxi",
                                        CarMesh(Color::Hex(0xF5C518), true), {0.38f, 0.5f, 1.1f, -1.1f});
    });
    RegisterTemplate(Bus, [] {
        return BuildVehicle<Orvik::Bus>("Bus", kBusSpeed, "Sounds/HornBus", BusMesh(),
                                        {0.5f, 0.55f, 2.8f, -2.8f});
    });
    RegisterTemplate(Truck, BuildTruck);
    RegisterTemplate(Train, BuildTrain);
    RegisterTemplate(Confetti, BuildConfetti);
    RegisterTemplate(Goal, BuildGoal);
    RegisterTemplate(TrafficSignal, BuildTrafficSignal);
}

}  // namespace content
