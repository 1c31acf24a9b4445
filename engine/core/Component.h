#pragma once
// Components and their lifecycle. A Behaviour can be enabled and disabled; a MonoBehaviour is the game's
// scripted component with the lifecycle hooks, the physics messages and timed routines.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class CloneMap;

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
    friend GameObject* Instantiate(const GameObject*, Transform*);
    GameObject* gameObject_ = nullptr;
    std::function<std::unique_ptr<Component>(const Component&)> cloner_;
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
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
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
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

  private:
    friend class GameObject;
    friend class Runtime;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not since
    int runtimeIndex_ = -1;      // slot in the runtime's update list
};

class MonoBehaviour : public Behaviour {
  public:
    Coroutine StartCoroutine(Routine routine);
    // Stops the routine if it is still running; the handle then answers not running.
    void StopCoroutine(const Coroutine& handle);
    void StopAllCoroutines();

  protected:
    MonoBehaviour() = default;
    MonoBehaviour(const MonoBehaviour& other) : Behaviour(other) {}
};

}  // namespace engine

// The component templates above are defined with GameObject; bring both in so every user of a component
// sees the definitions (a declaration alone links only by luck).
#include "engine/core/Transform.h"
