/*
 * Builds the pieces that templates are put together from: a shared material, child objects, drawn
 * meshes and a glow sprite. The material and the glows are remembered through static weak
 * pointers, so the caches keep nothing alive and a piece is rebuilt once its last user has let go.
 * The caches take no lock, so calls have to come from one thread at a time.
 */
#include "content/course/TemplateParts.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/render/MeshFilter.h"
#include "engine/render/Texture2D.h"

namespace content {

std::shared_ptr<engine::Material> PlainMaterial() {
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
    // Build also fills the filter's sub-mesh list. The renderer then gets one material slot per
    // part: a model of three parts gets three slots holding the same material.
    filter->SetSharedMesh(model.Build(name, &filter->subMeshes));
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterials(
        std::vector<std::shared_ptr<engine::Material>>(static_cast<size_t>(model.PartCount()), material));
    return r;
}

std::shared_ptr<engine::Sprite> RoundGlow(const std::string& name, float pixelsPerUnit, float gain) {
    static std::map<std::string, std::weak_ptr<engine::Sprite>> shared;
    // The name alone is the key. While the sprite lives, a call with the same name gets it
    // whatever size and gain are passed, so use one name per pair of values.
    if (auto s = shared[name].lock()) return s;
    constexpr int n = 32;
    auto texture = std::make_shared<engine::Texture2D>(n, n);
    texture->SetName(name);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Pixel centres are mapped to -1..1, so the rim is at d = 1 and the corners fall
            // outside it. With gain 1.8, d = 0.5 gives 0.25 * 1.8 = 0.45, and the middle is capped
            // at 1 out to about d = 0.25.
            const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float alpha = d >= 1 ? 0.0f : std::min(1.0f, (1 - d) * (1 - d) * gain);
            texture->SetPixel(x, y, engine::Color(1, 1, 1, alpha));
        }
    texture->Apply();
    auto sprite = engine::Sprite::Create(texture, pixelsPerUnit);
    shared[name] = sprite;
    return sprite;
}

}  // namespace content
