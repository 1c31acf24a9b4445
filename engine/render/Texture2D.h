#pragma once
// A texture made at run time: pixels set on the CPU, sent to the GPU by Apply. Pixel (0, 0) is the
// bottom-left corner, as uv (0, 0) is.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Texture2D final : public Texture {
  public:
    const Texture2D* asTexture2D() const override { return this; }
    // White until pixels are set. A size below 1 is a programming error (std::invalid_argument).
    Texture2D(int width, int height);

    // Reads a picture file (PNG and the other formats stb_image knows); null with a log line when it cannot.
    static std::shared_ptr<Texture2D> LoadFromFile(const std::string& path);

    Color GetPixel(int x, int y) const;
    // Outside the texture: ignored, as the engine does.
    void SetPixel(int x, int y, Color color);
    // Row by row from the bottom; the count must be width * height (else std::invalid_argument).
    void SetPixels(const std::vector<Color>& colors);
    std::vector<Color> GetPixels() const;
    // RGBA bytes, row by row from the bottom.
    void SetPixels32(const uint8_t* rgba, size_t byteCount);
    // Makes the pixels set so far visible; until then the GPU keeps the previous ones.
    void Apply();
    // Replaces size and pixels with a decoded picture (PNG bytes, for example a download). False, with
    // the texture unchanged, when the bytes are not a picture.
    bool LoadImage(const std::vector<uint8_t>& bytes);
    void Resize(int width, int height);

    // The applied pixels, RGBA8, row by row from the bottom.
    const std::vector<uint8_t>& appliedPixels() const { return applied_; }
    // Their size: a Resize shows only after the next Apply.
    int appliedWidth() const { return appliedWidth_; }
    int appliedHeight() const { return appliedHeight_; }

  private:
    std::vector<uint8_t> pixels_;
    std::vector<uint8_t> applied_;
    int appliedWidth_ = 0, appliedHeight_ = 0;
};

}  // namespace engine
