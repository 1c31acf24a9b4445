/*
 * Builds the course's object templates in code and registers them under resource paths. Register
 * sees to the layers and binds a builder to each path; a builder creates a template root, gathers
 * shapes in a LowPolyMesh and hands it to DrawModel, while the backdrop fills its mesh components
 * itself. The road tile and the grass strip size their colliders by the same numbers as their
 * meshes, so the two have to change together. The house fetches its model by path and so depends
 * on that registration too.
 */
#include "content/course/CourseTemplates.h"

#include "content/course/TemplateParts.h"

#include "content/course/CourseLayers.h"
#include "course/environment/GrassAndStoneModel.h"
#include "course/environment/GrassModel.h"
#include "course/environment/House.h"
#include "course/environment/Terrain.h"
#include "course/environment/Tree.h"
#include "course/environment/TreeModel.h"
#include "course/environment/TreeStoneModel.h"
#include "course/floors/AirSpace.h"
#include "course/floors/Ground.h"
#include "course/mesh/FanMaker.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Quaternion;
using engine::ShaderKind;
using engine::Vector3;

namespace {

// A negative index means that no layer has the name; the object then keeps the layer it had,
// without a message.
void OnLayer(GameObject* go, const char* layer) {
    if (const int l = engine::LayerMask::NameToLayer(layer); l >= 0) go->SetLayer(l);
}

// The player's road tile: a light slab whose top carries the road texture, with a darker kerb.
GameObject* BuildFloor(const char* name, Orvik::SideType side) {
    GameObject* root = GameObject::CreateTemplate(name);
    auto* floor = root->AddComponent<Orvik::AirSpace>();
    floor->sideType = side;
    GameObject* model = TemplateChild(root, "Model");
    model->SetTag("PlayerRoad");
    OnLayer(model, "Floor");
    LowPolyMesh tile;
    const float w = CourseTemplates::kTileWidth;
    // Centred at -0.2 with a height of 0.4, the slab runs from -0.4 to 0, so the driving surface
    // lies at the root's own height.
    tile.AddBox({0, -0.2f, 0}, {w, 0.4f, w}, Color::white());
    tile.BeginPart();
    // The kerb runs from -0.55 to -0.35: it overlaps the slab by 0.05 and stands out 0.05 on
    // either side. As a second part it can take another material than the road.
    tile.AddBox({0, -0.45f, 0}, {w + 0.1f, 0.2f, w}, Color::Hex(0x8A9099));
    auto* r = DrawModel(model, tile, "PlayerRoadTile");
    r->blobShadow = false;
    auto* box = model->AddComponent<engine::BoxCollider>();
    // Covers the slab and leaves the kerb out, so contact matches the driving surface.
    box->SetSize({w, 0.4f, w});
    box->SetCenter({0, -0.2f, 0});
    model->AddComponent<Orvik::MapModel>()->size = {w, 0.4f, w};
    floor->centerFloor = r;
    // Made with the floor, asleep until the floor turns a corner.
    GameObject* support = TemplateChild(root, "CornerSupport");
    OnLayer(support, "Floor");
    support->SetActive(false);
    auto* supportBox = support->AddComponent<engine::BoxCollider>();
    supportBox->SetSize({w, 0.4f, w});
    // The same box as the model's, so once awake the support is level with the road's top.
    supportBox->SetCenter({0, -0.2f, 0});
    floor->SetCornerSupport(supportBox);
    return root;
}

// A strip of grass across the course; the ground manager lowers it and gives it its stripe colour.
GameObject* BuildGroundSide() {
    GameObject* root = GameObject::CreateTemplate("Ground");
    root->AddComponent<Orvik::Ground>();
    LowPolyMesh strip;
    const Vector3 size(CourseTemplates::kSideLength, CourseTemplates::kSideHeight,
                       CourseTemplates::kTileWidth);
    // Lowered into place, the top lies a little below the road's: a car tilted onto a ramp (the body
    // pitches a degree or so past the road) otherwise touches the grass with its back and the run ends.
    const Vector3 centre(0, -CourseTemplates::kGrassBelowRoad, 0);
    // With a height of 3.7 and its centre at -0.15, the strip reaches from -2.0 to 1.7 about the
    // root until it is lowered.
    strip.AddBox(centre, size, Color::white());
    DrawModel(root, strip, "GrassStrip");
    auto* box = root->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    // Mesh and collider share size and centre; moving one alone would part what is seen from what
    // is hit.
    box->SetCenter(centre);
    return root;
}

void AddFootprint(GameObject* variant, Vector3 size) {
    GameObject* marker = TemplateChild(variant, "Footprint");
    LowPolyMesh disc;
    disc.AddCylinder({0, 0.01f, 0}, size.x * 0.5f, size.x * 0.5f, 0.02f, 8, Color(1, 0, 1, 1));
    DrawModel(marker, disc, "Footprint");
}

// Trunk in the first part, crown in the second: the crown takes the level's tree colour.
void AddTree(LowPolyMesh& m, Vector3 at, float scale, int shape) {
    const Color bark = Color::Hex(0x8B5A2B);
    const float s = scale;
    // At scale 1 the trunk ends at 0.7, while the crowns begin at 0.5 for the pine and 0.6 for the
    // other two, so its top is hidden inside the crown.
    m.AddCylinder(at, 0.12f * s, 0.09f * s, 0.7f * s, 6, bark);
    m.BeginPart();
    // Both crown shades are close to white, so the tree colour comes through and the darker one
    // merely adds depth.
    const Color light = Color::white(), dark(0.82f, 0.86f, 0.82f, 1);
    switch (shape) {
        case 0:  // round crown
            m.AddBall(at + Vector3(0, 1.35f * s, 0), 0.75f * s, 7, light);
            m.AddBall(at + Vector3(0.3f * s, 1.05f * s, 0.2f * s), 0.45f * s, 6, dark);
            break;
        case 1:  // pine
            // The cones overlap, 0.5 to 1.8, 1.2 to 2.4 and 1.9 to 2.9, which gives the pine its
            // stepped outline.
            m.AddCylinder(at + Vector3(0, 0.5f * s, 0), 0.8f * s, 0, 1.3f * s, 7, dark);
            m.AddCylinder(at + Vector3(0, 1.2f * s, 0), 0.6f * s, 0, 1.2f * s, 7, light);
            m.AddCylinder(at + Vector3(0, 1.9f * s, 0), 0.4f * s, 0, 1.0f * s, 7, light);
            break;
        default:  // tall poplar
            m.AddCylinder(at + Vector3(0, 0.6f * s, 0), 0.45f * s, 0.5f * s, 0.9f * s, 6, dark);
            // The pieces meet end to end, at 1.5 and at 3.1, with equal radii of 0.5 and 0.2 at
            // the joints. Changing one height or radius leaves a gap or a step unless its
            // neighbour follows.
            m.AddCylinder(at + Vector3(0, 1.5f * s, 0), 0.5f * s, 0.2f * s, 1.6f * s, 6, light);
            m.AddCylinder(at + Vector3(0, 3.1f * s, 0), 0.2f * s, 0, 0.4f * s, 6, light);
            break;
    }
}

// Adds a child carrying a component of the given type, which must have a `size` that takes a
// Vector3, and returns the component so the caller can draw on it and list it.
template <class Model>
Model* Variant(GameObject* tree, const char* name, Vector3 size) {
    GameObject* go = TemplateChild(tree, name);
    auto* model = go->AddComponent<Model>();
    model->size = size;
    return model;
}

GameObject* BuildTree() {
    GameObject* root = GameObject::CreateTemplate("Tree");
    auto* tree = root->AddComponent<Orvik::Tree>();
    // A kinematic body, so that the tree's trigger hears about a road laid over it.
    auto* body = root->AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, the body is moved by neither forces nor falling, so the tree
    // stays where it is planted.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* trigger = root->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    // The box runs from 0.1 to 1.7. Starting above the foot, it does not overlap a surface whose
    // top is level with the root. All the variants share this one trigger.
    trigger->SetSize({0.6f, 1.6f, 0.6f});
    trigger->SetCenter({0, 0.9f, 0});

    // `size` has to hold the shape AddTree draws at the given scale: the pine's last cone starts
    // at 1.9 and is 1.0 tall, hence 2.9. The footprint's width follows from it too.
    const struct {
        const char* name;
        int shape;
        float scale;
        Vector3 size;
    } trees[] = {{"RoundTree", 0, 1.0f, {1.6f, 2.2f, 1.6f}},
                 {"Pine", 1, 1.0f, {1.6f, 2.9f, 1.6f}},
                 {"Poplar", 2, 1.0f, {1.2f, 3.5f, 1.2f}}};
    for (const auto& t : trees) {
        auto* model = Variant<Orvik::TreeModel>(root, t.name, t.size);
        AddFootprint(model->gameObject(), t.size);
        LowPolyMesh m;
        AddTree(m, {0, 0, 0}, t.scale, t.shape);
        DrawModel(TemplateChild(model->gameObject(), "Body"), m, t.name);
        // Appended in building order, so the list ends up as round tree, pine, poplar, tree with
        // stone, grass, grass with stone.
        tree->treeList.emplace_back(model);
    }

    {  // a small tree beside a stone
        const Vector3 size(2.2f, 2.0f, 1.6f);
        auto* model = Variant<Orvik::TreeStoneModel>(root, "TreeAndStone", size);
        LowPolyMesh marker;
        marker.AddCylinder({0, 0.01f, 0}, size.x * 0.5f, size.x * 0.5f, 0.02f, 8, Color(1, 0, 1, 1));
        // Here the disc is drawn by the variant's own object, while the tree and the stone become
        // children with renderers of their own.
        DrawModel(model->gameObject(), marker, "Footprint");
        LowPolyMesh t;
        // At scale 0.8 the crown's radius is 0.6, so from -0.4 it reaches x = -1.0, inside the
        // half width of 1.1.
        AddTree(t, {-0.4f, 0, 0}, 0.8f, 0);
        DrawModel(TemplateChild(model->gameObject(), "Body"), t, "SmallTree");
        LowPolyMesh stone;
        // Before it is turned, the underside lies at 0.2 - 0.225 = -0.025, so the stone sits
        // slightly in the ground.
        stone.AddBox({0.6f, 0.2f, 0.1f}, {0.6f, 0.45f, 0.5f}, Color::Hex(0x9BA1A6),
                     Quaternion::Euler(0, 25, 8));
        stone.AddBox({0.85f, 0.12f, -0.25f}, {0.3f, 0.25f, 0.3f}, Color::Hex(0x868C92),
                     Quaternion::Euler(0, -15, 0));
        DrawModel(TemplateChild(model->gameObject(), "Stone"), stone, "Stone");
        tree->treeList.emplace_back(model);
    }
    {  // a tuft of grass
        const Vector3 size(0.9f, 0.5f, 0.9f);
        auto* model = Variant<Orvik::GrassModel>(root, "Grass", size);
        LowPolyMesh g;
        const Vector3 blades[] = {
            {0, 0, 0}, {0.25f, 0, 0.1f}, {-0.2f, 0, 0.15f}, {0.05f, 0, -0.25f}, {-0.25f, 0, -0.15f}};
        // Heights cycle through 0.35, 0.43 and 0.51 and the two shades alternate, so the five
        // blades do not look alike.
        for (size_t i = 0; i < std::size(blades); ++i)
            g.AddCylinder(blades[i], 0.12f, 0, 0.35f + 0.08f * static_cast<float>(i % 3), 4,
                          i % 2 ? Color::white() : Color(0.85f, 0.9f, 0.85f, 1));
        DrawModel(model->gameObject(), g, "Grass");
        tree->treeList.emplace_back(model);
    }
    {  // a stone in a tuft of grass: the stone first, the grass second
        const Vector3 size(1.2f, 0.6f, 1.0f);
        auto* model = Variant<Orvik::GrassAndStoneModel>(root, "GrassAndStone", size);
        LowPolyMesh m;
        m.AddBox({0, 0.22f, 0}, {0.7f, 0.5f, 0.55f}, Color::Hex(0x9BA1A6), Quaternion::Euler(4, 30, 0));
        m.BeginPart();
        const Vector3 blades[] = {{0.45f, 0, 0.2f}, {-0.45f, 0, 0.1f}, {0.3f, 0, -0.3f}, {-0.35f, 0, -0.3f}};
        for (const Vector3& b : blades) m.AddCylinder(b, 0.12f, 0, 0.35f, 4, Color::white());
        // A single renderer draws stone and grass as two parts, unlike TreeAndStone with its
        // separate children.
        DrawModel(model->gameObject(), m, "GrassAndStone");
        tree->treeList.emplace_back(model);
    }
    return root;
}

GameObject* BuildHouseModel() {
    GameObject* root = GameObject::CreateTemplate("HouseModel");
    LowPolyMesh m;
    const Color wall = Color::Hex(0xF6E7C8), roof = Color::Hex(0xD9534F), wood = Color::Hex(0x8B5A2B),
                glass = Color::Hex(0x9FD3F0);
    // The walls run from 0 to 1.8 and the roof sits on them from 1.8 to 2.7, overhanging by 0.1 at
    // each end and 0.15 at front and back.
    m.AddBox({0, 0.9f, 0}, {2.4f, 1.8f, 2.0f}, wall);
    m.AddWedge({0, 2.25f, 0}, {2.6f, 0.9f, 2.3f}, roof);
    // The chimney runs from 2.1 to 2.8: it starts inside the roof and tops the ridge by 0.1.
    m.AddBox({0.75f, 2.45f, 0.45f}, {0.3f, 0.7f, 0.3f}, Color::Hex(0xB9B2A7));
    // The front faces +z before the house turns it towards -x.
    m.AddBox({0, 0.5f, 1.01f}, {0.55f, 1.0f, 0.04f}, wood);
    // Door and windows are thin panels let into the wall: this one runs from 0.99 to 1.03 against
    // a wall face at 1.0. Set flush, the two surfaces would flicker against each other.
    m.AddBox({-0.75f, 1.15f, 1.01f}, {0.5f, 0.45f, 0.04f}, glass);
    m.AddBox({0.75f, 1.15f, 1.01f}, {0.5f, 0.45f, 0.04f}, glass);
    m.AddBox({-1.21f, 1.15f, 0}, {0.04f, 0.45f, 0.6f}, glass);
    m.AddBox({1.21f, 1.15f, 0}, {0.04f, 0.45f, 0.6f}, glass);
    DrawModel(root, m, "House")->blobShadow = true;
    return root;
}

GameObject* BuildHouse() {
    GameObject* root = GameObject::CreateTemplate("House");
    auto* house = root->AddComponent<Orvik::House>();
    // Looked up when the house template is built, not when it is registered, so the order of the
    // two registrations does not matter.
    house->modelTemplate = engine::Resources::Load(CourseTemplates::HouseModel);
    house->initScale = {1, 1, 1};
    return root;
}

// The maker component goes on last, when the filter, renderer and collider are already on the
// object. No mesh is set here.
template <class Maker>
GameObject* BuildMaker(const char* name) {
    GameObject* root = GameObject::CreateTemplate(name);
    root->AddComponent<engine::MeshFilter>();
    root->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(PlainMaterial());
    // The course never asks its road meshes to collide; the collider waits switched off.
    root->AddComponent<engine::MeshCollider>()->SetEnabled(false);
    root->AddComponent<Maker>();
    return root;
}

// A wide plain far below the course in the sky colour: the horizon the fog fades into.
GameObject* BuildBackdrop() {
    GameObject* root = GameObject::CreateTemplate("Backdrop");
    LowPolyMesh plain;
    // A height of 1 centred at -0.5 puts the top at the root's own height; the plain reaches 1500
    // units each way from the root.
    plain.AddBox({0, -0.5f, 0}, {3000, 1, 3000}, Color::white());
    auto* filter = root->AddComponent<engine::MeshFilter>();
    filter->SetSharedMesh(plain.Build("Backdrop"));
    auto* r = root->AddComponent<engine::MeshRenderer>();
    // Unlit, so the lights do not shade the plain and it keeps one even colour out to the horizon.
    r->SetSharedMaterial(Material::Create(ShaderKind::Unlit, Color::white(), "Backdrop"));
    r->shadowCastingMode = engine::ShadowCastingMode::Off;
    root->AddComponent<Orvik::Terrain>();
    return root;
}

}  // namespace

void CourseTemplates::Register() {
    // Has to happen before a floor is built: OnLayer passes over an unknown name silently, and the
    // floors would then miss the Floor layer.
    CourseLayers::Ensure();
    using engine::Resources::RegisterTemplate;
    // The plain and scenery floors share one builder and differ in name and side type; the lambda
    // supplies those arguments.
    RegisterTemplate(AirSpace, [] { return BuildFloor("AirSpace", Orvik::SideType::Ground); });
    RegisterTemplate(BuildingSpace,
                     [] { return BuildFloor("BuildingSpace", Orvik::SideType::MapObjGround); });
    RegisterTemplate(GroundSide, BuildGroundSide);
    RegisterTemplate(Tree, BuildTree);
    RegisterTemplate(HouseModel, BuildHouseModel);
    RegisterTemplate(House, BuildHouse);
    // Inside this class the bare names MeshMaker and FanMaker are the path constants, so the
    // component types need their Orvik prefix.
    RegisterTemplate(MeshMaker, [] { return BuildMaker<Orvik::MeshMaker>("MeshMaker"); });
    RegisterTemplate(FanMaker, [] { return BuildMaker<Orvik::FanMaker>("FanMaker"); });
    RegisterTemplate(Backdrop, BuildBackdrop);
}

}  // namespace content
