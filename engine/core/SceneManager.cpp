/*
 * Maps scene names to builder functions and replaces one scene with the next. RequestLoad only
 * stores a name, so the last registered name requested in a frame wins; Runtime::Step picks it up
 * through RunPendingLoad. LoadNow tears down the old objects, tells the systems, then runs the
 * builder.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace engine {

void SceneManagerImpl::Register(const std::string& name, std::function<void()> build) {
    builders_[name] = std::move(build);
}

void SceneManagerImpl::RequestLoad(const std::string& name) {
    if (!builders_.count(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered.");
        return;
    }
    pending_ = name;
    hasPending_ = true;
}

bool SceneManagerImpl::LoadNow(const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered.");
        return false;
    }
    Runtime* rt = Runtime::Current();
    rt->DestroySceneObjects();
    for (auto* s : rt->systemsForSceneUnload()) s->OnSceneUnloaded();
    // Set before the builder runs, so code called from it already sees the new scene's name and
    // count.
    active_ = name;
    ++loadCount_;
    it->second();
    return true;
}

bool SceneManagerImpl::RunPendingLoad() {
    if (!hasPending_) return false;
    // Cleared before loading, so a request made by the new scene's builder stays pending for the
    // next frame.
    hasPending_ = false;
    return LoadNow(pending_);
}

namespace SceneManager {
void RegisterScene(const std::string& name, std::function<void()> build) {
    Runtime::Current()->scenes().Register(name, std::move(build));
}
void LoadScene(const std::string& name) {
    Runtime::Current()->scenes().RequestLoad(name);
}
const std::string& GetActiveSceneName() {
    return Runtime::Current()->scenes().activeSceneName();
}
}  // namespace SceneManager

}  // namespace engine
