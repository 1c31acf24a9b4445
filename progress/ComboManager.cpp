/*
 * Keeps the combo count and flashes words if a message is set.
 */
#include "progress/ComboManager.h"

namespace Orvik {

void ComboManager::Show(const char* words) {
    if (Message* m = message.get()) m->Display(words, kMessageSeconds);
}

void ComboManager::Increase() {
    currentCombo += 1;
    Show("GOOD!");
}

void ComboManager::ResetCombo() {
    // After a reset the count is 1, so repeated misses stay silent.
    if (currentCombo != 1) Show("MISS");
    currentCombo = 1;
}

}  // namespace Orvik
