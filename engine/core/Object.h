#pragma once
// Base of everything the engine can destroy, and the handle that answers "missing" afterwards.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object {
  public:
    virtual ~Object() = default;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int GetInstanceID() const { return id_; }

    // Ask for destruction after the current frame's updates; the object answers missing from then on.
    static void Destroy(Object* obj);

    // Weak token that expires when the object is really deleted.
    std::weak_ptr<const void> lifeToken() const { return life_; }

  protected:
    Object();
    // A copy is a new object: its own id and life token, the same name.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;

    virtual void RequestDestroy() = 0;

  private:
    std::string name_;
    int id_;
    std::shared_ptr<const void> life_;
};

// A reference to an engine object that answers missing once the object is destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) life_ = static_cast<const Object*>(p)->lifeToken();
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return ptr_ && !life_.expired() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace engine
