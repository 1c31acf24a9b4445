/*
 * Assembles the diagonal floors, the roundabout and its traffic spawner from boxes, flat meshes
 * and trigger volumes, and hands the resource registry one builder function for each path.
 * Register is the way in; a builder makes a template root, puts the floor component on it and
 * stores the child transforms, renderers and trigger points in that component's fields.
 * BilliardsRoot does this for the five floors that share a lane, a road beneath it and two
 * turnaround triggers, while the roundabout wires its own parts. Lanes, diagonal roads and
 * crossings are modelled one unit long around their own origin, because the floor stretches them
 * when it is laid.
 */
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
#include "course/roads/LaneRoad.h"
#include "course/roads/ObstacleSpawner.h"
#include "course/roads/ObstacleTurnaroundPoint.h"
#include "course/roads/Roundabout.h"
#include "course/roads/ThreeLineRoad.h"
#include "course/roads/TurnaroundPoint.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// An unknown layer name gives a negative number, and the object then keeps the layer it had. That
// is why Register makes sure of the course layers before a builder can run.
void OnLayer(GameObject* go, const char* layer) {
    if (const int l = engine::LayerMask::NameToLayer(layer); l >= 0) go->SetLayer(l);
}

// The car's lane: one unit long, stretched along z to the lane's length when the floor is laid.
engine::Transform* AddLane(GameObject* root, Orvik::AirSpace* floor, const char* meshName) {
    GameObject* lane = TemplateChild(root, "Lane");
    // The drawn box hangs from -0.42 to -0.02 in the lane's own space, and the collider below
    // repeats the same size and centre. Change one and the other must follow, or the car rides
    // above or below what is seen.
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
    // The floor keeps the lane's renderer as its centre floor, so this function needs the floor
    // component to exist already.
    floor->centerFloor = r;
    return lane->transform();
}

// Chooses only what AddDiagonalRoad draws. The collider, tag and layer are set for every value,
// and Hidden matches no branch, so nothing is drawn for it.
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
        // The asphalt lies at -0.035, which is 0.015 under the lane's top at -0.02, so the two
        // surfaces don't flicker where the lane covers the road.
        const float hx = w * 0.5f, y = -0.035f;
        mesh->vertices = {{-hx, y, -0.5f}, {-hx, y, 0.5f}, {hx, y, 0.5f}, {hx, y, -0.5f}};
        // v runs from 0 to 9 over the unit length, so the count of repeats stays nine however far
        // the road is stretched: at 45 units one repeat covers 5.
        mesh->uv = {{0, 0}, {0, 9}, {1, 9}, {1, 0}};
        mesh->colors.assign(4, Color::white());
        // This order of corners makes both triangles face up; reversing it would turn the surface
        // towards the ground.
        mesh->triangles = {0, 1, 2, 0, 2, 3};
        // Normals and bounds are worked out from the vertices and triangles, so both calls have to
        // come after those lists are filled.
        mesh->RecalculateNormals();
        mesh->RecalculateBounds();
        road->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        auto* r = road->AddComponent<engine::MeshRenderer>();
        r->SetSharedMaterial(PlainMaterial());
        r->shadowCastingMode = engine::ShadowCastingMode::Off;
        LowPolyMesh bank;
        // The bank's top is at -0.05, just below the asphalt, and it shows 0.15 beyond the road on
        // each side.
        bank.AddBox({0, -0.3f, 0}, {w + 0.3f, 0.5f, 1}, Color::Hex(0x6E737B));
        DrawModel(TemplateChild(road, "Bank"), bank, "DiagonalRoadBank");
    } else if (look == RoadLook::Rails) {
        LowPolyMesh bed;
        bed.AddBox({0, -0.3f, 0}, {w + 0.4f, 0.52f, 1}, Color::Hex(0x9C8F7E));
        // The rails stand from -0.04, the top of the bed, up to 0.02. That is 0.04 above the
        // lane's top, so they stay visible through the lane. The railway side road uses the same
        // 0.72 offset.
        for (float x : {-0.72f, 0.72f}) bed.AddBox({x, -0.01f, 0}, {0.1f, 0.06f, 1}, Color::Hex(0xB8BEC6));
        DrawModel(TemplateChild(road, "Bed"), bed, "DiagonalRailBed");
    } else if (look == RoadLook::Deck) {
        LowPolyMesh deck;
        deck.AddBox({0, -0.35f, 0}, {w + 0.6f, 0.6f, 1}, Color::Hex(0xC9CED6));
        // The parapets are centred 0.22 outside the tile and are 0.16 thick, so their outer faces
        // end at 0.3, flush with the deck's edge. Widening the deck means moving them too.
        for (float x : {-(w * 0.5f + 0.22f), w * 0.5f + 0.22f}) {
            deck.AddBox({x, 0.08f, 0}, {0.16f, 0.28f, 1}, Color::Hex(0xF2F4F7));
            deck.AddBox({x, 0.32f, 0}, {0.1f, 0.08f, 1}, Color::Hex(0xD9534F));
        }
        DrawModel(TemplateChild(road, "Deck"), deck, "BridgeDeck");
    }
    // Added for every look. Its top is at -0.235 + 0.2 = -0.035, a little under the lane's
    // collider, so the lane carries the car wherever both are present.
    auto* box = road->AddComponent<engine::BoxCollider>();
    box->SetSize({w, 0.4f, 1});
    box->SetCenter({0, -0.235f, 0});
    return road->transform();
}

// The x and z size comes from the node's scale and not from the box: a unit box scaled by 4 gives
// a trigger 4 by 4, and 3 high because y keeps scale 1. The node is left at the root's origin
// here.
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

// Floor must convert to AirSpace, since AddLane fills the centre floor through that type, and must
// have the road, lane and turnaround fields set below. Nothing is positioned here; the pieces stay
// at the origin until the floor is laid.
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
    // Hidden leaves the lane as the only visible surface, while the road's collider beneath it is
    // still there.
    BilliardsRoot<Orvik::HorizontalRoad>(root, Orvik::SideType::MapObjGround, "HorizontalLane",
                                         RoadLook::Hidden);
    return root;
}

// The lane over a river: water beside it, the deck on pillars standing in the riverbed.
GameObject* BuildBridge() {
    GameObject* root = GameObject::CreateTemplate("Bridge");
    BilliardsRoot<Orvik::BaseBridge>(root, Orvik::SideType::River, "BridgeLane", RoadLook::Deck);
    GameObject* pillars = TemplateChild(root, "Pillars");
    // Seven pillars, from z = -24 to 24 in steps of 8. They hang on the root and not on the road,
    // so stretching the road's node along z doesn't pull them apart or thicken them.
    for (int i = -3; i <= 3; ++i) {
        LowPolyMesh column;
        const float z = static_cast<float>(i) * 8.0f;
        // The column runs from -4.0 to -0.4. Its head ends inside the deck, and its foot goes
        // below -3.4, the top of the bed that the waterway template draws.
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
    // The alarm is left at the origin, unlike on the railway side road, where the builder places
    // it.
    TrafficTemplates::AddCrossingAlarm(root);
    return root;
}

// A flat ring of road between two radii, in segments, at height y.
std::shared_ptr<engine::Mesh> RingMesh(const char* name, float inner, float outer, float y, int segments,
                                       Color c) {
    auto mesh = std::make_shared<engine::Mesh>(name);
    // One more pair of vertices than there are segments: the last pair lies on the first but has
    // its own v, so the texture doesn't run backwards over the closing segment. With 64 segments
    // that is 65 pairs, and v ends at 32.
    for (int i = 0; i <= segments; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(segments) * 6.2831853f;
        const Vector3 d(std::cos(a), 0, std::sin(a));
        mesh->vertices.push_back(d * inner + Vector3(0, y, 0));
        mesh->vertices.push_back(d * outer + Vector3(0, y, 0));
        const float v = static_cast<float>(i) * 0.5f;
        mesh->uv.push_back({0, v});
        mesh->uv.push_back({1, v});
    }
    mesh->colors.assign(mesh->vertices.size(), c);
    for (int i = 0; i < segments; ++i) {
        // Each pair holds an inner and then an outer vertex, so segment 3 starts at index 6 and
        // gives the triangles 6, 8, 7 and 7, 8, 9. Both face up.
        const auto k = static_cast<uint32_t>(i * 2);
        mesh->triangles.insert(mesh->triangles.end(), {k, k + 2, k + 1, k + 1, k + 2, k + 3});
    }
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

engine::MeshRenderer* DrawMesh(GameObject* go, std::shared_ptr<engine::Mesh> mesh) {
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(PlainMaterial());
    r->shadowCastingMode = engine::ShadowCastingMode::Off;
    return r;
}

// A straight piece of road from z0 to z1 along the node's z; a solid one is the car's and its collider
// reaches `solidTo` (under the ring) while the surface stops at the ring's edge.
engine::MeshRenderer* AddStretch(GameObject* parent, const char* name, float z0, float z1, float width,
                                 Color c, bool solid, float solidFrom = 0, float solidTo = 0) {
    GameObject* piece = TemplateChild(parent, name);
    LowPolyMesh m;
    // z1 has to be greater than z0, as the box's length is their difference. The surface lies at
    // -0.015, a hair under the ring road's -0.01, so the ring wins where they overlap.
    const float len = z1 - z0, mid = (z0 + z1) * 0.5f;
    m.AddBox({0, -0.215f, mid}, {width, 0.4f, len}, c);
    m.AddBox({0, -0.45f, mid}, {width + 0.3f, 0.2f, len}, Color::Hex(0x8A9099));
    auto* r = DrawModel(piece, m, name);
    r->shadowCastingMode = engine::ShadowCastingMode::Off;
    // A stretch that isn't solid ends here with no tag, layer or collider, and solidFrom and
    // solidTo are ignored.
    if (!solid) return r;
    piece->SetTag("PlayerRoad");
    OnLayer(piece, "Floor");
    auto* box = piece->AddComponent<engine::BoxCollider>();
    box->SetSize({width, 0.4f, solidTo - solidFrom});
    // The collider's top is at -0.01, level with the ring floor's segments, so there is no step
    // where the car passes from one to the other.
    box->SetCenter({0, -0.21f, (solidFrom + solidTo) * 0.5f});
    return r;
}

// Traffic's approach or exit road, modelled out to the north of the ring and turned into place when laid.
GameObject* AddTrafficArm(GameObject* ring, const char* name, float r) {
    GameObject* arm = TemplateChild(ring, name);
    // The arm starts at r + 1, inside the ring road's outer edge, so no gap opens at the join. Its
    // node stays at the ring's centre, and turning that node swings the whole arm round the ring.
    AddStretch(arm, "Road", r + 1.0f, r + 26.0f, CourseTemplates::kTileWidth, Color::Hex(0x4A4F57), false);
    return arm;
}

engine::MeshRenderer* AddIsland(GameObject* ring, float islandRadius) {
    GameObject* island = TemplateChild(ring, "Island");
    LowPolyMesh lawn;
    lawn.AddCylinder({0, -0.3f, 0}, islandRadius, islandRadius, 0.45f, 32, Color::white());
    // The lawn gets a renderer of its own because the floor keeps it as the island's ground; the
    // fountain and trees share one other mesh.
    auto* lawnRenderer = DrawModel(TemplateChild(island, "Lawn"), lawn, "RoundaboutLawn");
    LowPolyMesh m;
    // A fountain in the middle: a round basin, water, and a column with a spray.
    m.AddCylinder({0, 0.1f, 0}, 3.2f, 3.2f, 0.6f, 20, Color::Hex(0xD8DDE3));
    m.AddCylinder({0, 0.62f, 0}, 2.9f, 2.9f, 0.1f, 20, Color::Hex(0x4FA7E0));
    m.AddCylinder({0, 0.6f, 0}, 0.45f, 0.35f, 1.6f, 10, Color::Hex(0xD8DDE3));
    m.AddCylinder({0, 2.2f, 0}, 1.1f, 1.1f, 0.2f, 12, Color::Hex(0xD8DDE3));
    m.AddBall({0, 2.9f, 0}, 0.7f, 8, Color::Hex(0x9FD3F0));
    // Trees round the fountain, pines and round crowns in turn.
    for (int i = 0; i < 10; ++i) {
        // Ten trees stand 36 degrees apart. Even ones are cones at 0.8 of the island's radius, odd
        // ones are round crowns at 0.62, so the neighbours' crowns are staggered.
        const float a = static_cast<float>(i) / 10.0f * 6.2831853f + 0.3f;
        const float d = islandRadius * (i % 2 ? 0.62f : 0.8f);
        const Vector3 at(std::cos(a) * d, 0.1f, std::sin(a) * d);
        m.AddCylinder(at, 0.18f, 0.14f, 0.9f, 6, Color::Hex(0x8B5A2B));
        if (i % 2)
            m.AddBall(at + Vector3(0, 1.6f, 0), 0.95f, 7, Color::Hex(0x3FA34D));
        else
            m.AddCylinder(at + Vector3(0, 0.7f, 0), 1.0f, 0, 2.4f, 7, Color::Hex(0x2F8F43));
    }
    DrawModel(island, m, "RoundaboutIsland")->blobShadow = false;
    return lawnRenderer;
}

// A blue round sign with a white ring on a post, facing the coming car.
void AddSign(GameObject* ring, Vector3 at) {
    GameObject* sign = TemplateChild(ring, "Sign");
    sign->transform()->SetLocalPosition(at);
    LowPolyMesh m;
    m.AddCylinder({0, 0, 0}, 0.07f, 0.07f, 2.2f, 6, Color::Hex(0x9AA1AA));
    // Both plates are square boxes turned by 45 degrees. The white one spans z from -0.10 to -0.08
    // and so lies on the front face of the blue one, on the -z side the car comes from.
    m.AddBox({0, 2.4f, -0.05f}, {0.8f, 0.8f, 0.06f}, Color::Hex(0x1F6FD1),
             engine::Quaternion::Euler(0, 0, 45));
    m.AddBox({0, 2.4f, -0.09f}, {0.4f, 0.4f, 0.02f}, Color::white(), engine::Quaternion::Euler(0, 0, 45));
    DrawModel(sign, m, "RoundaboutSign");
}

// Unlike the car's turnaround, the node keeps scale 1 and the box itself carries the size, 3 units
// each way and standing on the ground. isStart tells the joining point from the leaving one.
Orvik::ObstacleTurnaroundPoint* AddTrafficPoint(GameObject* root, const char* name, bool isStart) {
    GameObject* point = TemplateChild(root, name);
    auto* box = point->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({3, 3, 3});
    box->SetCenter({0, 1.5f, 0});
    auto* p = point->AddComponent<Orvik::ObstacleTurnaroundPoint>();
    p->isStart = isStart;
    return p;
}

GameObject* BuildRoundabout() {
    GameObject* root = GameObject::CreateTemplate("Roundabout");
    auto* floor = root->AddComponent<Orvik::Roundabout>();
    floor->sideType = Orvik::SideType::Ground;
    // The radius and the side road's length are read from the component just added, so it has to
    // exist before the geometry. Changing its defaults resizes everything built below.
    const float r = floor->radius, s = floor->sideRoadLength, w = CourseTemplates::kTileWidth;
    const float half = w * 0.5f + 1.0f;  // the ring road is a little wider than a lane

    floor->startTurnaroundPoint = AddTurnaround(root, "StartTurnaround");
    // Replaces the scale of 4 that AddTurnaround has just set, so this line must stay after that
    // call. The end trigger keeps 4.
    floor->startTurnaroundPoint->transform()->SetLocalScale({6, 1, 6});
    floor->endTurnaroundPoint = AddTurnaround(root, "EndTurnaround");

    // What belongs to the circle hangs under this one node, so the floor can move it as a whole;
    // the turnarounds and traffic points stay under the root and are placed apart from it.
    GameObject* ring = TemplateChild(root, "Ring");
    floor->roundPart = ring->transform();
    GameObject* road = TemplateChild(ring, "RingRoad");
    // The kerb lies at -0.02, the road at -0.01 and the centre line at 0. These small steps keep
    // the flat rings from flickering against each other.
    DrawMesh(road, RingMesh("RingRoad", r - half, r + half, -0.01f, 64, Color::Hex(0x4A4F57)));
    GameObject* kerb = TemplateChild(ring, "RingKerb");
    DrawMesh(kerb, RingMesh("RingKerb", r + half, r + half + 0.5f, -0.02f, 64, Color::Hex(0xE9E4D8)));
    GameObject* lines = TemplateChild(ring, "RingLine");
    DrawMesh(lines, RingMesh("RingLine", r - 0.08f, r + 0.08f, 0.0f, 64, Color::Hex(0xF2F2F2)));
    // The ring's floor: segments a little longer than their share, so that none leaves a gap.
    GameObject* solid = TemplateChild(ring, "RingFloor");
    solid->SetTag("PlayerRoad");
    OnLayer(solid, "Floor");
    constexpr int kSegments = 32;
    for (int i = 0; i < kSegments; ++i) {
        GameObject* seg = TemplateChild(solid, "Segment");
        // The segment's node turns about the ring's centre by 11.25 degrees a step, and its box
        // sits r away along the turned z.
        const float a = 360.0f * static_cast<float>(i) / kSegments;
        seg->transform()->SetLocalRotation(engine::Quaternion::Euler(0, a, 0));
        seg->SetTag("PlayerRoad");
        OnLayer(seg, "Floor");
        auto* box = seg->AddComponent<engine::BoxCollider>();
        // The length is the outer edge's share of the circle plus 0.6. If the outer radius were
        // 16, that would be 3.14 + 0.6 = 3.74. Using the shorter inner edge would open wedges on
        // the outside.
        box->SetSize({6.2831853f * (r + half) / kSegments + 0.6f, 0.4f, half * 2});
        box->SetCenter({0, -0.21f, r});
    }
    floor->islandGround = AddIsland(ring, r - half - 0.3f);
    // The car's approach from the south and its exit to the north.
    floor->approachFloor = AddStretch(ring, "Approach", -r - s - 0.5f, -r - half, w, Color::white(), true,
                                      -r - s - 0.5f, -r + half);
    floor->exitFloor =
        AddStretch(ring, "Exit", r + half, r + s + 0.5f, w, Color::white(), true, r - half, r + s + 0.5f);
    AddSign(ring, {w * 0.5f + 0.8f, 0, -r - s + 1.0f});

    GameObject* in = AddTrafficArm(ring, "TrafficIn", r);
    floor->startObstacleTrans = in->transform();
    GameObject* pos = TemplateChild(in, "SpawnPoint");
    // The spawn point lies on the arm, which spans r + 1 to r + 26, and is turned by 180 degrees
    // to face the ring. As a child of the arm it keeps both when the arm is turned.
    pos->transform()->SetLocalPosition({0, 0.02f, r + 20.0f});
    pos->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 180, 0));
    floor->obstaclePosTrans = pos->transform();
    floor->endObstacleTrans = AddTrafficArm(ring, "TrafficOut", r)->transform();

    floor->startObstacleTurnaroundPoint = AddTrafficPoint(root, "TrafficJoin", true);
    floor->endObstacleTurnaroundPoint = AddTrafficPoint(root, "TrafficLeave", false);
    return root;
}

// A tile of the car's road, one unit long: laid across a traffic lane by the three-line road.
engine::Transform* AddCrossing(GameObject* root, const char* name) {
    GameObject* tile = TemplateChild(root, name);
    tile->SetTag("PlayerRoad");
    OnLayer(tile, "Floor");
    const float w = CourseTemplates::kTileWidth;
    LowPolyMesh m;
    // The same box as the car's lane, so its top is level with the lane's where the two meet.
    m.AddBox({0, -0.22f, 0}, {w, 0.4f, 1}, Color::white());
    DrawModel(tile, m, name)->blobShadow = false;
    auto* box = tile->AddComponent<engine::BoxCollider>();
    box->SetSize({w, 0.4f, 1});
    box->SetCenter({0, -0.22f, 0});
    return tile->transform();
}

Orvik::LaneRoad* AddTrafficLane(GameObject* root, const char* name, float x) {
    GameObject* laneObject = TemplateChild(root, name);
    laneObject->transform()->SetLocalPosition({x, 0, 0});
    auto* lane = laneObject->AddComponent<Orvik::LaneRoad>();
    // The road is a child of the lane's node, so stretching it leaves the sideways offset of that
    // node alone.
    lane->laneTrans = AddDiagonalRoad(laneObject, RoadLook::Asphalt);
    return lane;
}

GameObject* BuildThreeLineRoad() {
    GameObject* root = GameObject::CreateTemplate("ThreeLineRoad");
    auto* floor = BilliardsRoot<Orvik::ThreeLineRoad>(root, Orvik::SideType::Ground, "ThreeLineLane",
                                                      RoadLook::Asphalt);
    const float w = CourseTemplates::kTileWidth;
    // One tile width to either side puts the traffic lanes edge to edge with the car's lane, which
    // covers half a width each way.
    floor->leftLaneRoad = AddTrafficLane(root, "LeftLane", -w);
    floor->rightLaneRoad = AddTrafficLane(root, "RightLane", w);
    floor->entryTrans = AddCrossing(root, "EntryCrossing");
    floor->exitTrans = AddCrossing(root, "ExitCrossing");
    return root;
}

GameObject* BuildObstacleSpawner() {
    GameObject* root = GameObject::CreateTemplate("ObstacleSpawner");
    root->AddComponent<Orvik::ObstacleSpawner>();
    return root;
}

}  // namespace

// The layers come first because the builders look them up by name. The bare names below are this
// class's path constants, not the road classes of the same names.
void DiagonalTemplates::Register() {
    CourseLayers::Ensure();
    using engine::Resources::RegisterTemplate;
    RegisterTemplate(BilliardsRoad, BuildBilliardsRoad);
    RegisterTemplate(HorizontalRoad, BuildHorizontalRoad);
    RegisterTemplate(Bridge, BuildBridge);
    RegisterTemplate(BilliardsTrainRoad, BuildBilliardsTrainRoad);
    RegisterTemplate(Roundabout, BuildRoundabout);
    RegisterTemplate(ThreeLineRoad, BuildThreeLineRoad);
    RegisterTemplate(ObstacleSpawner, BuildObstacleSpawner);
}

}  // namespace content
