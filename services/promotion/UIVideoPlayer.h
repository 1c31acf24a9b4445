#pragma once
// Plays a clip of picture frames into an image: the frames are fetched from the clip's address, and
// once all have arrived the clip plays at its frame rate, looping if it says so. A clip that stops
// keeps its last frame on screen.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "services/promotion/CrossPromotionAdManager.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace HyperCasual::Promotion {

class UIVideoPlayer : public engine::MonoBehaviour {
  public:
    engine::Ref<engine::Image> image;

    void Play(const VideoClip& clip, std::function<void()> onPlayStart);
    void Play();
    void Stop();

    bool isPrepared() const { return prepared_; }
    bool isPlaying() const { return playing_; }
    int frameShown() const { return frame_; }
    int framesLoaded() const { return static_cast<int>(frames_.size()); }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void Prepare();
    engine::Routine PlayRoutine(std::function<void()> onPlayStart);

    VideoClip clip_;
    std::vector<std::shared_ptr<engine::Sprite>> frames_;
    std::vector<std::shared_ptr<engine::Sprite>> arriving_;
    int answered_ = 0;
    bool prepared_ = false;
    bool failed_ = false;
    bool playing_ = false;
    int frame_ = -1;
    engine::Coroutine currentRoutine;
    std::shared_ptr<UIVideoPlayer*> self_;
};

}  // namespace HyperCasual::Promotion
