/*
 * Fetches a clip's numbered pictures over HTTP, turns them into sprites and shows them in an image
 * at the clip's rate. Play starts a coroutine that calls Prepare and then polls prepared_ and
 * failed_, which the last HTTP answer sets. Sprites gather in arriving_ by frame number and move
 * to frames_, the list playback reads, once the requests are answered.
 */
#include "services/promotion/UIVideoPlayer.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "platform/http/HttpClient.h"

namespace HyperCasual::Promotion {

void UIVideoPlayer::Awake() {
    if (!image) image = GetComponent<engine::Image>();
    // HTTP callbacks hold this weakly and look through it before touching the player. OnDestroy
    // nulls the pointer inside, so a later answer returns at once.
    self_ = std::make_shared<UIVideoPlayer*>(this);
}

void UIVideoPlayer::Start() {
    if (image) image->color = engine::Color::white();
}

void UIVideoPlayer::OnDestroy() {
    if (self_) *self_ = nullptr;
}

void UIVideoPlayer::Play(const VideoClip& clip, std::function<void()> onPlayStart) {
    Stop();
    clip_ = clip;
    prepared_ = false;
    // Loaded frames are appended to this list, so the previous clip's pictures must go first.
    frames_.clear();
    currentRoutine = StartCoroutine(PlayRoutine(std::move(onPlayStart)));
}

void UIVideoPlayer::Play() {
    Stop();
    currentRoutine = StartCoroutine(PlayRoutine({}));
}

void UIVideoPlayer::Stop() {
    StopCoroutine(currentRoutine);
    playing_ = false;
}

void UIVideoPlayer::Prepare() {
    // A loaded clip is not fetched again. A failed one is, since failure leaves both conditions
    // false.
    if (prepared_ || !arriving_.empty()) return;
    failed_ = false;
    answered_ = 0;
    if (clip_.frames <= 0 || clip_.address.empty()) {
        failed_ = true;
        return;
    }
    arriving_.assign(static_cast<size_t>(clip_.frames), nullptr);
    std::weak_ptr<UIVideoPlayer*> self = self_;
    for (int i = 0; i < clip_.frames; ++i) {
        platform::http::HttpClient::Default().Get(
            clip_.address + "/" + std::to_string(i) + ".png", {},
            [self, i](const platform::http::HttpResponse& r) {
                auto alive = self.lock();
                if (!alive || !*alive) return;
                UIVideoPlayer& p = **alive;
                // Failures count too: an uncounted error would keep the total short and leave
                // PlayRoutine polling.
                ++p.answered_;
                // Only pictures are decoded: a server that answers something else gives one warning for
                // the clip below, not one per frame.
                const bool png = r.body.size() > 8 && r.body.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
                if (!r.networkError && r.status == 200 && png) {
                    auto texture = std::make_shared<engine::Texture2D>(1, 1);
                    if (texture->LoadImage(std::vector<uint8_t>(r.body.begin(), r.body.end()))) {
                        texture->Apply();
                        // Answers can come in any order, so each sprite goes into the slot of its
                        // own frame number.
                        p.arriving_[static_cast<size_t>(i)] = engine::Sprite::Create(texture);
                    }
                }
                if (p.answered_ < p.clip_.frames) return;
                // Frames that never came are left out; a clip with none cannot play.
                for (auto& f : p.arriving_)
                    if (f) p.frames_.push_back(f);
                p.arriving_.clear();
                p.prepared_ = !p.frames_.empty();
                p.failed_ = p.frames_.empty();
                if (p.failed_)
                    engine::Debug::LogWarning("the clip at " + p.clip_.address + " could not be loaded");
            });
    }
}

engine::Routine UIVideoPlayer::PlayRoutine(std::function<void()> onPlayStart) {
    Prepare();
    while (!prepared_) {
        if (failed_) co_return;
        co_await engine::Wait(0.1f);
    }
    frame_ = 0;
    if (image) image->sprite = frames_[0];
    playing_ = true;
    if (onPlayStart) onPlayStart();
    float clock = 0.0f;
    const float perFrame = 1.0f / std::max(1.0f, clip_.framesPerSecond);
    while (playing_) {
        co_await engine::NextFrame();
        clock += engine::Time::deltaTime();
        // Taken from the total elapsed time, so a slow game frame skips pictures instead of
        // slowing the clip. At 10 frames per second, 0.35 seconds gives 3; in a looping clip of 12
        // frames, 1.25 seconds gives 12, which wraps to 0.
        int next = static_cast<int>(clock / perFrame);
        if (next >= static_cast<int>(frames_.size())) {
            if (!clip_.loop) {
                playing_ = false;
                break;
            }
            next %= static_cast<int>(frames_.size());
        }
        if (next != frame_) {
            frame_ = next;
            if (image) image->sprite = frames_[static_cast<size_t>(frame_)];
        }
    }
}

}  // namespace HyperCasual::Promotion
