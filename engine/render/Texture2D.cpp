/*
 * Keeps two RGBA8 buffers: pixels_, which the setters and getters work on, and applied_, the copy
 * that was last published. Apply copies the first over the second together with its size and then
 * calls MarkChanged; SetPixel, SetPixels, SetPixels32 and Resize do not publish by themselves.
 * Loading a picture decodes it, flips it vertically and applies it in one go. The index arithmetic
 * relies on pixels_ holding width_ * height_ * 4 bytes, so size and buffer have to change
 * together.
 */
#include "engine/render/Texture2D.h"

#include <stdexcept>

#include "engine/core/Debug.h"
#include "platform/render/ImageFile.h"

namespace engine {
namespace {

uint8_t ToByte(float v) {
    // Adding 0.5 before the truncating cast rounds to the nearest byte: 0.5 gives 127.5 + 0.5 =
    // 128, and 1.0 gives 255.5, cut to 255.
    return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
}

void CopyFlipped(const platform::render::Image& image, std::vector<uint8_t>& out) {
    // Pictures start at the top row; our textures at the bottom one.
    const size_t row = static_cast<size_t>(image.width) * 4;
    out.resize(row * image.height);
    // With a height of 3, output row 0 is read from picture row 2, and row 2 from picture row 0.
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.rgba.data() + (image.height - 1 - y) * row, row, out.data() + y * row);
}

}  // namespace

Texture2D::Texture2D(int width, int height) : Texture(width, height) {
    if (width < 1 || height < 1) throw std::invalid_argument("Texture2D needs a size of at least 1 x 1");
    pixels_.assign(static_cast<size_t>(width) * height * 4, 255);
    // Published size and pixels agree from the start, even before the first Apply.
    applied_ = pixels_;
    appliedWidth_ = width;
    appliedHeight_ = height;
}

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::string& path) {
    platform::render::Image image;
    std::string error;
    if (!platform::render::ReadImage(path, image, &error)) {
        Debug::LogError("texture: " + error);
        return nullptr;
    }
    auto tex = std::make_shared<Texture2D>(image.width, image.height);
    CopyFlipped(image, tex->pixels_);
    tex->Apply();
    tex->SetName(path);
    return tex;
}

Color Texture2D::GetPixel(int x, int y) const {
    // Outside coordinates read the nearest edge pixel, whereas SetPixel drops them: in a texture 4
    // wide, x = 7 reads column 3.
    x = Mathf::Clamp(x, 0, width_ - 1);
    y = Mathf::Clamp(y, 0, height_ - 1);
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
    // Checked before the first write, so a call that throws leaves the pixels as they were.
    if (colors.size() != static_cast<size_t>(width_) * height_)
        throw std::invalid_argument("SetPixels needs width * height colours");
    for (size_t i = 0; i < colors.size(); ++i) {
        pixels_[i * 4] = ToByte(colors[i].r);
        pixels_[i * 4 + 1] = ToByte(colors[i].g);
        pixels_[i * 4 + 2] = ToByte(colors[i].b);
        pixels_[i * 4 + 3] = ToByte(colors[i].a);
    }
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out(static_cast<size_t>(width_) * height_);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = {pixels_[i * 4] / 255.0f, pixels_[i * 4 + 1] / 255.0f, pixels_[i * 4 + 2] / 255.0f,
                  pixels_[i * 4 + 3] / 255.0f};
    return out;
}

void Texture2D::SetPixels32(const uint8_t* rgba, size_t byteCount) {
    if (!rgba || byteCount != pixels_.size())
        throw std::invalid_argument("SetPixels32 needs width * height * 4 bytes");
    std::copy_n(rgba, byteCount, pixels_.begin());
}

void Texture2D::Apply() {
    applied_ = pixels_;
    appliedWidth_ = width_;
    appliedHeight_ = height_;
    MarkChanged();
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes) {
    platform::render::Image image;
    std::string error;
    if (!platform::render::DecodeImage(bytes.data(), bytes.size(), image, &error)) {
        Debug::LogWarning("texture: " + error);
        return false;
    }
    width_ = image.width;
    height_ = image.height;
    // This also resizes pixels_ to match the size just set, which Apply then publishes with it.
    CopyFlipped(image, pixels_);
    Apply();
    return true;
}

void Texture2D::Resize(int width, int height) {
    if (width < 1 || height < 1) throw std::invalid_argument("Texture2D needs a size of at least 1 x 1");
    width_ = width;
    height_ = height;
    // The old picture is dropped, not rescaled: every pixel becomes opaque white.
    pixels_.assign(static_cast<size_t>(width) * height * 4, 255);
}

}  // namespace engine
