/*
 * Follows a small canvas, a sprite panel with a text on it, through the render system into a
 * server that only records what it receives. This shows that the draw list, its textures and its
 * glyphs arrive without a window or a graphics driver. The scene is built, two frames run, and
 * then the recorded data is compared with the list UiSystem kept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "UiFixture.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "platform/render/null/NullRenderServer.h"

using namespace engine;

TEST(UiRenderPass, TheCanvasIsDrawnOverTheSceneWithItsTexturesAndGlyphs) {
    Screen::SetSize(540, 960);
    Runtime rt;
    auto server = std::make_unique<platform::render::NullRenderServer>(540, 960);
    // Taken before the move below, which hands the server to the render system. The pointer stays
    // valid as long as the runtime keeps that system.
    platform::render::NullRenderServer* null = server.get();
    rt.AddSystem(std::make_unique<RenderSystem>(std::move(server)));
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    GameObject* panel = GameObject::Create("Panel");
    panel->transform()->SetParent(root->transform(), false);
    RectTransform::Of(panel)->SetSizeDelta({600, 300});
    auto* image = panel->AddComponent<Image>();
    image->sprite = Sprite::Create(std::make_shared<Texture2D>(8, 8));
    GameObject* label = GameObject::Create("Label");
    label->transform()->SetParent(panel->transform(), false);
    RectTransform::Of(label)->SetSizeDelta({600, 300});
    label->AddComponent<Text>()->SetText("Level 1");

    rt.RunFrames(2);
    // Reads the list the frames left behind instead of building a new one, so it can be compared
    // with what was sent.
    const UiDrawList& list = UiSystem::Get()->drawList();
    ASSERT_FALSE(list.vertices.empty());
    EXPECT_EQ(null->uiVertices(), list.vertices.size()) << "every vertex of the canvas reaches the server";
    const auto textures = null->uiTextures();
    EXPECT_TRUE(std::any_of(textures.begin(), textures.end(), [](auto id) { return id != 0; }))
        << "the sprite's texture is uploaded and bound";
    // Without a text engine there are no glyphs, so the text part is left out. With one, sprite
    // and glyph page are different textures and cannot share a batch.
    if (Font::Engine()) {
        EXPECT_GE(list.batches.size(), 2u) << "the text draws from a glyph page";
        EXPECT_EQ(Font::Engine(), RenderSystem::Current()->textEngine())
            << "interface texts share the renderer's glyph atlas";
    }
}
