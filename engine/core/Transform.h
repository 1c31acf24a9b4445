#pragma once
// The node: local placement, parent and children, with world matrices cached behind dirty flags.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
  public:
    Transform() = default;

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalPosition(Vector3 p);
    void SetLocalRotation(Quaternion q);
    void SetLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }
    // The shortest turn that takes world up to the new up; any earlier heading is lost.
    void SetUp(Vector3 u) { SetRotation(Quaternion::FromToRotation(Vector3::up(), u)); }

    void Translate(Vector3 v, Space space = Space::Self);
    void Rotate(Vector3 euler, Space space = Space::Self);
    void Rotate(Vector3 axis, float angle, Space space = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform* target, Vector3 worldUp = Vector3::up());

    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const;
    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    Transform* parent() const { return parent_; }
    // Keeps the world placement unless told otherwise.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    const std::vector<Transform*>& children() const { return children_; }
    // Direct child by name; "a/b" walks down.
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform* other) const;
    void DetachChildren();

    // A counter that changes whenever the world placement may have changed; renderers and colliders
    // compare it to skip work for nodes that did not move.
    uint32_t version() const { return version_; }

    // Nodes copied into another world (the physics world's colliders and bodies) are watched: a watched
    // node whose placement may have changed, or whose object changed layer, goes once on the list of
    // watched changes, which the watcher takes at its next look instead of looking at every node it has.
    // `tag` is the watcher's own number for the node.
    void Watch(int tag) {
        ++watchers_;
        watchTag_ = tag;
    }
    void Unwatch();
    int watchTag() const { return watchTag_; }
    // Hands over the nodes changed since the last call, in no order, and empties the list.
    static void TakeWatchedChanges(std::vector<Transform*>& out);
    // For the watcher writing back a placement it holds already: `write` changes the node without putting
    // it on the list of watched changes (nodes below it go on the list as they would).
    template <class Write>
    void WriteAsWatcher(Write&& write) {
        const bool listed = listed_;
        listed_ = true;
        write(*this);
        listed_ = listed;
    }

    ~Transform() override;

  private:
    friend class GameObject;
    friend class Runtime;
    void MarkDirty();
    void NoteWatchedChange() {
        if (watchers_ > 0 && !listed_) {
            listed_ = true;
            WatchedChanges().push_back(this);
        }
    }
    static std::vector<Transform*>& WatchedChanges();
    void RemoveChild(Transform* child);

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Matrix4x4 world_;
    mutable Quaternion worldRotation_;
    mutable bool dirty_ = true;
    bool listed_ = false;  // on the list of watched changes
    int watchers_ = 0;
    int watchTag_ = -1;
    uint32_t version_ = 0;
};

}  // namespace engine

#include "engine/core/GameObject.h"

#include "engine/core/GameObject.h"
