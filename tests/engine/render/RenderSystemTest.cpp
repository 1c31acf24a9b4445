// The render system over the null server: what each camera would draw, headless.

#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/LayerMask.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "platform/render/null/NullRenderServer.h"
#include "tests/engine/render/RenderTestScene.h"

namespace {

using namespace engine;
using namespace zandor_test;
using platform::render::Float4;
using platform::render::NullRenderServer;

// Runs whole frames of the engine against a render server that records instead of drawing, then
// checks the record. A test builds a scene with the helpers, calls Frame(), and reads what arrived
// through View() and null_ and what the render system counted through rs_. Each Frame() replaces
// the recorded views, so checks on a frame must come before the next one. Mesh, texture and target
// entries outlive a frame, which lets tests follow an upload or a release over several frames.
// Materials are shared pointers, so a test that checks for a release has to drop its own
// references first.
class HeadlessRender : public ::testing::Test {
  protected:
    void SetUp() override {
        // The settings are static and tests write to them (the ambient light, for one), so without
        // this a value would carry over into the next test.
        RenderSettings::Reset();
        auto server = std::make_unique<NullRenderServer>();
        // Taken before the move below, which leaves `server` empty. The pointer only borrows: the
        // server belongs to the render system, which is handed to runtime_.
        null_ = server.get();
        rs_ = runtime_.AddSystem(std::make_unique<RenderSystem>(std::move(server)));
        red_ = Material::Create(ShaderKind::Lit, Color::red(), "red");
    }
    void Frame() { runtime_.Step(1.0 / 60.0); }
    const NullRenderServer::RecordedView& View(size_t i) { return null_->views()[i]; }

    // Declared first and so destroyed last: red_ drops its material while the runtime and its
    // systems still exist.
    Runtime runtime_;
    NullRenderServer* null_ = nullptr;
    RenderSystem* rs_ = nullptr;
    std::shared_ptr<Material> red_;
};

TEST_F(HeadlessRender, NullRendererRunsTheLitCubeScene) {
    MakeCube("cube", {0, 0, 0}, red_);
    Camera* cam = MakeCamera({0, 0, -5});
    MakeSun(0.8f);
    RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f, 1};
    Frame();

    ASSERT_EQ(null_->views().size(), 1u);
    const auto& view = View(0);
    // Target 0 is the screen; a camera that draws into a render texture records a non-zero target.
    EXPECT_EQ(view.desc.target, 0u);
    EXPECT_EQ(view.desc.width, 540);
    EXPECT_EQ(view.desc.height, 960);
    EXPECT_EQ(view.desc.clearColorValue, (Float4{0.25f, 0.5f, 0.75f, 1}));
    EXPECT_TRUE(view.desc.sun.enabled);
    EXPECT_NEAR(view.desc.sun.direction.z, 1.0f, 1e-5f);
    EXPECT_NEAR(view.desc.sun.color.x, 0.8f, 1e-5f);
    EXPECT_NEAR(view.desc.ambient.x, 0.2f, 1e-5f);
    EXPECT_NEAR(view.desc.cameraPosition.z, -5.0f, 1e-5f);
    ASSERT_EQ(view.meshes.size(), 1u);
    EXPECT_EQ(view.meshes[0].material.color, (Float4{1, 0, 0, 1}));
    EXPECT_EQ(view.meshes[0].material.shader, platform::render::ShaderKind::Lit);
    // Six faces of two triangles with three indices each: 6 * 2 * 3 = 36.
    EXPECT_EQ(view.meshes[0].indexCount, 36u);
    EXPECT_EQ(rs_->lastFrameStats().drawCalls, 1u);
    EXPECT_EQ(null_->framesPresented(), 1u);
    (void)cam;
}

// Each cube but the first breaks exactly one condition for being drawn, so a count of 1 shows that
// all of them are tested. The template has both a mesh and a material, so it is left out for being
// a template and not for lacking something to draw.
TEST_F(HeadlessRender, OnlyActiveEnabledVisibleObjectsOfTheCamerasLayersAreDrawn) {
    LayerMask::SetLayerName(8, "UI Obj");
    MakeCube("seen", {0, 0, 0}, red_);
    MakeCube("behind the camera", {0, 0, -20}, red_);
    MakeCube("inactive", {0, 1, 0}, red_)->SetActive(false);
    MakeCube("disabled", {0, -1, 0}, red_)->GetComponent<MeshRenderer>()->SetEnabled(false);
    MakeCube("other layer", {1, 0, 0}, red_)->SetLayer(8);
    GameObject* templ = GameObject::CreateTemplate("template");
    templ->AddComponent<MeshFilter>()->SetSharedMesh(MakeCubeMesh());
    templ->AddComponent<MeshRenderer>()->SetSharedMaterial(red_);
    Camera* cam = MakeCamera({0, 0, -5});
    // Clears only bit 8. The cube on that layer stands at x = 1, near enough to the first one that
    // the mask, not its position, keeps it out.
    cam->cullingMask = LayerMask::Everything & ~(1u << 8);
    Frame();
    ASSERT_EQ(null_->views().size(), 1u);
    EXPECT_EQ(View(0).meshes.size(), 1u);
    EXPECT_EQ(rs_->lastVisibleRenderers(), 1);
}

TEST_F(HeadlessRender, PreviewCameraDrawsItsLayerIntoARenderTextureBeforeTheScreen) {
    const int previewLayer = 9;
    auto preview = std::make_shared<RenderTexture>(256, 256);
    MakeCube("street", {0, 0, 0}, red_);
    auto blue = Material::Create(ShaderKind::Lit, Color::blue());
    // Moved 100 units aside as well as onto its own layer; the garage camera below stands at the
    // same x to face it.
    MakeCube("car preview", {100, 0, 0}, blue)->SetLayer(previewLayer);

    Camera* main = MakeCamera({0, 0, -5});
    main->cullingMask = ~(1u << previewLayer);
    main->depth = -1;
    Camera* garage = MakeCamera({100, 0, -5}, Color::clear());
    // MakeCamera tags every camera "MainCamera", so the second one gives the tag up and `main`
    // stays the only holder.
    garage->gameObject()->SetTag("Untagged");
    garage->cullingMask = 1u << previewLayer;
    garage->depth = 5;  // a higher depth, yet it must be ready before the screen uses its picture
    preview->AssignTo(*garage);
    // 256 / 256 = 1. On the 540 x 960 screen the ratio would be 0.5625, so this shows that the
    // aspect follows the target.
    EXPECT_FLOAT_EQ(garage->aspect(), 1.0f);
    Frame();

    ASSERT_EQ(null_->views().size(), 2u);
    EXPECT_NE(View(0).desc.target, 0u);
    EXPECT_EQ(View(0).desc.width, 256);
    ASSERT_EQ(View(0).meshes.size(), 1u);
    EXPECT_EQ(View(0).meshes[0].material.color, (Float4{0, 0, 1, 1}));
    EXPECT_EQ(View(1).desc.target, 0u);
    ASSERT_EQ(View(1).meshes.size(), 1u);
    EXPECT_EQ(View(1).meshes[0].material.color, (Float4{1, 0, 0, 1}));
    EXPECT_EQ(null_->renderTargetCount(), 1u);

    // The interface can show the preview: the quad samples the target's texture.
    rs_->SubmitUiQuad(UiQuad::FromRect({0, 0, 100, 100}, Color::white(), preview.get()));
    Frame();
    ASSERT_EQ(null_->uiTextures().size(), 1u);
    EXPECT_NE(null_->uiTextures()[0], 0u);

    // No frame runs between the reset and the check: the server's target must go with the
    // texture's last owner, although the garage camera was assigned to it.
    preview.reset();
    EXPECT_EQ(null_->renderTargetCount(), 0u);
}

TEST_F(HeadlessRender, ViewportCameraDrawsIntoItsRectangleOfTheScreen) {
    MakeCamera({0, 0, -5});
    Camera* inset = MakeCamera({0, 0, -5});
    inset->rect = {0.5f, 0.0f, 0.5f, 0.25f};
    inset->depth = 1;
    Frame();
    ASSERT_EQ(null_->views().size(), 2u);
    // The rectangle is in fractions of the 540 x 960 screen: x = 0.5 * 540 = 270, width = 0.5 *
    // 540 = 270, height = 0.25 * 960 = 240. A y of 0 stays 0, so both sides measure y from the
    // same edge; from opposite edges it would be 720.
    EXPECT_EQ(View(1).desc.x, 270);
    EXPECT_EQ(View(1).desc.y, 0);
    EXPECT_EQ(View(1).desc.width, 270);
    EXPECT_EQ(View(1).desc.height, 240);
}

TEST_F(HeadlessRender, PropertyBlockRecoloursOneRendererAndLeavesTheSharedMaterial) {
    auto shared = Material::Create(ShaderKind::Lit, Color::white());
    auto road = std::make_shared<Texture2D>(2, 2);
    GameObject* a = MakeCube("a", {-1, 0, 0}, shared);
    GameObject* b = MakeCube("b", {1, 0, 0}, shared);
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::green());
    block.SetTexture("_MainTex", road);
    b->GetComponent<MeshRenderer>()->SetPropertyBlock(block);
    MakeCamera({0, 0, -6});
    Frame();
    ASSERT_EQ(View(0).meshes.size(), 2u);
    int green = 0, white = 0;
    // Counts by look and not by index, so the test does not depend on the order of the two opaque
    // draws. Texture 0 means none, so the white cube also proves that the block's texture did not
    // leak to its neighbour.
    for (const auto& m : View(0).meshes) {
        if (m.material.color == Float4{0, 1, 0, 1} && m.material.texture != 0) ++green;
        if (m.material.color == Float4{1, 1, 1, 1} && m.material.texture == 0) ++white;
    }
    EXPECT_EQ(green, 1);
    EXPECT_EQ(white, 1);
    EXPECT_EQ(shared->color(), Color::white());
    (void)a;
}

TEST_F(HeadlessRender, MeshIsUploadedAgainOnlyWhenItChanged) {
    auto mesh = MakeCubeMesh();
    MakeCube("cube", {0, 0, 0}, red_, mesh);
    MakeCamera({0, 0, -5});
    Frame();
    Frame();
    ASSERT_EQ(null_->meshCount(), 1u);
    // A copy of the id, since the next Frame() replaces the views. The later checks use the same
    // id, so a changed mesh must be uploaded into its existing entry and not into a new one.
    const auto id = View(0).meshes[0].mesh;
    EXPECT_EQ(null_->mesh(id)->uploads, 1u);
    mesh->triangles.resize(6);  // only the first face
    // `triangles` is a plain vector, so resizing it signals nothing by itself; this call is what
    // announces the edit.
    mesh->MarkChanged();
    Frame();
    EXPECT_EQ(null_->mesh(id)->uploads, 2u);
    EXPECT_EQ(View(0).meshes[0].indexCount, 6u);
}

TEST_F(HeadlessRender, EqualMeshesWithEqualLooksShareOneInstancedDrawCall) {
    auto tree = MakeCubeMesh();
    auto green = Material::Create(ShaderKind::Lit, Color::green());
    // x runs from -1.5 to 1.2 at a distance of 7, which keeps all ten inside the narrow portrait
    // view; a culled tree would spoil the counts below.
    for (int i = 0; i < 10; ++i) MakeCube("tree", {i * 0.3f - 1.5f, 0, 2}, green, tree);
    MakeCube("odd one", {0, 1, 2}, red_, tree);  // same mesh, another colour
    MakeCamera({0, 0, -5});
    Frame();
    const auto& stats = rs_->lastFrameStats();
    // The server records one entry per instance, while the statistics also count the draws: ten
    // green trees in one, the red cube in another, so 11 instances but 2 draws.
    EXPECT_EQ(stats.meshInstances, 11u);
    EXPECT_EQ(stats.meshDraws, 2u);
    ASSERT_EQ(View(0).meshes.size(), 11u);
    int inRedDraw = 0;
    for (const auto& m : View(0).meshes)
        if (m.material.color == Float4{1, 0, 0, 1}) ++inRedDraw;
    EXPECT_EQ(inRedDraw, 1);
}

TEST_F(HeadlessRender, MaterialsDrawTheirOwnPartOfTheMesh) {
    auto blue = Material::Create(ShaderKind::Unlit, Color::blue());
    GameObject* go = MakeCube("grass and stone", {0, 0, 0}, red_);
    auto* filter = go->GetComponent<MeshFilter>();
    // Each pair is a first index and a count: 0 to 11, then 12 to 35. Read as start and end, the
    // second would hold only 12 indices and the total below would be 24, not 36.
    filter->subMeshes = {{0, 12}, {12, 24}};
    go->GetComponent<MeshRenderer>()->SetSharedMaterials({red_, blue});
    MakeCamera({0, 0, -5});
    Frame();
    ASSERT_EQ(View(0).meshes.size(), 2u);
    uint32_t total = 0;
    for (const auto& m : View(0).meshes) total += m.indexCount;
    EXPECT_EQ(total, 36u);
}

TEST_F(HeadlessRender, BlendedDrawsGoBackToFrontAfterTheOpaqueOnes) {
    auto glass = Material::Create(ShaderKind::Transparent, {1, 1, 1, 0.5f});
    auto nearColour = Material::Create(ShaderKind::Transparent, {0, 1, 0, 0.5f});
    // Distances from the camera are 5, 15 and 25. The cubes are made in the reverse of the
    // expected order, so neither creation order nor a plain near-to-far sort can pass: opaque at
    // 25 comes first, then glass at 15, then glass at 5.
    MakeCube("near glass", {0, 0, 0}, nearColour);
    MakeCube("far glass", {0, 0, 10}, glass);
    MakeCube("opaque", {0, 0, 20}, red_);
    MakeCamera({0, 0, -5});
    Frame();
    ASSERT_EQ(View(0).meshes.size(), 3u);
    EXPECT_EQ(View(0).meshes[0].material.shader, platform::render::ShaderKind::Lit);
    EXPECT_EQ(View(0).meshes[1].material.color, (Float4{1, 1, 1, 0.5f}));
    EXPECT_EQ(View(0).meshes[2].material.color, (Float4{0, 1, 0, 0.5f}));
}

TEST_F(HeadlessRender, BlobShadowFollowsTheShadowCastingSwitch) {
    GameObject* car = MakeCube("car", {0, 0, 0}, red_);
    auto* renderer = car->GetComponent<MeshRenderer>();
    renderer->blobShadow = true;
    MakeCamera({0, 3, -5});
    Frame();
    EXPECT_EQ(View(0).dynamicMaterials.size(), 1u);
    // The shadow is a single quad, hence four vertices, and it is recorded as dynamic geometry,
    // apart from the car's own mesh.
    EXPECT_EQ(View(0).dynamicVertices, 4u);
    // blobShadow stays true here, so the casting mode alone must be enough to remove the quad.
    renderer->shadowCastingMode = ShadowCastingMode::Off;  // a garage preview model
    Frame();
    EXPECT_TRUE(View(0).dynamicMaterials.empty());
}

TEST_F(HeadlessRender, SpritesOfOneTextureBatchIntoOneDrawCall) {
    auto lamp = Sprite::Create(std::make_shared<Texture2D>(8, 8), 8);
    for (int i = 0; i < 5; ++i) {
        GameObject* go = GameObject::Create("lamp");
        go->transform()->SetPosition({i * 0.5f - 1, 0, 0});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(lamp);
        sr->color = {1, 0.8f, 0.2f, 1};
    }
    MakeCamera({0, 0, -5});
    Frame();
    // Five sprites of four vertices each. They share texture and tint, so a single material covers
    // all 20.
    EXPECT_EQ(View(0).dynamicVertices, 20u);
    ASSERT_EQ(View(0).dynamicMaterials.size(), 1u);
    EXPECT_EQ(View(0).dynamicMaterials[0].color, (Float4{1, 0.8f, 0.2f, 1}));
    EXPECT_NE(View(0).dynamicMaterials[0].texture, 0u);
    EXPECT_EQ(rs_->lastFrameStats().drawCalls, 1u);
}

TEST_F(HeadlessRender, InterfaceQuadsComeAfterTheCamerasInSubmittedOrder) {
    MakeCamera({0, 0, -5});
    auto icon = std::make_shared<Texture2D>(4, 4);
    std::vector<int> painted;
    const int id = rs_->AddUiPainter(10, [&](RenderSystem& r) {
        painted.push_back(10);
        r.SubmitUiQuad(UiQuad::FromRect({0, 0, 10, 10}, Color::white(), icon.get()));
    });
    // Registered second but with the lower order, so it must run first. It is never removed and
    // captures `painted` by reference, so frames may run only while this test's locals are alive.
    rs_->AddUiPainter(-1, [&](RenderSystem&) { painted.push_back(-1); });
    rs_->SubmitUiQuad(UiQuad::FromRect({0, 0, 540, 960}, {0, 0, 0, 0.5f}));
    rs_->SubmitUiQuad(UiQuad::FromRect({10, 10, 50, 50}, Color::red()));
    Frame();
    EXPECT_EQ(painted, (std::vector<int>{-1, 10}));
    ASSERT_EQ(null_->uiTextures().size(), 2u);  // the two plain quads merge; the icon needs its texture
    EXPECT_EQ(null_->uiTextures()[0], 0u);
    EXPECT_NE(null_->uiTextures()[1], 0u);
    // Three quads of four vertices. The two submitted directly come first in the record, ahead of
    // the one the painter adds during the frame.
    EXPECT_EQ(null_->uiVertices(), 12u);

    rs_->RemoveUiPainter(id);
    Frame();
    // Two calls from the first frame plus one from the painter that is left: -1, 10, -1.
    EXPECT_EQ(painted.size(), 3u);
    EXPECT_EQ(null_->uiVertices(), 0u);  // queued quads are for one frame only
}

TEST_F(HeadlessRender, InterfaceTrianglesPointingPastTheirVerticesAreLeftOut) {
    const UiVertex v[3] = {{{0, 0}}, {{0, 10}}, {{10, 10}}};
    // Three vertices allow indices 0 to 2. The second triangle uses 3 and is dropped alone; the
    // first one survives, so a bad triangle does not discard the whole submission.
    const uint32_t bad[6] = {0, 1, 2, 0, 1, 3};
    rs_->SubmitUiTriangles(v, 3, bad, 6);
    Frame();
    EXPECT_EQ(rs_->lastFrameStats().triangles, 1u);
}

TEST_F(HeadlessRender, DebugOverlayDrawsOverEverything) {
    MakeCamera({0, 0, -5});
    Frame();
    // The baseline: nothing was submitted, so vertices counted after the switch can only come from
    // the overlay.
    EXPECT_EQ(null_->uiVertices(), 0u);
    rs_->SetDebugOverlay(true);
    Frame();
    EXPECT_GT(null_->uiVertices(), 40u);
    EXPECT_GE(rs_->lastFrameStats().uiBatches, 1u);
}

TEST_F(HeadlessRender, HeadlessScreenshotFailsWithAReason) {
    // Must exist before the frame runs, because the error is logged there and not by the request,
    // which only leaves the status at Pending.
    LogCapture log;
    rs_->RequestScreenshot("/tmp/never-written.png");
    EXPECT_EQ(rs_->screenshotStatus(), RenderSystem::ScreenshotStatus::Pending);
    Frame();
    EXPECT_EQ(rs_->screenshotStatus(), RenderSystem::ScreenshotStatus::Failed);
    EXPECT_NE(rs_->screenshotError().find("headless"), std::string::npos);
    EXPECT_TRUE(log.Contains("screenshot", LogType::Error));
}

TEST_F(HeadlessRender, ResizedTextureUploadsItsAppliedPixelsUntilTheNextApply) {
    auto tex = std::make_shared<Texture2D>(2, 2);
    tex->Resize(64, 64);  // not applied yet: the GPU must not read 64 x 64 from the 2 x 2 pixels
    auto mat = Material::Create(ShaderKind::Unlit, Color::white());
    mat->SetMainTexture(tex);
    MakeCube("cube", {0, 0, 0}, mat);
    MakeCamera({0, 0, -5});
    Frame();
    // Looked up once and used for both frames: applying the new size must refresh the same server
    // texture, not create another.
    const auto id = View(0).meshes[0].material.texture;
    ASSERT_NE(null_->texture(id), nullptr);
    EXPECT_EQ(null_->texture(id)->width, 2);
    tex->Apply();
    Frame();
    EXPECT_EQ(null_->texture(id)->width, 64);
}

// Switches things as the frame's updates run, like game code does.
class SwitchInUpdate final : public MonoBehaviour {
  public:
    std::function<void()> action;
    void Update() override {
        // The exchange empties `action` before the call, so it runs in one update only, and the
        // callable may assign a new action without being overwritten afterwards.
        if (action) std::exchange(action, nullptr)();
    }
};

// Compares addresses and never follows `r`.
bool Registered(const Renderer* r) {
    const auto& all = Renderer::All();
    return std::find(all.begin(), all.end(), r) != all.end();
}

TEST_F(HeadlessRender, CamerasAndRenderersAreKnownWhileEnabledOnlyAndGoneOnceDestroyed) {
    MakeCamera({0, 0, -5});
    Camera* second = MakeCamera({0, 0, -6});
    second->depth = 1;
    GameObject* cube = MakeCube("cube", {0, 0, 0}, red_);
    auto* mr = cube->GetComponent<MeshRenderer>();
    auto* switcher = GameObject::Create("switcher")->AddComponent<SwitchInUpdate>();
    Frame();
    ASSERT_EQ(null_->views().size(), 2u);

    // A camera switched off during the frame's updates is not drawn in that frame.
    switcher->action = [&] { second->SetEnabled(false); };
    // The switch happens inside this frame's updates, so the count of 1 shows that cameras are
    // gathered after the updates have run.
    Frame();
    EXPECT_EQ(null_->views().size(), 1u);
    EXPECT_EQ(Camera::Enabled().size(), 1u);
    // The reverse of the case above: the component is enabled but its object is not. Both must be
    // on before the camera draws.
    second->gameObject()->SetActive(false);
    second->SetEnabled(true);
    Frame();
    EXPECT_EQ(null_->views().size(), 1u) << "an enabled camera on an inactive object";
    second->gameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(null_->views().size(), 2u);

    // `known` serves two checks: whether the renderer is in the list, and whether one mesh or none
    // is drawn.
    struct Case {
        const char* what;
        std::function<void()> change;
        bool known;
    };
    // The cases build on each other. Each starts from the state the previous one left, so the
    // order matters, and the last one leaves the cube active for the destruction test below.
    const Case cases[] = {
        {"disabled", [&] { mr->SetEnabled(false); }, false},
        {"enabled again", [&] { mr->SetEnabled(true); }, true},
        {"object deactivated", [&] { cube->SetActive(false); }, false},
        {"object activated", [&] { cube->SetActive(true); }, true},
    };
    for (const Case& c : cases) {
        c.change();
        // Checked before the frame runs: the list must follow the switch at once, not at the next
        // frame.
        EXPECT_EQ(Registered(mr), c.known) << c.what;
        Frame();
        EXPECT_EQ(View(0).meshes.size(), c.known ? 1u : 0u) << c.what;
    }

    GameObject* templ = GameObject::CreateTemplate("template");
    templ->AddComponent<MeshFilter>()->SetSharedMesh(MakeCubeMesh());
    EXPECT_FALSE(Registered(templ->AddComponent<MeshRenderer>())) << "a template is never drawn";

    // A renderer destroyed during the frame is gone before the next one.
    switcher->action = [&] { Destroy(cube); };
    // Read after the action is set but before it runs, so the cube's renderer is still counted.
    // The template's renderer never was.
    const size_t before = Renderer::All().size();
    Frame();
    EXPECT_EQ(Renderer::All().size(), before - 1);
    Frame();
    EXPECT_EQ(View(0).meshes.size(), 0u);
}

TEST_F(HeadlessRender, TexturesLeaveTheServerWithTheirLastUser) {
    auto tex = std::make_shared<Texture2D>(4, 4);
    auto mat = Material::Create(ShaderKind::Unlit, Color::white());
    mat->SetTexture("_MainTex", tex);
    GameObject* cube = MakeCube("cube", {0, 0, 0}, mat);
    MakeCamera({0, 0, -5});
    Frame();
    // Measured as a difference, so other textures the server may hold do not matter.
    const size_t withTexture = null_->textureCount();
    Destroy(cube);
    // Lets the destruction finish, so the cube's renderer gives up its hold on the material. After
    // that `mat` is the material's last owner, and `tex` becomes the texture's last owner once
    // `mat` is gone.
    Frame();
    mat.reset();
    tex.reset();
    EXPECT_EQ(null_->textureCount(), withTexture - 1);
}

}  // namespace
