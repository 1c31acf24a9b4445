/*
 * Builds the benchmark scene entirely in code. AddBox and AddCone append coloured triangles to a
 * mesh, Finish closes each mesh once its last part is in, and Place hangs shared meshes and
 * materials on game objects while counting them. BuildCourse runs these in that order, strip by
 * strip along z, then adds smoke, score, sun and camera. The layout uses no random numbers, so the
 * same floor count gives the same objects.
 */
#pragma once
// A course-like scene for the renderer's benchmark: grass strips, the player's light road along +z, dark
// side roads with white dashes across it, low-poly trees, traffic with blob shadows, coins, exhaust
// smoke and a floating score, under a warm sun with fog into the sky colour. A few hundred renderers.

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"

namespace zandor_bench {

using namespace engine;

// Flat-shaded parts: every face gets its own corners and no normals (the renderer derives them per face).
inline void AddBox(Mesh& m, Vector3 c, Vector3 size, Color color) {
    const Vector3 n[6] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    const Vector3 h = size * 0.5f;
    for (const Vector3& f : n) {
        // The tangent must not be parallel to the normal, or the cross product is zero and the
        // face collapses; the top and bottom faces therefore take x instead of y.
        const Vector3 u = std::fabs(f.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        const Vector3 v = Vector3::Cross(f, u);
        const auto base = static_cast<uint32_t>(m.vertices.size());
        const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
        for (int k = 0; k < 4; ++k) {
            const Vector3 p = f + u * su[k] + v * sv[k];
            // p is a corner of the cube from -1 to 1, so scaling by half the size fits it: the
            // grass box, 0.5 high around y = -0.25, spans -0.5 to 0.
            m.vertices.push_back(c + Vector3::Scale(p, h));
            m.colors.push_back(color);
        }
        // Corners run clockwise seen from outside, as in AddCone: the -z face goes (-1,-1),
        // (-1,1), (1,1), (1,-1) in x and y.
        m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

// A cone (tree crown) or a cylinder when `topRadius` > 0, with `sides` faces.
inline void AddCone(Mesh& m, Vector3 base, float radius, float topRadius, float height, int sides,
                    Color color) {
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2 * Mathf::PI * i / sides, a1 = 2 * Mathf::PI * (i + 1) / sides;
        const Vector3 b0 = base + Vector3(std::cos(a0) * radius, 0, std::sin(a0) * radius);
        const Vector3 b1 = base + Vector3(std::cos(a1) * radius, 0, std::sin(a1) * radius);
        const Vector3 t0 = base + Vector3(std::cos(a0) * topRadius, height, std::sin(a0) * topRadius);
        const Vector3 t1 = base + Vector3(std::cos(a1) * topRadius, height, std::sin(a1) * topRadius);
        const auto s = static_cast<uint32_t>(m.vertices.size());
        for (const Vector3& p : {b0, t0, t1, b1}) {
            m.vertices.push_back(p);
            m.colors.push_back(color);
        }
        // b0, t0, t1, b1 run clockwise seen from outside (the angle grows to the viewer's right).
        m.triangles.insert(m.triangles.end(), {s, s + 1, s + 2, s, s + 2, s + 3});
        // Both caps reuse this side's corners and add only their centres, so a side costs 6
        // vertices. With topRadius 0, t0 and t1 both land on the apex, and the top cap and one
        // side triangle have no area.
        const auto top = static_cast<uint32_t>(m.vertices.size());
        m.vertices.push_back(base + Vector3(0, height, 0));
        m.vertices.push_back(base);
        m.colors.push_back(color);
        m.colors.push_back(color);
        m.triangles.insert(m.triangles.end(), {top, s + 2, s + 1, top + 1, s, s + 3});
    }
}

// Call it after the last part is added: AddBox and AddCone leave the bounds alone, so parts
// appended later could lie outside them.
inline std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m) {
    m->RecalculateBounds();
    m->MarkChanged();
    return m;
}

struct CourseScene {
    Camera* camera = nullptr;
    ParticleSystem* smoke = nullptr;
    GameObject* car = nullptr;
    // The total to set against the visible count. 40 floors give 255: 40 grass, 32 on the
    // side-road strips, 160 roads and trees, 20 coins, then player, smoke and score.
    int renderers = 0;
};

inline GameObject* Place(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat,
                         Vector3 at, CourseScene& scene, bool blob = false) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(std::move(mat));
    r->blobShadow = blob;
    ++scene.renderers;
    return go;
}

inline CourseScene BuildCourse(int floors = 40) {
    CourseScene scene;
    const Color sky = Color::Hex(0xBFE7FF);
    RenderSettings::fog = true;
    RenderSettings::fogColor = sky;
    RenderSettings::fogStartDistance = 25;
    // Fog is complete at 90 and has the background's colour, so the cut at the camera's far plane
    // of 120 doesn't show.
    RenderSettings::fogEndDistance = 90;
    RenderSettings::ambientLight = {0.55f, 0.57f, 0.62f, 1};

    auto lit = Material::Create(ShaderKind::Lit, Color::white(), "vertex colours");

    auto grassA = std::make_shared<Mesh>("grass a"), grassB = std::make_shared<Mesh>("grass b");
    // Each strip is 4 deep, the same as the loop's spacing below, so strips meet without gaps; the
    // top lies at y = 0.
    AddBox(*grassA, {0, -0.25f, 0}, {60, 0.5f, 4}, Color::Hex(0x8FD452));
    AddBox(*grassB, {0, -0.25f, 0}, {60, 0.5f, 4}, Color::Hex(0x7FC646));
    auto playerRoad = std::make_shared<Mesh>("player road");
    // Road tops sit a little above the grass, here at 0.03 and for the side road at 0.04, so the
    // surfaces don't share a plane and flicker.
    AddBox(*playerRoad, {0, 0.01f, 0}, {2.4f, 0.04f, 4}, Color::Hex(0x9AA0A8));
    auto sideRoad = std::make_shared<Mesh>("side road");
    AddBox(*sideRoad, {0, 0.02f, 0}, {60, 0.04f, 3.6f}, Color::Hex(0x4A4F57));
    for (int i = -14; i <= 14; ++i)
        AddBox(*sideRoad, {i * 2.0f, 0.045f, 0}, {1.0f, 0.01f, 0.18f}, Color::white());
    auto tree = std::make_shared<Mesh>("tree");
    AddCone(*tree, {0, 0, 0}, 0.18f, 0.18f, 0.6f, 6, Color::Hex(0x8B5A2B));
    AddCone(*tree, {0, 0.5f, 0}, 0.9f, 0, 1.8f, 7, Color::Hex(0x3FA34D));
    auto carMesh = std::make_shared<Mesh>("car");
    // The body is white so that one mesh can take its colour from each car's own material.
    AddBox(*carMesh, {0, 0.35f, 0}, {1.0f, 0.5f, 1.8f}, Color::Hex(0xFFFFFF));
    AddBox(*carMesh, {0, 0.8f, -0.1f}, {0.8f, 0.4f, 0.9f}, Color::Hex(0xDDEEFF));
    auto coin = std::make_shared<Mesh>("coin");
    AddCone(*coin, {0, 0, 0}, 0.3f, 0.3f, 0.08f, 10, Color::Hex(0xFFD23F));
    for (auto* m : {&grassA, &grassB, &playerRoad, &sideRoad, &tree, &carMesh, &coin}) Finish(*m);

    const Color traffic[6] = {Color::Hex(0xE84A3C), Color::Hex(0x3C7FE8), Color::Hex(0xF5C518),
                              Color::Hex(0xF4F4F4), Color::Hex(0x46B85A), Color::Hex(0xF08A24)};
    for (int f = 0; f < floors; ++f) {
        const float z = f * 4.0f;
        const bool road = f % 5 == 3;
        Place("grass", f % 2 ? grassA : grassB, lit, {0, 0, z}, scene);
        if (road) {
            Place("side road", sideRoad, lit, {0, 0, z}, scene);
            for (int k = 0; k < 3; ++k) {
                auto paint = Material::Create(ShaderKind::Lit, traffic[(f + k) % 6], "car paint");
                // Cars stand at x = -9, -0.5 and 8; the middle one takes the other lane and faces
                // -x.
                GameObject* car = Place("traffic", carMesh, paint,
                                        {-9.0f + k * 8.5f, 0, z + (k % 2 ? 0.9f : -0.9f)}, scene, true);
                car->transform()->SetEulerAngles({0, k % 2 ? -90.0f : 90.0f, 0});
            }
        } else {
            Place("player road", playerRoad, lit, {0, 0, z}, scene);
            for (int k = 0; k < 4; ++k) {
                const float side = k % 2 ? 1.0f : -1.0f;
                // The remainder scatters the trees from 3.5 to 11.5 off the centre, clear of the
                // road's half width of 1.2. For f = 1, k = 2 it is 13 % 9 = 4, so x = -7.5 and z =
                // 4.45.
                Place("tree", tree, lit, {side * (3.5f + (f * 7 + k * 3) % 9), 0, z + (k - 1.5f) * 0.9f},
                      scene);
            }
            if (f % 3 == 2)
                for (int k = 0; k < 2; ++k) {
                    GameObject* c = Place("coin", coin, lit, {0, 0.6f, z - 1 + k * 2.0f}, scene);
                    // The coin mesh is a flat disc around y; the turn about x stands it up to face
                    // along the road.
                    c->transform()->SetEulerAngles({90, 0, 0});
                }
        }
    }

    auto playerPaint = Material::Create(ShaderKind::Lit, Color::Hex(0xFF6F91), "player");
    scene.car = Place("player", carMesh, playerPaint, {0, 0.04f, 6}, scene, true);

    GameObject* smokeGo = GameObject::Create("exhaust");
    smokeGo->transform()->SetParent(scene.car->transform(), false);
    smokeGo->transform()->SetLocalPosition({0.25f, 0.3f, -1.0f});
    // Turns the forward axis to point backwards and slightly up, away from the car.
    smokeGo->transform()->SetLocalEulerAngles({-160, 0, 0});
    scene.smoke = smokeGo->AddComponent<ParticleSystem>();
    scene.smoke->main.startLifetime = 0.8f;
    scene.smoke->main.startSpeed = 1.2f;
    scene.smoke->main.startSize = MinMaxCurve(0.2f, 0.45f);
    scene.smoke->main.startColor = Color(1, 1, 1, 0.7f);
    scene.smoke->main.simulationSpace = ParticleSystemSimulationSpace::World;
    // With a lifetime of 0.8 s, about 32 particles are alive once the flow is steady.
    scene.smoke->emission.rateOverTime = 40.0f;
    scene.smoke->shape.radius = 0.05f;
    scene.smoke->shape.angle = 15;
    scene.smoke->colorOverLifetime.enabled = true;
    scene.smoke->colorOverLifetime.color =
        MinMaxGradient(Gradient({{Color::white(), 0}, {Color::white(), 1}}, {{1, 0}, {0, 1}}));
    // Smoke and score don't go through Place, so each is counted by hand.
    ++scene.renderers;

    GameObject* score = GameObject::Create("score");
    score->transform()->SetPosition({0, 2.2f, 14});
    auto* text = score->AddComponent<TextMesh>();
    text->SetText("+20");
    text->fontSize = 96;
    text->characterSize = 0.12f;
    text->anchor = TextAnchor::MiddleCenter;
    text->color = Color::Hex(0xFFD23F);
    ++scene.renderers;

    GameObject* sun = GameObject::Create("sun");
    sun->transform()->SetEulerAngles({50, 30, 0});  // from above, over the left shoulder
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->color = Color::Hex(0xFFF1D6);
    light->intensity = 0.65f;

    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 9, -3});
    camGo->transform()->LookAt(Vector3(0, 0, 14));
    scene.camera = camGo->AddComponent<Camera>();
    scene.camera->fieldOfView = 45;
    scene.camera->farClipPlane = 120;
    scene.camera->backgroundColor = sky;
    return scene;
}

}  // namespace zandor_bench
