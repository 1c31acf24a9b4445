#pragma once
// Small pieces every code-built template uses: the plain vertex-colour material, child nodes, a mesh
// drawn with as many materials as it has parts, and the soft round glow of lamps.

#include <memory>
#include <string>

#include "content/course/LowPolyMesh.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"

namespace content {

// Vertex colours carry the paint; this white lit material only lights them. One is shared while in use.
std::shared_ptr<engine::Material> PlainMaterial();

// A template child under `parent`, placed in its local space.
engine::GameObject* TemplateChild(engine::GameObject* parent, const char* name);

// Gives the object the mesh, with `material` (the plain one by default) on each of its parts.
engine::MeshRenderer* DrawModel(engine::GameObject* go, const LowPolyMesh& model, const std::string& name,
                                const std::shared_ptr<engine::Material>& material = PlainMaterial());

// A soft round glow, white and fading from the middle to nothing at the rim: alpha (1 - r)^2 * gain, at
// most 1. One texture of that name is shared while in use.
std::shared_ptr<engine::Sprite> RoundGlow(const std::string& name, float pixelsPerUnit, float gain);

}  // namespace content
