// Whole scenes through the render system onto the GL server (offscreen window; llvmpipe under Xvfb in
// the test run). Skips when no window can be opened.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "platform/render/ImageFile.h"
#include "platform/render/RenderServer.h"
#include "platform/render/gl/GlRenderServer.h"
#include "platform/text/TextEngine.h"
#include "platform/window/Window.h"
#include "tests/engine/render/RenderTestScene.h"

namespace {

using namespace engine;
using namespace zandor_test;

// One pixel's colour with channels from 0 to 255. Alpha is left out, so no comparison through Near
// looks at it.
struct Rgb {
    int r, g, b;
};

::testing::AssertionResult Near(Rgb a, Rgb e, int tolerance = 4) {
    // The tolerance is inclusive and applies to each channel on its own: with the default 4, an
    // expected 153 accepts 149 to 157, and one channel outside its range fails the whole colour.
    if (std::abs(a.r - e.r) <= tolerance && std::abs(a.g - e.g) <= tolerance &&
        std::abs(a.b - e.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << a.r << ", " << a.g << ", " << a.b << "), expected ("
                                         << e.r << ", " << e.g << ", " << e.b << ")";
}

// Runs a real RenderSystem over an offscreen window and reads the finished frame back. window_ is
// declared before runtime_, so it is destroyed after it: the render system keeps a plain pointer
// to the window and must go first.
class DisplayScene : public ::testing::Test {
  protected:
    void SetUp() override {
        // The render settings are static, so fog or ambient light set by one test would otherwise
        // carry over into the next.
        RenderSettings::Reset();
        platform::WindowConfig config;
        config.width = 180;
        config.height = 320;
        config.offscreen = true;
        std::string error;
        window_ = platform::Window::Create(config, &error);
        // A skip in SetUp keeps the test body from running, but TearDown still runs, so TearDown
        // must not touch window_ or rs_.
        if (!window_) GTEST_SKIP() << "no window: " << error;
        auto server = platform::render::CreateGlRenderServer(*window_, &error);
        ASSERT_NE(server, nullptr) << error;
        // The runtime takes ownership of the system; rs_ only borrows it for the tests.
        rs_ = runtime_.AddSystem(std::make_unique<RenderSystem>(std::move(server), window_.get()));
    }
    // Rendering into this window leaves the static screen size at 180 x 320. Put back the 540 x
    // 960 that the interface tests count on.
    void TearDown() override { Screen::SetSize(540, 960); }

    // Advances the runtime by one sixtieth of a second and copies the result into pixels_. Pixel
    // and Centre read that copy, so they need a Frame call first and show the old picture until
    // the next one. A failed read ends only this helper, not the calling test.
    void Frame() {
        runtime_.Step(1.0 / 60.0);
        pixels_.clear();
        ASSERT_TRUE(rs_->server().ReadPixels(pixels_, width_, height_));
    }
    // Counted from the bottom-left.
    Rgb Pixel(int x, int y) const {
        // The rows are stored top first with four bytes per pixel, so y is flipped: at 180 x 320,
        // Pixel(2, 2) is in row 317 and starts at byte (317 * 180 + 2) * 4 = 228248. Nothing
        // checks the range.
        const size_t at = (static_cast<size_t>(height_ - 1 - y) * width_ + x) * 4;
        return {pixels_[at], pixels_[at + 1], pixels_[at + 2]};
    }
    Rgb Centre() const { return Pixel(width_ / 2, height_ / 2); }

    std::unique_ptr<platform::Window> window_;
    Runtime runtime_;
    RenderSystem* rs_ = nullptr;
    std::vector<uint8_t> pixels_;
    int width_ = 0, height_ = 0;
};

TEST_F(DisplayScene, LitCubeShowsItsColourAtTheCentreAndTheSkyAtTheCorner) {
    MakeCube("cube", {0, 0, 0}, Material::Create(ShaderKind::Lit, {0.2f, 0.6f, 1.0f, 1}));
    MakeCamera({0, 0, -4}, Color::Hex(0xBFE7FF));
    MakeSun(0.8f);
    // With 0.2 of ambient light and a sun of 0.8 the face comes out in the material's own colour:
    // 0.2, 0.6 and 1.0 times 255 are 51, 153 and 255.
    RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f, 1};
    Frame();
    // The screen size is taken over from the window once a frame has run.
    EXPECT_EQ(Screen::width(), 180);
    EXPECT_EQ(Screen::height(), 320);
    EXPECT_TRUE(Near(Centre(), {51, 153, 255}));
    EXPECT_TRUE(Near(Pixel(2, 2), {0xBF, 0xE7, 0xFF}));
    EXPECT_EQ(rs_->lastFrameStats().meshDraws, 1u);
}

TEST_F(DisplayScene, FogTurnsAFarCubeTowardsTheFogColour) {
    // Unlit, so that fog is the only thing that can change the red.
    GameObject* cube = MakeCube("cube", {0, 0, 0}, Material::Create(ShaderKind::Unlit, Color::red()));
    MakeCamera({0, 0, -4}, Color::Hex(0xBFE7FF));
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color::Hex(0xBFE7FF);
    RenderSettings::fogStartDistance = 10;
    RenderSettings::fogEndDistance = 60;
    Frame();
    EXPECT_TRUE(Near(Centre(), {255, 0, 0}));  // nearer than the fog's start
    cube->transform()->SetPosition({0, 0, 40.5f});
    // Eight times the width and height keeps the far cube over the centre pixel. The depth stays
    // 1, so its near face is at z = 40, which is 44 units from the camera at z = -4.
    cube->transform()->SetLocalScale({8, 8, 1});
    Frame();
    // The face is 44 units away: (60 - 44) / 50 of the red is left.
    const float f = 16.0f / 50.0f;
    // With f = 0.32 this comes to (211, 157, 173); red mixes 0.68 * 191 with 0.32 * 255, while
    // green and blue keep only the fog's share.
    const Rgb expected{static_cast<int>((0xBF / 255.0f * (1 - f) + f) * 255 + 0.5f),
                       static_cast<int>(0xE7 * (1 - f) + 0.5f), static_cast<int>(0xFF * (1 - f) + 0.5f)};
    EXPECT_TRUE(Near(Centre(), expected));
}

TEST_F(DisplayScene, ScreenshotIsAPngOfTheWindowsSize) {
    MakeCube("cube", {0, 0, 0}, Material::Create(ShaderKind::Lit, Color::Hex(0xE8B45C)));
    MakeCamera({0, 0, -4}, Color::Hex(0xFFC7A1));
    MakeSun();
    // The process id keeps test processes running at the same time from writing to the same file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("zandor-scene-" + std::to_string(::getpid()) + ".png"))
            .string();
    // The request only registers the path; the frame that follows has to run before the status can
    // be Saved.
    rs_->RequestScreenshot(path);
    Frame();
    ASSERT_EQ(rs_->screenshotStatus(), RenderSystem::ScreenshotStatus::Saved) << rs_->screenshotError();
    platform::render::Image image;
    std::string error;
    ASSERT_TRUE(platform::render::ReadImage(path, image, &error)) << error;
    std::filesystem::remove(path);
    // Compared with the drawable size, which is what gets rendered, and not with the size asked
    // for in the config.
    EXPECT_EQ(image.width, window_->drawableWidth());
    EXPECT_EQ(image.height, window_->drawableHeight());
    // The first pixel is a corner that the cube does not reach, so it holds the camera's
    // background colour exactly.
    EXPECT_EQ(image.rgba[0], 0xFF);
    EXPECT_EQ(image.rgba[1], 0xC7);
}

TEST_F(DisplayScene, ParticlesAndWorldTextShowUp) {
    Camera* cam = MakeCamera({0, 0, -4}, Color::black());
    GameObject* fx = GameObject::Create("sparks");
    fx->transform()->SetPosition({-0.5f, 0.6f, 0});
    auto* ps = fx->AddComponent<ParticleSystem>();
    // Without automatic play, speed or an emitter shape, the single emitted particle stays at the
    // object's position, which makes its place on the screen predictable.
    ps->main.playOnAwake = false;
    ps->main.startSpeed = 0.0f;
    ps->main.startSize = 0.6f;
    ps->main.startColor = Color::yellow();
    ps->shape.enabled = false;
    ps->Emit(1);

    std::string why;
    // Only tells whether a text engine can be created on this machine; the label does not use it.
    auto probe = platform::TextEngine::Create(&why);
    GameObject* label = GameObject::Create("score");
    label->transform()->SetPosition({0, -0.5f, 0});
    auto* text = label->AddComponent<TextMesh>();
    text->SetText("+20");
    text->fontSize = 100;
    text->characterSize = 0.1f;
    text->anchor = TextAnchor::MiddleCenter;
    text->color = Color::white();
    Frame();

    // The particle: a soft yellow disc, brightest in its middle, where the camera's math puts it.
    const Vector3 at = cam->WorldToScreenPoint(fx->transform()->position());
    const Rgb spark = Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
    // The background is black, so high red proves that something was drawn, and low blue tells
    // yellow from white.
    EXPECT_GT(spark.r, 120);
    EXPECT_LT(spark.b, 40);
    // By now the particle has been checked, and a failure there still counts in spite of the skip.
    if (!probe) GTEST_SKIP() << "no font for the text part: " << why;
    const Vector3 middle = cam->WorldToScreenPoint(label->transform()->position());
    int lit = 0;
    // Counts bright pixels in a band of 40 rows around the label instead of comparing glyph
    // shapes, which depend on the font found.
    for (int y = static_cast<int>(middle.y) - 20; y < static_cast<int>(middle.y) + 20; ++y)
        for (int x = 10; x < width_ - 10; ++x)
            if (Pixel(x, y).g > 128) ++lit;
    EXPECT_GT(lit, 50);
}

}  // namespace
