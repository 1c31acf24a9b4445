/*
 * Draws one frame per Render call: cameras that paint into textures, then screen cameras, then the
 * staged UI, then the optional debug overlay. Each camera culls the renderers, turns them into
 * draw items, sorts these into an opaque and a blended list and replays them to the render server.
 * Meshes, textures and glyph pages are uploaded on first use and again when their version number
 * moves, through caches that all passes share. UI calls only append to staging buffers, which
 * FlushUi sends in submission order. The scratch lists are members reused from camera to camera
 * and frame to frame, so their contents hold only until the next clear.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Camera.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Mesh.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "platform/render/ImageFile.h"
#include "platform/render/RenderLog.h"
#include "platform/render/RenderServer.h"
#include "platform/text/TextEngine.h"
#include "platform/window/Window.h"

namespace engine {

namespace pr = platform::render;

namespace {

// What Current() hands out. The constructor saves the old value in previous_ and the destructor
// puts it back, so nested systems must be destroyed in reverse order of creation.
RenderSystem* current = nullptr;

pr::Float3 F3(Vector3 v) {
    return {v.x, v.y, v.z};
}
pr::Float3 F3(Color c) {
    return {c.r, c.g, c.b};
}
pr::Float4 F4(Color c) {
    return {c.r, c.g, c.b, c.a};
}

// Copies the raw floats, so both matrix types must keep their elements in the same order; nothing
// is transposed here.
pr::Mat4 M4(const Matrix4x4& m) {
    pr::Mat4 out;
    std::memcpy(out.m, m.data(), sizeof out.m);
    return out;
}

// The switch has no default, so compilers that warn about unhandled enum values point here when a
// kind is added. A value outside the enum falls through to Lit.
pr::ShaderKind Kind(ShaderKind k) {
    switch (k) {
        case ShaderKind::Lit:
            return pr::ShaderKind::Lit;
        case ShaderKind::Unlit:
            return pr::ShaderKind::Unlit;
        case ShaderKind::Transparent:
            return pr::ShaderKind::Transparent;
        case ShaderKind::Sprite:
            return pr::ShaderKind::Sprite;
    }
    return pr::ShaderKind::Lit;
}

// Decides which list a draw item joins. Only the shader kind counts: a material's additive flag
// changes the blend mode but does not move a Lit or Unlit item into the blended list.
bool Blended(pr::ShaderKind k) {
    return k == pr::ShaderKind::Transparent || k == pr::ShaderKind::Sprite;
}

// Six planes of the view volume, pointing inwards, from the clip matrix (GL clip space).
struct Frustum {
    // In the order left, right, bottom, top, near, far. They are not normalised, which is fine for
    // Sees because both sides of its comparison scale alike.
    Vector4 planes[6];
    explicit Frustum(const Matrix4x4& clip) {
        // With clip = M * p, the condition -w <= x becomes (row3 + row0) . p >= 0, and x <= w
        // becomes (row3 - row0) . p >= 0; y and z follow the same pattern. The planes end up in
        // the space the matrix maps from, here the world.
        auto row = [&](int r) { return Vector4(clip.at(r, 0), clip.at(r, 1), clip.at(r, 2), clip.at(r, 3)); };
        const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        planes[0] = r3 + r0;
        planes[1] = r3 + r0 * -1.0f;
        planes[2] = r3 + r1;
        planes[3] = r3 + r1 * -1.0f;
        planes[4] = r3 + r2;
        planes[5] = r3 + r2 * -1.0f;
    }
    // Conservative test: false means the box lies wholly behind one plane, while a box near a
    // corner of the volume can pass although it is outside.
    bool Sees(const Bounds& b) const {
        for (const Vector4& p : planes) {
            // How far the box reaches along the plane's normal. For the plane (1, 0, 0, 5) and a
            // box centred at x = -7 the centre gives -2: with extent 1 that is below -1 and the
            // box is culled, with extent 3 it is above -3 and the box stays.
            const float r =
                std::fabs(p.x) * b.extents.x + std::fabs(p.y) * b.extents.y + std::fabs(p.z) * b.extents.z;
            if (p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w < -r) return false;
        }
        return true;
    }
};

// A tiny built-in 3 x 5 font for the overlay, so it needs no font file: one bit per cell, top row first.
uint16_t Glyph(char c) {
    // Bit 14 is the top left cell and bit 0 the bottom right one. Only the characters the overlay
    // text uses have a shape; others, such as the space, return 0 and leave a blank cell.
    switch (c) {
        case '0':
            return 0b111'101'101'101'111;
        case '1':
            return 0b010'110'010'010'111;
        case '2':
            return 0b111'001'111'100'111;
        case '3':
            return 0b111'001'111'001'111;
        case '4':
            return 0b101'101'111'001'001;
        case '5':
        case 'S':
            return 0b111'100'111'001'111;
        case '6':
            return 0b111'100'111'101'111;
        case '7':
            return 0b111'001'001'001'001;
        case '8':
            return 0b111'101'111'101'111;
        case '9':
            return 0b111'101'111'001'111;
        case '.':
            return 0b000'000'000'000'010;
        case 'F':
            return 0b111'100'110'100'100;
        case 'P':
            return 0b111'101'111'100'100;
        case 'M':
            return 0b101'111'111'101'101;
        case 'D':
            return 0b110'101'101'101'110;
        case 'C':
            return 0b111'100'100'100'111;
        default:
            return 0;
    }
}

// A white disc whose alpha falls off from `core` (a fraction of the radius) to the rim.
std::shared_ptr<Texture2D> MakeSoftDisc(float core, const char* name) {
    constexpr int n = 64;
    auto tex = std::make_shared<Texture2D>(n, n);
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Samples at texel centres and maps them to -1..1: for n = 64, x = 0 gives about
            // -0.984 and x = 63 about 0.984, so the disc is symmetric.
            const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            // Clamped because the corners lie up to about 1.39 from the centre; at 1 their alpha
            // is 0.
            const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
            const float a = 1.0f - Mathf::SmoothStep(0.0f, 1.0f, Mathf::InverseLerp(core, 1.0f, d));
            uint8_t* p = &px[(y * n + x) * 4];
            // The colour stays white even where alpha is 0, so filtering between texels does not
            // darken the rim.
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(a * 255.0f + 0.5f);
        }
    tex->SetPixels32(px.data(), px.size());
    tex->SetWrapMode(TextureWrapMode::Clamp);
    tex->Apply();
    tex->SetName(name);
    return tex;
}

// Rounds outwards, so pixels the clip only partly covers stay visible. From x = 10.4 to 30.6 the
// result is x = 10 and width 21. An inverted rectangle becomes an empty one instead of getting a
// negative size.
pr::ClipRect ToClipRect(const UiClip& clip) {
    pr::ClipRect r;
    r.enabled = clip.enabled;
    if (clip.enabled) {
        r.x = Mathf::FloorToInt(clip.rect.x);
        r.y = Mathf::FloorToInt(clip.rect.y);
        r.width = std::max(0, Mathf::CeilToInt(clip.rect.xMax()) - r.x);
        r.height = std::max(0, Mathf::CeilToInt(clip.rect.yMax()) - r.y);
    }
    return r;
}

}  // namespace

// Corners run bottom left, top left, top right, bottom right, with y pointing up. SubmitUiQuad
// relies on this order for its texture coordinates and its two triangles.
UiQuad UiQuad::FromRect(Rect r, Color color, const Texture* texture) {
    UiQuad q;
    q.corners[0] = {r.xMin(), r.yMin()};
    q.corners[1] = {r.xMin(), r.yMax()};
    q.corners[2] = {r.xMax(), r.yMax()};
    q.corners[3] = {r.xMax(), r.yMin()};
    q.color = color;
    q.texture = texture;
    return q;
}

RenderSystem::RenderSystem(std::unique_ptr<pr::RenderServer> server, platform::Window* window)
    : server_(std::move(server)), window_(window), previous_(current) {
    // Checked before current changes, so a failed construction leaves the previous system in
    // place.
    if (!server_) throw std::invalid_argument("RenderSystem needs a render server");
    current = this;
    pr::SetRenderLogSink([](std::string_view line) { Debug::LogWarning(line); });
    // Room for a typical frame up front; larger scenes still grow these lists, and clearing them
    // later keeps the capacity.
    cameras_.reserve(16);
    opaque_.reserve(4096);
    instanceModels_.reserve(1024);
    blended_.reserve(2048);
    uiVertices_.reserve(8192);
    uiIndices_.reserve(12288);
    uiCommands_.reserve(512);
    softDisc_ = MakeSoftDisc(0.0f, "particle");
    blobDisc_ = MakeSoftDisc(0.55f, "blob shadow");
    defaultLit_ = Material::Create(ShaderKind::Lit, Color::white(), "Default-Lit");
    defaultSprite_ = Material::Create(ShaderKind::Sprite, Color::white(), "Default-Sprite");
    defaultParticle_ = Material::Create(ShaderKind::Sprite, Color::white(), "Default-Particle");
    defaultParticle_->SetMainTexture(softDisc_);
    if (window_) overlay_ = window_->debugOverlay();
}

RenderSystem::~RenderSystem() {
    // Textures outliving us must not call back into a dead system.
    current = previous_;
    for (auto& [mesh, entry] : meshes_) server_->DestroyMesh(entry.id);
    // The texture handle of an entry with a target was obtained from that target, so only the
    // target is destroyed.
    for (auto& [uid, entry] : textures_) {
        if (entry.target)
            server_->DestroyRenderTarget(entry.target);
        else
            server_->DestroyTexture(entry.texture);
    }
    for (GlyphPage& p : glyphPages_) server_->DestroyTexture(p.texture);
    pr::SetRenderLogSink({});
}

RenderSystem* RenderSystem::Current() {
    return current;
}

// A headless server leaves the Screen size as it was set elsewhere. With a window, the window's
// overlay flag is the one that counts and is copied every time.
void RenderSystem::PollInput() {
    if (!server_->headless()) Screen::SetSize(server_->surfaceWidth(), server_->surfaceHeight());
    if (window_) overlay_ = window_->debugOverlay();
}

void RenderSystem::OnSceneUnloaded() {
    SweepMeshes();
}

// The flag goes to the window as well; otherwise the next PollInput would overwrite it with the
// window's old value.
void RenderSystem::SetDebugOverlay(bool on) {
    overlay_ = on;
    if (window_) window_->SetDebugOverlay(on);
}

bool RenderSystem::debugOverlay() const {
    return overlay_;
}

const pr::FrameStats& RenderSystem::lastFrameStats() const {
    return server_->lastFrameStats();
}

// Kept per camera instance id and combined with the scene's fog by "and" in RenderCamera: false
// turns fog off for this camera, but true cannot turn it on while RenderSettings::fog is off. A
// null camera is ignored.
void RenderSystem::SetFogEnabled(const Camera* camera, bool enabled) {
    if (camera) fogOverride_[camera->GetInstanceID()] = enabled;
}

// Only records the wish; the next Render does the work and sets the final status. A second request
// before that replaces the first one's path.
void RenderSystem::RequestScreenshot(std::string path) {
    screenshotPath_ = std::move(path);
    screenshotStatus_ = ScreenshotStatus::Pending;
    screenshotError_.clear();
}

// Created at the first request. A failure is remembered, so the warning appears once and creation
// is not retried for every text; callers must handle null.
platform::TextEngine* RenderSystem::textEngine() {
    if (text_ || textFailed_) return text_.get();
    std::string error;
    text_ = platform::TextEngine::Create(&error);
    if (!text_) {
        textFailed_ = true;
        Debug::LogWarning("render: no text engine, texts are not drawn: " + error);
    }
    return text_.get();
}

// An unknown uid is normal here: a texture that was not drawn has no entry.
void RenderSystem::ReleaseTexture(uint64_t uid) {
    auto it = textures_.find(uid);
    if (it == textures_.end()) return;
    if (it->second.target)
        server_->DestroyRenderTarget(it->second.target);
    else
        server_->DestroyTexture(it->second.texture);
    textures_.erase(it);
}

// Frees server meshes whose Mesh object has died. The weak owner does not keep the mesh alive, so
// entries linger until this runs, at scene unload and at intervals from Render.
void RenderSystem::SweepMeshes() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            server_->DestroyMesh(it->second.id);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

// Returns the server's copy of the mesh, uploading it if it is new or changed, or null if it has
// nothing to draw. The cache is keyed by address, which the heap may hand to another mesh later,
// so the owner is checked too.
const RenderSystem::MeshEntry* RenderSystem::SyncMesh(const std::shared_ptr<Mesh>& mesh) {
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end()) {
        // Compares control blocks rather than pointers, which also works when the stored owner has
        // expired. Neither ordering before the other means both refer to the same object.
        const bool sameMesh = !it->second.owner.owner_before(mesh) && !mesh.owner_before(it->second.owner);
        if (!sameMesh) {
            // The address belongs to a new mesh now; the old one is gone.
            it->second.owner = mesh;
            // Any number other than the current version forces the upload below. The server mesh
            // id is kept and gets the new mesh's data.
            it->second.version = mesh->version() + 1;
        }
    } else {
        MeshEntry e;
        e.owner = mesh;
        e.id = server_->CreateMesh();
        e.version = mesh->version() + 1;
        it = meshes_.emplace(mesh.get(), e).first;
    }
    MeshEntry& e = it->second;
    // Empty meshes are remembered as invalid as well, so they cost no upload per frame until their
    // version changes.
    if (e.version == mesh->version()) return e.valid ? &e : nullptr;

    const Mesh& m = *mesh;
    const size_t n = m.vertices.size();
    uploadPositions_.resize(n);
    for (size_t i = 0; i < n; ++i) uploadPositions_[i] = F3(m.vertices[i]);
    // Optional attributes count only if there is exactly one per vertex. With 24 vertices and 20
    // normals the normals are passed as null, so the server does not read past the array.
    const bool normals = m.normals.size() == n;
    const bool colors = m.colors.size() == n;
    const bool uvs = m.uv.size() == n;
    if (normals) {
        uploadNormals_.resize(n);
        for (size_t i = 0; i < n; ++i) uploadNormals_[i] = F3(m.normals[i]);
    }
    if (colors) {
        uploadColors_.resize(n);
        for (size_t i = 0; i < n; ++i) uploadColors_[i] = F4(m.colors[i]);
    }
    if (uvs) {
        uploadUvs_.resize(n);
        for (size_t i = 0; i < n; ++i) uploadUvs_[i] = {m.uv[i].x, m.uv[i].y};
    }
    // The pointers lead into scratch buffers that the next changed mesh overwrites, so they are
    // good only for the UpdateMesh call.
    pr::MeshData data;
    data.positions = uploadPositions_.data();
    data.normals = normals ? uploadNormals_.data() : nullptr;
    data.colors = colors ? uploadColors_.data() : nullptr;
    data.uvs = uvs ? uploadUvs_.data() : nullptr;
    data.vertexCount = static_cast<uint32_t>(n);
    data.indices = m.triangles.data();
    data.indexCount = static_cast<uint32_t>(m.triangles.size());
    server_->UpdateMesh(e.id, data);
    e.bounds = ComputeMeshBounds(m);
    // Rounded down to whole triangles: 10 indices give 9. Draws and submesh limits use this count.
    e.indexCount = static_cast<uint32_t>(m.triangles.size() / 3 * 3);
    e.version = m.version();
    e.valid = n > 0 && e.indexCount > 0;
    return e.valid ? &e : nullptr;
}

// Returns the server target for a render texture, or 0 if the id is unknown, in which case width
// and height are left untouched. The entry is filed under the texture's uid, not its id, so
// ReleaseTexture can find it.
uint32_t RenderSystem::TargetFor(int renderTextureId, int& width, int& height) {
    RenderTexture* rt = RenderTexture::Find(renderTextureId);
    if (!rt) return 0;
    TextureEntry& e = textures_[rt->uid()];
    // A new version means the old target no longer fits the texture. It is destroyed first and
    // made again below, so handles from earlier calls must not be kept.
    if (e.target && e.version != rt->version()) {
        server_->DestroyRenderTarget(e.target);
        e.target = 0;
    }
    if (!e.target) {
        e.target = server_->CreateRenderTarget(rt->width(), rt->height());
        e.texture = server_->RenderTargetTexture(e.target);
        e.version = rt->version();
    }
    width = rt->width();
    height = rt->height();
    return e.target;
}

// Returns the server handle for a texture, uploading as needed; 0 stands for no texture. A render
// texture gets its target here even if no camera has drawn into it yet.
uint32_t RenderSystem::ResolveTexture(const Texture* texture) {
    if (!texture) return 0;
    if (const RenderTexture* rt = texture->asRenderTexture()) {
        int w = 0, h = 0;
        const uint32_t target = TargetFor(rt->id(), w, h);
        return target ? server_->RenderTargetTexture(target) : 0;
    }
    const Texture2D* t2d = texture->asTexture2D();
    if (!t2d) return 0;
    pr::TextureDesc desc;
    // Size and pixels are those of the last Apply, so edits not yet applied are not uploaded.
    desc.width = t2d->appliedWidth();
    desc.height = t2d->appliedHeight();
    desc.format = pr::TextureFormat::RGBA8;
    desc.filter = t2d->filterMode() == FilterMode::Point      ? pr::TextureFilter::Point
                  : t2d->filterMode() == FilterMode::Bilinear ? pr::TextureFilter::Bilinear
                                                              : pr::TextureFilter::Trilinear;
    desc.wrap = t2d->wrapMode() == TextureWrapMode::Repeat ? pr::TextureWrap::Repeat : pr::TextureWrap::Clamp;
    auto it = textures_.find(t2d->uid());
    if (it == textures_.end()) {
        TextureEntry e;
        e.texture = server_->CreateTexture(desc, t2d->appliedPixels().data());
        e.version = t2d->version();
        textures_.emplace(t2d->uid(), e);
        return e.texture;
    }
    // Filter and wrap mode travel with the upload, so a change to them reaches an existing server
    // texture only when the version moves as well.
    if (it->second.version != t2d->version()) {
        server_->UpdateTexture(it->second.texture, desc, t2d->appliedPixels().data());
        it->second.version = t2d->version();
    }
    return it->second.texture;
}

// Returns the texture of one atlas page, or 0 without a text engine or for a page out of range.
uint32_t RenderSystem::GlyphPageTexture(int page) {
    platform::TextEngine* engine = textEngine();
    if (!engine || page < 0 || page >= engine->atlas().pageCount()) return 0;
    const platform::GlyphAtlas& atlas = engine->atlas();
    // A new generation means the atlas was cleared and its pages hold other glyphs, so all page
    // textures go at once. SubmitUiText turns away layouts made for an older generation.
    if (atlas.generation() != glyphGeneration_) {
        for (GlyphPage& p : glyphPages_) server_->DestroyTexture(p.texture);
        glyphPages_.clear();
        glyphGeneration_ = atlas.generation();
    }
    // Asking for page 2 first makes three entries; pages 0 and 1 get their texture when they are
    // used.
    if (glyphPages_.size() <= static_cast<size_t>(page)) glyphPages_.resize(static_cast<size_t>(page) + 1);
    GlyphPage& p = glyphPages_[static_cast<size_t>(page)];
    const pr::TextureDesc desc{atlas.pageSize(), atlas.pageSize(), pr::TextureFormat::Coverage8,
                               pr::TextureFilter::Bilinear, pr::TextureWrap::Clamp};
    if (!p.texture) {
        p.texture = server_->CreateTexture(desc, atlas.pixels(page));
        p.version = atlas.pageVersion(page);
    } else if (p.version != atlas.pageVersion(page)) {
        server_->UpdateTexture(p.texture, desc, atlas.pixels(page));
        p.version = atlas.pageVersion(page);
    }
    return p.texture;
}

// Gathers the final look of a draw. For the texture, a glyph page beats the override, which beats
// the property block, which beats the material. A block colour replaces the material's colour, and
// the tint multiplies whichever won.
pr::MaterialState RenderSystem::StateFor(const Material* material, const MaterialPropertyBlock* block,
                                         const Texture* textureOverride, Color tint, int glyphPage) {
    pr::MaterialState s;
    s.shader = Kind(material->shader());
    s.blend = material->additive ? pr::BlendMode::Additive : pr::BlendMode::Alpha;
    s.doubleSided = material->doubleSided;
    Color color = material->color();
    const Texture* texture = material->mainTexture().get();
    // Holds a reference to the block's texture until ResolveTexture is done with the raw pointer.
    std::shared_ptr<Texture> blockTexture;
    if (block && !block->isEmpty()) {
        if (block->HasColor("_Color")) color = block->GetColor("_Color");
        if (block->HasTexture("_MainTex")) {
            blockTexture = block->GetTexture("_MainTex");
            texture = blockTexture.get();
        }
    }
    if (textureOverride) texture = textureOverride;
    s.color = F4(color * tint);
    s.texture = glyphPage >= 0 ? GlyphPageTexture(glyphPage) : ResolveTexture(texture);
    const Vector2 scale = material->mainTextureScale(), offset = material->mainTextureOffset();
    s.textureST = {scale.x, scale.y, offset.x, offset.y};
    return s;
}

// Fills in one sun, the brightest directional light (the first one on a tie), and up to
// kMaxSpotLights of the others. Template objects and lights with no intensity are skipped.
void RenderSystem::CollectLights(const Camera& camera, pr::ViewDesc& view) {
    const Light* sun = nullptr;
    const Vector3 eye = camera.transform()->position();
    // Nearest spot and point lights first; only the first few reach the shader.
    struct Near {
        float d;
        const Light* light;
    };
    Near nearest[pr::kMaxSpotLights];
    int count = 0;
    for (const Light* l : Light::All()) {
        if (!l->isActiveAndEnabled() || l->gameObject()->isTemplate() || l->intensity <= 0) continue;
        if (l->type == LightType::Directional) {
            if (!sun || l->intensity > sun->intensity) sun = l;
            continue;
        }
        // Squared distances order the same way as real ones and save a square root per light.
        const float d = (l->transform()->position() - eye).sqrMagnitude();
        if (count < pr::kMaxSpotLights) {
            nearest[count++] = {d, l};
        } else {
            // The list is full: the farthest light kept so far gives way if the new one is nearer.
            // If the slots hold 4, 25 and 9, a light at 16 replaces the 25 and one at 30 is
            // dropped.
            int worst = 0;
            for (int i = 1; i < count; ++i)
                if (nearest[i].d > nearest[worst].d) worst = i;
            if (d < nearest[worst].d) nearest[worst] = {d, l};
        }
    }
    if (sun) {
        view.sun.enabled = true;
        view.sun.direction = F3(sun->transform()->forward());
        view.sun.color = F3(sun->color * sun->intensity);
    }
    view.spotCount = count;
    for (int i = 0; i < count; ++i) {
        const Light* l = nearest[i].light;
        pr::SpotLight& s = view.spots[i];
        s.position = F3(l->transform()->position());
        s.direction = F3(l->transform()->forward());
        s.color = F3(l->color * l->intensity);
        s.range = l->range;
        // Point lights use the same slots as spots, as a cone that opens all the way round.
        s.spotAngle = l->type == LightType::Point ? 360.0f : l->spotAngle;
    }
}

void RenderSystem::AddBlob(const MeshRenderer& renderer, const Bounds& world) {
    const float hx = world.extents.x * renderer.blobShadowScale,
                hz = world.extents.z * renderer.blobShadowScale;
    if (hx <= 0 || hz <= 0) return;
    // Lifted slightly so it does not flicker against a floor at the same height.
    const float y = world.min().y + 0.02f;
    const Vector3 c{world.center.x, y, world.center.z};
    const uint32_t color = DynamicGeometry::Pack({0, 0, 0, Mathf::Clamp01(renderer.blobShadowOpacity)});
    blobs_.AddQuad(c + Vector3(-hx, 0, -hz), c + Vector3(-hx, 0, hz), c + Vector3(hx, 0, hz),
                   c + Vector3(hx, 0, -hz), {0, 0}, {1, 1}, color);
}

void RenderSystem::RenderCamera(const Camera& camera, uint32_t target, int targetWidth, int targetHeight) {
    pr::ViewDesc view;
    view.target = target;
    const Rect r = camera.rect;
    // The edges are clamped, not the size: x = -0.25 with width 0.5 leaves 0 to 0.25.
    const float x0 = Mathf::Clamp01(r.x), y0 = Mathf::Clamp01(r.y);
    const float x1 = Mathf::Clamp01(r.x + r.width), y1 = Mathf::Clamp01(r.y + r.height);
    view.x = Mathf::RoundToInt(x0 * targetWidth);
    view.y = Mathf::RoundToInt(y0 * targetHeight);
    // Width is the difference of two rounded edges. Two views that meet at 0.5 of a 101 pixel
    // target round the same value, so there is neither a gap nor an overlap between them.
    view.width = Mathf::RoundToInt(x1 * targetWidth) - view.x;
    view.height = Mathf::RoundToInt(y1 * targetHeight) - view.y;
    // Leaves before BeginView, so a camera with an empty rectangle does not even clear.
    if (view.width <= 0 || view.height <= 0) return;
    view.clearColor = camera.clearColor;
    view.clearColorValue = F4(camera.backgroundColor);
    view.clearDepth = true;
    const Matrix4x4 viewMatrix = camera.worldToCameraMatrix();
    const Matrix4x4 projection = camera.projectionMatrix();
    view.view = M4(viewMatrix);
    view.projection = M4(projection);
    const Transform* ct = camera.transform();
    const Vector3 eye = ct->position();
    view.cameraPosition = F3(eye);
    view.ambient = F3(RenderSettings::ambientLight);
    bool fog = RenderSettings::fog;
    if (auto it = fogOverride_.find(camera.GetInstanceID()); it != fogOverride_.end())
        fog = fog && it->second;
    view.fog.enabled = fog;
    view.fog.color = F3(RenderSettings::fogColor);
    view.fog.start = RenderSettings::fogStartDistance;
    view.fog.end = RenderSettings::fogEndDistance;
    CollectLights(camera, view);

    // Built from projection times view, so its planes are in world space and world bounds can be
    // tested directly.
    const Frustum frustum(projection * viewMatrix);
    CameraFacing facing;
    facing.position = eye;
    facing.right = ct->right();
    facing.up = ct->up();
    facing.forward = ct->forward();

    opaque_.clear();
    blended_.clear();
    dynamic_.Clear();
    blobs_.Clear();
    // One piece is opened here and closed after the loop, so all blobs of this camera go out in a
    // single draw.
    blobs_.Begin(nullptr);
    for (Renderer* renderer : Renderer::All()) {
        if (!renderer->isVisibleCandidate()) continue;
        if (!LayerMask::Contains(camera.cullingMask, renderer->gameObject()->layer())) continue;
        if (auto* mr = ComponentCast<MeshRenderer>(renderer)) {
            const MeshFilter* filter = mr->meshFilter();
            if (!filter || !filter->sharedMesh()) continue;
            // Comes before culling because the bounds are part of the synced entry, so a mesh is
            // uploaded even if its object is out of view.
            const MeshEntry* entry = SyncMesh(filter->sharedMesh());
            if (!entry) continue;
            const Matrix4x4& model = mr->transform()->localToWorldMatrix();
            const Bounds world = TransformBounds(model, entry->bounds);
            const bool blob = mr->blobShadow && mr->shadowCastingMode == ShadowCastingMode::On;
            // Added before the view test: an object just outside the view can still have its blob
            // inside.
            if (blob) AddBlob(*mr, world);
            if (!frustum.Sees(world)) continue;
            // Counted per camera, so a renderer seen by two cameras adds two to the frame's total.
            ++visible_;
            // Depth along the view direction, not straight distance to the eye. All parts of one
            // renderer share it.
            const float depth = Vector3::Dot(world.center - eye, facing.forward);
            const auto& materials = mr->sharedMaterials();
            // A renderer without materials is still drawn once, with the default one. Without
            // submeshes, each material draws the whole mesh again.
            const size_t parts = std::max<size_t>(materials.size(), 1);
            for (size_t i = 0; i < parts; ++i) {
                const Material* material =
                    i < materials.size() && materials[i] ? materials[i].get() : defaultLit_.get();
                DrawItem item;
                item.mesh = entry->id;
                if (!filter->subMeshes.empty()) {
                    // Materials beyond the last submesh draw that submesh once more. Submeshes
                    // beyond the last material are not drawn.
                    const auto& sub = filter->subMeshes[std::min(i, filter->subMeshes.size() - 1)];
                    // The start is limited first so the subtraction below cannot wrap around. With
                    // 36 indices, a submesh at 30 with count 12 is cut to 6; one starting at 40
                    // ends up with 0 and is skipped.
                    item.firstIndex = std::min(sub.indexStart, entry->indexCount);
                    item.indexCount = std::min(sub.indexCount, entry->indexCount - item.firstIndex);
                    if (item.indexCount == 0) continue;
                } else {
                    item.indexCount = entry->indexCount;
                }
                item.model = model;
                item.state = StateFor(material, &mr->propertyBlock(), nullptr, Color::white(), -1);
                item.distance = depth;
                item.queue = material->renderQueue;
                item.order = mr->sortingOrder;
                (Blended(item.state.shader) ? blended_ : opaque_).push_back(item);
            }
        } else if (auto* dr = ComponentCast<DynamicRenderer>(renderer)) {
            Bounds world;
            if (!dr->GetWorldBounds(world) || !frustum.Sees(world)) continue;
            ++visible_;
            // BuildGeometry appends to the buffer all dynamic renderers share, so the pieces from
            // this index on are this renderer's own.
            const size_t first = dynamic_.pieces().size();
            dr->BuildGeometry(facing, dynamic_);
            const Material* fallback =
                ComponentCast<ParticleSystem>(dr) ? defaultParticle_.get() : defaultSprite_.get();
            const float depth = Vector3::Dot(world.center - eye, facing.forward);
            for (size_t p = first; p < dynamic_.pieces().size(); ++p) {
                const DynamicGeometry::Piece& piece = dynamic_.pieces()[p];
                const Material* material = piece.material ? piece.material : fallback;
                DrawItem item;
                // An index, not a pointer, since later renderers may make the piece list grow and
                // move.
                item.piece = static_cast<int>(p);
                item.state = StateFor(material, piece.block, piece.texture, piece.tint, piece.glyphPage);
                item.distance = depth;
                item.queue = material->renderQueue;
                item.order = dr->sortingOrder;
                (Blended(item.state.shader) ? blended_ : opaque_).push_back(item);
            }
        }
    }
    blobs_.End();

    // Opaque: grouped by program, texture and mesh, so equal meshes with equal looks become one
    // instanced draw; near ones first within a group.
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
        // Queue and sorting order play no part for opaque items.
        if (a.state.shader != b.state.shader) return a.state.shader < b.state.shader;
        if (a.state.texture != b.state.texture) return a.state.texture < b.state.texture;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.firstIndex != b.firstIndex) return a.firstIndex < b.firstIndex;
        return a.distance < b.distance;
    });
    // Blended: by queue and sorting order, then far to near, then as collected (std::sort with a full
    // order instead of stable_sort, which would take a buffer from the heap every frame).
    for (size_t i = 0; i < blended_.size(); ++i) blended_[i].sequence = static_cast<uint32_t>(i);
    std::sort(blended_.begin(), blended_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.order != b.order) return a.order < b.order;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.sequence < b.sequence;
    });

    auto draw = [&](const DrawItem& item) {
        if (item.mesh) {
            pr::MeshDraw d;
            d.mesh = item.mesh;
            d.firstIndex = item.firstIndex;
            d.indexCount = item.indexCount;
            d.model = M4(item.model);
            d.material = item.state;
            server_->DrawMesh(d);
            return;
        }
        // Pointers into the shared buffers are taken only now, when collecting is over and they no
        // longer grow. The vertex pointer starts at the piece, so its indices count from the
        // piece's own first vertex.
        const DynamicGeometry::Piece& piece = dynamic_.pieces()[static_cast<size_t>(item.piece)];
        pr::DynamicDraw d;
        d.vertices = dynamic_.vertices().data() + piece.firstVertex;
        d.vertexCount = piece.vertexCount;
        d.indices = dynamic_.indices().data() + piece.firstIndex;
        d.indexCount = piece.indexCount;
        d.material = item.state;
        server_->DrawDynamic(d);
    };

    server_->BeginView(view);
    for (size_t i = 0; i < opaque_.size();) {
        const DrawItem& head = opaque_[i];
        size_t end = i + 1;
        // Only mesh items can be merged; each dynamic piece has its own geometry and is drawn
        // alone.
        if (head.mesh) {
            // Extends the run while geometry and the whole state match. The sort does not look at
            // every part of the state, so items that differ only in colour, for example, end the
            // run.
            while (end < opaque_.size() && opaque_[end].mesh == head.mesh &&
                   opaque_[end].firstIndex == head.firstIndex && opaque_[end].indexCount == head.indexCount &&
                   opaque_[end].state == head.state)
                ++end;
        }
        if (end - i == 1) {
            draw(head);
        } else {
            instanceModels_.clear();
            for (size_t k = i; k < end; ++k) instanceModels_.push_back(M4(opaque_[k].model));
            pr::MeshInstancesDraw d;
            d.mesh = head.mesh;
            d.firstIndex = head.firstIndex;
            d.indexCount = head.indexCount;
            d.models = instanceModels_.data();
            d.instanceCount = static_cast<uint32_t>(instanceModels_.size());
            d.material = head.state;
            server_->DrawMeshInstances(d);
        }
        i = end;
    }
    // After the opaque geometry, so the blobs blend over it, and before the other blended items.
    if (!blobs_.pieces().empty()) {
        const DynamicGeometry::Piece& piece = blobs_.pieces().front();
        pr::DynamicDraw d;
        d.vertices = blobs_.vertices().data();
        d.vertexCount = piece.vertexCount;
        d.indices = blobs_.indices().data();
        d.indexCount = piece.indexCount;
        d.material.shader = pr::ShaderKind::Sprite;
        d.material.texture = ResolveTexture(blobDisc_.get());
        server_->DrawDynamic(d);
    }
    // One by one, because merging would break the far to near order.
    for (const DrawItem& item : blended_) draw(item);
    server_->EndView();
}

void RenderSystem::Render() {
    const auto now = std::chrono::steady_clock::now();
    if (haveLastFrame_) {
        const float ms = std::chrono::duration<float, std::milli>(now - lastFrame_).count();
        // Moving average that takes a tenth of each difference: from 16 ms, one frame of 26 ms
        // gives 17. The first measured frame sets the value directly.
        frameMs_ = frameMs_ <= 0 ? ms : frameMs_ + (ms - frameMs_) * 0.1f;
    }
    lastFrame_ = now;
    haveLastFrame_ = true;
    ++frames_;
    // With drawing off the server is not touched. A pending screenshot fails right away, so code
    // waiting for its status does not wait forever.
    if (!drawing_) {
        lastVisible_ = 0;
        if (screenshotStatus_ == ScreenshotStatus::Pending) {
            screenshotStatus_ = ScreenshotStatus::Failed;
            screenshotError_ = "drawing is off";
        }
        return;
    }
    if (frames_ % 120 == 0) SweepMeshes();

    // A headless server has no surface to measure, so the size comes from Screen.
    const int screenW = server_->headless() ? Screen::width() : server_->surfaceWidth();
    const int screenH = server_->headless() ? Screen::height() : server_->surfaceHeight();
    server_->BeginFrame();
    visible_ = 0;

    cameras_.clear();
    for (Camera* cam : Camera::Enabled())
        if (cam->isActiveAndEnabled()) cameras_.push_back(cam);
    // True only if the texture still exists; a camera whose id is not found is treated as a screen
    // camera.
    auto intoTexture = [](const Camera* c) {
        return c->targetTextureId >= 0 && RenderTexture::Find(c->targetTextureId);
    };
    // Texture cameras go first, so screen cameras can show this frame's image. Then lower depth
    // first, and the instance id settles ties because std::sort does not keep equal elements in
    // order.
    std::sort(cameras_.begin(), cameras_.end(), [&](const Camera* a, const Camera* b) {
        const bool ta = intoTexture(a), tb = intoTexture(b);
        if (ta != tb) return ta;
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->GetInstanceID() < b->GetInstanceID();
    });
    for (const Camera* camera : cameras_) {
        if (intoTexture(camera)) {
            int w = 0, h = 0;
            const uint32_t target = TargetFor(camera->targetTextureId, w, h);
            if (target) RenderCamera(*camera, target, w, h);
        } else {
            RenderCamera(*camera, 0, screenW, screenH);
        }
    }
    lastVisible_ = visible_;

    DrawUiPass();
    if (overlay_) DrawOverlay();
    server_->EndFrame();

    // After EndFrame and before Present, so the picture is the finished frame, including the UI
    // and the overlay.
    if (screenshotStatus_ == ScreenshotStatus::Pending) {
        std::string error;
        if (pr::SaveScreenshot(*server_, screenshotPath_, &error)) {
            screenshotStatus_ = ScreenshotStatus::Saved;
        } else {
            screenshotStatus_ = ScreenshotStatus::Failed;
            screenshotError_ = error;
            Debug::LogError("screenshot " + screenshotPath_ + " failed: " + error);
        }
    }
    if (window_) {
        const int fps = Application::targetFrameRate();
        // Zero or a negative rate means no choice was made; the window then gets 60.
        window_->SetTargetFrameRate(fps > 0 ? fps : 60);
    }
    server_->Present();
}

// Staged UI is dropped on every call, so geometry from before the switch does not turn up in a
// later frame.
void RenderSystem::SetDrawing(bool on) {
    drawing_ = on;
    uiVertices_.clear();
    uiIndices_.clear();
    uiCommands_.clear();
}

// Copies the geometry and records one draw for it. Indices count from the first of the given
// vertices and are not range checked here, so callers must pass valid ones. A rest of one or two
// indices is cut off: 8 become 6.
void RenderSystem::StageUi(const pr::UiVertex* vertices, size_t vertexCount, const uint32_t* indices,
                           size_t indexCount, uint32_t texture, const UiClip& clip) {
    if (!drawing_ || !vertices || !indices || vertexCount == 0 || indexCount < 3) return;
    UiCommand cmd;
    cmd.firstVertex = static_cast<uint32_t>(uiVertices_.size());
    cmd.vertexCount = static_cast<uint32_t>(vertexCount);
    cmd.firstIndex = static_cast<uint32_t>(uiIndices_.size());
    cmd.indexCount = static_cast<uint32_t>(indexCount / 3 * 3);
    cmd.texture = texture;
    cmd.clip = ToClipRect(clip);
    uiVertices_.insert(uiVertices_.end(), vertices, vertices + vertexCount);
    uiIndices_.insert(uiIndices_.end(), indices, indices + cmd.indexCount);
    uiCommands_.push_back(cmd);
}

// Corner 0 gets uvMin and corner 2 uvMax, following the corner order set by UiQuad::FromRect.
void RenderSystem::SubmitUiQuad(const UiQuad& q) {
    if (!drawing_) return;
    const uint32_t c = DynamicGeometry::Pack(q.color);
    const pr::UiVertex v[4] = {{{q.corners[0].x, q.corners[0].y}, {q.uvMin.x, q.uvMin.y}, c},
                               {{q.corners[1].x, q.corners[1].y}, {q.uvMin.x, q.uvMax.y}, c},
                               {{q.corners[2].x, q.corners[2].y}, {q.uvMax.x, q.uvMax.y}, c},
                               {{q.corners[3].x, q.corners[3].y}, {q.uvMax.x, q.uvMin.y}, c}};
    static constexpr uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    StageUi(v, 4, indices, 6, ResolveTexture(q.texture), q.clip);
}

void RenderSystem::SubmitUiTriangles(const UiVertex* vertices, size_t vertexCount, const uint32_t* indices,
                                     size_t indexCount, const Texture* texture, UiClip clip) {
    if (!drawing_ || !vertices || !indices || vertexCount == 0) return;
    // Triangles that point past the vertices would draw someone else's geometry: they are left out.
    const size_t firstIndex = uiIndices_.size();
    // Stops before an incomplete last triangle. Surviving indices go straight into the shared
    // buffer, unchanged, since they count from this command's first vertex.
    for (size_t i = 0; i + 2 < indexCount; i += 3) {
        if (indices[i] >= vertexCount || indices[i + 1] >= vertexCount || indices[i + 2] >= vertexCount)
            continue;
        uiIndices_.insert(uiIndices_.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    // Nothing survived: leaves before any vertex or command is added, so the buffers stay as they
    // were.
    if (uiIndices_.size() == firstIndex) return;
    UiCommand cmd;
    cmd.firstVertex = static_cast<uint32_t>(uiVertices_.size());
    cmd.vertexCount = static_cast<uint32_t>(vertexCount);
    cmd.firstIndex = static_cast<uint32_t>(firstIndex);
    cmd.indexCount = static_cast<uint32_t>(uiIndices_.size() - firstIndex);
    cmd.texture = ResolveTexture(texture);
    cmd.clip = ToClipRect(clip);
    for (size_t i = 0; i < vertexCount; ++i) {
        const UiVertex& v = vertices[i];
        uiVertices_.push_back(
            {{v.position.x, v.position.y}, {v.uv.x, v.uv.y}, DynamicGeometry::Pack(v.color)});
    }
    uiCommands_.push_back(cmd);
}

void RenderSystem::SubmitUiText(const platform::TextLayout& layout, Vector2 topLeft, float scale, Color color,
                                UiClip clip) {
    if (!drawing_ || layout.quads.empty()) return;
    platform::TextEngine* engine = textEngine();
    // The quads' texture coordinates belong to the atlas they were laid out for; after a clear
    // they would show other glyphs. Such text is skipped until its owner lays it out again.
    if (!engine || layout.atlasGeneration != engine->atlas().generation())
        return;  // laid out for a cleared atlas
    const uint32_t c = DynamicGeometry::Pack(color);
    static constexpr uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    for (const platform::GlyphQuad& q : layout.quads) {
        const float x0 = topLeft.x + q.x0 * scale, x1 = topLeft.x + q.x1 * scale;
        // Layout y grows downwards from topLeft while UI y grows upwards, hence the minus. With
        // topLeft.y = 100, scale 1, y0 = 2 and y1 = 12, the glyph spans 98 down to 88.
        const float yTop = topLeft.y - q.y0 * scale, yBottom = topLeft.y - q.y1 * scale;
        const pr::UiVertex v[4] = {{{x0, yBottom}, {q.u0, q.v1}, c},
                                   {{x0, yTop}, {q.u0, q.v0}, c},
                                   {{x1, yTop}, {q.u1, q.v0}, c},
                                   {{x1, yBottom}, {q.u1, q.v1}, c}};
        // Each glyph becomes its own command, as neighbouring glyphs may come from different
        // pages.
        StageUi(v, 4, indices, 6, GlyphPageTexture(q.page), clip);
    }
}

// The returned id is what RemoveUiPainter takes. Sorting waits until the next pass, so adding many
// painters sorts once.
int RenderSystem::AddUiPainter(int order, UiPainter painter) {
    const int id = nextPainterId_++;
    painters_.push_back({id, order, std::move(painter)});
    paintersSorted_ = false;
    return id;
}

// Empties the entry instead of erasing it, so the other entries keep their positions; the next
// DrawUiPass drops it. An unknown id does nothing.
void RenderSystem::RemoveUiPainter(int id) {
    for (Painter& p : painters_)
        if (p.id == id) p.fn = nullptr;
}

void RenderSystem::DrawUiPass() {
    std::erase_if(painters_, [](const Painter& p) { return !p.fn; });
    if (!paintersSorted_) {
        // Stable, so painters with the same order run in the order they were added.
        std::stable_sort(painters_.begin(), painters_.end(),
                         [](const Painter& a, const Painter& b) { return a.order < b.order; });
        paintersSorted_ = true;
    }
    // Lower orders paint first and end up underneath. UI staged before this pass is already in the
    // buffers and lies below all painters. An entry emptied earlier in this pass is skipped.
    for (size_t i = 0; i < painters_.size(); ++i)
        if (painters_[i].fn) painters_[i].fn(*this);
    FlushUi();
}

// Sends one draw per command, in the order staged, so later ones cover earlier ones. The buffers
// must not change during the loop, because the draws point into them.
void RenderSystem::FlushUi() {
    for (const UiCommand& cmd : uiCommands_) {
        pr::UiDraw d;
        d.vertices = uiVertices_.data() + cmd.firstVertex;
        d.vertexCount = cmd.vertexCount;
        d.indices = uiIndices_.data() + cmd.firstIndex;
        d.indexCount = cmd.indexCount;
        d.texture = cmd.texture;
        d.clip = cmd.clip;
        server_->DrawUi(d);
    }
    uiVertices_.clear();
    uiIndices_.clear();
    uiCommands_.clear();
}

void RenderSystem::DrawOverlay() {
    const pr::FrameStats& stats = server_->lastFrameStats();
    char text[96];
    std::snprintf(text, sizeof text, "FPS %.1f\nMS %.2f\nDC %u", static_cast<double>(framesPerSecond()),
                  static_cast<double>(frameMs_), stats.drawCalls);
    const int screenH = server_->headless() ? Screen::height() : server_->surfaceHeight();
    // The overlay's unit grows with the screen: 720 pixels give 3, 1080 give 5 (4.5 rounded), and
    // small screens stay at 2 so the digits remain readable.
    const float cell = std::max(2.0f, std::round(screenH / 240.0f));
    const float margin = cell * 2;
    const float top = static_cast<float>(screenH) - margin;
    const Color ink{1, 1, 0.6f, 1};
    if (platform::TextEngine* engine = textEngine()) {
        platform::TextLayoutOptions options;
        options.fontSize = cell * 5;
        engine->Layout(text, options, overlayLayout_);
        // The panel is one margin larger than the text on each side, so its top edge meets the top
        // of the screen.
        SubmitUiQuad(UiQuad::FromRect({0, top - overlayLayout_.height - margin,
                                       overlayLayout_.width + margin * 2, overlayLayout_.height + margin * 2},
                                      {0, 0, 0, 0.55f}));
        SubmitUiText(overlayLayout_, {margin, top}, 1.0f, ink);
        // DrawUiPass has already flushed, so the overlay must send its own geometry or it would
        // wait for the next frame.
        FlushUi();
        return;
    }
    // No font: a tiny built-in 3 x 5 font that knows what the overlay needs.
    const float lineH = cell * 7;
    SubmitUiQuad(UiQuad::FromRect(
        {0, top - lineH * 3 - margin, cell * 4 * 10 + margin * 2, lineH * 3 + margin * 2}, {0, 0, 0, 0.55f}));
    float x = margin, y = top - margin;  // the glyphs' top edge
    for (const char* ch = text; *ch; ++ch) {
        if (*ch == '\n') {
            x = margin;
            y -= lineH;
            continue;
        }
        const uint16_t bits = Glyph(*ch);
        // Row 0, column 0 tests bit 14 and row 4, column 2 tests bit 0. Each set bit becomes a
        // square; '1' starts with 010, so only the middle cell of its top row is drawn.
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (bits & (1u << (14 - (row * 3 + col))))
                    SubmitUiQuad(UiQuad::FromRect({x + col * cell, y - (row + 1) * cell, cell, cell}, ink));
        // Three cells of glyph and one of space, also for characters without a shape, which is how
        // the space works.
        x += cell * 4;
    }
    FlushUi();
}

}  // namespace engine
