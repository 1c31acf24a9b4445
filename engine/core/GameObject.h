#pragma once
// Scene objects: a node, components, a name, a tag and a layer, active or not.

#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject final : public Object {
  public:
    // A new active object at the scene root, with only its node.
    static GameObject* Create(std::string name = "GameObject");
    // A template (what an editor calls a prefab): never active in a scene, no lifecycle runs on it;
    // Instantiate makes live copies. Owned by the runtime, it survives scene loads.
    static GameObject* CreateTemplate(std::string name);

    Transform* transform() { return transform_; }
    const Transform* transform() const { return transform_; }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) {
        if (layer == layer_) return;
        layer_ = layer;
        transform_->NoteWatchedChange();
    }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool isTemplate() const { return template_; }
    // Destroy was asked for; the object goes at the end of the frame.
    bool isPendingDestroy() const { return pendingDestroy_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        c->typeId_ = component_type::Of<T>();
        if constexpr (std::is_copy_constructible_v<T>) {
            c->cloner_ = [](const Component& src) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(src));
            };
        }
        Attach(std::move(c));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->pendingDestroy_)
                if (T* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->pendingDestroy_)
                if (T* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its children depth-first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && !template_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(includeInactive, out);
        return out;
    }
    // The same into `out`, emptied first: its storage is kept, so a list filled before takes no
    // allocation. A list with no storage yet is counted for first, to get its room at once.
    template <class T>
    void GetComponentsInChildren(bool includeInactive, std::vector<T*>& out) const {
        out.clear();
        if (out.capacity() == 0) out.reserve(CountComponentsInChildren<T>(includeInactive));
        ForEachInChildren<T>(includeInactive, [&out](T* t) { out.push_back(t); });
    }
    template <class T>
    size_t CountComponentsInChildren(bool includeInactive = false) const {
        size_t count = 0;
        ForEachInChildren<T>(includeInactive, [&count](T*) { ++count; });
        return count;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Active objects only.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    template <class T>
    static T* FindObjectOfType() {
        for (GameObject* go : AllSceneObjects())
            if (go->activeInHierarchy_)
                if (T* t = go->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType() {
        std::vector<T*> out;
        for (GameObject* go : AllSceneObjects())
            if (go->activeInHierarchy_)
                for (T* t : go->GetComponents<T>()) out.push_back(t);
        return out;
    }

    ~GameObject() override;

  private:
    friend class Runtime;
    friend class Transform;
    friend class Component;
    friend class Behaviour;
    friend GameObject* Instantiate(const GameObject*, Transform*);
    friend void DontDestroyOnLoad(GameObject*);
    GameObject(std::string name, bool isTemplate);
    void RequestDestroy() override;
    void Attach(std::unique_ptr<Component> c);
    void UpdateActiveInHierarchy(bool parentActive);
    // Calls f with every T on this object and below it, depth-first; inactive ones only when asked.
    template <class T, class F>
    void ForEachInChildren(bool includeInactive, F&& f) const {
        if (!includeInactive && !activeInHierarchy_ && !template_) return;
        for (auto& c : components_)
            if (!c->pendingDestroy_)
                if (T* t = ComponentCast<T>(c.get())) f(t);
        for (Transform* child : transform_->children())
            child->gameObject()->ForEachInChildren<T>(includeInactive, f);
    }
    static const std::vector<GameObject*>& AllSceneObjects();

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool template_ = false;
    bool pendingDestroy_ = false;
    bool leaving_ = false;  // its subtree is being deleted: it leaves the runtime's lists in one sweep
    bool keptAcrossLoads_ = false;
    int runtimeIndex_ = -1;
};

// Maps the objects and components of an Instantiate's original tree to their copies.
class CloneMap {
  public:
    template <class T>
    T* Map(T* original) const {
        if (!original) return nullptr;
        auto it = map_.find(static_cast<const Object*>(original));
        return it == map_.end() ? original : static_cast<T*>(const_cast<Object*>(it->second));
    }
    template <class T>
    Ref<T> Map(const Ref<T>& original) const {
        return Ref<T>(Map(original.get()));
    }
    void Add(const Object* original, const Object* copy) { map_[original] = copy; }

  private:
    std::unordered_map<const Object*, const Object*> map_;
};

// A deep copy of the object, its children and every component's fields, named original + "(Clone)",
// active as the original; Awake and OnEnable run at once when it is active.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
template <class T>
T* Instantiate(const T* original, Transform* parent = nullptr) {
    if (!original) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        return Instantiate(original, parent);
    } else {
        GameObject* copy = Instantiate(static_cast<const GameObject*>(original->gameObject()), parent);
        return copy ? copy->template GetComponent<T>() : nullptr;
    }
}
void Destroy(Object* obj);
// The object (moved to the root) survives scene loads.
void DontDestroyOnLoad(GameObject* obj);

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
void Component::GetComponentsInChildren(bool includeInactive, std::vector<T*>& out) const {
    gameObject_->GetComponentsInChildren<T>(includeInactive, out);
}
template <class T>
size_t Component::CountComponentsInChildren(bool includeInactive) const {
    return gameObject_->CountComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
