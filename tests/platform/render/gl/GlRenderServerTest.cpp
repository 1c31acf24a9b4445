// The OpenGL ES server on a real context (Mesa llvmpipe under Xvfb in the test run). Every test skips when
// no window can be opened.

#include "platform/render/gl/GlRenderServer.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/render/ImageFile.h"
#include "platform/render/null/NullRenderServer.h"
#include "platform/window/Window.h"
#include "tests/platform/render/ServerTestScene.h"

namespace {

using namespace platform::render;
using namespace zandor_test;

// Channels are in 0 to 255, held as signed ints so that Near can subtract them without wrapping
// and Pixel can return -1.
struct Rgb {
    int r, g, b;
};

::testing::AssertionResult Near(Rgb actual, Rgb expected, int tolerance = 4) {
    // Each channel is compared on its own and the bound is inclusive: with the default of 4, 251
    // still passes for 255 and 250 does not. The slack absorbs rounding in shaders and in 8-bit
    // storage.
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << actual.r << ", " << actual.g << ", " << actual.b << "), expected (" << expected.r
           << ", " << expected.g << ", " << expected.b << ")";
}

// Rounds to the nearest step instead of cutting off, so 0.5 gives 128 and 0.75 gives 191. Nothing
// is clamped, so channels must already lie in 0 to 1; w is ignored.
Rgb ToRgb(Float4 c) {
    return {static_cast<int>(c.x * 255 + 0.5f), static_cast<int>(c.y * 255 + 0.5f),
            static_cast<int>(c.z * 255 + 0.5f)};
}

// Gives each test its own window and server, so handles, frame statistics and cached pixels do not
// carry over. Tests draw a frame through server_ and then judge it through Pixel and Centre, which
// read the finished surface back.
class GlServer : public ::testing::Test {
  protected:
    static constexpr int kWidth = 90;
    static constexpr int kHeight = 160;

    // Must be called from SetUp. The skip and the assertion only return from this function, but
    // gtest looks at the outcome after SetUp and then leaves the test body out, so bodies may use
    // server_ without a null check.
    void Open(bool offscreen, int width = kWidth, int height = kHeight) {
        platform::WindowConfig config;
        config.width = width;
        config.height = height;
        config.offscreen = offscreen;
        config.targetFrameRate = 0;
        config.vsync = false;
        std::string error;
        window_ = platform::Window::Create(config, &error);
        if (!window_) GTEST_SKIP() << "no window: " << error;
        server_ = CreateGlRenderServer(*window_, &error);
        ASSERT_NE(server_, nullptr) << error;
    }
    void SetUp() override { Open(true); }

    // A pixel of the finished frame, counted from the bottom-left like GL.
    Rgb Pixel(int x, int y) {
        // The surface is read back on the first call and later calls index the same copy, so
        // checking several points costs one read.
        if (pixels_.empty()) {
            EXPECT_TRUE(server_->ReadPixels(pixels_, readWidth_, readHeight_));
        }
        // The expectation above has already failed the test here; this return only keeps the index
        // below from reaching into an empty vector.
        if (pixels_.empty()) return {-1, -1, -1};
        // The buffer's first row is the top of the picture, so y is flipped: at 90 x 160, y = 0
        // reads row 159. Each pixel takes four bytes, which puts (45, 80) at (79 * 90 + 45) * 4 =
        // 28620. Alpha is left out of the result.
        const size_t at = (static_cast<size_t>(readHeight_ - 1 - y) * readWidth_ + x) * 4;
        return {pixels_[at], pixels_[at + 1], pixels_[at + 2]};
    }
    Rgb Centre() { return Pixel(server_->surfaceWidth() / 2, server_->surfaceHeight() / 2); }

    // Passing false uploads the cube without normals, so the server has to find the shading normal
    // by other means.
    MeshId UploadCube(bool withNormals = true) {
        const MeshId id = server_->CreateMesh();
        server_->UpdateMesh(id, cube_.Data(withNormals));
        return id;
    }

    Cube cube_;
    // Declared before server_, so it is destroyed after it: members go in reverse order, and the
    // server was created on this window and needs its GL context while it shuts down.
    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<RenderServer> server_;
    // Holds the last frame read back; empty means not read yet. A test that draws more than one
    // frame has to clear it after each, or its checks would see the first frame again.
    std::vector<uint8_t> pixels_;
    int readWidth_ = 0, readHeight_ = 0;
};

// Three ways to submit the cube must end in the same red: normals supplied, normals left out, and
// a model mirrored in x.
TEST_F(GlServer, LitCubeShowsItsColourAtTheCentreAndTheBackgroundAtTheCorner) {
    struct Case {
        const char* name;
        bool withNormals;
        float mirrorX;
    };
    for (const Case& c : {Case{"smooth normals", true, 1}, Case{"flat normals from the slopes", false, 1},
                          Case{"mirrored model", true, -1}}) {
        SCOPED_TRACE(c.name);
        const MeshId cube = UploadCube(c.withNormals);
        server_->BeginFrame();
        const ViewDesc view = FrontView(kWidth, kHeight);
        server_->BeginView(view);
        MeshDraw draw;
        draw.mesh = cube;
        // Element 0 is the x scale. At -1 the matrix mirrors the cube, which reverses the winding
        // of its triangles on screen; a server that kept the usual front-face rule would take the
        // near face for a back face.
        draw.model.m[0] = c.mirrorX;
        draw.material.color = {1, 0, 0, 1};
        server_->DrawMesh(draw);
        server_->EndView();
        server_->EndFrame();
        // Drops the previous case's picture so that the checks below read this one.
        pixels_.clear();
        // Ambient 0.2 plus the full sun on the face that looks at it: exactly the material's colour.
        EXPECT_TRUE(Near(Centre(), {255, 0, 0}));
        EXPECT_TRUE(Near(Pixel(1, 1), ToRgb(view.clearColorValue)));
        EXPECT_EQ(server_->lastFrameStats().meshDraws, 1u);
        server_->DestroyMesh(cube);
    }
}

// Fills three quadrants of the view and leaves the fourth empty, so a misplaced or missing
// instance changes at least one of the four samples.
TEST_F(GlServer, InstancesOfOneMeshStandWhereTheirModelsPutThem) {
    const MeshId cube = UploadCube();
    server_->BeginFrame();
    server_->BeginView(FrontView(kWidth, kHeight));
    Mat4 models[3] = {Translation(-0.6f, 0.8f, 0, 0.5f), Translation(0.6f, -0.8f, 0, 0.5f),
                      Translation(0.6f, 0.8f, 0, 0.5f)};
    // Keeps the half scale of the other two but flips x, so this instance winds the other way and
    // cannot share their draw call.
    models[2].m[0] = -0.5f;  // a mirrored one among them
    MeshInstancesDraw draw;
    draw.mesh = cube;
    draw.models = models;
    draw.instanceCount = 3;
    draw.material.color = {0, 1, 0, 1};
    server_->DrawMeshInstances(draw);
    // The view is still open here, so EndFrame has to complete it for the samples below to see the
    // cubes.
    server_->EndFrame();
    // Where (x, y, 0) lands on the screen of the front view.
    auto at = [&](float x, float y) {
        // Repeats the projection by hand: t is the cotangent of half a 45 degree field of view,
        // and 3 is the distance from the camera to the plane z = 0. For (-0.6, 0.8), x gives -0.6
        // * 2.414 / 0.5625 / 3 = -0.858 and so column 6; y gives 0.644 and so row 131.
        const float t = 1.0f / std::tan(22.5f * 3.14159265f / 180.0f), aspect = float(kWidth) / kHeight;
        return Pixel(static_cast<int>((x * t / aspect / 3 + 1) * 0.5f * kWidth),
                     static_cast<int>((y * t / 3 + 1) * 0.5f * kHeight));
    };
    EXPECT_TRUE(Near(at(-0.6f, 0.8f), {0, 255, 0}));
    EXPECT_TRUE(Near(at(0.6f, -0.8f), {0, 255, 0}));
    EXPECT_TRUE(Near(at(0.6f, 0.8f), {0, 255, 0}));
    EXPECT_TRUE(Near(at(-0.6f, -0.8f), {64, 128, 191}));  // no instance there
    EXPECT_EQ(server_->lastFrameStats().meshInstances, 3u);
    EXPECT_EQ(server_->lastFrameStats().meshDraws, 2u);  // the mirrored one needs its own winding
}

TEST_F(GlServer, SunAtAnAngleDimsTheFaceByItsCosine) {
    const MeshId cube = UploadCube();
    server_->BeginFrame();
    ViewDesc view = FrontView(kWidth, kHeight);
    // 60 degrees off the face's normal: half of the sun's light reaches it.
    view.sun.direction = {0.8660254f, 0, 0.5f};
    server_->BeginView(view);
    MeshDraw draw;
    draw.mesh = cube;
    draw.material.color = {1, 1, 1, 1};
    server_->DrawMesh(draw);
    server_->EndFrame();
    // Ambient is not dimmed by the angle, the sun is: 0.2 + 0.8 * 0.5 = 0.6, which is 153 of 255.
    const int expected = static_cast<int>((0.2f + 0.8f * 0.5f) * 255 + 0.5f);
    EXPECT_TRUE(Near(Centre(), {expected, expected, expected}));
}

// Fog is linear between start and end and is measured at the visible face, not at the cube's
// centre. Two depths are checked so that a constant mix could not pass.
TEST_F(GlServer, FogFadesAFarObjectTowardsTheFogColour) {
    const MeshId cube = UploadCube();
    const Float3 fogColor{0.75f, 0.9f, 1.0f};
    struct Case {
        float z;          // where the cube stands
        float faceDepth;  // its front face's distance along the view
    };
    // A big cube far away and a small one close by, both filling the middle of the view.
    for (const Case& c : {Case{50, 48}, Case{0, 2.5f}}) {
        SCOPED_TRACE(c.z);
        // The unscaled cube reaches 0.5 from its centre, the scaled one 5. Seen from z = -3, the
        // faces are therefore at 50 - 5 + 3 = 48 and 0 - 0.5 + 3 = 2.5, the depths listed in the
        // cases.
        const float scale = c.z > 10 ? 10.0f : 1.0f;
        server_->BeginFrame();
        ViewDesc view = FrontView(kWidth, kHeight);
        view.fog.enabled = true;
        view.fog.color = fogColor;
        view.fog.start = 0;
        view.fog.end = 100;
        server_->BeginView(view);
        MeshDraw draw;
        draw.mesh = cube;
        draw.model = Translation(0, 0, c.z, scale);
        draw.material.color = {1, 0, 0, 1};
        // Unlit keeps sun and ambient out of the result, so fog is the one thing that alters the
        // red.
        draw.material.shader = ShaderKind::Unlit;
        server_->DrawMesh(draw);
        server_->EndFrame();
        pixels_.clear();
        // At depth 48, f is 0.52: red is 0.75 + 0.25 * 0.52 = 0.88, green 0.9 * 0.48 = 0.432 and
        // blue 0.48, about (224, 110, 122). At 2.5, f is 0.975 and the cube is still nearly pure
        // red.
        const float f = (100 - c.faceDepth) / 100;  // how much of the object's own colour is left
        EXPECT_TRUE(Near(Centre(), ToRgb({fogColor.x + (1 - fogColor.x) * f, fogColor.y * (1 - f),
                                          fogColor.z * (1 - f), 1})));
    }
}

TEST_F(GlServer, SpotLightLightsOnlyInsideItsCone) {
    // A wide white wall at z = 2 in the dark, a narrow spot from the camera onto its middle.
    const MeshId cube = UploadCube();
    server_->BeginFrame();
    ViewDesc view = FrontView(kWidth, kHeight);
    // With ambient black and the sun off, the spot is the sole source, so any brightness on the
    // wall comes from it.
    view.ambient = {0, 0, 0};
    view.sun.enabled = false;
    view.spotCount = 1;
    view.spots[0].position = {0, 0, -3};
    view.spots[0].direction = {0, 0, 1};
    view.spots[0].color = {4, 4, 4};
    view.spots[0].range = 20;
    view.spots[0].spotAngle = 10;
    server_->BeginView(view);
    MeshDraw draw;
    draw.mesh = cube;
    draw.model = Translation(0, 0, 2.5f, 1);
    // Stretches x and y only. The wall becomes 6 x 6, more than the view shows at that distance,
    // while its depth stays 1 and its face stays at 2.5 - 0.5 = 2, five units from the spot and
    // inside its range of 20.
    draw.model.m[0] = draw.model.m[5] = 6;
    draw.material.color = {1, 1, 1, 1};
    server_->DrawMesh(draw);
    server_->EndFrame();
    const Rgb centre = Centre();
    // Only a lower bound, so the test does not fix how the light falls off with distance.
    EXPECT_GT(centre.r, 60);
    // This point is on the wall about 12 degrees off the spot's axis. Black, and not the view's
    // blue clear colour, shows that the wall is drawn there but unlit.
    EXPECT_TRUE(Near(Pixel(4, kHeight / 2), {0, 0, 0}));
}

// The preview has to be rendered before the interface samples it in the same frame, and its cube
// must not leak into the main picture.
TEST_F(GlServer, RenderTargetCameraFeedsTheInterfacePass) {
    const MeshId cube = UploadCube();
    const TargetId target = server_->CreateRenderTarget(64, 64);
    // Zero is the handle for no target, which is what a failed creation returns.
    ASSERT_NE(target, 0u);
    server_->BeginFrame();
    // The preview camera: the cube on green, into the target.
    ViewDesc preview = FrontView(64, 64);
    preview.target = target;
    preview.clearColorValue = {0, 1, 0, 1};
    server_->BeginView(preview);
    MeshDraw draw;
    draw.mesh = cube;
    draw.material.color = {1, 0, 0, 1};
    server_->DrawMesh(draw);
    server_->EndView();
    // The main camera only clears to blue; the interface shows the target over the right half.
    ViewDesc main = FrontView(kWidth, kHeight);
    main.clearColorValue = {0, 0, 1, 1};
    server_->BeginView(main);
    server_->EndView();
    const float half = kWidth / 2.0f;
    const UiVertex quad[4] = {
        {{half, 0}, {0, 0}}, {{half, kHeight}, {0, 1}}, {{kWidth, kHeight}, {1, 1}}, {{kWidth, 0}, {1, 0}}};
    const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    // Interface draws go outside any view, after EndView and before EndFrame. The vertices give no
    // colour, and the target's colours are expected to come through unchanged.
    server_->DrawUi({quad, 4, indices, 6, server_->RenderTargetTexture(target)});
    server_->EndFrame();
    // Column 67 is 22 pixels into the 45 pixel wide quad, so it samples the middle of the target
    // even though the square picture is stretched to 45 x 160.
    EXPECT_TRUE(Near(Pixel(kWidth * 3 / 4, kHeight / 2), {255, 0, 0}));  // the cube, in the preview's middle
    EXPECT_TRUE(Near(Pixel(kWidth - 2, 2), {0, 255, 0}));                // the preview's background
    EXPECT_TRUE(Near(Pixel(2, kHeight / 2), {0, 0, 255}));               // the main camera's background
    // Comes last because the target owns the texture that the interface pass sampled.
    server_->DestroyRenderTarget(target);
}

TEST_F(GlServer, SecondCameraViewportClearsOnlyItsRectangle) {
    server_->BeginFrame();
    ViewDesc main = FrontView(kWidth, kHeight);
    main.clearColorValue = {0, 0, 1, 1};
    server_->BeginView(main);
    server_->EndView();
    // Covers 45 x 80 pixels from the bottom-left corner. In GL the viewport does not limit a
    // clear, the scissor rectangle does, so the server has to set both; otherwise the yellow would
    // reach the sample at (85, 155).
    ViewDesc inset = FrontView(kWidth / 2, kHeight / 2);
    inset.clearColorValue = {1, 1, 0, 1};
    server_->BeginView(inset);
    server_->EndView();
    server_->EndFrame();
    EXPECT_TRUE(Near(Pixel(5, 5), {255, 255, 0}));
    EXPECT_TRUE(Near(Pixel(kWidth - 5, kHeight - 5), {0, 0, 255}));
}

TEST_F(GlServer, CoverageTextureDrawsAsVertexColourWithCoverageAlpha) {
    // One byte per texel: the left one fully covered, the right one empty. Point filtering keeps a
    // hard edge between them, so samples at a quarter and three quarters of the width see pure
    // values.
    const uint8_t coverage[2] = {255, 0};
    const TextureId glyphs = server_->CreateTexture(
        {2, 1, TextureFormat::Coverage8, TextureFilter::Point, TextureWrap::Clamp}, coverage);
    server_->BeginFrame();
    ViewDesc main = FrontView(kWidth, kHeight);
    main.clearColorValue = {0, 0, 0, 1};
    server_->BeginView(main);
    server_->EndView();
    const uint32_t red = PackColor(1, 0, 0, 1);
    const UiVertex quad[4] = {{{0, 0}, {0, 0}, red},
                              {{0, kHeight}, {0, 1}, red},
                              {{kWidth, kHeight}, {1, 1}, red},
                              {{kWidth, 0}, {1, 0}, red}};
    const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    server_->DrawUi({quad, 4, indices, 6, glyphs});
    server_->EndFrame();
    EXPECT_TRUE(Near(Pixel(kWidth / 4, kHeight / 2), {255, 0, 0}));
    // Zero coverage means zero alpha, so the cleared black remains although the vertices there are
    // red too.
    EXPECT_TRUE(Near(Pixel(kWidth * 3 / 4, kHeight / 2), {0, 0, 0}));
}

TEST_F(GlServer, HalfTransparentSpriteBlendsWithWhatIsBehind) {
    server_->BeginFrame();
    ViewDesc view = FrontView(kWidth, kHeight);
    view.clearColorValue = {0, 0, 1, 1};
    server_->BeginView(view);
    std::vector<DynamicVertex> v;
    std::vector<uint32_t> i;
    // White at half alpha over blue gives 0.5 * 1 + 0.5 * 0 in red and green, about 128, and 0.5 +
    // 0.5 = 1 in blue.
    MakeQuad(v, i, 0, 0, 0, 0.5f, PackColor(1, 1, 1, 0.5f));
    DynamicDraw draw{v.data(), 4, i.data(), 6};
    draw.material.shader = ShaderKind::Sprite;
    server_->DrawDynamic(draw);
    server_->EndFrame();
    EXPECT_TRUE(Near(Centre(), {128, 128, 255}, 3));
}

// Runs one submission through both servers. Tests that rely on the null server's counts are only
// meaningful while its batching rules match those of the GL server.
TEST_F(GlServer, DrawCallsAreCountedAsTheNullServerCountsThem) {
    NullRenderServer null(kWidth, kHeight);
    auto submit = [&](RenderServer& s) {
        const MeshId cube = s.CreateMesh();
        s.UpdateMesh(cube, cube_.Data(true));
        // The temporary vector dies at the end of this statement, so the server has to take the
        // single white texel during the call and may not keep the pointer.
        const TextureId tex = s.CreateTexture({1, 1}, std::vector<uint8_t>(4, 255).data());
        s.BeginFrame();
        s.BeginView(FrontView(kWidth, kHeight));
        MeshDraw mesh;
        mesh.mesh = cube;
        s.DrawMesh(mesh);
        // The same mesh drawn twice counts as two draws; meshes are not merged the way dynamic
        // geometry is.
        s.DrawMesh(mesh);
        std::vector<DynamicVertex> v;
        std::vector<uint32_t> i;
        DynamicDraw sprite;
        sprite.material.shader = ShaderKind::Sprite;
        for (int k = 0; k < 10; ++k) {  // ten particles of one system: one batch
            MakeQuad(v, i, k * 0.1f, 0, 0, 0.05f);
            // The pointers are taken again on each pass because MakeQuad works on the vectors and
            // may move their storage.
            sprite.vertices = v.data(), sprite.vertexCount = 4, sprite.indices = i.data(),
            sprite.indexCount = 6;
            s.DrawDynamic(sprite);
        }
        sprite.material.texture = tex;  // another texture: a second batch
        s.DrawDynamic(sprite);
        s.DrawMesh(mesh);  // a mesh in between closes the open batch
        s.DrawDynamic(sprite);
        s.EndView();
        const UiVertex quad[4] = {{{0, 0}}, {{0, 10}}, {{10, 10}}, {{10, 0}}};
        const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
        s.DrawUi({quad, 4, idx, 6, 0});
        s.DrawUi({quad, 4, idx, 6, 0});
        // The two draws before this one share a texture and merge; the change of texture opens the
        // second interface batch.
        s.DrawUi({quad, 4, idx, 6, tex});
        s.EndFrame();
        return s.lastFrameStats();
    };
    const FrameStats gl = submit(*server_);
    const FrameStats headless = submit(null);
    EXPECT_EQ(gl.meshDraws, 3u);
    EXPECT_EQ(gl.dynamicBatches, 3u);
    EXPECT_EQ(gl.uiBatches, 2u);
    // The sum of the three kinds: 3 meshes + 3 dynamic batches + 2 interface batches.
    EXPECT_EQ(gl.drawCalls, 8u);
    EXPECT_EQ(headless.drawCalls, gl.drawCalls);
    EXPECT_EQ(headless.dynamicBatches, gl.dynamicBatches);
    EXPECT_EQ(headless.uiBatches, gl.uiBatches);
    EXPECT_EQ(headless.triangles, gl.triangles);
}

// Runs its tests twice, the parameter choosing an offscreen or a visible window, at 540 x 960
// instead of the small default size.
class GlScreenshot : public GlServer, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override { Open(GetParam(), 540, 960); }
};

TEST_P(GlScreenshot, IsAPngOfTheWindowsSizeShowingTheFrame) {
    const MeshId cube = UploadCube();
    server_->BeginFrame();
    server_->BeginView(FrontView(server_->surfaceWidth(), server_->surfaceHeight()));
    MeshDraw draw;
    draw.mesh = cube;
    draw.material.color = {1, 0.5f, 0, 1};
    server_->DrawMesh(draw);
    server_->EndFrame();
    // The process id keeps test processes that run side by side from writing to the same file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("zandor-shot-" + std::to_string(::getpid()) + ".png"))
            .string();
    std::string error;
    ASSERT_TRUE(SaveScreenshot(*server_, path, &error)) << error;
    // Follows the screenshot on purpose: the content of a GL back buffer is undefined after a
    // swap, so the frame has to be saved first.
    server_->Present();
    Image image;
    ASSERT_TRUE(ReadImage(path, image, &error)) << error;
    std::filesystem::remove(path);
    EXPECT_EQ(image.width, window_->drawableWidth());
    EXPECT_EQ(image.height, window_->drawableHeight());
    EXPECT_EQ(image.width, 540);
    EXPECT_EQ(image.height, 960);
    // Four bytes per pixel, rows from the top: (480 * 540 + 270) * 4 = 1037880.
    const size_t centre = (static_cast<size_t>(image.height / 2) * image.width + image.width / 2) * 4;
    EXPECT_TRUE(Near({image.rgba[centre], image.rgba[centre + 1], image.rgba[centre + 2]}, {255, 128, 0}));
    // The first pixel is the top-left corner, outside the cube, and shows the front view's clear
    // colour.
    EXPECT_TRUE(Near({image.rgba[0], image.rgba[1], image.rgba[2]}, {64, 128, 191}));
    // Saving must not leave a temporary file beside the finished picture.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

// The generator turns the flag into a readable suffix in the test's name, in place of an index.
INSTANTIATE_TEST_SUITE_P(WindowedAndOffscreen, GlScreenshot, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Offscreen" : "Windowed"; });

TEST(GlWindow, OpensPortraitWithTheGamesTitle) {
    std::string error;
    // An empty config is passed, so the size and title checked below are the defaults.
    auto window = platform::Window::Create({}, &error);
    if (!window) GTEST_SKIP() << "no window: " << error;
    EXPECT_EQ(window->width(), 540);
    EXPECT_EQ(window->height(), 960);
    // A high-density display may give more pixels than window units, hence a lower bound and not
    // equality.
    EXPECT_GE(window->drawableWidth(), 540);
    EXPECT_STREQ(SDL_GetWindowTitle(window->handle()), "Zandor");
}

TEST(GlWindow, KeysToggleTheOverlayAndListenersMayLeaveWhileBeingTold) {
    std::string error;
    platform::WindowConfig config;
    config.offscreen = true;
    auto window = platform::Window::Create(config, &error);
    if (!window) GTEST_SKIP() << "no window: " << error;
    int heardByFirst = 0, heardBySecond = 0;
    int first = 0;
    // The listener removes itself while the event is being handed out. It captures first by
    // reference because the id exists only once AddEventListener has returned; by the time an
    // event arrives, it is set.
    first = window->AddEventListener([&](const SDL_Event&) {
        ++heardByFirst;
        window->RemoveEventListener(first);
    });
    window->AddEventListener([&](const SDL_Event&) { ++heardBySecond; });
    SDL_Event f3{};
    f3.type = SDL_KEYDOWN;
    f3.key.keysym.sym = SDLK_F3;
    // Events are handed straight to the window, so the test needs neither a keyboard nor SDL's
    // queue.
    window->HandleEvent(f3);
    EXPECT_TRUE(window->debugOverlay());
    f3.key.repeat = 1;  // a held key does not flip it back
    window->HandleEvent(f3);
    EXPECT_TRUE(window->debugOverlay());
    EXPECT_EQ(heardByFirst, 1);
    // Two shows that the first listener's removal did not make the loop skip the next one, and
    // that repeated keys still reach listeners although the overlay ignores them.
    EXPECT_EQ(heardBySecond, 2);
    EXPECT_FALSE(window->closeRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    window->HandleEvent(quit);
    EXPECT_TRUE(window->closeRequested());
    // Once closing has been requested, PollEvents returns false, which lets a main loop use it as
    // its condition.
    EXPECT_FALSE(window->PollEvents());
}

}  // namespace
