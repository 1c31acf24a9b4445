#include "platform/render/gl/GlRenderServer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "platform/render/GeometryBatcher.h"
#include "platform/render/RenderLog.h"
#include "platform/render/gl/GlShaders.h"
#include "platform/window/Window.h"

namespace platform::render {
namespace {

// What one mesh vertex looks like on the GPU.
struct GpuVertex {
    // The fields pack without gaps into 36 bytes, at offsets 0, 12, 24 and 28. CreateMesh
    // describes this layout to GL through offsetof, so a new field also needs an attribute there
    // and a value in UpdateMesh.
    float position[3];
    float normal[3];
    uint8_t color[4];
    float uv[2];
};

// Texture and clip rectangle are set once per draw call, so interface draws that differ in either
// cannot share a batch.
struct UiState {
    TextureId texture = 0;
    ClipRect clip;
    bool operator==(const UiState&) const = default;
};

// Returns a * b for column-major matrices, where element (row, column) sits at m[column * 4 +
// row]; applied to a vector, b acts first. For example r.m[13], column 3 and row 1, is
// a.m[1]*b.m[12] + a.m[5]*b.m[13] + a.m[9]*b.m[14] + a.m[13]*b.m[15].
Mat4 Multiply(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + row] * b.m[c * 4 + k];
            r.m[c * 4 + row] = sum;
        }
    return r;
}

// Returns 0 on failure, with the driver's message in log; on success log is left as it was. The
// message is cut to fit the 2048-byte buffer, terminator included.
GLuint Compile(GLenum type, const char* source, std::string& log) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        log = text;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Returns a linked program owned by the caller, or 0 with the reason in log. Each failure path
// deletes what was made before it, so nothing leaks when the second shader or the link fails.
GLuint Link(const char* vertex, const char* fragment, std::string& log) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, log);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, log);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The shaders are still attached, so GL only marks them here and frees them together with the
    // program. Deleting now means the success and failure paths below have just the program to
    // care for.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        glGetProgramInfoLog(program, sizeof text, nullptr, text);
        log = text;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Uniform locations shared by the programs; a program without one gets -1, which GL ignores.
struct Program {
    GLuint id = 0;
    GLint view = -1, viewProjection = -1, texST = -1, texture = -1, color = -1;
    GLint lit = -1, flatNormals = -1, cameraPosition = -1, ambient = -1, sunDirection = -1, sunColor = -1;
    GLint spotCount = -1, spotPosition = -1, spotDirection = -1, spotColor = -1, spotParams = -1;
    GLint fog = -1, fogToBlack = -1, fogColor = -1, fogRange = -1, screenSize = -1;
    uint64_t viewStamp = 0;  // the view whose uniforms were last set

    // Needs a successfully linked id, because locations exist only after linking and may differ
    // between programs. For an array uniform, the plain name gives the location of its first
    // element, which is what the array uploads in SetViewUniforms expect.
    void Locate() {
        auto at = [&](const char* name) { return glGetUniformLocation(id, name); };
        view = at("uView");
        viewProjection = at("uViewProjection");
        texST = at("uTexST");
        texture = at("uTexture");
        color = at("uColor");
        lit = at("uLit");
        flatNormals = at("uFlatNormals");
        cameraPosition = at("uCameraPosition");
        ambient = at("uAmbient");
        sunDirection = at("uSunDirection");
        sunColor = at("uSunColor");
        spotCount = at("uSpotCount");
        spotPosition = at("uSpotPosition");
        spotDirection = at("uSpotDirection");
        spotColor = at("uSpotColor");
        spotParams = at("uSpotParams");
        fog = at("uFog");
        fogToBlack = at("uFogToBlack");
        fogColor = at("uFogColor");
        fogRange = at("uFogRange");
        screenSize = at("uScreenSize");
    }
};

// The byte sizes record the storage allocated in each buffer, which can exceed what the current
// counts use; UpdateMesh compares against them to decide whether to reallocate.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint32_t vertexCount = 0, indexCount = 0;
    size_t vboBytes = 0, iboBytes = 0;
    bool hasNormals = false;
};

struct GpuTexture {
    GLuint id = 0;
    TextureDesc desc;
    // While this is set, UpdateTexture and DestroyTexture refuse the texture, since a frame buffer
    // still has it attached.
    bool ownedByTarget = false;
};

struct GpuTarget {
    GLuint fbo = 0, depth = 0;
    // This is an id in the server's texture map, not a GL name, so the colour image can be used as
    // a material texture like any other.
    TextureId texture = 0;
    int width = 0, height = 0;
};

// Holds the window by reference, and even the destructor uses it, so the window must outlive the
// server. Apart from construction, calls need a successful Init first.
class GlRenderServer final : public RenderServer {
  public:
    explicit GlRenderServer(Window& window) : window_(window) {}
    ~GlRenderServer() override;

    bool Init(std::string& error);

    MeshId CreateMesh() override;
    void UpdateMesh(MeshId mesh, const MeshData& data) override;
    void DestroyMesh(MeshId mesh) override;
    TextureId CreateTexture(const TextureDesc& desc, const uint8_t* pixels) override;
    void UpdateTexture(TextureId texture, const TextureDesc& desc, const uint8_t* pixels) override;
    void DestroyTexture(TextureId texture) override;
    TargetId CreateRenderTarget(int width, int height) override;
    TextureId RenderTargetTexture(TargetId target) const override;
    void DestroyRenderTarget(TargetId target) override;
    int surfaceWidth() const override { return window_.drawableWidth(); }
    int surfaceHeight() const override { return window_.drawableHeight(); }
    void BeginFrame() override;
    void BeginView(const ViewDesc& view) override;
    void DrawMesh(const MeshDraw& draw) override;
    void DrawMeshInstances(const MeshInstancesDraw& draw) override;
    void DrawDynamic(const DynamicDraw& draw) override;
    void EndView() override;
    void DrawUi(const UiDraw& draw) override;
    void EndFrame() override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    void Present() override;
    const FrameStats& lastFrameStats() const override { return last_; }
    bool headless() const override { return false; }

  private:
    // View accepts mesh and dynamic draws, Ui collects interface draws, and None is the gap
    // between them. The pass tells which batch may hold pending geometry and must be flushed
    // before switching.
    enum class Pass { None, View, Ui };

    void WarnOnce(const char* what, uint32_t id);
    GLuint TextureHandle(TextureId id);
    void UploadTexture(GpuTexture& t, const TextureDesc& desc, const uint8_t* pixels, bool respecify);
    void BindScreen();
    void EnsureOffscreenScreen();
    void UseProgram(Program& p);
    void SetViewUniforms(Program& p);
    void ApplyMaterialState(const MaterialState& m, bool mirrored);
    void BindTexture(TextureId id);
    void FlushDynamic();
    void FlushUi();
    void StreamUpload(const void* vertices, size_t vertexBytes, const uint32_t* indices, size_t indexCount);

    Window& window_;
    Program mesh_, dynamic_, ui_;
    GLuint whiteTexture_ = 0;
    GLuint streamVao_ = 0, streamVbo_ = 0, streamIbo_ = 0;
    // Shared by all meshes: every mesh's vertex array points at this buffer, and each instanced
    // draw refills it.
    GLuint instanceVbo_ = 0;
    GLuint uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
    GLuint offscreenFbo_ = 0, offscreenColor_ = 0, offscreenDepth_ = 0;
    int offscreenWidth_ = 0, offscreenHeight_ = 0;

    std::unordered_map<MeshId, GpuMesh> meshes_;
    std::unordered_map<TextureId, GpuTexture> textures_;
    std::unordered_map<TargetId, GpuTarget> targets_;
    // Counting starts at 1 because 0 stands for no object: a failed creation returns it and a
    // material uses it for no texture. Ids are not handed out again after destruction, so a stale
    // id does not find a newer object.
    uint32_t nextMesh_ = 1, nextTexture_ = 1, nextTarget_ = 1;
    std::unordered_map<uint64_t, bool> warned_;

    GeometryBatcher<DynamicVertex, MaterialState> dynamicBatch_;
    GeometryBatcher<UiVertex, UiState> uiBatch_;
    std::vector<GpuVertex> scratch_;
    std::vector<uint32_t> scratchIndices_;

    Pass pass_ = Pass::None;
    ViewDesc view_;
    Mat4 viewProjection_;
    // Goes up with each view. A program whose own stamp differs still holds an older view's
    // uniforms; since programs start at 0 and the first view is 1, the first use uploads them.
    uint64_t viewStamp_ = 0;
    bool frameOpen_ = false;
    // True from EndFrame until the picture can no longer be read; ReadPixels depends on it.
    bool frameFinished_ = false;
    // stats_ counts the frame in progress and last_ is the copy taken at EndFrame, so readers see
    // totals for a completed frame.
    FrameStats stats_, last_;

    // Cached GL state, so runs of similar draws do not repeat calls.
    GLuint boundProgram_ = 0;
    // All bits set means unknown, which forces the next BindTexture to call GL.
    GLuint boundTexture_ = ~0u;
    int blendState_ = -1;  // -1 unknown, 0 off, 1 alpha, 2 additive
    int depthWrite_ = -1;
    int cullState_ = -1;  // 0 none, 1 back with clockwise fronts, 2 back with counter-clockwise fronts
};

GlRenderServer::~GlRenderServer() {
    // GL deletes act on the current context, so this server's context has to be current first.
    // Names that are still 0 are ignored by GL, which lets this also clean up after an Init that
    // stopped halfway.
    window_.MakeCurrent();
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : targets_) {
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteRenderbuffers(1, &t.depth);
    }
    // This includes the colour textures of render targets, which is why the loop above frees only
    // their frame buffers and depth buffers.
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &whiteTexture_);
    glDeleteVertexArrays(1, &streamVao_);
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteBuffers(1, &streamVbo_);
    glDeleteBuffers(1, &streamIbo_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteBuffers(1, &uiVbo_);
    glDeleteBuffers(1, &uiIbo_);
    if (offscreenFbo_) {
        glDeleteFramebuffers(1, &offscreenFbo_);
        glDeleteTextures(1, &offscreenColor_);
        glDeleteRenderbuffers(1, &offscreenDepth_);
    }
    glDeleteProgram(mesh_.id);
    glDeleteProgram(dynamic_.id);
    glDeleteProgram(ui_.id);
}

// Returns false with a reason in error if the context or a shader is unusable. Objects made before
// the failure stay in the members for the destructor to free.
bool GlRenderServer::Init(std::string& error) {
    window_.MakeCurrent();
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // A desktop GL version string lacks this text, so such a context is refused, while any ES 3
    // minor version passes.
    if (!version || std::strstr(version, "OpenGL ES 3") == nullptr) {
        error = std::string("the context is not OpenGL ES 3: ") + (version ? version : "none");
        return false;
    }
    std::string log;
    mesh_.id = Link(gl::kMeshVertex, gl::kMeshFragment, log);
    if (!mesh_.id) {
        error = "mesh shader: " + log;
        return false;
    }
    dynamic_.id = Link(gl::kDynamicVertex, gl::kDynamicFragment, log);
    if (!dynamic_.id) {
        error = "dynamic shader: " + log;
        return false;
    }
    ui_.id = Link(gl::kUiVertex, gl::kUiFragment, log);
    if (!ui_.id) {
        error = "interface shader: " + log;
        return false;
    }
    // The sampler's texture unit is stored in the program, so setting it once is enough:
    // BindTexture uses unit 0 throughout. Each program must be current while its uniform is
    // written.
    for (Program* p : {&mesh_, &dynamic_, &ui_}) {
        p->Locate();
        glUseProgram(p->id);
        glUniform1i(p->texture, 0);
    }
    glUseProgram(0);

    // A single white pixel serves draws whose texture id is 0 or unknown, so the shaders need no
    // separate path without a texture.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; with only one level given, the texture would
    // be incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Must exist before the first CreateMesh, which records this buffer's name in the mesh's
    // vertex array.
    glGenBuffers(1, &instanceVbo_);
    glGenVertexArrays(1, &streamVao_);
    glGenBuffers(1, &streamVbo_);
    glGenBuffers(1, &streamIbo_);
    // The vertex array remembers the index buffer binding and, for each attribute, the array
    // buffer bound when its pointer was set. Both buffers are therefore bound before the pointers,
    // and a later draw gets this layout back by binding the vertex array.
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex),
                          reinterpret_cast<void*>(offsetof(DynamicVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex),
                          reinterpret_cast<void*>(offsetof(DynamicVertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalized bytes reach the shader as 0 to 1, so 255 becomes 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(DynamicVertex),
                          reinterpret_cast<void*>(offsetof(DynamicVertex, color)));

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glGenBuffers(1, &uiIbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);

    scratch_.reserve(4096);
    // Rows are tightly packed, and GL's default alignment of 4 would misread narrow one-byte
    // formats: a coverage row 5 pixels wide takes 5 bytes, but GL would step 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    return true;
}

// The key joins the low 32 bits of the text's address with the id, so a bad id used every frame is
// reported once per kind of object. It relies on callers passing string literals, whose addresses
// stay put.
void GlRenderServer::WarnOnce(const char* what, uint32_t id) {
    const uint64_t key = (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(what)) << 32) ^ id;
    if (warned_.emplace(key, true).second)
        RenderWarning(std::string("render: ") + what + " " + std::to_string(id) + " is unknown; ignored");
}

// Makes an empty mesh with its vertex layout in place; until UpdateMesh gives it indices, draws
// return early. The layout is recorded once, because later uploads keep the same buffer names and
// so leave the pointers valid.
MeshId GlRenderServer::CreateMesh() {
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                          reinterpret_cast<void*>(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                          reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex),
                          reinterpret_cast<void*>(offsetof(GpuVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                          reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
    // The model matrix, one per instance: four columns from the shared instance buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // A matrix attribute takes four consecutive locations, here 4 to 7, with columns at byte
    // offsets 0, 16, 32 and 48. The divisor of 1 moves to the next matrix per instance instead of
    // per vertex.
    for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(4 + c);
        glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                              reinterpret_cast<void*>(static_cast<uintptr_t>(c) * 4 * sizeof(float)));
        glVertexAttribDivisor(4 + c, 1);
    }
    glBindVertexArray(0);
    const MeshId id = nextMesh_++;
    meshes_.emplace(id, m);
    return id;
}

// Replaces the whole contents of a mesh: it interleaves the separate input arrays, filters the
// indices and uploads both. The input is copied, so the caller may release it afterwards. An
// unknown id is warned about and ignored.
void GlRenderServer::UpdateMesh(MeshId id, const MeshData& data) {
    auto it = meshes_.find(id);
    if (it == meshes_.end()) return WarnOnce("mesh", id);
    GpuMesh& m = it->second;
    // Without positions the mesh counts as having no vertices, and every triangle then fails the
    // range check below.
    const uint32_t n = data.positions ? data.vertexCount : 0;
    scratch_.resize(n);
    for (uint32_t i = 0; i < n; ++i) {
        GpuVertex& v = scratch_[i];
        v.position[0] = data.positions[i].x;
        v.position[1] = data.positions[i].y;
        v.position[2] = data.positions[i].z;
        // The upward normal only fills the slot; hasNormals records that it is not real, and
        // DrawMeshInstances passes that on to the shader.
        const Float3 nrm = data.normals ? data.normals[i] : Float3{0, 1, 0};
        v.normal[0] = nrm.x;
        v.normal[1] = nrm.y;
        v.normal[2] = nrm.z;
        const uint32_t c =
            data.colors ? PackColor(data.colors[i].x, data.colors[i].y, data.colors[i].z, data.colors[i].w)
                        : 0xFFFFFFFFu;
        // Copies the packed colour in memory order, since GL reads the attribute as four separate
        // bytes.
        std::memcpy(v.color, &c, 4);
        v.uv[0] = data.uvs ? data.uvs[i].x : 0.0f;
        v.uv[1] = data.uvs ? data.uvs[i].y : 0.0f;
    }
    // Indices that point past the vertices would read outside the buffer: such triangles are dropped.
    std::vector<uint32_t>& indices = scratchIndices_;
    indices.clear();
    // Steps by whole triangles, so one or two leftover indices are ignored.
    for (uint32_t i = 0; data.indices && i + 2 < data.indexCount; i += 3) {
        const uint32_t a = data.indices[i], b = data.indices[i + 1], c = data.indices[i + 2];
        if (a >= n || b >= n || c >= n) continue;
        indices.insert(indices.end(), {a, b, c});
    }
    // The expected count is rounded down to whole triangles, so a short tail alone does not warn:
    // 8 indices are compared as 6.
    if (indices.size() != (data.indexCount / 3) * 3)
        RenderWarning("render: mesh " + std::to_string(id) +
                      " has triangles with indices past its vertices; dropped");
    // The index buffer binding belongs to the bound vertex array, so with one still bound the
    // binds below would change that mesh's index buffer.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    const size_t vbytes = n * sizeof(GpuVertex);
    // Storage is reallocated when the data outgrows it or falls below a quarter of it, and
    // otherwise overwritten in place. With 7200 bytes allocated, 3600 reuse the storage, while
    // 1764 are under the 1800 limit and shrink it. This avoids reallocating for small changes
    // without keeping a large buffer for a tiny mesh.
    if (vbytes > m.vboBytes || vbytes < m.vboBytes / 4) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbytes), scratch_.data(), GL_DYNAMIC_DRAW);
        m.vboBytes = vbytes;
    } else if (vbytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), scratch_.data());
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    const size_t ibytes = indices.size() * sizeof(uint32_t);
    if (ibytes > m.iboBytes || ibytes < m.iboBytes / 4) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibytes), indices.data(),
                     GL_DYNAMIC_DRAW);
        m.iboBytes = ibytes;
    } else if (ibytes > 0) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), indices.data());
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    // Draws clamp their ranges to these counts, so bytes left in the buffers from a longer earlier
    // upload are not drawn.
    m.vertexCount = n;
    m.indexCount = static_cast<uint32_t>(indices.size());
    m.hasNormals = data.normals != nullptr;
}

void GlRenderServer::DestroyMesh(MeshId id) {
    auto it = meshes_.find(id);
    if (it == meshes_.end()) return;
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ibo);
    meshes_.erase(it);
}

// Fills a texture and sets its sampling. With respecify, new storage is allocated, and null pixels
// leave its contents undefined, as for a render target. Without it, size and format must match the
// existing storage, and null pixels change only the sampling settings.
void GlRenderServer::UploadTexture(GpuTexture& t, const TextureDesc& desc, const uint8_t* pixels,
                                   bool respecify) {
    glBindTexture(GL_TEXTURE_2D, t.id);
    // The bind above bypasses BindTexture, so the cached name no longer tells what is bound.
    boundTexture_ = ~0u;
    const bool coverage = desc.format == TextureFormat::Coverage8;
    const GLenum format = coverage ? GL_RED : GL_RGBA;
    if (respecify) {
        glTexImage2D(GL_TEXTURE_2D, 0, coverage ? GL_R8 : GL_RGBA8, desc.width, desc.height, 0, format,
                     GL_UNSIGNED_BYTE, pixels);
    } else if (pixels) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, desc.width, desc.height, format, GL_UNSIGNED_BYTE, pixels);
    }
    if (coverage) {
        // A glyph page reads as white whose alpha is the coverage, so text takes its colour from the
        // vertices.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    const GLint wrap = desc.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    GLint minFilter = GL_LINEAR, magFilter = GL_LINEAR;
    if (desc.filter == TextureFilter::Point) minFilter = magFilter = GL_NEAREST;
    // The smaller levels derive from the base image, so they are rebuilt on every upload. Only the
    // minifying filter uses them; magnification stays linear.
    if (desc.filter == TextureFilter::Trilinear) {
        glGenerateMipmap(GL_TEXTURE_2D);
        minFilter = GL_LINEAR_MIPMAP_LINEAR;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    // Kept so that UpdateTexture can tell whether the next upload fits the same storage.
    t.desc = desc;
}

// Returns 0 for a width or height that is not positive. Pixels may be null, which reserves the
// storage without filling it.
TextureId GlRenderServer::CreateTexture(const TextureDesc& desc, const uint8_t* pixels) {
    if (desc.width <= 0 || desc.height <= 0) {
        RenderWarning("render: a texture needs a positive size");
        return 0;
    }
    GpuTexture t;
    glGenTextures(1, &t.id);
    UploadTexture(t, desc, pixels, true);
    const TextureId id = nextTexture_++;
    textures_.emplace(id, t);
    return id;
}

void GlRenderServer::UpdateTexture(TextureId id, const TextureDesc& desc, const uint8_t* pixels) {
    auto it = textures_.find(id);
    // A render target's texture is treated like an unknown id, because new storage could change
    // its size or format beneath the frame buffer and no longer match the depth buffer.
    if (it == textures_.end() || it->second.ownedByTarget) return WarnOnce("texture", id);
    if (desc.width <= 0 || desc.height <= 0) return;
    const TextureDesc& old = it->second.desc;
    // Must be worked out before the upload, because old refers to the description that
    // UploadTexture overwrites. A change of filter or wrap alone does not need new storage.
    const bool respecify = old.width != desc.width || old.height != desc.height || old.format != desc.format;
    UploadTexture(it->second, desc, pixels, respecify);
}

void GlRenderServer::DestroyTexture(TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end() || it->second.ownedByTarget) return;
    // GL may give the freed name to the next texture; a cached match would then skip a bind that
    // is needed.
    if (boundTexture_ == it->second.id) boundTexture_ = ~0u;
    glDeleteTextures(1, &it->second.id);
    textures_.erase(it);
}

// Builds a colour texture and a depth buffer of the same size and joins them in a frame buffer.
// Returns 0 for a bad size or an incomplete frame buffer. The texture belongs to the target and
// goes away with it.
TargetId GlRenderServer::CreateRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) {
        RenderWarning("render: a render target needs a positive size");
        return 0;
    }
    GpuTarget t;
    t.width = width;
    t.height = height;
    TextureDesc desc{width, height, TextureFormat::RGBA8, TextureFilter::Bilinear, TextureWrap::Clamp};
    t.texture = CreateTexture(desc, nullptr);
    textures_[t.texture].ownedByTarget = true;
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures_[t.texture].id, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Done before the result is checked, so success and failure both leave the screen bound rather
    // than the new frame buffer.
    BindScreen();
    if (!complete) {
        RenderWarning("render: render target of " + std::to_string(width) + " x " + std::to_string(height) +
                      " is incomplete");
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteRenderbuffers(1, &t.depth);
        // DestroyTexture ignores textures owned by a target, so ownership has to be given up
        // first.
        textures_[t.texture].ownedByTarget = false;
        DestroyTexture(t.texture);
        return 0;
    }
    const TargetId id = nextTarget_++;
    targets_.emplace(id, t);
    return id;
}

TextureId GlRenderServer::RenderTargetTexture(TargetId id) const {
    auto it = targets_.find(id);
    return it == targets_.end() ? 0 : it->second.texture;
}

void GlRenderServer::DestroyRenderTarget(TargetId id) {
    auto it = targets_.find(id);
    if (it == targets_.end()) return;
    glDeleteFramebuffers(1, &it->second.fbo);
    glDeleteRenderbuffers(1, &it->second.depth);
    // Ownership is released first, or DestroyTexture would return without freeing the colour
    // texture. Its id becomes unknown after this, and materials still using it draw with the white
    // texture and a warning.
    textures_[it->second.texture].ownedByTarget = false;
    DestroyTexture(it->second.texture);
    targets_.erase(it);
}

// Keeps the frame buffer that replaces the window's own at the drawable size, rebuilding it only
// when that size changes.
void GlRenderServer::EnsureOffscreenScreen() {
    // A window with no area still gets one pixel, because zero-sized attachments would make the
    // frame buffer incomplete.
    const int w = std::max(1, window_.drawableWidth()), h = std::max(1, window_.drawableHeight());
    if (offscreenFbo_ && w == offscreenWidth_ && h == offscreenHeight_) return;
    if (offscreenFbo_) {
        glDeleteFramebuffers(1, &offscreenFbo_);
        glDeleteTextures(1, &offscreenColor_);
        glDeleteRenderbuffers(1, &offscreenDepth_);
    }
    glGenTextures(1, &offscreenColor_);
    glBindTexture(GL_TEXTURE_2D, offscreenColor_);
    boundTexture_ = ~0u;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenRenderbuffers(1, &offscreenDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, offscreenDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glGenFramebuffers(1, &offscreenFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, offscreenFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, offscreenColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, offscreenDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        RenderWarning("render: the offscreen frame buffer is incomplete");
    // Stored even when the frame buffer is incomplete, so the warning comes once per size and not
    // with every frame.
    offscreenWidth_ = w;
    offscreenHeight_ = h;
}

// Every path that draws to or reads from the screen goes through here, so the choice between the
// window and its offscreen replacement is made in one place.
void GlRenderServer::BindScreen() {
    glBindFramebuffer(GL_FRAMEBUFFER, window_.offscreen() ? offscreenFbo_ : 0);
}

// Starts a frame from a known state: counters at zero, cached GL state forgotten, and the whole
// screen cleared to opaque black.
void GlRenderServer::BeginFrame() {
    window_.MakeCurrent();
    if (window_.offscreen()) EnsureOffscreenScreen();
    stats_ = FrameStats{};
    frameOpen_ = true;
    frameFinished_ = false;
    pass_ = Pass::None;
    // Other code may have used the context between frames, so nothing remembered from the last one
    // is relied on.
    boundProgram_ = 0;
    boundTexture_ = ~0u;
    blendState_ = depthWrite_ = cullState_ = -1;
    BindScreen();
    glViewport(0, 0, surfaceWidth(), surfaceHeight());
    // Clears obey both the scissor rectangle and the depth mask. A rectangle left on would limit
    // the clear, and a mask left off by a blended draw would keep the old depth values.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Opens a frame if none is open and closes the pass before it, so views may follow each other or
// interface draws directly. Draws up to EndView use this view's camera, lights and rectangle.
void GlRenderServer::BeginView(const ViewDesc& view) {
    if (!frameOpen_) BeginFrame();
    if (pass_ == Pass::View) EndView();
    // Pending interface geometry belongs to the screen and must be drawn before another frame
    // buffer or viewport is set.
    if (pass_ == Pass::Ui) FlushUi();
    pass_ = Pass::View;
    view_ = view;
    viewProjection_ = Multiply(view.projection, view.view);
    ++viewStamp_;
    ++stats_.views;

    int targetW = surfaceWidth(), targetH = surfaceHeight();
    if (view.target) {
        auto it = targets_.find(view.target);
        if (it == targets_.end()) {
            WarnOnce("render target", view.target);
            // An unknown target falls back to the screen, and the view is still drawn there.
            view_.target = 0;
            BindScreen();
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, it->second.fbo);
            targetW = it->second.width;
            targetH = it->second.height;
        }
    } else {
        BindScreen();
    }
    // The rectangle is cut to the target: x 600 and width 400 on a target 800 wide give x 600 and
    // width 200. An origin past the edge leaves a width or height of 0.
    const int x = std::clamp(view.x, 0, targetW), y = std::clamp(view.y, 0, targetH);
    const int w = std::clamp(view.width, 0, targetW - x), h = std::clamp(view.height, 0, targetH - y);
    glViewport(x, y, w, h);
    // Clears touch only this view's rectangle, so a second camera's viewport leaves the rest alone.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    GLbitfield clear = 0;
    if (view.clearColor) {
        glClearColor(view.clearColorValue.x, view.clearColorValue.y, view.clearColorValue.z,
                     view.clearColorValue.w);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (view.clearDepth) {
        // A blended draw may have left depth writes off, which would make the depth clear do
        // nothing. The cached value is updated along with it so that ApplyMaterialState stays
        // correct.
        glDepthMask(GL_TRUE);
        depthWrite_ = 1;
        clear |= GL_DEPTH_BUFFER_BIT;
    }
    if (clear) glClear(clear);
    // FlushUi turns depth testing off, so each view turns it on again.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
}

// Makes a program current and brings its view uniforms up to date. The order matters because
// uniform calls write to the current program. The interface program takes its screen size in
// FlushUi and skips the view data.
void GlRenderServer::UseProgram(Program& p) {
    if (boundProgram_ != p.id) {
        glUseProgram(p.id);
        boundProgram_ = p.id;
    }
    if (p.viewStamp != viewStamp_ && &p != &ui_) SetViewUniforms(p);
}

// Uploads the camera, lights and fog of view_ to p, which must already be current. The stamp makes
// this happen once per program and view, however many draws follow.
void GlRenderServer::SetViewUniforms(Program& p) {
    p.viewStamp = viewStamp_;
    glUniformMatrix4fv(p.view, 1, GL_FALSE, view_.view.m);
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, viewProjection_.m);
    glUniform3f(p.cameraPosition, view_.cameraPosition.x, view_.cameraPosition.y, view_.cameraPosition.z);
    glUniform3f(p.ambient, view_.ambient.x, view_.ambient.y, view_.ambient.z);
    const DirectionalLight& sun = view_.sun;
    float len = std::sqrt(sun.direction.x * sun.direction.x + sun.direction.y * sun.direction.y +
                          sun.direction.z * sun.direction.z);
    // A direction of nearly zero length is left unscaled, which avoids dividing by zero.
    if (len < 1e-6f) len = 1;
    glUniform3f(p.sunDirection, sun.direction.x / len, sun.direction.y / len, sun.direction.z / len);
    if (sun.enabled)
        glUniform3f(p.sunColor, sun.color.x, sun.color.y, sun.color.z);
    else
        glUniform3f(p.sunColor, 0, 0, 0);
    // Limits the loop to the fixed size of the arrays. Unused slots stay zero, and the uploads
    // below send the full arrays every time.
    const int spots = std::clamp(view_.spotCount, 0, kMaxSpotLights);
    glUniform1i(p.spotCount, spots);
    float pos[3 * kMaxSpotLights] = {}, dir[3 * kMaxSpotLights] = {}, col[3 * kMaxSpotLights] = {},
                  par[3 * kMaxSpotLights] = {};
    for (int i = 0; i < spots; ++i) {
        const SpotLight& s = view_.spots[i];
        float dl = std::sqrt(s.direction.x * s.direction.x + s.direction.y * s.direction.y +
                             s.direction.z * s.direction.z);
        if (dl < 1e-6f) dl = 1;
        // Turns the full cone angle in degrees into half of it in radians. The clamp keeps the
        // half angle between 0.5 and 89.5 degrees, so its cosine stays positive.
        const float half = std::clamp(s.spotAngle, 1.0f, 179.0f) * 0.5f * 3.14159265f / 180.0f;
        pos[i * 3] = s.position.x, pos[i * 3 + 1] = s.position.y, pos[i * 3 + 2] = s.position.z;
        dir[i * 3] = s.direction.x / dl, dir[i * 3 + 1] = s.direction.y / dl,
                dir[i * 3 + 2] = s.direction.z / dl;
        col[i * 3] = s.color.x, col[i * 3 + 1] = s.color.y, col[i * 3 + 2] = s.color.z;
        // Each light's parameters are its range, kept above zero, then the cosines of the half
        // angle and of 80 percent of it. A 60 degree cone gives cos 30 = 0.866 and cos 24 = 0.914,
        // the larger cosine marking the narrower cone.
        par[i * 3] = std::max(s.range, 1e-3f);
        par[i * 3 + 1] = std::cos(half);
        par[i * 3 + 2] = std::cos(half * 0.8f);
    }
    glUniform3fv(p.spotPosition, kMaxSpotLights, pos);
    glUniform3fv(p.spotDirection, kMaxSpotLights, dir);
    glUniform3fv(p.spotColor, kMaxSpotLights, col);
    glUniform3fv(p.spotParams, kMaxSpotLights, par);
    glUniform1i(p.fog, view_.fog.enabled ? 1 : 0);
    glUniform3f(p.fogColor, view_.fog.color.x, view_.fog.color.y, view_.fog.color.z);
    glUniform2f(p.fogRange, view_.fog.start, view_.fog.end);
}

// Sets blending, depth writes and culling for a material, calling GL only where the wanted value
// differs from the cached one. The value -1 matches nothing, so the first draw of a frame sets all
// three.
void GlRenderServer::ApplyMaterialState(const MaterialState& m, bool mirrored) {
    const bool blended = m.shader == ShaderKind::Transparent || m.shader == ShaderKind::Sprite;
    const int blend = !blended ? 0 : (m.blend == BlendMode::Additive ? 2 : 1);
    if (blend != blendState_) {
        if (blend == 0) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            if (blend == 1)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        }
        blendState_ = blend;
    }
    // Blended surfaces are still tested against depth in a view but do not write it, so they do
    // not hide what is drawn behind them later.
    const int write = blended ? 0 : 1;
    if (write != depthWrite_) {
        glDepthMask(write ? GL_TRUE : GL_FALSE);
        depthWrite_ = write;
    }
    // Sprites and double-sided materials show both faces, so for them mirroring makes no
    // difference.
    const int cull = (m.doubleSided || m.shader == ShaderKind::Sprite) ? 0 : (mirrored ? 2 : 1);
    if (cull != cullState_) {
        if (cull == 0) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            // Our triangles are clockwise seen from the front; a mirroring model turns that around.
            glFrontFace(cull == 1 ? GL_CW : GL_CCW);
        }
        cullState_ = cull;
    }
}

// Maps an id to a GL name that can always be bound, so a draw with a missing texture goes ahead in
// white.
GLuint GlRenderServer::TextureHandle(TextureId id) {
    if (id == 0) return whiteTexture_;
    auto it = textures_.find(id);
    if (it == textures_.end()) {
        WarnOnce("texture", id);
        return whiteTexture_;
    }
    return it->second.id;
}

void GlRenderServer::BindTexture(TextureId id) {
    const GLuint handle = TextureHandle(id);
    if (handle != boundTexture_) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, handle);
        boundTexture_ = handle;
    }
}

// Draws a single mesh as one instance, so both kinds of draw share the same checks and state. The
// pointer to the caller's matrix is used only during the call.
void GlRenderServer::DrawMesh(const MeshDraw& draw) {
    MeshInstancesDraw one;
    one.mesh = draw.mesh;
    one.firstIndex = draw.firstIndex;
    one.indexCount = draw.indexCount;
    one.models = &draw.model;
    one.instanceCount = 1;
    one.material = draw.material;
    DrawMeshInstances(one);
}

// Draws one mesh with many model matrices. Nothing is drawn outside a view, without matrices or
// for an unknown mesh; mesh id 0 is skipped without a warning.
void GlRenderServer::DrawMeshInstances(const MeshInstancesDraw& draw) {
    if (pass_ != Pass::View || !draw.models || draw.instanceCount == 0) return;
    auto it = meshes_.find(draw.mesh);
    if (it == meshes_.end()) {
        if (draw.mesh != 0) WarnOnce("mesh", draw.mesh);
        return;
    }
    const GpuMesh& m = it->second;
    // The range is clamped to the mesh, and a count of 0 means everything from first on. In a mesh
    // of 12 indices, first 6 with count 10 gives 6, and count 5 gives 3 after rounding down to
    // whole triangles.
    const uint32_t first = std::min(draw.firstIndex, m.indexCount);
    uint32_t count =
        draw.indexCount == 0 ? m.indexCount - first : std::min(draw.indexCount, m.indexCount - first);
    count -= count % 3;
    if (count == 0) return;
    // Dynamic geometry submitted earlier must reach the target first, which matters for blending.
    // It also has to come before the state below, because the flush switches program, texture and
    // vertex array.
    FlushDynamic();

    UseProgram(mesh_);
    BindTexture(draw.material.texture);
    const MaterialState& mat = draw.material;
    glUniform4f(mesh_.color, mat.color.x, mat.color.y, mat.color.z, mat.color.w);
    glUniform4f(mesh_.texST, mat.textureST.x, mat.textureST.y, mat.textureST.z, mat.textureST.w);
    const bool lit = mat.shader == ShaderKind::Lit || mat.shader == ShaderKind::Transparent;
    glUniform1i(mesh_.lit, lit ? 1 : 0);
    glUniform1i(mesh_.flatNormals, m.hasNormals ? 0 : 1);
    glBindVertexArray(m.vao);
    // Runs of instances that mirror or not, each with its own winding.
    uint32_t start = 0;
    while (start < draw.instanceCount) {
        // Culling is one setting per draw call, so neighbours with the same winding are grouped.
        // Matrices that are plain, plain, mirrored make two calls, of 2 and 1 instances, and the
        // order of instances is kept.
        const bool mirrored = MirrorsWinding(draw.models[start]);
        uint32_t end = start + 1;
        while (end < draw.instanceCount && MirrorsWinding(draw.models[end]) == mirrored) ++end;
        ApplyMaterialState(mat, mirrored);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // Each run is uploaded to the start of the buffer, because ES 3.0 has no way to begin a
        // draw at a later instance. The mesh's vertex array keeps pointing at the buffer by name,
        // so new storage needs no new pointers.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>((end - start) * sizeof(Mat4)),
                     draw.models + start, GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)),
                                static_cast<GLsizei>(end - start));
        ++stats_.drawCalls;
        ++stats_.meshDraws;
        stats_.meshInstances += end - start;
        stats_.triangles += static_cast<uint64_t>(count / 3) * (end - start);
        start = end;
    }
    glBindVertexArray(0);
}

// Queues geometry for the current view; it reaches GL in FlushDynamic. A draw the batch cannot
// take causes the queued ones to be drawn first, which keeps the order of submission.
void GlRenderServer::DrawDynamic(const DynamicDraw& draw) {
    if (pass_ != Pass::View || !draw.vertices || !draw.indices || draw.indexCount < 3) return;
    if (!dynamicBatch_.Accepts(draw.material, draw.vertexCount)) FlushDynamic();
    dynamicBatch_.Append(draw.material, draw.vertices, draw.vertexCount, draw.indices, draw.indexCount);
}

// Writes to whichever buffers are bound. The caller binds the vertex array first, which brings its
// index buffer, and then the vertex buffer, which a vertex array does not bring along.
void GlRenderServer::StreamUpload(const void* vertices, size_t vertexBytes, const uint32_t* indices,
                                  size_t indexCount) {
    // Orphaning the buffers lets the driver hand out fresh storage instead of waiting on the last draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(uint32_t)), indices,
                 GL_STREAM_DRAW);
}

// Draws the queued geometry with the current view's uniforms, so it has to run before view_
// changes.
void GlRenderServer::FlushDynamic() {
    if (dynamicBatch_.empty()) {
        dynamicBatch_.Clear();
        return;
    }
    const MaterialState& mat = dynamicBatch_.state();
    UseProgram(dynamic_);
    // The batch carries no model matrix, so its triangles keep the winding they were submitted
    // with.
    ApplyMaterialState(mat, false);
    BindTexture(mat.texture);
    glUniform4f(dynamic_.color, mat.color.x, mat.color.y, mat.color.z, mat.color.w);
    glUniform4f(dynamic_.texST, mat.textureST.x, mat.textureST.y, mat.textureST.z, mat.textureST.w);
    // Additive draws add to the pixel behind them: black adds nothing, while a fog colour would
    // brighten it a second time.
    glUniform1i(dynamic_.fogToBlack, mat.blend == BlendMode::Additive ? 1 : 0);
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    const auto& v = dynamicBatch_.vertices();
    const auto& i = dynamicBatch_.indices();
    StreamUpload(v.data(), v.size() * sizeof(DynamicVertex), i.data(), i.size());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(i.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    ++stats_.drawCalls;
    ++stats_.dynamicBatches;
    stats_.triangles += i.size() / 3;
    // Comes last because the material, vertices and indices above are read from the batch.
    dynamicBatch_.Clear();
}

void GlRenderServer::EndView() {
    if (pass_ != Pass::View) return;
    // Runs while the view's frame buffer, viewport and scissor rectangle are still set, so the
    // queued geometry lands in the right place.
    FlushDynamic();
    pass_ = Pass::None;
    glDisable(GL_SCISSOR_TEST);
}

// Queues interface geometry for the screen, ending an open view first. Unlike BeginView it does
// not open a frame, so calls outside one are dropped.
void GlRenderServer::DrawUi(const UiDraw& draw) {
    if (!frameOpen_ || !draw.vertices || !draw.indices || draw.indexCount < 3) return;
    if (pass_ == Pass::View) EndView();
    if (pass_ != Pass::Ui) {
        pass_ = Pass::Ui;
        // The view just ended may have drawn into a render target.
        BindScreen();
    }
    const UiState state{draw.texture, draw.clip};
    if (!uiBatch_.Accepts(state, draw.vertexCount)) FlushUi();
    uiBatch_.Append(state, draw.vertices, draw.vertexCount, draw.indices, draw.indexCount);
}

// Draws the queued interface geometry over the whole screen in submission order, without depth
// testing.
void GlRenderServer::FlushUi() {
    if (uiBatch_.empty()) {
        uiBatch_.Clear();
        return;
    }
    const UiState& state = uiBatch_.state();
    const int w = surfaceWidth(), h = surfaceHeight();
    // A view leaves its own rectangle as the viewport, so the full surface is set again for each
    // batch.
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    if (state.clip.enabled) {
        glEnable(GL_SCISSOR_TEST);
        // GL rejects a negative width or height and would keep the previous rectangle; with 0
        // nothing is drawn.
        glScissor(state.clip.x, state.clip.y, std::max(0, state.clip.width), std::max(0, state.clip.height));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    UseProgram(ui_);
    glUniform2f(ui_.screenSize, static_cast<float>(w), static_cast<float>(h));
    // Borrows the sprite state to get blending on and depth writes and culling off, through the
    // same cache that the view draws use.
    MaterialState sprite;
    sprite.shader = ShaderKind::Sprite;
    ApplyMaterialState(sprite, false);
    BindTexture(state.texture);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    const auto& v = uiBatch_.vertices();
    const auto& i = uiBatch_.indices();
    StreamUpload(v.data(), v.size() * sizeof(UiVertex), i.data(), i.size());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(i.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    ++stats_.drawCalls;
    ++stats_.uiBatches;
    stats_.triangles += i.size() / 3;
    uiBatch_.Clear();
}

// Draws whatever is still queued, then publishes the counters and marks the picture as readable.
// Calling it with no open frame does nothing.
void GlRenderServer::EndFrame() {
    if (!frameOpen_) return;
    if (pass_ == Pass::View) EndView();
    FlushUi();
    pass_ = Pass::None;
    frameOpen_ = false;
    frameFinished_ = true;
    last_ = stats_;
}

// Copies the finished picture as RGBA bytes, top row first. It needs EndFrame first; a window's
// picture must be read before Present, while an offscreen one stays readable until the next frame
// begins.
bool GlRenderServer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!frameFinished_) return false;
    window_.MakeCurrent();
    width = surfaceWidth();
    height = surfaceHeight();
    if (window_.offscreen()) {
        // The offscreen buffer keeps the size it had when the frame began, even if the window has
        // changed since.
        width = offscreenWidth_;
        height = offscreenHeight_;
    }
    if (width <= 0 || height <= 0) return false;
    BindScreen();
    // Widening before multiplying keeps the size of a large picture from overflowing int.
    rgba.resize(static_cast<size_t>(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL reads the bottom row first; pictures start at the top.
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> swap(row);
    // Swaps rows from the outside in. With a height of 5, rows 0 and 4 and rows 1 and 3 trade
    // places, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = rgba.data() + y * row;
        uint8_t* b = rgba.data() + (height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    // Clears and blending can leave other alpha values in the buffer; the returned picture is made
    // fully opaque.
    for (size_t p = 3; p < rgba.size(); p += 4) rgba[p] = 255;
    return true;
}

// Ends the frame if the caller has not, so queued geometry is drawn before the swap.
void GlRenderServer::Present() {
    if (frameOpen_) EndFrame();
    window_.SwapBuffers();
    // The back buffer is undefined after a swap: nothing left to read until the next frame ends.
    if (!window_.offscreen()) frameFinished_ = false;
}

}  // namespace

// Returns a ready server, or null with the reason in error when that is given. After a failed Init
// the server is destroyed on return, which frees whatever it had created.
std::unique_ptr<RenderServer> CreateGlRenderServer(Window& window, std::string* error) {
    auto server = std::make_unique<GlRenderServer>(window);
    std::string why;
    if (!server->Init(why)) {
        if (error) *error = why;
        return nullptr;
    }
    return server;
}

}  // namespace platform::render
