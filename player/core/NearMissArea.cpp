/*
 * Turns an obstacle entering the trigger into points while the car is active, passing the level's
 * current add score to the score manager with a caption position.
 */
#include "player/core/NearMissArea.h"
#include "ui/parts/BaseTextParts.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "player/core/PlayerProvider.h"
#include "progress/LevelManager.h"
#include "progress/ScoreManager.h"

namespace Orvik {

void NearMissArea::Awake() {
    if (!playerProvider) playerProvider = GetComponentInParent<PlayerProvider>();
}

void NearMissArea::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag("Obstacle")) return;
    if (!playerProvider || !playerProvider->IsActive()) return;
    LevelManager* levels = LevelManager::Instance();
    ScoreManager* score = ScoreManager::Instance();
    if (!levels || !score) return;
    const engine::Vector3 area = transform()->position();
    // With the area at x = 0, a point at 0.4 moves to 2.4 and one at -0.4 to -2.4; exactly 0 goes
    // right, and 1.0 or farther stays put.
    engine::Vector3 p = other->ClosestPoint(area);
    // Keep the caption clear of the car.
    if (std::abs(p.x - area.x) < 1.0f) p.x += p.x >= area.x ? 2.0f : -2.0f;
    // In the player's language; the English words when no translator is installed.
    score->Increase(levels->CurrentAddScore(), p,
                    BaseTextParts::Localize ? BaseTextParts::Localize(kCaptionKey) : kCaption);
}

}  // namespace Orvik
