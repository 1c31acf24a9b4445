#pragma once
// The render server: GPU resources behind handles, and a frame made of camera views and one interface
// pass. The OpenGL ES 3 server draws; the null server keeps the same books without a GPU, so a scene
// renders headless and tests can read what was submitted.
//
// A frame:
//   server.BeginFrame();
//   for each camera:  server.BeginView(view); server.DrawMesh(...); server.DrawDynamic(...);
//   server.EndView(); server.DrawUi(...) ...                           // screen-space quads over everything,
//   in order server.EndFrame();                               // the picture is complete: ReadPixels works
//   now server.Present();                                // show it (windowed) and pace to the frame rate
//
// Draws happen in submission order: the caller sorts. Consecutive dynamic or interface draws that share
// their state are merged into one draw call.

#include <cstdint>
#include <vector>

#include "platform/render/RenderTypes.h"

namespace platform::render {

class RenderServer {
  public:
    virtual ~RenderServer() = default;

    // Meshes. An unknown handle is reported once and ignored.
    virtual MeshId CreateMesh() = 0;
    virtual void UpdateMesh(MeshId mesh, const MeshData& data) = 0;
    virtual void DestroyMesh(MeshId mesh) = 0;

    // Textures; `pixels` holds width * height pixels (four bytes each, one for Coverage8). Row r of the
    // upload sits at v = (r + 0.5) / height, so the first row is the bottom for uvs that grow upwards (the
    // engine's textures) and the top for uvs that grow downwards (the glyph atlas).
    virtual TextureId CreateTexture(const TextureDesc& desc, const uint8_t* pixels) = 0;
    virtual void UpdateTexture(TextureId texture, const TextureDesc& desc, const uint8_t* pixels) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;

    // Offscreen colour + depth targets; their colour can be sampled as a texture (v = 0 at the bottom).
    virtual TargetId CreateRenderTarget(int width, int height) = 0;
    virtual TextureId RenderTargetTexture(TargetId target) const = 0;
    virtual void DestroyRenderTarget(TargetId target) = 0;

    // The size of the screen target in pixels (the window's drawable size, or the offscreen size).
    virtual int surfaceWidth() const = 0;
    virtual int surfaceHeight() const = 0;

    virtual void BeginFrame() = 0;
    virtual void BeginView(const ViewDesc& view) = 0;
    virtual void DrawMesh(const MeshDraw& draw) = 0;
    // Instances whose models mirror and those that do not are drawn apart (their winding differs).
    virtual void DrawMeshInstances(const MeshInstancesDraw& draw) = 0;
    virtual void DrawDynamic(const DynamicDraw& draw) = 0;
    virtual void EndView() = 0;
    virtual void DrawUi(const UiDraw& draw) = 0;
    virtual void EndFrame() = 0;

    // The finished frame's screen pixels as RGBA8, the top row first. False when there are none
    // (headless, or no frame finished yet).
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    virtual void Present() = 0;

    // Counters of the last finished frame.
    virtual const FrameStats& lastFrameStats() const = 0;
    // True when nothing reaches a display or GPU.
    virtual bool headless() const = 0;
};

}  // namespace platform::render
