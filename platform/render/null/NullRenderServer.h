#pragma once
// The headless render server: no window, no GPU. It keeps the same books as the GL server (handles,
// sizes, draw calls counted with the same batching) and records what the last frame submitted, so a test
// can check what would have been drawn.

#include <span>
#include <unordered_map>
#include <vector>

#include "platform/render/GeometryBatcher.h"
#include "platform/render/RenderServer.h"

namespace platform::render {

class NullRenderServer final : public RenderServer {
  public:
    struct RecordedMesh {
        MeshId mesh = 0;
        Mat4 model;
        MaterialState material;
        uint32_t indexCount = 0;  // what was drawn
        uint32_t drawCall = 0;    // which draw call of the frame drew it
    };
    struct RecordedView {
        ViewDesc desc;
        std::vector<RecordedMesh> meshes;
        std::vector<MaterialState> dynamicMaterials;  // one per dynamic draw call
        uint32_t dynamicVertices = 0;
    };
    struct MeshInfo {
        uint32_t vertexCount = 0;
        uint32_t indexCount = 0;
        uint32_t uploads = 0;
    };

    explicit NullRenderServer(int width = 540, int height = 960);

    void SetSurfaceSize(int width, int height);

    MeshId CreateMesh() override;
    void UpdateMesh(MeshId mesh, const MeshData& data) override;
    void DestroyMesh(MeshId mesh) override;
    TextureId CreateTexture(const TextureDesc& desc, const uint8_t* pixels) override;
    void UpdateTexture(TextureId texture, const TextureDesc& desc, const uint8_t* pixels) override;
    void DestroyTexture(TextureId texture) override;
    TargetId CreateRenderTarget(int width, int height) override;
    TextureId RenderTargetTexture(TargetId target) const override;
    void DestroyRenderTarget(TargetId target) override;
    int surfaceWidth() const override { return width_; }
    int surfaceHeight() const override { return height_; }
    void BeginFrame() override;
    void BeginView(const ViewDesc& view) override;
    void DrawMesh(const MeshDraw& draw) override;
    void DrawMeshInstances(const MeshInstancesDraw& draw) override;
    void DrawDynamic(const DynamicDraw& draw) override;
    void EndView() override;
    void DrawUi(const UiDraw& draw) override;
    void EndFrame() override;
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    void Present() override;
    const FrameStats& lastFrameStats() const override { return last_; }
    bool headless() const override { return true; }

    // The last finished frame (or the one being built, between BeginFrame and EndFrame).
    std::span<const RecordedView> views() const { return {views_.data(), viewCount_}; }
    uint32_t uiVertices() const { return uiVertices_; }
    std::span<const TextureId> uiTextures() const { return {uiTextures_.data(), uiTextures_.size()}; }

    // Books on the resources.
    size_t meshCount() const { return meshes_.size(); }
    size_t textureCount() const { return textures_.size(); }
    size_t renderTargetCount() const { return targets_.size(); }
    const MeshInfo* mesh(MeshId id) const;
    const TextureDesc* texture(TextureId id) const;
    uint64_t framesPresented() const { return presented_; }

  private:
    struct UiState {
        TextureId texture = 0;
        ClipRect clip;
        bool operator==(const UiState&) const = default;
    };
    struct Target {
        int width = 0, height = 0;
        TextureId texture = 0;
    };
    void FlushDynamic();
    void FlushUi();
    void WarnOnce(const char* what, uint32_t id);

    int width_, height_;
    std::unordered_map<MeshId, MeshInfo> meshes_;
    std::unordered_map<TextureId, TextureDesc> textures_;
    std::unordered_map<TargetId, Target> targets_;
    std::unordered_map<uint64_t, bool> warned_;
    uint32_t nextMesh_ = 1, nextTexture_ = 1, nextTarget_ = 1;

    std::vector<RecordedView> views_;  // slots are reused from frame to frame
    size_t viewCount_ = 0;
    bool inView_ = false;
    bool frameOpen_ = false;
    uint32_t uiVertices_ = 0;
    std::vector<TextureId> uiTextures_;  // one per interface draw call
    GeometryBatcher<DynamicVertex, MaterialState> dynamicBatch_;
    GeometryBatcher<UiVertex, UiState> uiBatch_;
    FrameStats stats_, last_;
    uint64_t presented_ = 0;
};

}  // namespace platform::render
