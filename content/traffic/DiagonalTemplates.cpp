#include "content/traffic/DiagonalTemplates.h"

#include "content/course/CourseLayers.h"
#include "content/course/CourseTemplates.h"
#include "content/course/TemplateParts.h"
#include "course/environment/MapModel.h"
#include "course/roads/BilliardsRoad.h"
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

// The diagonal road under the lane, a hair lower, with the side roads' asphalt and centre dashes; its
// collider on the floor layer removes the neighbours' trees it runs through.
engine::Transform* AddDiagonalRoad(GameObject* root) {
    GameObject* road = TemplateChild(root, "Road");
    road->SetTag("PlayerRoad");
    OnLayer(road, "Floor");
    const float w = CourseTemplates::kTileWidth;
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
Floor* BilliardsRoot(GameObject* root, Orvik::SideType side, const char* laneMesh) {
    auto* floor = root->AddComponent<Floor>();
    floor->sideType = side;
    floor->roadTrans = AddDiagonalRoad(root);
    floor->laneTrans = AddLane(root, floor, laneMesh);
    floor->startTurnaroundPoint = AddTurnaround(root, "StartTurnaround");
    floor->endTurnaroundPoint = AddTurnaround(root, "EndTurnaround");
    return floor;
}

GameObject* BuildBilliardsRoad() {
    GameObject* root = GameObject::CreateTemplate("BilliardsRoad");
    BilliardsRoot<Orvik::BilliardsRoad>(root, Orvik::SideType::MapObjGround, "BilliardsLane");
    return root;
}

}  // namespace

void DiagonalTemplates::Register() {
    CourseLayers::Ensure();
    using engine::Resources::RegisterTemplate;
    RegisterTemplate(BilliardsRoad, BuildBilliardsRoad);
}

}  // namespace content
