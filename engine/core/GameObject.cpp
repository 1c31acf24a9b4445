/*
 * Builds, searches, activates, clones and destroys scene objects, with the current Runtime owning
 * them and running their lifecycle. An object's effective state, activeInHierarchy_, is derived
 * from its own switch and its parent's state, and a change is pushed down the tree by
 * UpdateActiveInHierarchy. Templates hold the same data but skip registration and waking.
 * Instantiate relies on that: it copies the nodes, then the components, then remaps references,
 * and only then turns the copies live and wakes them.
 */
#include "engine/core/GameObject.h"

#include <stdexcept>

#include "engine/core/CoroutineScheduler.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
Runtime& CurrentRuntime() {
    Runtime* rt = Runtime::Current();
    if (!rt) throw std::logic_error("no engine runtime: create an engine::Runtime first");
    return *rt;
}

}  // namespace

// The node is added by hand rather than through AddComponent, so it has no cloner_; CloneTree
// copies its local position, rotation and scale instead.
GameObject::GameObject(std::string name, bool isTemplate) : template_(isTemplate) {
    SetName(std::move(name));
    activeInHierarchy_ = !isTemplate;
    auto t = std::make_unique<Transform>();
    t->typeId_ = component_type::Of<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    components_.push_back(std::move(t));
}

// This body runs before components_ is destroyed. GetComponent skips flagged components, so a
// destructor that looks for a sibling gets null rather than a half-destroyed object.
GameObject::~GameObject() {
    // Components going one by one must not be taken for what they are while half gone.
    for (auto& c : components_) c->pendingDestroy_ = true;
}

GameObject* GameObject::Create(std::string name) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), false));
    GameObject* go = owned.get();
    CurrentRuntime().Register(go, std::move(owned));
    return go;
}

GameObject* GameObject::CreateTemplate(std::string name) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), true));
    GameObject* go = owned.get();
    CurrentRuntime().Register(go, std::move(owned));
    return go;
}

void GameObject::RequestDestroy() {
    if (pendingDestroy_) return;
    // Set at once, so Find and the tag searches skip the object from here on, while the deletion
    // itself is left to the runtime's queue. The flag also keeps a second request from queueing it
    // twice.
    pendingDestroy_ = true;
    if (Runtime* rt = Runtime::Current()) rt->QueueDestroy(this);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->gameObject_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    // On a template the component is only stored; its clones are woken by Instantiate.
    if (template_) return;
    if (Behaviour* b = raw->behaviour_) {
        CurrentRuntime().RegisterBehaviour(b);
        if (activeInHierarchy_) Runtime::AwakeAndEnable(b);
    }
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Children derive their state from this one, so if it did not change, nothing below it can
    // have changed either.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Indexed, because a callback may add components and reallocate the vector, which would
    // invalidate iterators.
    for (size_t i = 0; i < components_.size(); ++i) {
        Behaviour* b = components_[i]->behaviour_;
        if (!b) continue;
        if (now) {
            if (!activeInHierarchy_) break;  // an earlier component deactivated us again
            Runtime::AwakeAndEnable(b);
        } else {
            Runtime::Disable(b);
            if (MonoBehaviour* m = b->monoBehaviour_) Runtime::Current()->coroutines().StopAll(m);
        }
    }
    // Passes the field rather than `now`: if a component switched this object off again while it
    // was waking, the children must receive false, not the outdated true.
    for (size_t i = 0; i < transform_->children_.size(); ++i)
        transform_->children_[i]->gameObject()->UpdateActiveInHierarchy(activeInHierarchy_);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    if (template_) return;
    Transform* p = transform_->parent();
    // Under an inactive parent, SetActive(true) only records the switch: false && true is still
    // false, so no callback runs until the parent becomes active.
    UpdateActiveInHierarchy(p ? p->gameObject()->activeInHierarchy_ : true);
}

const std::vector<GameObject*>& GameObject::AllSceneObjects() {
    return CurrentRuntime().sceneObjects();
}

GameObject* GameObject::Find(const std::string& name) {
    // Names need not be unique; the first match in the runtime's list wins.
    for (GameObject* go : AllSceneObjects())
        if (go->activeInHierarchy_ && !go->pendingDestroy_ && go->name() == name) return go;
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (GameObject* go : AllSceneObjects())
        if (go->activeInHierarchy_ && !go->pendingDestroy_ && go->tag_ == tag) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (GameObject* go : AllSceneObjects())
        if (go->activeInHierarchy_ && !go->pendingDestroy_ && go->tag_ == tag) out.push_back(go);
    return out;
}

namespace {
// Copies the tree without running any lifecycle; the caller activates the result.
GameObject* CloneTree(const GameObject* src, CloneMap& map, std::vector<GameObject*>& made) {
    GameObject* copy = GameObject::CreateTemplate(src->name());
    // Recorded before the recursion, so `made` lists every parent ahead of its children; the
    // waking loop in Instantiate depends on that order.
    made.push_back(copy);
    map.Add(src, copy);
    map.Add(src->transform(), copy->transform());
    copy->SetTag(src->tag());
    copy->SetLayer(src->layer());
    copy->SetActive(src->activeSelf());
    Transform* t = copy->transform();
    const Transform* st = src->transform();
    t->SetLocalPosition(st->localPosition());
    t->SetLocalRotation(st->localRotation());
    t->SetLocalScale(st->localScale());
    for (Transform* child : st->children()) {
        GameObject* c = CloneTree(child->gameObject(), map, made);
        c->transform()->SetParent(t, false);
    }
    return copy;
}
}  // namespace

// The clone is built as a template first so that no lifecycle runs while fields are still being copied;
// it then becomes a scene object and wakes up as a whole.
GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original) {
        Debug::LogError("The Object you want to instantiate is null.");
        return nullptr;
    }
    Runtime& rt = CurrentRuntime();
    CloneMap map;
    std::vector<GameObject*> made;
    GameObject* root = CloneTree(original, map, made);
    root->SetName(original->name() + "(Clone)");
    std::vector<std::pair<const Component*, Component*>> pairs;
    // Walk both trees in step to copy components.
    std::vector<std::pair<const GameObject*, GameObject*>> stack{{original, root}};
    while (!stack.empty()) {
        auto [src, dst] = stack.back();
        stack.pop_back();
        for (auto& c : src->components()) {
            // The node was already copied by CloneTree. Components whose type cannot be
            // copy-constructed have no cloner_ and are left out of the clone.
            if (c.get() == src->transform() || !c->cloner_) continue;
            std::unique_ptr<Component> copy = c->cloner_(*c);
            // Carried over so that the clone can itself be cloned.
            copy->cloner_ = c->cloner_;
            copy->typeId_ = c->typeId_;
            copy->gameObject_ = dst;
            map.Add(c.get(), copy.get());
            pairs.emplace_back(c.get(), copy.get());
            dst->components_.push_back(std::move(copy));
        }
        for (size_t i = 0; i < src->transform()->children().size(); ++i)
            stack.emplace_back(src->transform()->GetChild(static_cast<int>(i))->gameObject(),
                               dst->transform()->GetChild(static_cast<int>(i))->gameObject());
    }
    // Runs only once the map is complete, so a component on the root can remap a reference to one
    // on the deepest child.
    for (auto& [src, copy] : pairs) copy->OnCloned(map);
    // Become scene objects, then wake up top-down.
    for (GameObject* go : made) {
        go->template_ = false;
        go->activeInHierarchy_ = false;
        rt.AdoptClone(go);
    }
    // Parented before waking, so that the new parent's state decides whether the clone wakes at
    // all.
    if (parent) root->transform()->SetParent(parent, false);
    // Activate in tree order: each node from its parent's state.
    for (GameObject* go : made) {
        Transform* p = go->transform()->parent();
        bool parentActive = p ? p->gameObject()->activeInHierarchy() : true;
        // If a child is switched off, its own children see parentActive false and stay asleep too.
        // The last test skips an object that an earlier callback has already activated.
        if (go->activeSelf() && parentActive && !go->activeInHierarchy_) {
            go->activeInHierarchy_ = true;
            // The state is checked at each step, so a component that deactivates the object keeps
            // the later ones from waking.
            for (size_t i = 0; i < go->components_.size() && go->activeInHierarchy_; ++i)
                if (Behaviour* b = go->components_[i]->behaviour_) Runtime::AwakeAndEnable(b);
        }
    }
    return root;
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    // An active clone has already run Awake and OnEnable when the pose is set below, so those
    // callbacks still see the original's local pose.
    GameObject* go = Instantiate(original, parent);
    if (go) go->transform()->SetPositionAndRotation(position, rotation);
    return go;
}

void Destroy(Object* obj) {
    Object::Destroy(obj);
}

void DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    obj->transform()->SetParent(nullptr);
    // Only this object is flagged; its children get no flag of their own.
    obj->keptAcrossLoads_ = true;
}

}  // namespace engine
