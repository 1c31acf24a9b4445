/*
 * Gives each texture a uid from an atomic counter and, when one dies, has the current render
 * system drop the GPU copy kept under it.
 */
#include "engine/render/Texture.h"

#include <atomic>

#include "engine/render/RenderSystem.h"

namespace engine {
namespace {
std::atomic<uint64_t> nextUid{1};
}

Texture::Texture(int width, int height) : width_(width), height_(height), uid_(nextUid++) {}

Texture::~Texture() {
    if (RenderSystem* rs = RenderSystem::Current()) rs->ReleaseTexture(uid_);
}

void Texture::SetFilterMode(FilterMode mode) {
    // Setting the same mode again keeps the version, so no GPU copy is remade.
    if (mode == filterMode_) return;
    filterMode_ = mode;
    MarkChanged();
}

void Texture::SetWrapMode(TextureWrapMode mode) {
    if (mode == wrapMode_) return;
    wrapMode_ = mode;
    MarkChanged();
}

}  // namespace engine
