/*
 * Exercises the roadside scenery: tree variants, houses, recoloured models, sprites and water. The
 * fixture supplies a runtime with physics, a named obstacle layer and an environment manager whose
 * shared materials the models take over. Objects are assembled while inactive and then switched
 * on, so that their components wake with children and fields in place. Visibility is read from the
 * renderers' enabled flags, and physical contacts are found by running frames.
 */
#include <gtest/gtest.h>

#include "course/environment/EnvironmentManager.h"
#include "course/environment/GrassAndStoneModel.h"
#include "course/environment/GrassModel.h"
#include "course/environment/House.h"
#include "course/environment/SpriteMapObject.h"
#include "course/environment/Tree.h"
#include "course/environment/TreeModel.h"
#include "course/environment/TreeStoneModel.h"
#include "course/environment/WaterModel.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

using namespace engine;
using namespace Orvik;

namespace {

// Each part gets new materials of its own, so finding the environment manager's material in a slot
// later proves that the model put it there. SetParent with false keeps the local transform as
// created.
GameObject* Part(const char* name, Transform* parent, int materials = 1) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->AddComponent<MeshFilter>();
    auto* r = go->AddComponent<MeshRenderer>();
    std::vector<std::shared_ptr<Material>> mats;
    for (int i = 0; i < materials; ++i) mats.push_back(Material::Create(ShaderKind::Lit));
    r->SetSharedMaterials(mats);
    return go;
}

class Scenery : public ::testing::Test {
  protected:
    void SetUp() override {
        // Named before any scenery exists, because layers are looked up by this name when the
        // house is checked.
        LayerMask::SetLayerName(9, "Obstacle");
        rt.AddSystem(std::make_unique<PhysicsSystem>());
        environment.colorSchema = std::make_shared<ColorSchema>();
        // One entry is enough: the tests compare which material is used, not its colour.
        ColorSchema::ColorInfo info;
        info.treeColor = Color::Hex(0x3FA34D);
        info.grassColor = Color::Hex(0x7FC646);
        environment.colorSchema->colorList.push_back(info);
        GameObject* go = GameObject::Create("EnvironmentManager");
        go->SetActive(false);
        go->AddComponent<EnvironmentManager>()->myEnvironment = &environment;
        go->SetActive(true);
        env = EnvironmentManager::Instance();
    }

    // A tree of the four model kinds: a tree, a tree by a stone, grass, grass and stone.
    Tree* MakeTree() {
        // Children and treeList are kept in the same order, so ShowTree(2) and GetChild(2) both
        // mean the grass. Adding a variant in between would shift the indices used in the tests.
        // The root is activated last, once the list is filled.
        GameObject* root = GameObject::Create("Tree");
        root->SetActive(false);
        auto* tree = root->AddComponent<Tree>();
        GameObject* treeVariant = Part("Pine", root->transform());
        Part("Footprint", treeVariant->transform());
        // Two materials, because the foliage is expected in slot 1 while slot 0 is a separate
        // material.
        Part("Crown", treeVariant->transform(), 2);
        GameObject* stoneVariant = Part("TreeAndStone", root->transform());
        Part("Crown", stoneVariant->transform(), 2);
        GameObject* grassVariant = Part("Grass", root->transform());
        GameObject* stoneGrass = Part("StoneGrass", root->transform(), 2);
        tree->treeList = {
            treeVariant->AddComponent<TreeModel>(), stoneVariant->AddComponent<TreeStoneModel>(),
            grassVariant->AddComponent<GrassModel>(), stoneGrass->AddComponent<GrassAndStoneModel>()};
        root->SetActive(true);
        return tree;
    }
    static bool Drawn(const GameObject* go) { return go->GetComponent<MeshRenderer>()->enabled(); }

    Runtime rt;
    Environment environment;
    EnvironmentManager* env = nullptr;
};

TEST_F(Scenery, AShownTreeVariantHidesTheOthersAndItsFootprintMarkers) {
    Tree* tree = MakeTree();
    tree->ShowTree(0);
    GameObject* pine = tree->transform()->GetChild(0)->gameObject();
    // The variant's own renderer and its Footprint child both stay hidden even when the variant is
    // shown; only the crown is drawn.
    EXPECT_FALSE(Drawn(pine));
    EXPECT_FALSE(Drawn(pine->transform()->GetChild(0)->gameObject()));
    GameObject* crown = pine->transform()->GetChild(1)->gameObject();
    EXPECT_TRUE(Drawn(crown));
    // The same shared object as the manager's, not an equal copy.
    EXPECT_EQ(crown->GetComponent<MeshRenderer>()->sharedMaterials()[1], env->TreeMat());
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(Drawn(tree->transform()->GetChild(i)->gameObject())) << i;

    tree->ShowTree(1);
    GameObject* byStone = tree->transform()->GetChild(1)->gameObject();
    // A tree by a stone also keeps its root renderer hidden and shows its child. The pine's crown,
    // visible a moment ago, must go off again when the variant changes.
    EXPECT_FALSE(Drawn(byStone));
    EXPECT_TRUE(Drawn(byStone->transform()->GetChild(0)->gameObject()));
    EXPECT_FALSE(Drawn(crown));
}

TEST_F(Scenery, GrassTakesTheLevelsGrassMaterial) {
    Tree* tree = MakeTree();
    tree->ShowTree(2);
    GameObject* grass = tree->transform()->GetChild(2)->gameObject();
    // Unlike the trees, grass is drawn by the variant's own renderer, and its single slot takes
    // the shared material.
    EXPECT_TRUE(Drawn(grass));
    EXPECT_EQ(grass->GetComponent<MeshRenderer>()->sharedMaterial(), env->GrassMat());
    tree->ShowTree(3);
    auto* stoneGrass = tree->transform()->GetChild(3)->gameObject()->GetComponent<MeshRenderer>();
    // With grass and stone, only slot 1 is replaced; slot 0 keeps the material it came with.
    EXPECT_NE(stoneGrass->sharedMaterials()[0], env->GrassMat());
    EXPECT_EQ(stoneGrass->sharedMaterials()[1], env->GrassMat());
}

TEST_F(Scenery, AVariantOutOfRangeShowsTheNearestOne) {
    Tree* tree = MakeTree();
    // There are four variants, so 9 is clamped to 3 and -2 to 0. A caller may pass a number beyond
    // the list without losing the tree.
    tree->ShowTree(9);
    EXPECT_EQ(tree->CurrentNum(), 3);
    tree->ShowTree(-2);
    EXPECT_EQ(tree->CurrentNum(), 0);
}

TEST_F(Scenery, ATreeStandingOnARoadRemovesItself) {
    Tree* tree = MakeTree();
    tree->gameObject()->SetActive(false);
    // A kinematic body takes part in trigger contacts without falling, so the tree stays in place
    // while roads appear under it.
    tree->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* trigger = tree->gameObject()->AddComponent<BoxCollider>();
    trigger->SetIsTrigger(true);
    tree->gameObject()->SetActive(true);
    rt.RunFrames(3);
    // With nothing to touch, the tree must survive; otherwise the checks below would prove
    // nothing.
    EXPECT_TRUE(tree->gameObject()->activeSelf());
    // The order matters: the untagged road must leave the tree alone, and the PlayerRoad one then
    // switches it off for good. Reversed, the tree would already be inactive when the harmless
    // road came.
    for (const char* tag : {"Untagged", "PlayerRoad"}) {
        GameObject* road = GameObject::Create("Road");
        road->SetTag(tag);
        road->AddComponent<BoxCollider>()->SetSize({4, 0.5f, 4});
        rt.RunFrames(3);
        EXPECT_EQ(tree->gameObject()->activeSelf(), std::string(tag) == "Untagged") << tag;
        // Taken away so that the next road is the only one touching the tree.
        road->SetActive(false);
    }
}

TEST_F(Scenery, AHouseBuildsItsModelAsAnObstacleTriggerAtAUniformSize) {
    GameObject* model = GameObject::CreateTemplate("HouseModel");
    auto mesh = std::make_shared<Mesh>();
    // Two opposite corners are enough to give bounds of 2 by 3 by 4, from which the expected box
    // size follows.
    mesh->vertices = {{-1, 0, -2}, {1, 3, 2}};
    model->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    model->AddComponent<MeshRenderer>();
    // A fixed seed makes the five random sizes the same on each run.
    Random::InitState(2);
    for (int i = 0; i < 5; ++i) {
        GameObject* go = GameObject::Create("House");
        go->SetActive(false);
        auto* house = go->AddComponent<House>();
        house->modelTemplate = model;
        // Deliberately uneven, to show that the built model still gets one scale for the three
        // axes, drawn between 1.4 and 2.0.
        house->initScale = {1, 2, 3};
        go->SetActive(true);
        Transform* built = go->transform()->Find("Model");
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(built->gameObject()->tag(), "Obstacle");
        EXPECT_EQ(built->gameObject()->layer(), LayerMask::NameToLayer("Obstacle"));
        const Vector3 s = built->localScale();
        EXPECT_FLOAT_EQ(s.x, s.y);
        EXPECT_FLOAT_EQ(s.y, s.z);
        EXPECT_GE(s.x, 1.4f - 1e-5f);
        EXPECT_LE(s.x, 2.0f + 1e-5f);
        EXPECT_NEAR(built->eulerAngles().y, 270, 1e-3f);
        auto* box = built->gameObject()->GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger());
        // The mesh bounds with 0.01 taken off the width: 2 becomes 1.99, while height 3 and depth
        // 4 are kept. The size is in local units, so the random scale does not enter into it.
        EXPECT_EQ(box->size(), Vector3(1.99f, 3, 4));
        EXPECT_NE(built->gameObject()->GetComponent<MapModel>(), nullptr);
    }
}

TEST_F(Scenery, ARecolouredModelChangesOnlyItsOwnFirstRenderer) {
    GameObject* car = GameObject::Create("Car");
    car->SetActive(false);
    // Body is attached before Wheels, which makes it the first renderer and so the one that is
    // recoloured.
    GameObject* body = Part("Body", car->transform());
    GameObject* wheels = Part("Wheels", car->transform());
    auto* model = car->AddComponent<MapModel>();
    car->SetActive(true);
    auto red = std::make_shared<Texture2D>(1, 1);
    model->UpdateMaterialTexture(red);
    // The texture goes into the renderer's property block. The shared material stays without one,
    // so other objects using that material would not change colour.
    EXPECT_EQ(body->GetComponent<MeshRenderer>()->propertyBlock().GetTexture("_MainTex"), red);
    EXPECT_FALSE(wheels->GetComponent<MeshRenderer>()->HasPropertyBlock());
    EXPECT_EQ(body->GetComponent<MeshRenderer>()->sharedMaterial()->mainTexture(), nullptr);
    model->Hide();
    EXPECT_FALSE(Drawn(body));
    EXPECT_FALSE(Drawn(wheels));
    model->Show();
    EXPECT_TRUE(Drawn(wheels));
}

TEST_F(Scenery, ASpriteObjectHiddenAtCreationShowsAndChangesItsPicture) {
    GameObject* lamp = GameObject::Create("Lamp");
    lamp->SetActive(false);
    auto* sprite = lamp->AddComponent<SpriteRenderer>();
    auto* obj = lamp->AddComponent<SpriteMapObject>();
    // Set while the lamp is inactive, because the flag is read when the object wakes.
    obj->hideOnAwake = true;
    lamp->SetActive(true);
    EXPECT_FALSE(sprite->enabled());
    obj->UpdateState(true);
    EXPECT_TRUE(sprite->enabled());
    auto picture = Sprite::Create(std::make_shared<Texture2D>(4, 4));
    obj->ChangeSprite(picture);
    EXPECT_EQ(obj->MySprite()->sprite(), picture);
}

// Records each transform reported to the river, in order, so that a missing, repeated or unwanted
// report shows up in the list.
class RiverProbe : public MapObject {
  public:
    std::vector<Transform*> hits;

  protected:
    void OnHittedEnter(Transform* other) override { hits.push_back(other); }
};

TEST_F(Scenery, TheWaterTellsItsRiverWhenTheCarDrivesIntoIt) {
    GameObject* river = GameObject::Create("River");
    river->SetActive(false);
    auto* probe = river->AddComponent<RiverProbe>();
    // The trigger sits on a child while the probe is on the parent, so a hit arrives only if the
    // water passes it up to its river.
    GameObject* water = GameObject::Create("Water");
    water->transform()->SetParent(river->transform());
    auto* trigger = water->AddComponent<BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize({20, 1, 4});
    water->AddComponent<WaterModel>();
    river->SetActive(true);

    std::vector<GameObject*> cars;
    // Each tag doubles as the object's name, and its first letter picks the side: Player falls at
    // x = 3, Obstacle at x = -3. Both land inside the 20-wide water, and at a radius of 0.4 they
    // cannot touch each other.
    for (const char* tag : {"Obstacle", "Player"}) {
        GameObject* car = GameObject::Create(tag);
        car->SetActive(false);
        car->SetTag(tag);
        car->transform()->SetPosition({tag[0] == 'P' ? 3.0f : -3.0f, 2, 0});
        car->AddComponent<Rigidbody>();
        car->AddComponent<SphereCollider>()->SetRadius(0.4f);
        car->SetActive(true);
        cars.push_back(car);
    }
    // The spheres start with 1.1 of clear height above the trigger's top, so one second is ample
    // for a fall at normal gravity.
    rt.RunFrames(60);
    // Exactly one entry is expected: the player's. The obstacle fell through the same trigger
    // without being reported, and the player was reported once, not on each frame inside.
    EXPECT_EQ(probe->hits, std::vector<Transform*>{cars[1]->transform()});
}

}  // namespace
