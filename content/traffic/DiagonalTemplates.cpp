#include "content/traffic/DiagonalTemplates.h"

#include "content/course/CourseLayers.h"
#include "content/course/CourseTemplates.h"
#include "content/course/TemplateParts.h"
#include "content/traffic/TrafficTemplates.h"
#include "course/environment/MapModel.h"
#include "course/roads/BaseBridge.h"
#include "course/roads/BilliardsCarRoad.h"
#include "course/roads/BilliardsRoad.h"
#include "course/roads/BilliardsTrainRoad.h"
#include "course/roads/HorizontalRoad.h"
#include "course/roads/TurnaroundPoint.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

void OnLayer(GameObject* go, const char* layer) {
    if (const int l = engine::LayerMask::NameToLayer(layer); l >= 0) go->SetLayer(l);
}

// The car's lane: one unit long, stretched along z to the lane's length when the floor is laid.
engine::Transform* AddLane(GameObject* root, Orvik::AirSpace* floor, const char* meshName) {
    GameObject* lane = TemplateChild(root, "Lane");
    lane->SetTag("PlayerRoad");
    OnLayer(lane, "Floor");
    const float w = CourseTemplates::kTileWidth;
    LowPolyMesh tile;
    // The floor node sits 0.02 above the course; the lane's top is level with the neighbouring floors.
    tile.AddBox({0, -0.22f, 0}, {w, 0.4f, 1}, Color::white());
    auto* r = DrawModel(lane, tile, meshName);
    r->blobShadow = false;
    auto* box = lane->AddComponent<engine::BoxCollider>();
    box->SetSize({w, 0.4f, 1});
    box->SetCenter({0, -0.22f, 0});
    lane->AddComponent<Orvik::MapModel>()->size = {w, 0.4f, 1};
    floor->centerFloor = r;
    return lane->transform();
}

enum class RoadLook { Asphalt, Rails, Deck, Hidden };

// The diagonal road under the lane, a hair lower, one unit long and stretched when laid: asphalt with the
// side roads' dashes, a railway bed, a bridge deck, or only its collider. Its collider on the floor layer
// carries the car over the corners of the turns and removes the neighbours' trees it runs through.
engine::Transform* AddDiagonalRoad(GameObject* root, RoadLook look) {
    GameObject* road = TemplateChild(root, "Road");
    road->SetTag("PlayerRoad");
    OnLayer(road, "Floor");
    const float w = CourseTemplates::kTileWidth;
    if (look == RoadLook::Asphalt) {
        auto mesh = std::make_shared<engine::Mesh>("DiagonalRoad");
        const float hx = w * 0.5f, y = -0.035f;
        mesh->vertices = {{-hx, y, -0.5f}, {-hx, y, 0.5f}, {hx, y, 0.5f}, {hx, y, -0.5f}};
        mesh->uv = {{0, 0}, {0, 9}, {1, 9}, {1, 0}};
        mesh->colors.assign(4, Color::white());
        mesh->triangles = {0, 1, 2, 0, 2, 3};
        mesh->RecalculateNormals();
        mesh->RecalculateBounds();
        road->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        auto* r = road->AddComponent<engine::MeshRenderer>();
        r->SetSharedMaterial(PlainMaterial());
        r->shadowCastingMode = engine::ShadowCastingMode::Off;
        LowPolyMesh bank;
        bank.AddBox({0, -0.3f, 0}, {w + 0.3f, 0.5f, 1}, Color::Hex(0x6E737B));
        DrawModel(TemplateChild(road, "Bank"), bank, "DiagonalRoadBank");
    } else if (look == RoadLook::Rails) {
        LowPolyMesh bed;
        bed.AddBox({0, -0.3f, 0}, {w + 0.4f, 0.52f, 1}, Color::Hex(0x9C8F7E));
        for (float x : {-0.72f, 0.72f}) bed.AddBox({x, -0.01f, 0}, {0.1f, 0.06f, 1}, Color::Hex(0xB8BEC6));
        DrawModel(TemplateChild(road, "Bed"), bed, "DiagonalRailBed");
    } else if (look == RoadLook::Deck) {
        LowPolyMesh deck;
        deck.AddBox({0, -0.35f, 0}, {w + 0.6f, 0.6f, 1}, Color::Hex(0xC9CED6));
        for (float x : {-(w * 0.5f + 0.22f), w * 0.5f + 0.22f}) {
            deck.AddBox({x, 0.08f, 0}, {0.16f, 0.28f, 1}, Color::Hex(0xF2F4F7));
            deck.AddBox({x, 0.32f, 0}, {0.1f, 0.08f, 1}, Color::Hex(0xD9534F));
        }
        DrawModel(TemplateChild(road, "Deck"), deck, "BridgeDeck");
    }
    auto* box = road->AddComponent<engine::BoxCollider>();
    box->SetSize({w, 0.4f, 1});
    box->SetCenter({0, -0.235f, 0});
    return road->transform();
}

Orvik::TurnaroundPoint* AddTurnaround(GameObject* root, const char* name) {
    GameObject* point = TemplateChild(root, name);
    point->transform()->SetLocalScale(
        {DiagonalTemplates::kTurnaroundSize, 1, DiagonalTemplates::kTurnaroundSize});
    auto* box = point->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({1, 3, 1});
    box->SetCenter({0, 1.5f, 0});
    return point->AddComponent<Orvik::TurnaroundPoint>();
}

template <class Floor>
Floor* BilliardsRoot(GameObject* root, Orvik::SideType side, const char* laneMesh, RoadLook look) {
    auto* floor = root->AddComponent<Floor>();
    floor->sideType = side;
    floor->roadTrans = AddDiagonalRoad(root, look);
    floor->laneTrans = AddLane(root, floor, laneMesh);
    floor->startTurnaroundPoint = AddTurnaround(root, "StartTurnaround");
    floor->endTurnaroundPoint = AddTurnaround(root, "EndTurnaround");
    return floor;
}

GameObject* BuildBilliardsRoad() {
    GameObject* root = GameObject::CreateTemplate("BilliardsRoad");
    BilliardsRoot<Orvik::BilliardsCarRoad>(root, Orvik::SideType::MapObjGround, "BilliardsLane",
                                           RoadLook::Asphalt);
    return root;
}

GameObject* BuildHorizontalRoad() {
    GameObject* root = GameObject::CreateTemplate("HorizontalRoad");
    BilliardsRoot<Orvik::HorizontalRoad>(root, Orvik::SideType::MapObjGround, "HorizontalLane",
                                         RoadLook::Hidden);
    return root;
}

// The lane over a river: water beside it, the deck on pillars standing in the riverbed.
GameObject* BuildBridge() {
    GameObject* root = GameObject::CreateTemplate("Bridge");
    BilliardsRoot<Orvik::BaseBridge>(root, Orvik::SideType::River, "BridgeLane", RoadLook::Deck);
    GameObject* pillars = TemplateChild(root, "Pillars");
    for (int i = -3; i <= 3; ++i) {
        LowPolyMesh column;
        const float z = static_cast<float>(i) * 8.0f;
        column.AddBox({0, -2.2f, z}, {1.4f, 3.6f, 1.0f}, Color::Hex(0xB7BDC5));
        column.AddBox({0, -0.62f, z}, {CourseTemplates::kTileWidth + 0.8f, 0.3f, 1.2f}, Color::Hex(0xA3AAB3));
        DrawModel(TemplateChild(pillars, "Pillar"), column, "BridgePillar");
    }
    return root;
}

// The lane along a railway, with its crossing alarm; the floor stands the alarm beside the lane's start.
GameObject* BuildBilliardsTrainRoad() {
    GameObject* root = GameObject::CreateTemplate("BilliardsTrainRoad");
    BilliardsRoot<Orvik::BilliardsTrainRoad>(root, Orvik::SideType::MapObjGround, "BilliardsRailLane",
                                             RoadLook::Rails);
    TrafficTemplates::AddCrossingAlarm(root);
    return root;
}

}  // namespace

void DiagonalTemplates::Register() {
    CourseLayers::Ensure();
    using engine::Resources::RegisterTemplate;
    RegisterTemplate(BilliardsRoad, BuildBilliardsRoad);
    RegisterTemplate(HorizontalRoad, BuildHorizontalRoad);
    RegisterTemplate(Bridge, BuildBridge);
    RegisterTemplate(BilliardsTrainRoad, BuildBilliardsTrainRoad);
}

}  // namespace content
