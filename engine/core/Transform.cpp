/*
 * Keeps a tree of nodes whose world matrix and rotation are computed only when read. Local setters
 * store their value and call MarkDirty, which raises the version, notes the change for watchers
 * and flags the nodes below; the next read rebuilds the cache through the parents. World-space
 * setters convert into the parent's frame and end in the local setters.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

std::vector<Transform*>& Transform::WatchedChanges() {
    static std::vector<Transform*> list;
    return list;
}

// Swapping gives the shared list the caller's old buffer, so its capacity is reused. Clearing the
// flags lets the same nodes be listed again.
void Transform::TakeWatchedChanges(std::vector<Transform*>& out) {
    out.clear();
    out.swap(WatchedChanges());
    for (Transform* t : out) t->listed_ = false;
}

void Transform::Unwatch() {
    if (watchers_ > 0 && --watchers_ == 0) watchTag_ = -1;
}

// The shared list holds bare pointers, so a node still listed has to leave it before it is gone.
Transform::~Transform() {
    if (listed_) std::erase(WatchedChanges(), this);
}

void Transform::MarkDirty() {
    // Raised even when the node is dirty already, so two moves with no read between them both
    // count.
    ++version_;
    NoteWatchedChange();
    if (dirty_) {
        // Children of a dirty node are dirty already, unless they were re-parented since; check them.
        for (Transform* c : children_)
            if (!c->dirty_) c->MarkDirty();
        return;
    }
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

// Reading a node first brings its parents up to date, so cleaning a child cleans its ancestors
// too; this is what lets MarkDirty skip children that are dirty already.
const Matrix4x4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        if (parent_) {
            world_ = parent_->localToWorldMatrix() * local;
            worldRotation_ = (parent_->rotation() * localRotation_).normalized();
        } else {
            world_ = local;
            worldRotation_ = localRotation_;
        }
        dirty_ = false;
    }
    return world_;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q.normalized();
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

Vector3 Transform::position() const {
    const Matrix4x4& m = localToWorldMatrix();
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

Quaternion Transform::rotation() const {
    // Called for its side effect: it refreshes worldRotation_.
    localToWorldMatrix();
    return worldRotation_;
}

// Multiplies scales axis by axis and ignores the rotations between nodes: (1, 2, 1) under (2, 2,
// 2) gives (2, 4, 2).
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
    return s;
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::Translate(Vector3 v, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(v) : v));
}

void Transform::Rotate(Vector3 euler, Space space) {
    Quaternion e = Quaternion::Euler(euler);
    // Multiplying on the right turns about the node's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * e);
    else
        SetRotation(e * rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space space) {
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    else
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 d = target - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
    if (d.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::LookAt(const Transform* target, Vector3 worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    return localToWorldMatrix().MultiplyPoint3x4(p);
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    // Undo translation, rotation, then scale, without a general inverse.
    Vector3 local = Quaternion::Inverse(rotation()) * (p - position());
    // For an unrotated node at (10, 0, 0) with scale 2, the world point (14, 0, 0) becomes (2, 0,
    // 0). An axis scaled to zero answers 0 instead of dividing.
    Vector3 s = lossyScale();
    return {s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0, s.z != 0 ? local.z / s.z : 0};
}

Vector3 Transform::TransformVector(Vector3 v) const {
    return localToWorldMatrix().MultiplyVector(v);
}

void Transform::RemoveChild(Transform* child) {
    std::erase(children_, child);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // Read before the links change, because afterwards the new parent would enter into the
    // answers.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) parent_->RemoveChild(this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        // Written straight to the fields, so the one MarkDirty below covers all three.
        localPosition_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
        localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * wr).normalized() : wr;
        if (parent_) {
            Vector3 ps = parent_->lossyScale();
            localScale_ = {ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0,
                           ps.z != 0 ? ws.z / ps.z : 0};
        } else {
            localScale_ = ws;
        }
    }
    dirty_ = false;  // force MarkDirty to walk the subtree
    MarkDirty();
    // Runs once links and placement are settled; a node without a parent counts as under an active
    // one.
    GameObject* go = gameObject();
    if (go && !go->isTemplate())
        go->UpdateActiveInHierarchy(parent_ ? parent_->gameObject()->activeInHierarchy() : true);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// With "a/b" the head is "a" and the rest "b". When children share a name, a later one is tried if
// the rest is not found under an earlier one.
Transform* Transform::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject()->name() != head) continue;
        if (slash == std::string::npos) return c;
        if (Transform* t = c->Find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    std::erase(sib, this);
    // The index counts without this node: moving A to 2 in A, B, C first leaves B, C, and
    // inserting at 2 gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Each SetParent call takes the child out of children_, which ends the loop; world placements are
// kept.
void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr);
}

}  // namespace engine
