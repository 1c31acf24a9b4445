/*
 * Keeps one entry per path with its builders and what they made. Registering replaces a builder
 * and drops the cached result; a load runs the builder if nothing is cached. The free functions
 * need a current Runtime.
 */
#include "engine/core/Resources.h"

namespace engine {

void ResourcesImpl::RegisterTemplate(const std::string& path, std::function<GameObject*()> build) {
    Entry& e = entries_[path];
    e.buildTemplate = std::move(build);
    e.templ = nullptr;
}

void ResourcesImpl::RegisterAsset(const std::string& path, std::function<std::shared_ptr<void>()> build,
                                  std::type_index type) {
    Entry& e = entries_[path];
    e.buildAsset = std::move(build);
    e.type = type;
    e.asset.reset();
}

GameObject* ResourcesImpl::LoadTemplate(const std::string& path) {
    auto it = entries_.find(path);
    if (it == entries_.end() || !it->second.buildTemplate) return nullptr;
    // This reference stays valid if the builder registers more paths, because unordered_map does
    // not move its elements on a rehash; an iterator could be invalidated.
    Entry& e = it->second;
    if (!e.templ) e.templ = e.buildTemplate();
    return e.templ;
}

std::shared_ptr<void> ResourcesImpl::LoadAsset(const std::string& path, std::type_index type) {
    auto it = entries_.find(path);
    // The type must equal the registered one, since the typed Load casts the void pointer back
    // with no further check.
    if (it == entries_.end() || !it->second.buildAsset || it->second.type != type) return nullptr;
    Entry& e = it->second;
    if (!e.asset) e.asset = e.buildAsset();
    return e.asset;
}

bool ResourcesImpl::Has(const std::string& path) const {
    return entries_.count(path) > 0;
}

namespace Resources {
void RegisterTemplate(const std::string& path, std::function<GameObject*()> build) {
    Runtime::Current()->resources().RegisterTemplate(path, std::move(build));
}
bool Exists(const std::string& path) {
    return Runtime::Current()->resources().Has(path);
}
GameObject* Load(const std::string& path) {
    return Runtime::Current()->resources().LoadTemplate(path);
}
}  // namespace Resources

}  // namespace engine
