// Materials, property blocks, textures and sprites as game code uses them.

#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/RenderTestScene.h"

namespace {

using namespace engine;

// Exercises materials, property blocks, textures and sprites as plain objects, reading results
// back through their own getters with no render server involved. Copies are changed and their
// source is checked again, since game code leans on shared materials staying put. Textures are
// followed through their two pixel stores, the one SetPixel writes and the one Apply publishes. No
// state passes between the tests, and the one that builds game objects makes its own Runtime
// first.
TEST(Materials, PerLevelCopyChangesWithoutTouchingTheOriginal) {
    auto original = Material::Create(ShaderKind::Lit, Color::white(), "groundColorMat");
    auto road = std::make_shared<Texture2D>(4, 4);
    original->SetTexture("_MainTex", road);
    auto copy = std::make_shared<Material>(*original);
    copy->SetColor("_Color", Color(0.56f, 0.83f, 0.32f));
    // Null is a legal value here and takes the texture off the copy alone; the original still
    // holds road.
    copy->SetTexture("_MainTex", nullptr);
    EXPECT_EQ(original->GetColor("_Color"), Color::white());
    EXPECT_EQ(original->GetTexture("_MainTex"), road);
    EXPECT_EQ(copy->color(), Color(0.56f, 0.83f, 0.32f));
    EXPECT_EQ(copy->mainTexture(), nullptr);
    EXPECT_EQ(copy->name(), "groundColorMat");
}

TEST(Materials, NamedPropertiesBeyondColourAndTexture) {
    Material m;
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_FALSE(m.HasProperty("_Glossiness"));
    m.SetFloat("_Glossiness", 0.25f);
    m.SetColor("_EmissionColor", Color::yellow());
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.25f);
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::yellow());
    // A colour that was never set reads as clear, not white, so a missing name does not pass for
    // the default _Color.
    EXPECT_EQ(m.GetColor("_Missing"), Color::clear());
    EXPECT_EQ(m.color(), Color::white());
}

TEST(Materials, RendererMaterialIsItsOwnCopyMadeOnce) {
    Runtime runtime;
    auto shared = Material::Create(ShaderKind::Lit, Color::white());
    GameObject* a = zandor_test::MakeCube("a", {}, shared);
    GameObject* b = zandor_test::MakeCube("b", {}, shared);
    auto* ra = a->GetComponent<MeshRenderer>();
    // The first call to material() gives this renderer its private copy and later calls return the
    // same pointer, while b goes on holding shared.
    Material* own = ra->material();
    own->SetColor(Color::red());
    EXPECT_EQ(ra->material(), own);
    EXPECT_EQ(shared->color(), Color::white());
    EXPECT_EQ(b->GetComponent<MeshRenderer>()->sharedMaterial(), shared);
    // A clone shares what the original holds until it asks for its own.
    GameObject* c = Instantiate(a);
    // Order matters: sharedMaterial() has to be read before material(), because the next line
    // makes the clone swap a's copy for its own.
    EXPECT_EQ(c->GetComponent<MeshRenderer>()->sharedMaterial().get(), own);
    EXPECT_NE(c->GetComponent<MeshRenderer>()->material(), own);
}

TEST(Materials, PropertyBlockKeepsOnlyWhatWasSet) {
    MaterialPropertyBlock block;
    EXPECT_TRUE(block.isEmpty());
    block.SetColor("_Color", Color::blue());
    block.SetColor("_Color", Color::green());
    EXPECT_EQ(block.GetColor("_Color"), Color::green());
    EXPECT_FALSE(block.HasTexture("_MainTex"));
    EXPECT_EQ(block.GetTexture("_MainTex"), nullptr);
    block.Clear();
    EXPECT_FALSE(block.HasColor("_Color"));
}

TEST(Textures, PixelsReachTheGpuOnlyThroughApply) {
    Texture2D tex(2, 2);
    const uint32_t before = tex.version();
    tex.SetPixel(0, 0, Color::red());
    tex.SetPixel(5, 5, Color::red());  // outside: ignored
    EXPECT_EQ(tex.GetPixel(0, 0), Color::red());
    // Red starts with 255 just as white does, so byte 0 cannot tell them apart. Byte 1, the green
    // channel, is 255 for white and 0 for red, and shows whether Apply has run.
    EXPECT_EQ(tex.appliedPixels()[0], 255);
    EXPECT_EQ(tex.appliedPixels()[1], 255);  // still the white it started as
    tex.Apply();
    EXPECT_NE(tex.version(), before);
    EXPECT_EQ(tex.appliedPixels()[1], 0);
    // A 2 x 2 texture takes four colours, so three are refused.
    EXPECT_THROW(tex.SetPixels(std::vector<Color>(3)), std::invalid_argument);
    EXPECT_THROW(Texture2D(0, 4), std::invalid_argument);
}

TEST(Textures, BytesThatAreNoPictureLeaveTheTextureAsItWas) {
    Texture2D tex(3, 2);
    tex.SetPixel(1, 1, Color::blue());
    tex.Apply();
    const uint32_t version = tex.version();
    EXPECT_FALSE(tex.LoadImage({'<', 'h', 't', 'm', 'l', '>'}));
    EXPECT_EQ(tex.width(), 3);
    EXPECT_EQ(tex.version(), version);
    EXPECT_EQ(tex.GetPixel(1, 1), Color::blue());
}

TEST(Sprites, RectangleMapsToUvAndWorldSize) {
    auto sheet = std::make_shared<Texture2D>(256, 128);
    auto s = Sprite::Create(sheet, Rect{64, 0, 64, 32}, {0.5f, 0}, 32);
    // Pixels divide by the sheet size: 64/256 = 0.25 and (64 + 64)/256 = 0.5 across, 32/128 = 0.25
    // up. World size divides by the 32 pixels per unit: 64/32 = 2 and 32/32 = 1.
    EXPECT_EQ(s->uvMin(), Vector2(0.25f, 0));
    EXPECT_EQ(s->uvMax(), Vector2(0.5f, 0.25f));
    EXPECT_EQ(s->size(), Vector2(2, 1));
}

}  // namespace
