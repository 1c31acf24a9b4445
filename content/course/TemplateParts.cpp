/*
 * Helpers for building templates in code: a shared material, child nodes, and a model put on an
 * object as a filter and renderer pair.
 */
#include "content/course/TemplateParts.h"

#include <vector>

#include "engine/render/MeshFilter.h"

namespace content {

std::shared_ptr<engine::Material> PlainMaterial() {
    // A weak pointer, so this cache does not keep the material alive; once its last user lets go,
    // the next call makes a new one.
    static std::weak_ptr<engine::Material> shared;
    auto m = shared.lock();
    if (!m) {
        m = engine::Material::Create(engine::ShaderKind::Lit, engine::Color::white(), "VertexColour");
        shared = m;
    }
    return m;
}

engine::GameObject* TemplateChild(engine::GameObject* parent, const char* name) {
    engine::GameObject* go = engine::GameObject::CreateTemplate(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

engine::MeshRenderer* DrawModel(engine::GameObject* go, const LowPolyMesh& model, const std::string& name,
                                const std::shared_ptr<engine::Material>& material) {
    auto* filter = go->AddComponent<engine::MeshFilter>();
    // Build also fills the filter's part ranges, in the order the materials are assigned below.
    filter->SetSharedMesh(model.Build(name, &filter->subMeshes));
    auto* r = go->AddComponent<engine::MeshRenderer>();
    // One entry per part, all the same material, so the count matches the ranges.
    r->SetSharedMaterials(
        std::vector<std::shared_ptr<engine::Material>>(static_cast<size_t>(model.PartCount()), material));
    return r;
}

}  // namespace content
