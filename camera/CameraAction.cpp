/*
 * Maps each action kind to one component on the camera's object and forwards play and stop calls
 * to it. Awake fills the map from components already present; Resolve adds a missing one on demand
 * through AddFunction. Every play and stop goes through Resolve, so even stopping an absent kind
 * adds its component.
 */
#include "camera/CameraAction.h"

#include "camera/Shake.h"
#include "camera/ZoomIn.h"
#include "camera/ZoomOut.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace Orvik {

void CameraAction::Awake() {
    for (CameraFunction* function : GetComponents<CameraFunction>())
        if (!functionDict.count(function->FunctionType())) functionDict[function->FunctionType()] = function;
}

CameraFunction* CameraAction::GetFunction(CameraFunctionType type) const {
    auto it = functionDict.find(type);
    return it == functionDict.end() ? nullptr : it->second.get();
}

void CameraAction::AddFunction(CameraFunctionType type) {
    CameraFunction* added = nullptr;
    switch (type) {
        case CameraFunctionType::ZOOM_IN:
            added = gameObject()->AddComponent<ZoomIn>();
            break;
        case CameraFunctionType::ZOOM_OUT:
            added = gameObject()->AddComponent<ZoomOut>();
            break;
        case CameraFunctionType::SHAKE:
            added = gameObject()->AddComponent<Shake>();
            break;
    }
    // Still null only for a value outside the three kinds; nothing is registered then, and Resolve
    // returns null.
    if (!added) {
        engine::Debug::LogError("error. camera hasn't " + CameraFunctionTypeName(type) + " function.");
        return;
    }
    // Replaces an earlier entry, so a direct call for a registered kind redirects later plays to
    // the new component.
    functionDict[type] = added;
}

CameraFunction* CameraAction::Resolve(CameraFunctionType type) {
    if (!GetFunction(type)) AddFunction(type);
    return GetFunction(type);
}

void CameraAction::PlayAction(CameraFunctionType type) {
    if (CameraFunction* function = Resolve(type)) function->PlayAction();
}

void CameraAction::PlayAction(CameraFunctionType type, std::span<const float> conditions) {
    if (CameraFunction* function = Resolve(type)) function->PlayAction(conditions);
}

void CameraAction::StopAction(CameraFunctionType type) {
    if (CameraFunction* function = Resolve(type)) function->StopAction();
}

}  // namespace Orvik
