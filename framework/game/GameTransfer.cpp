/*
 * Starts the run on touch-down, and does nothing while no manager exists.
 */
#include "framework/game/GameTransfer.h"

#include "framework/game/GameManager.h"

namespace Orvik {

void GameTransfer::OnPointerDown(engine::PointerEventData&) {
    if (GameManager* manager = GameManager::Instance()) manager->StartGame();
}

}  // namespace Orvik
