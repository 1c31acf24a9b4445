#pragma once
// Base of everything the render system draws: materials (shared, or this renderer's own copies), a
// property block, shadow casting, and the sorting order among blended draws. Every live renderer is
// known to the render system, which culls and sorts them each frame.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

class DynamicGeometry;
struct CameraFacing;

enum class ShadowCastingMode { Off, On };

class Renderer : public Behaviour {
  public:
    ~Renderer() override;

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The first material, shared with whoever else uses it.
    std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    // Replaces the first material.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // Replaces one material (an index past the end does nothing), without copying the list.
    void SetSharedMaterialAt(size_t index, std::shared_ptr<Material> material);
    // This renderer's own copy of its first material, made on first use: changing it changes only this
    // renderer. Null when the renderer has no material.
    Material* material();
    // Own copies of every material, made on first use.
    const std::vector<std::shared_ptr<Material>>& materials();

    // The renderer keeps a copy; an empty block removes the overrides.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    bool HasPropertyBlock() const { return !block_.isEmpty(); }
    const MaterialPropertyBlock& propertyBlock() const { return block_; }

    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    // Among blended draws: higher draws later, over lower ones; equal orders go back to front.
    int sortingOrder = 0;

    // World-space box around what it draws; false when it draws nothing now.
    virtual bool GetWorldBounds(Bounds& out) const = 0;
    // Whether the object is drawn at all this frame (active, enabled, not a template).
    bool isVisibleCandidate() const;

    // The enabled renderers on active objects, in no particular order (the render system sorts): a
    // renderer joins as it is enabled and leaves as it is disabled, deactivated or destroyed.
    static const std::vector<Renderer*>& All();

  protected:
    Renderer();
    Renderer(const Renderer& other);

  private:
    friend class RenderSystem;
    void JoinRegistries() override;
    void LeaveRegistries() override;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> ownCopy_;
    MaterialPropertyBlock block_;
    int registryIndex_ = -1;
};

// A renderer whose geometry is made on the CPU for each camera (sprites, particles, trails, text).
class DynamicRenderer : public Renderer {
  public:
    // Appends this frame's geometry for the camera.
    virtual void BuildGeometry(const CameraFacing& camera, DynamicGeometry& out) const = 0;

  protected:
    DynamicRenderer() = default;
    DynamicRenderer(const DynamicRenderer& other) = default;
};

}  // namespace engine
