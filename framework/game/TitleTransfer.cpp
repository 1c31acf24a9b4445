/*
 * Turns a tap into a retry, or nothing when no manager exists.
 */
#include "framework/game/TitleTransfer.h"

#include "framework/game/GameManager.h"

namespace Orvik {

void TitleTransfer::OnClick() {
    if (GameManager* manager = GameManager::Instance()) manager->Retry();
}

}  // namespace Orvik
