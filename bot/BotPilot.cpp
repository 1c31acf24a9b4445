#include "bot/BotPilot.h"

#include <algorithm>
#include <cmath>

#include "content/ui/GameCanvas.h"
#include "content/ui/ResultPanels.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/game/ThisGameManager.h"
#include "player/core/PlayerProvider.h"
#include "services/ads/TestAdPresenter.h"
#include "services/rating/RateDialog.h"

namespace bot {

using engine::Vector2;
using engine::Vector3;
using Orvik::ActorState;

namespace {
constexpr float kCarHalfLength = 0.9f;
constexpr float kCarHalfWidth = 0.48f;
// Room kept to each side of the car and along its path, and the time kept between the car and a vehicle.
constexpr float kSideMargin = 0.6f;
constexpr float kPathMargin = 0.35f;
constexpr float kTimeMargin = 0.18f;
// The car moved further than this between two looks: put back by a revival, not driven.
constexpr float kMaxStep = 3.0f;
// Faster than anything on the course: a vehicle that seems to move so was taken from the pool elsewhere.
constexpr float kMaxSpeed = 80.0f;
// Where on the view (from its bottom) a standing car is about to be left behind by the camera.
constexpr float kLeaveViewAt = 0.16f;
// How often the screen is looked over for buttons when the car is not driving.
constexpr double kLookSeconds = 0.1;
// Speeds are judged over this long; physics steps do not line up with frames.
constexpr double kJudgeSeconds = 0.1;
// Beyond this many seconds a crossing vehicle is no concern for a car standing in its lane.
constexpr float kStandHorizon = 4.0f;

// The result screens' buttons and the full-screen ad's close control, by the names the screens give them.
constexpr std::initializer_list<const char*> kReviveButtons = {content::kReviveButtonName};
constexpr std::initializer_list<const char*> kDeclineButtons = {content::kDeclineButtonName};
constexpr std::initializer_list<const char*> kNextButtons = {content::kNextButtonName};
constexpr std::initializer_list<const char*> kTermButtons = {content::kTermAcceptButtonName};
constexpr std::initializer_list<const char*> kAdCloseButtons = {
    HyperCasual::Ads::TestAdPresenter::kCloseName};

// An ad is over when its count-down no longer counts, in whatever language it counts.
bool AdIsOver() {
    engine::GameObject* ads = engine::GameObject::Find(HyperCasual::Ads::TestAdPresenter::kObjectName);
    auto* presenter = ads ? ads->GetComponent<HyperCasual::Ads::TestAdPresenter>() : nullptr;
    return !presenter || !presenter->counting();
}

Vector3 Flat(Vector3 v) {
    v.y = 0;
    const float m = v.magnitude();
    return m > 1e-4f ? v / m : Vector3::forward();
}
}  // namespace

BotPilot::BotPilot(float skill, uint32_t seed)
    : skill_(std::clamp(skill, 0.0f, 1.0f)), random_(seed), reaction_((1.0f - skill_) * 0.4f) {}

void BotPilot::ResetScene() {
    drove_ = false;
    cleared_ = false;
    awaitingTouch_ = false;
    startPressed_ = false;
    seenContinued_ = 0;
    hasLastPos_ = false;
    speed_ = 0;
    tracks_.clear();
    verdicts_.clear();
    verdictsFront_ = 0;
    misjudging_ = false;
    dangerBefore_ = false;
    braking_ = false;
    tapStage_ = 0;
    sawDanger_ = false;
}

bool BotPilot::FindButton(std::initializer_list<const char*> names, Vector2& centre,
                          std::string& which) const {
    for (const char* name : names) {
        engine::GameObject* go = engine::GameObject::Find(name);
        if (!go || !go->activeInHierarchy()) continue;
        auto* button = go->GetComponent<engine::Button>();
        if (button && !button->interactable()) continue;
        centre = engine::RectTransform::Of(go)->WorldCenter();
        which = name;
        return true;
    }
    return false;
}

bool BotPilot::FindBesideRating(Vector2& at) const {
    engine::GameObject* back = engine::GameObject::Find(HyperCasual::Rating::RateDialog::kBackgroundName);
    if (!back || !back->activeInHierarchy()) return false;
    const engine::Rect r = engine::RectTransform::Of(back)->WorldRect();
    at = {r.x + r.width * 0.5f, r.y + r.height * 0.08f};
    return true;
}

BotPilot::Wish BotPilot::Tap(double time, Vector2 at, const std::string& name) {
    if (time < tapReadyAt_ || (tapStage_ == 0 && down_)) return {false, x_, y_};
    if (tapStage_ == 0) {
        tapStage_ = 1;
        tapAt_ = at;
        taps_.push_back(name);
        return {true, at.x, at.y};
    }
    tapStage_ = 0;
    tapReadyAt_ = time + 0.5;
    return {false, tapAt_.x, tapAt_.y};
}

BotPilot::Wish BotPilot::Decide(double time, int screenWidth, int screenHeight) {
    Wish wish{false, x_, y_};
    const Wish rest{true, screenWidth * 0.5f, screenHeight * 0.15f};

    Orvik::ThisGameManager* manager = manager_.get();
    if (!manager) {
        manager = engine::GameObject::FindObjectOfType<Orvik::ThisGameManager>();
        if (manager) {
            manager_ = manager;
            ResetScene();
        }
    }
    Orvik::PlayerProvider* player = manager ? manager->Player() : nullptr;
    const bool driving =
        manager && manager->HasStarted() && player && player->MyState() == ActorState::State::Operational;
    // Off the road the screen is looked over a few times a second rather than searched every frame; a
    // tap, once begun, is finished in the next frame.
    bool look = false;
    if (!driving && tapStage_ == 0 && time >= nextLook_) {
        look = true;
        nextLook_ = time + kLookSeconds;
    }
    Vector2 adClose;
    std::string adCloseName;
    if (look) adUp_ = FindButton(kAdCloseButtons, adClose, adCloseName);
    Vector2 beside;
    if (look && !adUp_) rateUp_ = FindBesideRating(beside);
    if (tapStage_ == 1) {
        wish = Tap(time, tapAt_, std::string());
    } else if (rateUp_ && !adUp_ && !driving) {
        // The rating request: a tap beside the stars puts it off.
        if (look) wish = Tap(time, beside, HyperCasual::Rating::RateDialog::kBackgroundName);
    } else if (adUp_ && !driving) {
        // A full-screen ad covers the game: close it once it has run its length (a rewarded video closed
        // earlier pays nothing).
        if (look && AdIsOver()) wish = Tap(time, adClose, adCloseName);
    } else if (manager && manager->HasStarted() && player) {
        const Vector3 pos = player->MyWorldPos();
        const Vector3 forward = Flat(player->transform()->forward());
        // Physics moves the car in fixed steps that do not line up with frames: judge the speed over a
        // tenth of a second, as an eye does.
        if (!hasLastPos_ || (pos - lastPos_).magnitude() > kMaxStep) {
            lastPos_ = pos;
            lastPosTime_ = time;
            hasLastPos_ = true;
            speed_ = 0;
        } else if (time - lastPosTime_ >= kJudgeSeconds) {
            speed_ = static_cast<float>(Vector3::Dot(pos - lastPos_, forward) / (time - lastPosTime_));
            topSpeed_ = std::max(topSpeed_, speed_);
            lastPos_ = pos;
            lastPosTime_ = time;
        }
        Vector2 at;
        std::string name;
        switch (player->MyState()) {
            case ActorState::State::Operational:
                drove_ = true;
                awaitingTouch_ = false;
                tapStage_ = 0;
                wish = rest;
                wish.down = WantsToHold(time);
                break;
            case ActorState::State::Goal:
            case ActorState::State::Ignore:
                if (player->MyState() == ActorState::State::Goal) cleared_ = true;
                if (cleared_) {
                    // The level-clear screen (the car parks on its own meanwhile).
                    if (look && FindButton(kNextButtons, at, name)) wish = Tap(time, at, name);
                } else if (!drove_) {
                    // The title: the terms of use are accepted first, as a player would, then a fresh
                    // touch on the start area sets off.
                    if (!startPressed_ && look && FindButton(kTermButtons, at, name)) {
                        wish = Tap(time, at, name);
                    } else if (!startPressed_ && down_) {
                        wish.down = false;
                    } else {
                        startPressed_ = true;
                        wish = rest;
                    }
                } else if (manager->ContinuedCount() > seenContinued_) {
                    // Revived: the car waits for the next touch, which comes next frame.
                    seenContinued_ = manager->ContinuedCount();
                    awaitingTouch_ = true;
                    tapStage_ = 0;
                    wish.down = false;
                } else if (awaitingTouch_) {
                    wish = rest;
                } else if (look &&
                           (FindButton(kReviveButtons, at, name) || FindButton(kDeclineButtons, at, name))) {
                    wish = Tap(time, at, name);
                }
                break;
        }
    }
    down_ = wish.down;
    x_ = wish.x;
    y_ = wish.y;
    return wish;
}

bool BotPilot::ShouldStop(double time, Vector3 pos, Vector3 forward, float speed) {
    const Conflict c = Judge(time, pos, Flat(forward), speed);
    sawDanger_ = c.any && c.canStop;
    return sawDanger_;
}

bool BotPilot::WantsToHold(double time) {
    // The first level's lesson stops the game and darkens it until the finger is lifted.
    if (engine::Time::timeScale() == 0) return false;
    Orvik::PlayerProvider* player = manager_->Player();
    const Vector3 pos = player->MyWorldPos();
    const Vector3 forward = Flat(player->transform()->forward());
    bool danger = ShouldStop(time, pos, forward, speed_);
    // From the second level on the camera closes in on a car that stands still; once the car is about to
    // leave the bottom of the view, waiting longer ends the run for sure, so it goes.
    if (danger) {
        const engine::Camera* camera = engine::Camera::main();
        if (camera && camera->WorldToViewportPoint(pos).y < kLeaveViewAt) danger = false;
    }
    if (danger && !dangerBefore_) {
        // A less skilled driver now and then takes a gap that is not there.
        std::uniform_real_distribution<float> u(0.0f, 1.0f);
        misjudging_ = u(random_) < (1.0f - skill_) * 0.3f;
    }
    dangerBefore_ = danger;
    const bool verdict = !(danger && !misjudging_);
    // The finger follows the verdict of `reaction_` seconds ago.
    verdicts_.emplace_back(time, verdict);
    while (verdicts_.size() - verdictsFront_ > 1 &&
           verdicts_[verdictsFront_ + 1].first <= time - reaction_ + 1e-9)
        ++verdictsFront_;
    const bool hold = verdicts_[verdictsFront_].second;
    if (verdictsFront_ >= 64 && verdictsFront_ * 2 >= verdicts_.size()) {
        verdicts_.erase(verdicts_.begin(), verdicts_.begin() + static_cast<std::ptrdiff_t>(verdictsFront_));
        verdictsFront_ = 0;
    }
    LearnBraking(hold, pos, speed_);
    return hold;
}

void BotPilot::LearnBraking(bool holding, Vector3 pos, float speed) {
    if (holding) {
        braking_ = false;
        return;
    }
    if (!braking_) {
        if (speed > topSpeed_ * 0.5f) {
            braking_ = true;
            brakeFrom_ = pos;
            brakeSpeed_ = speed;
        }
        return;
    }
    if (speed <= 0.05f) {
        braking_ = false;
        const float travelled = (pos - brakeFrom_).magnitude();
        const float factor = travelled / brakeSpeed_;
        // Keep the cautious side of what was seen.
        brakeFactor_ = std::max(0.15f, std::max(factor, brakeFactor_ * 0.8f + factor * 0.2f));
    }
}

float BotPilot::StoppingDistance(float speed) const {
    // One frame passes before the lifted finger is felt.
    return std::max(speed, 0.0f) * (brakeFactor_ + 1.0f / 60.0f);
}

float BotPilot::TimeToTravel(float distance, float speed) const {
    if (distance <= 0) return 0;
    const float top = std::max(topSpeed_, 1.0f);
    const float v = std::clamp(speed, 0.0f, top);
    // Most of the speed comes within a third of a second of the press.
    const float accelTime = 0.35f * (1.0f - v / top);
    const float accelDistance = 0.5f * (v + top) * accelTime;
    if (distance <= accelDistance) return distance / std::max(0.5f * (v + top), 0.5f);
    return accelTime + (distance - accelDistance) / top;
}

BotPilot::Conflict BotPilot::Judge(double time, Vector3 pos, Vector3 forward, float speed) {
    const uint32_t mask = engine::LayerMask::GetMask({"Obstacle"});
    const Vector3 right(forward.z, 0, -forward.x);
    const Vector3 centre = pos + forward * (kLookAhead * 0.5f) + Vector3::up();
    const Vector3 half(kLookSide, 4.0f, kLookAhead * 0.5f + 2.0f);
    // Looked at as the physics world last stepped, without handing it nodes moved since: a look must not
    // change when the world learns of them, or a replay of the same finger would play out differently.
    const bool sync = engine::Physics::autoSyncTransforms();
    engine::Physics::SetAutoSyncTransforms(false);
    engine::Physics::OverlapBoxNonAlloc(centre, half, found_, engine::Quaternion::LookRotation(forward), mask,
                                        engine::QueryTriggerInteraction::Ignore);
    seen_.clear();
    const float stopAt = StoppingDistance(speed);
    Conflict result;
    bool stopBad = false;
    for (engine::Collider* collider : found_) {
        const engine::Bounds b = collider->bounds();
        Track track{b.center, Vector3::zero(), time, false};
        auto it = std::find_if(tracks_.begin(), tracks_.end(),
                               [collider](const auto& t) { return t.first == collider; });
        if (it != tracks_.end()) {
            track = it->second;
            const double dt = time - track.time;
            const Vector3 moved = b.center - track.center;
            if (moved.magnitude() > kMaxSpeed * static_cast<float>(std::max(dt, 1.0 / 60.0))) {
                // Just taken from the pool somewhere else: a new vehicle.
                track = Track{b.center, Vector3::zero(), time, false};
            } else if (dt >= kJudgeSeconds) {
                track.velocity = moved / static_cast<float>(dt);
                track.hasVelocity = true;
                track.center = b.center;
                track.time = time;
            }
        }
        seen_.emplace_back(collider, track);  // the look names each collider once
        // Thrown high into the air: no longer on the road.
        if (b.min().y > pos.y + 2.5f) continue;
        const Vector3 rel = b.center - pos;
        const float along = Vector3::Dot(rel, forward);
        const float side = Vector3::Dot(rel, right);
        const float alongExtent = std::abs(b.extents.x * forward.x) + std::abs(b.extents.z * forward.z);
        const float sideExtent = std::abs(b.extents.x * right.x) + std::abs(b.extents.z * right.z);
        const float lo = along - alongExtent - kCarHalfLength - kPathMargin;
        const float hi = along + alongExtent + kCarHalfLength + kPathMargin;
        if (hi < 0) continue;  // behind
        const float reach = sideExtent + kCarHalfWidth + kSideMargin;
        const float sideSpeed = track.hasVelocity ? Vector3::Dot(track.velocity, right) : 0.0f;
        float tIn = 0, tOut = 0;
        if (std::abs(sideSpeed) < 0.2f) {
            if (std::abs(side) >= reach) continue;
            tIn = 0;
            tOut = 1e9f;
        } else {
            const float t1 = (-reach - side) / sideSpeed;
            const float t2 = (reach - side) / sideSpeed;
            tIn = std::min(t1, t2);
            tOut = std::max(t1, t2);
            if (tOut < 0) continue;  // gone past
        }
        const float enter = TimeToTravel(lo, speed);
        const float leave = TimeToTravel(hi, speed);
        if (enter - kTimeMargin < tOut && tIn < leave + kTimeMargin) result.any = true;
        // Standing short of it is only safe when the stop ends before its place on the path.
        if (stopAt > lo && tIn < kStandHorizon) stopBad = true;
    }
    engine::Physics::SetAutoSyncTransforms(sync);
    tracks_.swap(seen_);
    result.canStop = !stopBad;
    return result;
}

}  // namespace bot
