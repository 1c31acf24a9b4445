#pragma once
// Components and their lifecycle. A Behaviour can be enabled and disabled; a MonoBehaviour is the game's
// scripted component with the lifecycle hooks, the physics messages and timed routines.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class CloneMap;
class Behaviour;
class MonoBehaviour;

// The component as a T, or null when it is none (a dynamic_cast that costs a table look-up).
template <class T>
T* ComponentCast(Component* c);

class Component : public Object {
  public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(bool includeInactive, std::vector<T*>& out) const;
    template <class T>
    size_t CountComponentsInChildren(bool includeInactive = false) const;

    // Destroy was asked for; the component goes at the end of the frame and should hear nothing more.
    bool isPendingDestroy() const { return pendingDestroy_; }

    // After an Instantiate copied this component's fields: point references into the copied tree at the
    // copies. The default leaves every field as copied.
    virtual void OnCloned(const CloneMap&) {}

  protected:
    Component() = default;
    Component(const Component& other) : Object(other) {}
    void RequestDestroy() override;

  private:
    friend class GameObject;
    friend class Runtime;
    friend class Behaviour;
    friend class MonoBehaviour;
    friend GameObject* Instantiate(const GameObject*, Transform*);
    template <class T>
    friend T* ComponentCast(Component* c);
    GameObject* gameObject_ = nullptr;
    std::function<std::unique_ptr<Component>(const Component&)> cloner_;
    Behaviour* behaviour_ = nullptr;          // this, when it is one
    MonoBehaviour* monoBehaviour_ = nullptr;  // this, when it is one
    uint32_t typeId_ = 0;                     // its exact class; 0 when not known
    bool pendingDestroy_ = false;
};

class Behaviour : public Component {
  public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // The lifecycle, called by the engine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A class without its own FixedUpdate, Update or LateUpdate lands here once and is then left out of
    // that pass. An override must not call these.
    virtual void FixedUpdate() { lacks_ |= kLacksFixedUpdate; }
    virtual void Update() { lacks_ |= kLacksUpdate; }
    virtual void LateUpdate() { lacks_ |= kLacksLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics messages, sent to the components of both objects of a pair.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}

  protected:
    Behaviour() { behaviour_ = this; }
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_), lacks_(other.lacks_) {
        behaviour_ = this;
    }

  private:
    friend class GameObject;
    friend class Runtime;
    // The engine's own lists (cameras, renderers) follow OnEnable and OnDisable through these, so that a
    // game class overriding the lifecycle cannot leave a list behind.
    virtual void JoinRegistries() {}
    virtual void LeaveRegistries() {}
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not since
    int runtimeIndex_ = -1;      // slot in the runtime's update list
    int enabledIndex_ = -1;      // place in the runtime's list of enabled behaviours
    uint32_t liveMark_ = 0;      // the runtime's mark of its lists when this joined them
    // The update messages its class is known not to have (a copy is of the same class).
    static constexpr uint8_t kLacksFixedUpdate = 1, kLacksUpdate = 2, kLacksLateUpdate = 4;
    uint8_t lacks_ = 0;
};

class MonoBehaviour : public Behaviour {
  public:
    Coroutine StartCoroutine(Routine routine);
    // Stops the routine if it is still running; the handle then answers not running.
    void StopCoroutine(const Coroutine& handle);
    void StopAllCoroutines();

  protected:
    MonoBehaviour() { monoBehaviour_ = this; }
    MonoBehaviour(const MonoBehaviour& other) : Behaviour(other) { monoBehaviour_ = this; }
};

template <class T>
T* ComponentCast(Component* c) {
    using U = std::remove_cv_t<T>;
    if (!c) return nullptr;
    if constexpr (std::is_same_v<U, Component>) {
        return c;
    } else if constexpr (std::is_same_v<U, Behaviour>) {
        return c->behaviour_;
    } else if constexpr (std::is_same_v<U, MonoBehaviour>) {
        return c->monoBehaviour_;
    } else {
        const uint32_t id = c->typeId_;
        if (id == 0) return dynamic_cast<U*>(c);
        std::vector<int32_t>& table = component_type::Table<U>();
        if (id >= table.size()) table.resize(id + 1, component_type::kUnknown);
        int32_t offset = table[id];
        if (offset == component_type::kUnknown) {
            U* p = dynamic_cast<U*>(c);
            offset = p ? static_cast<int32_t>(reinterpret_cast<char*>(p) - reinterpret_cast<char*>(c))
                       : component_type::kNotA;
            // One being torn down answers for the base it is shrinking to: only whole ones are remembered.
            if (!c->pendingDestroy_) table[id] = offset;
        }
        if (offset == component_type::kNotA) return nullptr;
        if constexpr (requires { static_cast<U*>(c); })
            return static_cast<U*>(c);
        else
            return reinterpret_cast<U*>(reinterpret_cast<char*>(c) + offset);
    }
}

}  // namespace engine

// The component templates above are defined with GameObject; bring both in so every user of a component
// sees the definitions (a declaration alone links only by luck).
#include "engine/core/Transform.h"
