#pragma once
// Marks the root of the interface canvas so code can find it by type.

#include "engine/core/Component.h"

namespace Orvik {

class OrvikCanvas : public engine::Behaviour {};

}  // namespace Orvik
