/*
 * Keeps tables of meshes, textures and render targets by handle and records each frame's draws
 * instead of rasterising them. A frame runs from BeginFrame through views and interface draws to
 * EndFrame, and calls that arrive early open or close the missing steps themselves. Dynamic and
 * interface geometry first gathers in two batches; whatever would break the drawing order flushes
 * them, and a flush is what counts as a draw call. The finished counters are copied at EndFrame,
 * while the recorded views stay readable until the next BeginFrame.
 */
#include "platform/render/null/NullRenderServer.h"

#include <algorithm>
#include <string>

#include "platform/render/RenderLog.h"

namespace platform::render {

NullRenderServer::NullRenderServer(int width, int height) : width_(width), height_(height) {
    views_.reserve(8);
    uiTextures_.reserve(64);
}

void NullRenderServer::SetSurfaceSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

// The key combines the address of the text, not its characters, with the id, so callers should
// pass a string literal. Entries are not removed, so a repeated bad handle is reported once and
// not on every frame.
void NullRenderServer::WarnOnce(const char* what, uint32_t id) {
    const uint64_t key = (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(what)) << 32) ^ id;
    if (warned_.emplace(key, true).second)
        RenderWarning(std::string("render: ") + what + " " + std::to_string(id) + " is unknown; ignored");
}

MeshId NullRenderServer::CreateMesh() {
    const MeshId id = nextMesh_++;
    meshes_.emplace(id, MeshInfo{});
    return id;
}

void NullRenderServer::UpdateMesh(MeshId id, const MeshData& data) {
    auto it = meshes_.find(id);
    if (it == meshes_.end()) return WarnOnce("mesh", id);
    // Without positions every index is out of range, so the mesh ends up empty.
    const uint32_t n = data.positions ? data.vertexCount : 0;
    uint32_t valid = 0;
    for (uint32_t i = 0; data.indices && i + 2 < data.indexCount; i += 3)
        if (data.indices[i] < n && data.indices[i + 1] < n && data.indices[i + 2] < n) valid += 3;
    // Leftover indices that form no whole triangle are not reported: 7 indices are compared as 6.
    // Only triangles that failed the range check, or a missing index array, make the counts
    // differ.
    if (valid != (data.indexCount / 3) * 3)
        RenderWarning("render: mesh " + std::to_string(id) +
                      " has triangles with indices past its vertices; dropped");
    it->second.vertexCount = n;
    it->second.indexCount = valid;
    ++it->second.uploads;
}

void NullRenderServer::DestroyMesh(MeshId id) {
    meshes_.erase(id);
}

const NullRenderServer::MeshInfo* NullRenderServer::mesh(MeshId id) const {
    auto it = meshes_.find(id);
    return it == meshes_.end() ? nullptr : &it->second;
}

TextureId NullRenderServer::CreateTexture(const TextureDesc& desc, const uint8_t*) {
    if (desc.width <= 0 || desc.height <= 0) {
        RenderWarning("render: a texture needs a positive size");
        return 0;
    }
    const TextureId id = nextTexture_++;
    textures_.emplace(id, desc);
    // Handles count up from 1 and are not reused, which leaves 0 free to mean no texture.
    return id;
}

void NullRenderServer::UpdateTexture(TextureId id, const TextureDesc& desc, const uint8_t*) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return WarnOnce("texture", id);
    // A size that is not positive keeps the old description.
    if (desc.width > 0 && desc.height > 0) it->second = desc;
}

void NullRenderServer::DestroyTexture(TextureId id) {
    for (const auto& [tid, t] : targets_)
        if (t.texture == id) return;  // owned by its render target
    textures_.erase(id);
}

const TextureDesc* NullRenderServer::texture(TextureId id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : &it->second;
}

TargetId NullRenderServer::CreateRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) {
        RenderWarning("render: a render target needs a positive size");
        return 0;
    }
    // The colour texture is an ordinary entry in textures_, so it takes a texture handle and shows
    // up in textureCount().
    Target t{width, height, CreateTexture({width, height, TextureFormat::RGBA8}, nullptr)};
    const TargetId id = nextTarget_++;
    targets_.emplace(id, t);
    return id;
}

TextureId NullRenderServer::RenderTargetTexture(TargetId id) const {
    auto it = targets_.find(id);
    return it == targets_.end() ? 0 : it->second.texture;
}

void NullRenderServer::DestroyRenderTarget(TargetId id) {
    auto it = targets_.find(id);
    if (it == targets_.end()) return;
    // The handle is copied first because erasing the target invalidates the iterator. The texture
    // is then erased directly, as this is the one path that may remove a target's texture.
    const TextureId tex = it->second.texture;
    targets_.erase(it);
    textures_.erase(tex);
}

void NullRenderServer::BeginFrame() {
    stats_ = FrameStats{};
    // Only the slots used last frame are emptied, and they stay in views_ so their vectors keep
    // their capacity.
    for (size_t i = 0; i < viewCount_; ++i) {
        views_[i].meshes.clear();
        views_[i].dynamicMaterials.clear();
        views_[i].dynamicVertices = 0;
    }
    viewCount_ = 0;
    uiVertices_ = 0;
    uiTextures_.clear();
    inView_ = false;
    frameOpen_ = true;
}

void NullRenderServer::BeginView(const ViewDesc& view) {
    if (!frameOpen_) BeginFrame();
    // The open view must take its pending dynamic batch before a new slot becomes current, or the
    // geometry would be booked to the wrong view. Pending interface geometry is flushed too, so it
    // stays ahead of the new view in the order.
    if (inView_) EndView();
    FlushUi();
    // An unknown target is only reported; the view is still recorded.
    if (view.target && targets_.find(view.target) == targets_.end()) WarnOnce("render target", view.target);
    if (viewCount_ == views_.size()) views_.emplace_back();
    RecordedView& v = views_[viewCount_++];
    v.desc = view;
    inView_ = true;
    ++stats_.views;
}

void NullRenderServer::DrawMesh(const MeshDraw& draw) {
    MeshInstancesDraw one;
    one.mesh = draw.mesh;
    one.firstIndex = draw.firstIndex;
    one.indexCount = draw.indexCount;
    one.models = &draw.model;
    one.instanceCount = 1;
    one.material = draw.material;
    DrawMeshInstances(one);
}

void NullRenderServer::DrawMeshInstances(const MeshInstancesDraw& draw) {
    if (!inView_ || !draw.models || draw.instanceCount == 0) return;
    auto it = meshes_.find(draw.mesh);
    if (it == meshes_.end()) {
        // Handle 0 stands for no mesh and is skipped without a warning.
        if (draw.mesh != 0) WarnOnce("mesh", draw.mesh);
        return;
    }
    const uint32_t total = it->second.indexCount;
    // A start past the end leaves nothing to draw and also keeps the subtraction below from
    // wrapping. With 12 indices, a start of 3 and a request for 8, count becomes 8 and is then cut
    // to 6.
    const uint32_t first = std::min(draw.firstIndex, total);
    uint32_t count = draw.indexCount == 0 ? total - first : std::min(draw.indexCount, total - first);
    count -= count % 3;
    if (count == 0) return;
    // Dynamic geometry submitted earlier must be drawn before this mesh.
    FlushDynamic();
    // Split where the winding changes, as the GL server must.
    for (uint32_t i = 0; i < draw.instanceCount; ++i) {
        // Instances that alternate cost more calls: plain, plain, mirrored, plain makes three draw
        // calls. The call number stored with each instance therefore starts at 1 for the frame.
        if (i == 0 || MirrorsWinding(draw.models[i]) != MirrorsWinding(draw.models[i - 1])) {
            ++stats_.drawCalls;
            ++stats_.meshDraws;
        }
        views_[viewCount_ - 1].meshes.push_back(
            {draw.mesh, draw.models[i], draw.material, count, stats_.drawCalls});
        ++stats_.meshInstances;
        stats_.triangles += count / 3;
    }
}

void NullRenderServer::DrawDynamic(const DynamicDraw& draw) {
    if (!inView_ || !draw.vertices || !draw.indices || draw.indexCount < 3) return;
    // A change of material, or a batch that cannot take the vertices, closes the current draw
    // call.
    if (!dynamicBatch_.Accepts(draw.material, draw.vertexCount)) FlushDynamic();
    dynamicBatch_.Append(draw.material, draw.vertices, draw.vertexCount, draw.indices, draw.indexCount);
}

void NullRenderServer::FlushDynamic() {
    if (!dynamicBatch_.empty() && viewCount_ > 0) {
        RecordedView& v = views_[viewCount_ - 1];
        v.dynamicMaterials.push_back(dynamicBatch_.state());
        v.dynamicVertices += static_cast<uint32_t>(dynamicBatch_.vertices().size());
        ++stats_.drawCalls;
        ++stats_.dynamicBatches;
        stats_.triangles += dynamicBatch_.indices().size() / 3;
    }
    dynamicBatch_.Clear();
}

void NullRenderServer::EndView() {
    if (!inView_) return;
    FlushDynamic();
    inView_ = false;
}

void NullRenderServer::DrawUi(const UiDraw& draw) {
    if (!frameOpen_ || !draw.vertices || !draw.indices || draw.indexCount < 3) return;
    // Interface geometry lies outside views, so mesh and dynamic draws that follow are ignored
    // until the next BeginView.
    if (inView_) EndView();
    const UiState state{draw.texture, draw.clip};
    if (!uiBatch_.Accepts(state, draw.vertexCount)) FlushUi();
    uiBatch_.Append(state, draw.vertices, draw.vertexCount, draw.indices, draw.indexCount);
}

void NullRenderServer::FlushUi() {
    if (!uiBatch_.empty()) {
        uiTextures_.push_back(uiBatch_.state().texture);
        uiVertices_ += static_cast<uint32_t>(uiBatch_.vertices().size());
        ++stats_.drawCalls;
        ++stats_.uiBatches;
        stats_.triangles += uiBatch_.indices().size() / 3;
    }
    uiBatch_.Clear();
}

void NullRenderServer::EndFrame() {
    if (!frameOpen_) return;
    if (inView_) EndView();
    FlushUi();
    frameOpen_ = false;
    // Copied after both flushes, so the last batches are included.
    last_ = stats_;
}

void NullRenderServer::Present() {
    if (frameOpen_) EndFrame();
    ++presented_;
}

}  // namespace platform::render
