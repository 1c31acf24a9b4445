#pragma once
// Scenes are functions that build them. Loading runs at the end of the frame: everything not kept across
// loads is destroyed, then the scene is built again.

#include <functional>
#include <map>
#include <string>

namespace engine {

class SceneManagerImpl {
  public:
    void Register(const std::string& name, std::function<void()> build);
    void RequestLoad(const std::string& name);
    // Builds the scene now (the program's first scene).
    bool LoadNow(const std::string& name);
    // Runs a requested load, if any; true when a scene was loaded.
    bool RunPendingLoad();
    const std::string& activeSceneName() const { return active_; }
    int loadCount() const { return loadCount_; }

  private:
    std::map<std::string, std::function<void()>> builders_;
    std::string active_;
    std::string pending_;
    bool hasPending_ = false;
    int loadCount_ = 0;
};

namespace SceneManager {
void RegisterScene(const std::string& name, std::function<void()> build);
// Deferred to the end of the current frame; an unknown name logs an error and loads nothing.
void LoadScene(const std::string& name);
const std::string& GetActiveSceneName();
}  // namespace SceneManager

}  // namespace engine
