#pragma once
// The scene singleton every manager derives from. `Instance` answers the registered instance, else finds
// one in the scene, else creates an object named after the type; a second copy removes itself.

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "framework/core/TypeName.h"

namespace Orvik {

// Files a node under one of the scene structure's groups; defined with GameStructure.
void FileUnderGameStructure(engine::Transform* node, int type);

template <class T>
class SingletonBehaviour : public engine::MonoBehaviour {
  public:
    static T* Instance() {
        if (T* registered = instance.get()) return registered;
        if (T* found = engine::GameObject::FindObjectOfType<T>()) {
            instance = found;
            return found;
        }
        const std::string name = TypeNameOf<T>();
        engine::Debug::Log("Create singleton object: " + name);
        if (engine::Runtime::Current()) {
            engine::GameObject* go = engine::GameObject::Create(name);
            T* created = go->AddComponent<T>();
            if (!instance) instance = created;
            if (T* registered = instance.get()) return registered;
        }
        engine::Debug::LogWarning("Can't find singleton object: " + name);
        engine::Debug::LogError("Can't create singleton object: " + name);
        return nullptr;
    }

  protected:
    SingletonBehaviour() = default;
    SingletonBehaviour(const SingletonBehaviour& other) : engine::MonoBehaviour(other) {}

    // The creation hook. Derived singletons call it first and skip their own set-up when it says this is a
    // duplicate that is removing itself.
    void Awake() override { CheckInstance(); }

    bool CheckInstance() {
        if (!instance) {
            instance = static_cast<T*>(this);
            return true;
        }
        if (instance.get() != static_cast<T*>(this)) {
            engine::Destroy(this);
            return false;
        }
        return true;
    }

    template <class Group>
    void SetParent(Group type) {
        FileUnderGameStructure(transform(), static_cast<int>(type));
    }

    void DontDestroyOnLoad() { engine::DontDestroyOnLoad(gameObject()); }

    bool IsRegisteredInstance() const { return instance.get() == static_cast<const T*>(this); }

  private:
    static inline engine::Ref<T> instance;
};

}  // namespace Orvik
