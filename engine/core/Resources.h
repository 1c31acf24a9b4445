#pragma once
// Templates and data assets under the game's resource paths ("Spawner/SpawnerTable",
// "OrvikPrefabs/Ui/FadeBackground"). Content registers builders; the first Load builds the asset and
// later Loads return the same one. Resources outlive scene loads.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/GameObject.h"

namespace engine {

class ResourcesImpl {
  public:
    void RegisterTemplate(const std::string& path, std::function<GameObject*()> build);
    void RegisterAsset(const std::string& path, std::function<std::shared_ptr<void>()> build,
                       std::type_index type);
    GameObject* LoadTemplate(const std::string& path);
    std::shared_ptr<void> LoadAsset(const std::string& path, std::type_index type);
    bool Has(const std::string& path) const;

  private:
    struct Entry {
        std::function<GameObject*()> buildTemplate;
        std::function<std::shared_ptr<void>()> buildAsset;
        std::type_index type = typeid(void);
        GameObject* templ = nullptr;
        std::shared_ptr<void> asset;
    };
    std::unordered_map<std::string, Entry> entries_;
};

namespace Resources {
// `build` makes the template with GameObject::CreateTemplate.
void RegisterTemplate(const std::string& path, std::function<GameObject*()> build);
template <class T>
void Register(const std::string& path, std::function<std::shared_ptr<T>()> build);
bool Exists(const std::string& path);

// The template at the path, or null (with no log: callers report what is missing in their own words).
GameObject* Load(const std::string& path);
// A data asset of type T at the path, or a component T of the template at the path; else null.
template <class T>
T* Load(const std::string& path);
}  // namespace Resources

}  // namespace engine

#include "engine/core/Runtime.h"

namespace engine::Resources {
template <class T>
void Register(const std::string& path, std::function<std::shared_ptr<T>()> build) {
    Runtime::Current()->resources().RegisterAsset(
        path, [b = std::move(build)]() -> std::shared_ptr<void> { return b(); }, std::type_index(typeid(T)));
}
template <class T>
T* Load(const std::string& path) {
    auto& res = Runtime::Current()->resources();
    if constexpr (std::is_base_of_v<Component, T>) {
        GameObject* t = res.LoadTemplate(path);
        return t ? t->GetComponent<T>() : nullptr;
    } else if constexpr (std::is_same_v<T, GameObject>) {
        return res.LoadTemplate(path);
    } else {
        return static_cast<T*>(res.LoadAsset(path, std::type_index(typeid(T))).get());
    }
}
}  // namespace engine::Resources
