#include "course/traffic/Truck.h"

#include "course/environment/EnvironmentManager.h"
#include "course/environment/MapModel.h"

namespace Orvik {

void Truck::Awake() {
    BaseCar::Awake();
    EnvironmentManager* env = EnvironmentManager::Instance();
    Environment* look = env ? env->MyEnvironment() : nullptr;
    engine::GameObject* model = look ? look->TruckModel() : nullptr;
    if (!model) return;
    // The template's own model, if it has one, gives way to the environment's.
    if (mapModel) mapModel->gameObject()->SetActive(false);
    UpdateModel(model);
}

}  // namespace Orvik
