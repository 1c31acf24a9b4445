/*
 * Checks the meshes that MeshMaker builds as a strip and FanMaker as a fan around a hub. Tests
 * pass MakeMesh a list of samples, each with a middle, a right and a left point, and read
 * vertices, texture coordinates and triangles back through BuiltMesh. UpdateDirect chooses the
 * turn and is called ahead of the build it should affect. A maker can be built again, and the new
 * mesh then replaces the old one.
 */
#include <gtest/gtest.h>

#include "course/mesh/FanMaker.h"
#include "engine/core/Engine.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;
using namespace Orvik;

namespace {
// Samples along +z, `spacing` apart, 2 wide, right edge at +x.
std::vector<MeshInfo> Straight(int count, float spacing) {
    std::vector<MeshInfo> list;
    for (int i = 0; i < count; ++i) {
        const Vector3 c(0, 0, spacing * static_cast<float>(i));
        // The order is middle, right, left. A strip's even vertices come from the right point, its
        // odd ones from the left.
        list.emplace_back(c, c + Vector3(1, 0, 0), c - Vector3(1, 0, 0));
    }
    return list;
}

template <class T>
T* MakeMaker(const char* name) {
    GameObject* go = GameObject::Create(name);
    // Inactive until filter, renderer and collider are there, so the maker does not start up
    // without them.
    go->SetActive(false);
    go->AddComponent<MeshFilter>();
    go->AddComponent<MeshRenderer>();
    go->AddComponent<MeshCollider>();
    T* maker = go->AddComponent<T>();
    go->SetActive(true);
    return maker;
}

// The face normal of triangle i, with the front on the clockwise side as the engine draws it.
Vector3 FaceNormal(const Mesh& m, size_t tri) {
    const Vector3 a = m.vertices[m.triangles[tri * 3]];
    const Vector3 b = m.vertices[m.triangles[tri * 3 + 1]];
    const Vector3 c = m.vertices[m.triangles[tri * 3 + 2]];
    // For a strip triangle (1,0,0), (-1,0,0), (1,0,3) the cross product is (0,6,0), so an order
    // that is clockwise from above gives up.
    return Vector3::Cross(b - a, c - a).normalized();
}

class Makers : public ::testing::Test {
  protected:
    Runtime rt;
};
}  // namespace

TEST_F(Makers, TwoSamplesMakeOneQuadFacingUp) {
    MeshMaker* maker = MakeMaker<MeshMaker>("Strip");
    const MeshInfo last = maker->MakeMesh(Straight(2, 3), false, 0.02f);
    const Mesh& m = maker->BuiltMesh();
    EXPECT_EQ(last.Pos, Vector3(0, 0, 3));
    ASSERT_EQ(m.vertices.size(), 4u);
    EXPECT_EQ(m.vertices[0], Vector3(1, 0, 0));
    EXPECT_EQ(m.vertices[1], Vector3(-1, 0, 0));
    // u is 1 on the right edge and the last argument, 0.02, on the left. v is 0 at both samples
    // because it runs one sample behind the length travelled.
    const std::vector<Vector2> uv{{1, 0}, {0.02f, 0}, {1, 0}, {0.02f, 0}};
    EXPECT_EQ(m.uv, uv);
    EXPECT_EQ(m.triangles, (std::vector<uint32_t>{0, 1, 2, 1, 3, 2}));
    // Clockwise seen from above: both faces look up.
    for (size_t t = 0; t < 2; ++t) EXPECT_EQ(FaceNormal(m, t), Vector3::up()) << "triangle " << t;
    EXPECT_EQ(maker->gameObject()->GetComponent<MeshFilter>()->sharedMesh(), maker->SharedBuiltMesh());
}

TEST_F(Makers, TheTextureRunsAlongTheStripByTravelledLength) {
    MeshMaker* maker = MakeMaker<MeshMaker>("Strip");
    maker->MakeMesh(Straight(5, 12), false, 0.02f);
    const Mesh& m = maker->BuiltMesh();
    // v of sample k is the length travelled up to sample k - 1 over 12.
    const float expected[] = {0, 0, 1, 2, 3};
    // At 12 apart a step adds 1. Sample 4 shows the length up to sample 3, 36 / 12 = 3, and the
    // first two samples both show 0.
    for (int k = 0; k < 5; ++k) {
        EXPECT_FLOAT_EQ(m.uv[2 * k].y, expected[k]) << "sample " << k;
        EXPECT_FLOAT_EQ(m.uv[2 * k + 1].y, expected[k]) << "sample " << k;
    }
}

TEST_F(Makers, TurningTheOtherWayMirrorsTheTextureAcrossTheStrip) {
    MeshMaker* maker = MakeMaker<MeshMaker>("Strip");
    maker->UpdateDirect(false);
    maker->MakeMesh(Straight(3, 1), false, 0.1f);
    const Mesh& m = maker->BuiltMesh();
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(m.uv[2 * k].x, 0.1f);
        EXPECT_FLOAT_EQ(m.uv[2 * k + 1].x, 1.0f);
    }
    EXPECT_EQ(m.vertices[0], Vector3(1, 0, 0));  // the geometry stays
}

TEST_F(Makers, AFanSharesItsHubAndReversingTheTurnReversesEveryWinding) {
    FanMaker* fan = MakeMaker<FanMaker>("Fan");
    std::vector<MeshInfo> arc;
    // 21 samples at 4.5 degrees span a quarter circle. They share one hub vertex, which gives 1 +
    // 21 vertices and 20 triangles.
    for (int i = 0; i < 21; ++i) {
        const float a = static_cast<float>(i) * 4.5f * Mathf::Deg2Rad;
        const Vector3 rim(-2 * std::cos(a), 0, 2 * std::sin(a));
        arc.emplace_back(rim * 0.5f, Vector3::zero(), rim);
    }
    fan->MakeMesh(arc, false, 0);
    // Taken as a copy, because the fan is built again below and the two results are then compared.
    const Mesh clockwise = fan->BuiltMesh();
    ASSERT_EQ(clockwise.vertices.size(), 22u);
    ASSERT_EQ(clockwise.triangles.size(), 60u);
    EXPECT_EQ(clockwise.vertices[0], Vector3::zero());
    for (size_t t = 0; t < 20; ++t) {
        EXPECT_EQ(clockwise.triangles[t * 3], 0u);
        EXPECT_EQ(clockwise.triangles[t * 3 + 1], t + 1);
        EXPECT_EQ(clockwise.triangles[t * 3 + 2], t + 2);
        EXPECT_EQ(FaceNormal(clockwise, t), Vector3::up()) << "triangle " << t;
    }
    EXPECT_EQ(clockwise.uv[0], Vector2(1, 0));
    EXPECT_EQ(clockwise.uv[1], Vector2(0, 0));

    fan->UpdateDirect(false);
    std::vector<MeshInfo> mirrored;
    // Swapping right and left puts the hub on the other edge but leaves the points where they are,
    // so the index lists can be compared triangle by triangle.
    for (const MeshInfo& s : arc) mirrored.emplace_back(s.Pos, s.Left, s.Right);
    fan->MakeMesh(mirrored, false, 0);
    const Mesh& other = fan->BuiltMesh();
    ASSERT_EQ(other.triangles.size(), 60u);
    for (size_t t = 0; t < 20; ++t) {
        EXPECT_EQ(other.triangles[t * 3 + 1], clockwise.triangles[t * 3 + 2]);
        EXPECT_EQ(other.triangles[t * 3 + 2], clockwise.triangles[t * 3 + 1]);
    }
}

TEST_F(Makers, AMakerBuiltAgainKeepsNothingOfItsLastMesh) {
    MeshMaker* maker = MakeMaker<MeshMaker>("Strip");
    maker->MakeMesh(Straight(11, 2), false, 0.02f);
    EXPECT_EQ(maker->BuiltMesh().vertices.size(), 22u);
    const uint32_t before = maker->BuiltMesh().version();
    maker->MakeMesh(Straight(2, 12), false, 0.02f);
    const Mesh& m = maker->BuiltMesh();
    EXPECT_EQ(m.vertices.size(), 4u);
    EXPECT_EQ(m.uv.size(), 4u);
    EXPECT_EQ(m.triangles, (std::vector<uint32_t>{0, 1, 2, 1, 3, 2}));
    // The first strip was 20 long; a length carried over from it would show here as a v above 0.
    EXPECT_FLOAT_EQ(m.uv[3].y, 0.0f);
    EXPECT_NE(m.version(), before);
}

TEST_F(Makers, TheMaterialGivenGoesToTheRendererAndNoSamplesDrawNothing) {
    MeshMaker* maker = MakeMaker<MeshMaker>("Strip");
    auto road = Material::Create(ShaderKind::Lit, Color::gray(), "Road");
    maker->MakeMesh(Straight(3, 1), road, false, 0);
    EXPECT_EQ(maker->gameObject()->GetComponent<MeshRenderer>()->sharedMaterial(), road);
    // Capturing starts after the valid build, so the one error counted belongs to the empty list.
    // That call must also drop the 6 vertices built before.
    LogCapture logs;
    maker->MakeMesh({}, false, 0);
    EXPECT_TRUE(maker->BuiltMesh().vertices.empty());
    EXPECT_EQ(logs.Count(LogType::Error), 1);
}

TEST_F(Makers, TheCourseMeshesNeverCollideButOneAskedForGetsAConvexCollider) {
    MeshMaker* maker = MakeMaker<MeshMaker>("Strip");
    auto* collider = maker->gameObject()->GetComponent<MeshCollider>();
    // The flag counts for each build: the first call leaves the collider off, the second turns the
    // same one on and gives it the maker's own mesh.
    maker->MakeMesh(Straight(3, 1), false, 0);
    EXPECT_FALSE(collider->enabled());
    maker->MakeMesh(Straight(3, 1), true, 0);
    EXPECT_TRUE(collider->enabled());
    EXPECT_TRUE(collider->convex());
    EXPECT_EQ(collider->sharedMesh(), maker->SharedBuiltMesh().get());
}
