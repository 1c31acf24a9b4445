#pragma once
// Base of the textures a material, sprite or interface quad can show: its size, filtering and wrapping,
// and a version that changes whenever the GPU copy must be made again.

#include <cstdint>
#include <string>

namespace engine {

class Texture2D;
class RenderTexture;

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture {
  public:
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode);
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Unique for the life of the process; the render system keys its GPU copies by it.
    uint64_t uid() const { return uid_; }
    uint32_t version() const { return version_; }

    // What kind it is, for the render system, which asks for every draw.
    virtual const Texture2D* asTexture2D() const { return nullptr; }
    virtual const RenderTexture* asRenderTexture() const { return nullptr; }

  protected:
    Texture(int width, int height);
    void MarkChanged() { ++version_; }
    int width_;
    int height_;

  private:
    std::string name_;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    uint64_t uid_;
    uint32_t version_ = 1;
};

}  // namespace engine
