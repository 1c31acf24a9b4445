/*
 * Numbers each render texture and maps that number to the live object, so a camera holds only an
 * id and Find turns it back into a pointer. The destructor removes the entry, so the id of a dead
 * texture finds null rather than a dangling pointer.
 */
#include "engine/render/RenderTexture.h"

#include <stdexcept>
#include <unordered_map>

#include "engine/core/Camera.h"

namespace engine {
namespace {
std::unordered_map<int, RenderTexture*>& Registry() {
    static std::unordered_map<int, RenderTexture*> registry;
    return registry;
}
int nextId = 1;
}  // namespace

RenderTexture::RenderTexture(int width, int height) : Texture(width, height), id_(nextId++) {
    if (width < 1 || height < 1) throw std::invalid_argument("RenderTexture needs a size of at least 1 x 1");
    SetWrapMode(TextureWrapMode::Clamp);
    Registry()[id_] = this;
}

RenderTexture::~RenderTexture() {
    Registry().erase(id_);
}

void RenderTexture::Resize(int width, int height) {
    if (width < 1 || height < 1) throw std::invalid_argument("RenderTexture needs a size of at least 1 x 1");
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    MarkChanged();
}

void RenderTexture::AssignTo(Camera& camera, RenderTexture* target) {
    // The camera gets copies of the id and size, not a link; -1 matches no texture because ids
    // count up from 1.
    camera.targetTextureId = target ? target->id_ : -1;
    camera.targetWidth = target ? target->width_ : 0;
    camera.targetHeight = target ? target->height_ : 0;
}

RenderTexture* RenderTexture::Find(int id) {
    auto it = Registry().find(id);
    return it == Registry().end() ? nullptr : it->second;
}

}  // namespace engine
