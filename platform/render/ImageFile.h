#pragma once
// PNG files for screenshots and textures (stb_image / stb_image_write, kept private to this library).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::render {

class RenderServer;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // the top row first
};

// Writes width x height RGBA8 pixels (the top row first) as a PNG. The file appears whole or not at all:
// it is written beside the target and renamed over it.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba,
              std::string* error = nullptr);
// The same PNG in memory, for pictures served rather than saved.
bool EncodePng(int width, int height, const uint8_t* rgba, std::vector<uint8_t>& png,
               std::string* error = nullptr);
// Reads a PNG (or any format stb_image knows) as RGBA8.
bool ReadImage(const std::string& path, Image& out, std::string* error = nullptr);
// Decodes a PNG (or any format stb_image knows) held in memory, as downloaded pictures are.
bool DecodeImage(const uint8_t* bytes, size_t size, Image& out, std::string* error = nullptr);
// The server's last finished frame as a PNG of the screen's size. False (with the reason) when the server has
// no pixels, as the null server never does.
bool SaveScreenshot(RenderServer& server, const std::string& path, std::string* error = nullptr);

}  // namespace platform::render
