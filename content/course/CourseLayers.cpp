/*
 * Gives the three layer names the course looks up a layer where they have none, so a repeated call
 * changes nothing once all are named.
 */
#include "content/course/CourseLayers.h"

#include "engine/core/Debug.h"
#include "engine/core/LayerMask.h"

namespace content {

void CourseLayers::Ensure() {
    for (const char* name : {"Floor", "Obstacle", "Player"}) {
        if (engine::LayerMask::NameToLayer(name) >= 0) continue;
        bool named = false;
        // Takes the first unnamed layer from 8 to 31; lower ones are left alone even when unnamed.
        for (int layer = 8; layer < 32 && !named; ++layer)
            if (engine::LayerMask::LayerToName(layer).empty()) {
                engine::LayerMask::SetLayerName(layer, name);
                named = true;
            }
        if (!named) engine::Debug::LogError(std::string("no free layer for ") + name);
    }
}

}  // namespace content
