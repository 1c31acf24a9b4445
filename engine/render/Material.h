#pragma once
// How a surface looks: a shader kind, the colour "_Color" and the texture "_MainTex" (with its scale and
// offset), plus any other named properties game code keeps on it. Materials are shared between renderers
// through std::shared_ptr; copying one makes an independent material (the per-level copies).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

enum class ShaderKind {
    Lit,          // opaque, lit by the directional and spot lights, fogged
    Unlit,        // opaque, its colour as it is, fogged
    Transparent,  // lit and alpha blended, drawn back to front after the opaque ones
    Sprite,       // unlit, alpha blended, both faces (sprites, particles, trails, text)
};

class Material {
  public:
    explicit Material(ShaderKind shader = ShaderKind::Lit, std::string name = "Material");
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    static std::shared_ptr<Material> Create(ShaderKind shader, Color color = Color::white(),
                                            std::string name = "Material");

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    ShaderKind shader() const { return shader_; }
    void SetShader(ShaderKind shader) { shader_ = shader; }

    // "_Color"
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // "_MainTex"; null draws white.
    const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
    void SetMainTexture(std::shared_ptr<Texture> t) { mainTexture_ = std::move(t); }
    Vector2 mainTextureScale() const { return mainTextureScale_; }
    void SetMainTextureScale(Vector2 s) { mainTextureScale_ = s; }
    Vector2 mainTextureOffset() const { return mainTextureOffset_; }
    void SetMainTextureOffset(Vector2 o) { mainTextureOffset_ = o; }

    // By property name; "_Color" and "_MainTex" are the ones above.
    void SetColor(std::string_view name, Color value);
    Color GetColor(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    // Blended kinds only: added light instead of covering (sparks, glows).
    bool additive = false;
    // Draw both faces even for the opaque kinds.
    bool doubleSided = false;
    // Among blended draws, a higher queue draws later (over the lower ones).
    int renderQueue = 0;

  private:
    struct Extra {
        std::string name;
        Color color;
        float value = 0;
        std::shared_ptr<Texture> texture;
        int kind = 0;  // 0 colour, 1 float, 2 texture
    };
    Extra* FindExtra(std::string_view name, int kind);
    const Extra* FindExtra(std::string_view name, int kind) const;

    std::string name_;
    ShaderKind shader_;
    Color color_ = Color::white();
    std::shared_ptr<Texture> mainTexture_;
    Vector2 mainTextureScale_{1, 1};
    Vector2 mainTextureOffset_{0, 0};
    std::vector<Extra> extras_;
};

}  // namespace engine
