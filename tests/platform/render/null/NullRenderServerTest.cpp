/*
 * Checks the bookkeeping of a render server that needs no window: views, meshes, textures and
 * batches are recorded so that other tests can inspect them. Tests submit a frame between
 * BeginFrame and EndFrame and then read the views, resources and statistics, which stay readable
 * until the next BeginFrame. Log lines are collected by the fixture, so complaints about bad input
 * can be counted.
 */
#include "platform/render/null/NullRenderServer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/render/RenderLog.h"
#include "tests/platform/render/ServerTestScene.h"

namespace {

using namespace platform::render;
using namespace zandor_test;

class NullServer : public ::testing::Test {
  protected:
    void SetUp() override {
        // The sink is shared by the whole process and captures this fixture, so TearDown has to
        // replace it before log_ is destroyed.
        SetRenderLogSink([this](std::string_view line) { log_.emplace_back(line); });
    }
    void TearDown() override { SetRenderLogSink({}); }
    NullRenderServer server_{540, 960};
    std::vector<std::string> log_;
    Cube cube_;
};

TEST_F(NullServer, RecordsEachViewWithTheMeshesItDrew) {
    const MeshId cube = server_.CreateMesh();
    server_.UpdateMesh(cube, cube_.Data(true));
    server_.BeginFrame();
    ViewDesc main = FrontView(540, 960);
    server_.BeginView(main);
    MeshDraw draw;
    draw.mesh = cube;
    draw.material.color = {1, 0, 0, 1};
    server_.DrawMesh(draw);
    server_.EndView();
    ViewDesc preview = FrontView(100, 100);
    preview.clearColorValue = {0, 1, 0, 1};
    server_.BeginView(preview);
    server_.EndView();
    server_.EndFrame();

    ASSERT_EQ(server_.views().size(), 2u);
    ASSERT_EQ(server_.views()[0].meshes.size(), 1u);
    EXPECT_EQ(server_.views()[0].meshes[0].mesh, cube);
    EXPECT_EQ(server_.views()[0].meshes[0].material.color, (Float4{1, 0, 0, 1}));
    // Six faces of two triangles make 36 indices, hence the 12 triangles counted below.
    EXPECT_EQ(server_.views()[0].meshes[0].indexCount, 36u);
    EXPECT_EQ(server_.views()[1].desc.clearColorValue, (Float4{0, 1, 0, 1}));
    EXPECT_TRUE(server_.views()[1].meshes.empty());
    EXPECT_EQ(server_.lastFrameStats().triangles, 12u);

    // The next frame starts from an empty record.
    server_.BeginFrame();
    server_.EndFrame();
    EXPECT_TRUE(server_.views().empty());
    EXPECT_EQ(server_.lastFrameStats().drawCalls, 0u);
}

TEST_F(NullServer, TrianglesPointingPastTheVerticesAreDroppedAndReported) {
    const Float3 positions[3] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    // The second triangle names vertex 7 of a mesh that has three. It is dropped whole and the
    // first is kept, so 3 of the 6 indices remain.
    const uint32_t indices[6] = {0, 1, 2, 0, 1, 7};
    MeshData data;
    data.positions = positions;
    data.vertexCount = 3;
    data.indices = indices;
    data.indexCount = 6;
    const MeshId mesh = server_.CreateMesh();
    server_.UpdateMesh(mesh, data);
    ASSERT_NE(server_.mesh(mesh), nullptr);
    EXPECT_EQ(server_.mesh(mesh)->indexCount, 3u);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("past its vertices"), std::string::npos);
}

TEST_F(NullServer, UnknownHandlesAreReportedOnceAndDrawNothing) {
    server_.BeginFrame();
    server_.BeginView(FrontView(540, 960));
    MeshDraw draw;
    draw.mesh = 99;
    server_.DrawMesh(draw);
    // Repeats the bad handle to show that a mistake made in every frame would not flood the log.
    server_.DrawMesh(draw);
    server_.UpdateTexture(42, {1, 1}, nullptr);
    server_.EndFrame();
    EXPECT_EQ(server_.lastFrameStats().drawCalls, 0u);
    EXPECT_EQ(log_.size(), 2u);  // the mesh once, the texture once
}

TEST_F(NullServer, RenderTargetOwnsItsTextureUntilDestroyed) {
    const TargetId target = server_.CreateRenderTarget(256, 256);
    const TextureId texture = server_.RenderTargetTexture(target);
    ASSERT_NE(texture, 0u);
    server_.DestroyTexture(texture);  // not the caller's to free
    EXPECT_NE(server_.texture(texture), nullptr);
    server_.DestroyRenderTarget(target);
    EXPECT_EQ(server_.texture(texture), nullptr);
    // A target without area is refused with the null handle.
    EXPECT_EQ(server_.CreateRenderTarget(0, 10), 0u);
}

TEST_F(NullServer, InterfaceDrawsMergeUntilTheTextureOrClipChanges) {
    const UiVertex quad[4] = {{{0, 0}}, {{0, 10}}, {{10, 10}}, {{10, 0}}};
    const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    ClipRect clip{true, 0, 0, 5, 5};
    server_.BeginFrame();
    server_.DrawUi({quad, 4, idx, 6, 0});
    server_.DrawUi({quad, 4, idx, 6, 0});
    server_.DrawUi({quad, 4, idx, 6, 0, clip});
    server_.DrawUi({quad, 4, idx, 6, 7});
    server_.DrawUi({quad, 4, idx, 6, 0});
    server_.EndFrame();
    // Only neighbours merge: the first two draws share a batch, then the clip, texture 7 and the
    // return to texture 0 each open one. The last draw cannot rejoin the first batch, because that
    // would change the drawing order.
    EXPECT_EQ(server_.lastFrameStats().uiBatches, 4u);
    // Merging saves batches, not vertices: five quads of four.
    EXPECT_EQ(server_.uiVertices(), 20u);
}

}  // namespace
