#include "platform/render/ImageFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/render/RenderServer.h"

#include <zlib.h>

// stb's own deflate is several times slower than zlib's and makes larger files; PNGs are compressed
// with zlib at its default level. The buffer goes back to stb, which frees it with free().
static unsigned char* ZlibCompress(unsigned char* data, int size, int* outSize, int /*quality*/) {
    uLongf capacity = compressBound(static_cast<uLong>(size));
    auto* out = static_cast<unsigned char*>(std::malloc(capacity));
    if (!out) return nullptr;
    if (compress2(out, &capacity, data, static_cast<uLong>(size), Z_DEFAULT_COMPRESSION) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outSize = static_cast<int>(capacity);
    return out;
}

// The implementations stay static to this file so no other library's copy of stb can clash with ours.
#define STBIW_ZLIB_COMPRESS ZlibCompress
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace platform::render {
namespace {

// Rows are written unfiltered: the game's flat-shaded pictures come out smaller that way (a screenshot by
// a tenth, the promotion clip's frames the same), and the encoder no longer tries all five filters on
// every row, which took two thirds of its time. Set before anything runs, so no thread races it.
[[maybe_unused]] const bool kRowsUnfiltered = [] {
    stbi_write_force_png_filter = 0;
    return true;
}();

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Write callback for stb: context is the vector that collects the encoded bytes.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

bool EncodePng(int width, int height, const uint8_t* rgba, std::vector<uint8_t>& png, std::string* error) {
    png.clear();
    if (width <= 0 || height <= 0 || !rgba) {
        SetError(error, "no pixels to write");
        return false;
    }
    png.reserve(static_cast<size_t>(width) * height);
    if (!stbi_write_png_to_func(AppendBytes, &png, width, height, 4, rgba, width * 4) || png.empty()) {
        SetError(error, "PNG encoding failed");
        return false;
    }
    return true;
}

bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba, std::string* error) {
    std::vector<uint8_t> png;
    if (!EncodePng(width, height, rgba, png, error)) return false;
    const std::string temp = path + ".tmp";
    FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        SetError(error, "cannot open " + temp + ": " + std::strerror(errno));
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    const bool closed = std::fclose(file) == 0;
    std::error_code ec;
    if (!written || !closed) {
        std::filesystem::remove(temp, ec);
        SetError(error, "cannot write " + temp);
        return false;
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        SetError(error, "cannot rename " + temp + " to " + path);
        return false;
    }
    return true;
}

bool ReadImage(const std::string& path, Image& out, std::string* error) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb expand any format to RGBA; channels receives the file's own count and
    // is not used.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        SetError(error, "cannot read " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "?"));
        return false;
    }
    // The output is touched only after decoding succeeded, so on failure the caller's image is
    // unchanged.
    out.width = w;
    out.height = h;
    // Widening first keeps the product out of int arithmetic; 1920 x 1080 gives 8,294,400 bytes.
    out.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return true;
}

bool DecodeImage(const uint8_t* bytes, size_t size, Image& out, std::string* error) {
    // stb takes the length as an int, hence the upper limit.
    if (!bytes || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
        SetError(error, "no image data");
        return false;
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
    if (!data) {
        SetError(error, std::string("cannot decode the image: ") +
                            (stbi_failure_reason() ? stbi_failure_reason() : "?"));
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return true;
}

bool SaveScreenshot(RenderServer& server, const std::string& path, std::string* error) {
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    if (!server.ReadPixels(pixels, w, h)) {
        SetError(error, server.headless()
                            ? "no picture headless: a screenshot needs a window or the offscreen mode"
                            : "no finished frame to save yet");
        return false;
    }
    return WritePng(path, w, h, pixels.data(), error);
}

}  // namespace platform::render
