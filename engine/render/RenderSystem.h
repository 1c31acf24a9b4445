#pragma once
// The engine's renderer: each frame it finds the enabled cameras, collects the enabled renderers on
// active objects that each camera's culling mask and view see, sorts them (opaque by state and front to
// back, blended back to front) and hands them to the render server. Then the interface pass, the debug
// overlay, a pending screenshot, and the frame is shown. With the null server all of it runs headless.
//
// Making it (the program does this once):
//   window   = platform::Window::Create(config, &error);                       // or none, headless
//   server   = platform::render::CreateGlRenderServer(*window, &error);       // or a NullRenderServer
//   renderer = runtime.AddSystem(std::make_unique<engine::RenderSystem>(std::move(server), window.get()));
//
// Cameras that draw into a RenderTexture go first (by depth), then the screen's cameras by depth.
//
// The interface pass (for the UI toolkit): after every camera, screen-space geometry is drawn in the
// order it was submitted, in pixels with the origin at the bottom-left of the screen (Screen::width() x
// Screen::height()). Submit during the frame (Update / LateUpdate) with SubmitUiQuad, SubmitUiTriangles
// and SubmitUiText, or register a painter that the pass calls at draw time, after the queued geometry.
// Consecutive geometry with the same texture and clip goes out as one draw call.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/render/DynamicGeometry.h"
#include "platform/render/RenderTypes.h"
#include "platform/text/TextLayout.h"

namespace platform {
class Window;
class TextEngine;
}  // namespace platform
namespace platform::render {
class RenderServer;
}

namespace engine {

class Camera;
class Material;
class MaterialPropertyBlock;
class Mesh;
class Texture;
class Texture2D;
class Renderer;
class MeshRenderer;
class DynamicRenderer;

// A scissor rectangle for interface geometry, in screen pixels from the bottom-left.
struct UiClip {
    bool enabled = false;
    Rect rect;
};

struct UiQuad {
    // Bottom-left, top-left, top-right, bottom-right, in screen pixels from the bottom-left.
    Vector2 corners[4];
    Vector2 uvMin{0, 0};  // at the bottom-left corner
    Vector2 uvMax{1, 1};  // at the top-right corner
    Color color = Color::white();
    const Texture* texture = nullptr;  // null: the plain colour
    UiClip clip;

    static UiQuad FromRect(Rect rect, Color color = Color::white(), const Texture* texture = nullptr);
};

struct UiVertex {
    Vector2 position;  // screen pixels from the bottom-left
    Vector2 uv;
    Color color = Color::white();
};

class RenderSystem final : public EngineSystem {
  public:
    // `window` (optional) is where the screen size, the F3 overlay switch and frame pacing come from.
    explicit RenderSystem(std::unique_ptr<platform::render::RenderServer> server,
                          platform::Window* window = nullptr);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The newest live render system, or null.
    static RenderSystem* Current();

    void PollInput() override;
    void Render() override;
    void OnSceneUnloaded() override;

    // Interface pass.
    void SubmitUiQuad(const UiQuad& quad);
    void SubmitUiTriangles(const UiVertex* vertices, size_t vertexCount, const uint32_t* indices,
                           size_t indexCount, const Texture* texture = nullptr, UiClip clip = {});
    // Draws a layout made with textEngine(): `topLeft` is where the block's top-left corner goes (screen
    // pixels from the bottom-left), `scale` multiplies the layout's pixels.
    void SubmitUiText(const platform::TextLayout& layout, Vector2 topLeft, float scale, Color color,
                      UiClip clip = {});
    using UiPainter = std::function<void(RenderSystem&)>;
    // Painters run in ascending `order` (then registration order) during the pass; returns an id.
    int AddUiPainter(int order, UiPainter painter);
    void RemoveUiPainter(int id);
    // The shared text engine (made on first use); null when no font could be found.
    platform::TextEngine* textEngine();

    // Saves the next finished frame as a PNG (before it is shown). Check the status after the frame.
    void RequestScreenshot(std::string path);
    enum class ScreenshotStatus { None, Pending, Saved, Failed };
    ScreenshotStatus screenshotStatus() const { return screenshotStatus_; }
    const std::string& screenshotError() const { return screenshotError_; }

    // Frames per second, frame milliseconds and draw calls in the top-left corner (F3 in a window).
    void SetDebugOverlay(bool on);
    bool debugOverlay() const;
    const platform::render::FrameStats& lastFrameStats() const;
    float frameMilliseconds() const { return frameMs_; }
    float framesPerSecond() const { return frameMs_ > 0 ? 1000.0f / frameMs_ : 0.0f; }

    // Drawing off: each frame still ends (timing, the overlay's numbers), but no camera, interface pass,
    // painter or screenshot runs and submitted interface geometry is dropped; the simulation does not
    // notice (a test holds it to that).
    void SetDrawing(bool on);
    bool drawing() const { return drawing_; }

    // Fog on or off for one camera (the garage preview camera does not want the street's fog).
    void SetFogEnabled(const Camera* camera, bool enabled);

    platform::render::RenderServer& server() { return *server_; }
    platform::Window* window() const { return window_; }

    // Books, for tests and the overlay: renderers drawn by the last frame's cameras, summed.
    int lastVisibleRenderers() const { return lastVisible_; }

    // Called by textures as they die, so their GPU copies go too.
    void ReleaseTexture(uint64_t uid);

  private:
    struct MeshEntry {
        std::weak_ptr<Mesh> owner;
        uint32_t id = 0;
        uint32_t version = 0;
        uint32_t indexCount = 0;
        Bounds bounds;
        bool valid = false;
    };
    struct TextureEntry {
        uint32_t texture = 0;
        uint32_t target = 0;
        uint32_t version = 0;
    };
    struct GlyphPage {
        uint32_t texture = 0;
        uint64_t version = 0;
    };
    struct DrawItem {
        float distance = 0;
        int queue = 0;
        int order = 0;
        uint32_t mesh = 0;  // 0: a piece of dynamic geometry
        uint32_t firstIndex = 0, indexCount = 0;
        int piece = -1;
        uint32_t sequence = 0;
        Matrix4x4 model;
        platform::render::MaterialState state;
    };
    struct UiCommand {
        uint32_t firstVertex, vertexCount, firstIndex, indexCount;
        uint32_t texture;
        platform::render::ClipRect clip;
    };
    struct Painter {
        int id;
        int order;
        UiPainter fn;
    };

    void RenderCamera(const Camera& camera, uint32_t target, int targetWidth, int targetHeight);
    void CollectLights(const Camera& camera, platform::render::ViewDesc& view);
    const MeshEntry* SyncMesh(const std::shared_ptr<Mesh>& mesh);
    uint32_t ResolveTexture(const Texture* texture);
    uint32_t GlyphPageTexture(int page);
    uint32_t TargetFor(int renderTextureId, int& width, int& height);
    platform::render::MaterialState StateFor(const Material* material, const MaterialPropertyBlock* block,
                                             const Texture* textureOverride, Color tint, int glyphPage);
    void AddBlob(const MeshRenderer& renderer, const Bounds& world);
    void DrawUiPass();
    void FlushUi();
    void DrawOverlay();
    void StageUi(const platform::render::UiVertex* vertices, size_t vertexCount, const uint32_t* indices,
                 size_t indexCount, uint32_t texture, const UiClip& clip);
    void SweepMeshes();

    std::unique_ptr<platform::render::RenderServer> server_;
    platform::Window* window_;
    RenderSystem* previous_;

    std::unordered_map<const Mesh*, MeshEntry> meshes_;
    std::unordered_map<uint64_t, TextureEntry> textures_;
    std::vector<GlyphPage> glyphPages_;
    uint64_t glyphGeneration_ = 0;
    std::unique_ptr<platform::TextEngine> text_;
    bool textFailed_ = false;

    std::shared_ptr<Texture2D> softDisc_, blobDisc_;
    std::shared_ptr<Material> defaultLit_, defaultSprite_, defaultParticle_;

    std::vector<Camera*> cameras_;
    std::vector<DrawItem> opaque_, blended_;
    std::vector<platform::render::Mat4> instanceModels_;
    DynamicGeometry dynamic_;
    DynamicGeometry blobs_;
    std::vector<Vector3> scratchPositions_;
    std::vector<platform::render::Float3> uploadPositions_, uploadNormals_;
    std::vector<platform::render::Float4> uploadColors_;
    std::vector<platform::render::Float2> uploadUvs_;
    std::unordered_map<int, bool> fogOverride_;  // by camera instance id

    std::vector<platform::render::UiVertex> uiVertices_;
    std::vector<uint32_t> uiIndices_;
    std::vector<UiCommand> uiCommands_;
    std::vector<Painter> painters_;
    int nextPainterId_ = 1;
    bool paintersSorted_ = true;

    bool drawing_ = true;
    bool overlay_ = false;
    platform::TextLayout overlayLayout_;
    std::string screenshotPath_;
    ScreenshotStatus screenshotStatus_ = ScreenshotStatus::None;
    std::string screenshotError_;

    std::chrono::steady_clock::time_point lastFrame_{};
    bool haveLastFrame_ = false;
    float frameMs_ = 0;
    uint64_t frames_ = 0;
    int lastVisible_ = 0;
    int visible_ = 0;
};

}  // namespace engine
