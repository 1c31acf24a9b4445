#pragma once
// A small scene for the render facade's tests: a runtime with a render system over a chosen server, and
// builders for a cube, a camera and a sun.

#include <cmath>
#include <memory>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

namespace zandor_test {

using namespace engine;

// A unit cube with a normal per face, triangles clockwise seen from outside.
inline std::shared_ptr<Mesh> MakeCubeMesh(bool withNormals = true) {
    auto mesh = std::make_shared<Mesh>("cube");
    const Vector3 n[6] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (const Vector3& f : n) {
        const Vector3 u = std::fabs(f.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        const Vector3 v = Vector3::Cross(f, u);
        const auto base = static_cast<uint32_t>(mesh->vertices.size());
        const float su[4] = {-0.5f, 0.5f, 0.5f, -0.5f}, sv[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
        for (int c = 0; c < 4; ++c) {
            mesh->vertices.push_back(f * 0.5f + u * su[c] + v * sv[c]);
            if (withNormals) mesh->normals.push_back(f);
        }
        mesh->triangles.insert(mesh->triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh->RecalculateBounds();
    mesh->MarkChanged();
    return mesh;
}

inline GameObject* MakeCube(const char* name, Vector3 position, std::shared_ptr<Material> material,
                            std::shared_ptr<Mesh> mesh = MakeCubeMesh()) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    return go;
}

// Looking along +z from `position`.
inline Camera* MakeCamera(Vector3 position, Color background = Color(0.25f, 0.5f, 0.75f, 1)) {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition(position);
    Camera* cam = go->AddComponent<Camera>();
    cam->fieldOfView = 45;
    cam->backgroundColor = background;
    return cam;
}

// Shining along +z, onto the faces a MakeCamera camera sees.
inline Light* MakeSun(float intensity = 0.8f) {
    GameObject* go = GameObject::Create("Sun");
    Light* light = go->AddComponent<Light>();
    light->type = LightType::Directional;
    light->intensity = intensity;
    return light;
}

}  // namespace zandor_test
