#pragma once
// A texture that a camera draws into (the garage preview) and that materials or interface quads can show.
//
//   auto preview = std::make_shared<RenderTexture>(512, 512);
//   preview->AssignTo(*previewCamera);    // the camera now draws into it, with its size for the math

#include "engine/render/Texture.h"

namespace engine {

class Camera;

class RenderTexture final : public Texture {
  public:
    const RenderTexture* asRenderTexture() const override { return this; }
    // A size below 1 is a programming error (std::invalid_argument).
    RenderTexture(int width, int height);
    ~RenderTexture() override;

    // Changes the size; the GPU target is made again at the next frame. Assign it to its camera again so
    // the camera's math uses the new size.
    void Resize(int width, int height);
    // Sets the camera's target id and size (null releases the camera back to the screen).
    static void AssignTo(Camera& camera, RenderTexture* target);
    void AssignTo(Camera& camera) { AssignTo(camera, this); }

    // What Camera::targetTextureId holds for this texture.
    int id() const { return id_; }
    // The live render texture with this id, or null.
    static RenderTexture* Find(int id);

  private:
    int id_;
};

}  // namespace engine
