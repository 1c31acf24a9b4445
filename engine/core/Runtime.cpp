#include "engine/core/Runtime.h"

#include <time.h>

#include <algorithm>
#include <bit>

#include "engine/core/CoroutineScheduler.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {
Runtime* current = nullptr;

// This thread's CPU time: what the frame cost, whatever else the machine was doing.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
}  // namespace

Runtime::Runtime()
    : coroutines_(std::make_unique<CoroutineScheduler>(time_)),
      scenes_(std::make_unique<SceneManagerImpl>()),
      resources_(std::make_unique<ResourcesImpl>()),
      previous_(current) {
    current = this;
    owned_.reserve(1024);
    sceneObjects_.reserve(1024);
    behaviours_.reserve(2048);
    for (auto& list : live_) list.reserve(2048);
    liveMerged_.reserve(2048);
    liveAdded_.reserve(256);
    liveJoining_.reserve(256);
}

Runtime::~Runtime() {
    for (GameObject* go : sceneObjects_) go->keptAcrossLoads_ = false;
    DestroySceneObjects();
    systems_.clear();
    // Templates last: nothing of the scene refers to them any more.
    for (auto& go : owned_) go->transform_->children_.clear();
    behaviours_.clear();
    enabled_.clear();
    pendingStart_.clear();
    owned_.clear();
    coroutines_.reset();
    current = previous_;
}

uint32_t Runtime::NextSystemId() {
    static uint32_t last = 0;
    return ++last;
}

Runtime* Runtime::Current() {
    return current;
}

void Runtime::Register(GameObject* go, std::unique_ptr<GameObject> owned) {
    // This index is the object's slot in owned_, which lets DestroyNow free it without a search.
    // Templates are owned but stay out of sceneObjects_, so scene teardown passes them by.
    go->runtimeIndex_ = static_cast<int>(owned_.size());
    owned_.push_back(std::move(owned));
    if (!go->isTemplate()) sceneObjects_.push_back(go);
}

void Runtime::AdoptClone(GameObject* go) {
    sceneObjects_.push_back(go);
    for (auto& c : go->components_)
        if (Behaviour* b = c->behaviour_) RegisterBehaviour(b);
}

namespace {
// The update messages each class (by its component type id) was found not to have. A class has a message
// or it has not: what one instance showed holds for every other, so a copy woken for the first time does
// not join a list only to be pruned from it, which makes the lists anew.
std::vector<uint8_t>& LacksOfClass() {
    static std::vector<uint8_t> lacks;
    return lacks;
}
}  // namespace

void Runtime::TakeKnownLacks(Behaviour* b) {
    if (const std::vector<uint8_t>& known = LacksOfClass(); b->typeId_ != 0 && b->typeId_ < known.size())
        b->lacks_ |= known[b->typeId_];
}

void Runtime::NoteLack(const Behaviour* b, uint8_t message) {
    if (b->typeId_ == 0) return;
    std::vector<uint8_t>& known = LacksOfClass();
    if (known.size() <= b->typeId_) known.resize(b->typeId_ + 1, 0);
    known[b->typeId_] |= message;
}

void Runtime::RegisterBehaviour(Behaviour* b) {
    b->runtimeIndex_ = static_cast<int>(behaviours_.size());
    behaviours_.push_back(b);
    TakeKnownLacks(b);
    liveStale_ = true;
}

void Runtime::UnregisterBehaviour(Behaviour* b) {
    LeaveEnabled(b);
    if (b->runtimeIndex_ >= 0 && b->runtimeIndex_ < static_cast<int>(behaviours_.size()) &&
        behaviours_[static_cast<size_t>(b->runtimeIndex_)] == b) {
        behaviours_[static_cast<size_t>(b->runtimeIndex_)] = nullptr;
        holes_ = true;
    }
    b->runtimeIndex_ = -1;
    std::erase(pendingStart_, b);
    std::erase(liveJoining_, b);
}

void Runtime::AwakeAndEnable(Behaviour* b) {
    GameObject* go = b->gameObject();
    if (!b->awoken_) {
        b->awoken_ = true;
        b->Awake();
    }
    if (b->pendingDestroy_ || !go->activeInHierarchy() || !b->enabled_ || b->enableCalled_) return;
    b->enableCalled_ = true;
    if (current) {
        current->liveStale_ = true;
        current->JoinEnabled(b);
        if (b->started_) current->NoteJoining(b);
    }
    b->JoinRegistries();
    b->OnEnable();
    if (!b->started_ && current) current->pendingStart_.push_back(b);
}

void Runtime::Disable(Behaviour* b) {
    if (b->enableCalled_) {
        b->enableCalled_ = false;
        if (current) {
            current->LeaveEnabled(b);
            if (b->liveMark_ == current->liveMark_) ++current->liveLeft_;
        }
        b->LeaveRegistries();
        b->OnDisable();
    }
}

void Runtime::QueueDestroy(GameObject* go) {
    destroyQueue_.push_back(go);
}

void Runtime::QueueDestroy(Behaviour* c) {
    componentDestroyQueue_.push_back(c);
}

void Runtime::RunPendingStarts() {
    // Start may create objects whose Start then runs in this same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i];
        if (b->started_ || b->pendingDestroy_ || !b->enableCalled_) continue;
        b->started_ = true;
        NoteJoining(b);
        b->Start();
    }
    std::erase_if(pendingStart_, [](Behaviour* b) { return b->started_ || !b->enableCalled_; });
}

void Runtime::JoinEnabled(Behaviour* b) {
    if (b->enabledIndex_ >= 0) return;
    b->enabledIndex_ = static_cast<int>(enabled_.size());
    enabled_.push_back(b);
}

void Runtime::LeaveEnabled(Behaviour* b) {
    const int i = b->enabledIndex_;
    if (i < 0 || i >= static_cast<int>(enabled_.size()) || enabled_[static_cast<size_t>(i)] != b) return;
    enabled_[static_cast<size_t>(i)] = enabled_.back();
    enabled_[static_cast<size_t>(i)]->enabledIndex_ = i;
    enabled_.pop_back();
    b->enabledIndex_ = -1;
}

void Runtime::NoteJoining(Behaviour* b) {
    liveStale_ = true;
    if (b->liveMark_ != liveMark_) liveJoining_.push_back(b);
}

void Runtime::RefreshLive() {
    if (liveRebuild_ || livePrune_) {
        RebuildLive();
    } else {
        const size_t entries = live_[0].size() + live_[1].size() + live_[2].size();
        if (liveLeft_ * 2 > entries / 3 + 64) DropLeft();
        MergeJoining();
    }
    liveJoining_.clear();
    liveStale_ = false;
    livePrune_ = false;
}

void Runtime::DropLeft() {
    // The entries of behaviours switched off since; each may join again once it is switched on.
    auto left = [this](uint32_t slot) {
        Behaviour* b = behaviours_[slot];
        if (b && b->enableCalled_ && !b->pendingDestroy_) return false;
        if (b) b->liveMark_ = 0;
        return true;
    };
    for (auto& list : live_) std::erase_if(list, left);
    liveLeft_ = 0;
}

void Runtime::RebuildLive() {
    ++liveMark_;
    for (auto& list : live_) list.clear();
    for (Behaviour* b : enabled_) {  // every one has had its OnEnable and not yet its OnDisable
        const int slot = b->runtimeIndex_;
        if (slot < 0 || !b->started_ || b->pendingDestroy_) continue;
        TakeKnownLacks(b);
        b->liveMark_ = liveMark_;
        for (int m = 0; m < 3; ++m)
            if (!(b->lacks_ & (1u << m))) live_[m].push_back(static_cast<uint32_t>(slot));
    }
    // In update-list order, as the passes call them.
    for (auto& list : live_) std::sort(list.begin(), list.end());
    liveRebuild_ = false;
    liveLeft_ = 0;
}

void Runtime::MergeJoining() {
    // Those still callable that have no entry yet (one switched off and on again kept its entry).
    size_t kept = 0;
    for (Behaviour* b : liveJoining_) {
        const int slot = b->runtimeIndex_;
        if (b->liveMark_ == liveMark_ || slot < 0 || !b->started_ || !b->enableCalled_ || b->pendingDestroy_)
            continue;
        TakeKnownLacks(b);
        b->liveMark_ = liveMark_;
        liveJoining_[kept++] = b;
    }
    liveJoining_.resize(kept);
    if (liveJoining_.empty()) return;
    for (int m = 0; m < 3; ++m) {
        liveAdded_.clear();
        for (const Behaviour* b : liveJoining_)
            if (!(b->lacks_ & (1u << m))) liveAdded_.push_back(static_cast<uint32_t>(b->runtimeIndex_));
        if (liveAdded_.empty()) continue;
        std::sort(liveAdded_.begin(), liveAdded_.end());
        std::vector<uint32_t>& list = live_[m];
        liveMerged_.resize(list.size() + liveAdded_.size());
        std::merge(list.begin(), list.end(), liveAdded_.begin(), liveAdded_.end(), liveMerged_.begin());
        list.swap(liveMerged_);
    }
}

template <class F>
void Runtime::ForEachBehaviour(uint8_t message, F&& f) {
    // Every behaviour is looked at again just before its call: one switched off, or destroyed, by an
    // earlier one in the pass is skipped.
    auto visit = [&](size_t i) {
        Behaviour* b = behaviours_[i];
        if (!b || !b->started_ || !b->enableCalled_ || b->pendingDestroy_ || (b->lacks_ & message)) return;
        f(b);
        // The class has no such message after all: leave it out from the next pass on.
        if (b->lacks_ & message) {
            livePrune_ = true;
            NoteLack(b, message);
        }
    };
    if (liveStale_ || livePrune_) RefreshLive();
    const std::vector<uint32_t>& live = live_[std::countr_zero(message)];
    for (size_t k = 0; k < live.size(); ++k) {
        const size_t i = live[k];
        visit(i);
        if (!liveStale_) continue;
        // A call switched a behaviour on (or added one): the rest of the pass walks the whole list, by
        // index, as the slots after this one stand now. Behaviours created during the pass are appended
        // and skipped (not started).
        for (size_t j = i + 1; j < behaviours_.size(); ++j) visit(j);
        return;
    }
}

void Runtime::RunFixedSteps() {
    fixedAccumulator_ += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    while (step > 0 && fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        RunPendingStarts();
        ForEachBehaviour(Behaviour::kLacksFixedUpdate, [](Behaviour* b) { b->FixedUpdate(); });
        const double physicsStart = measuring_ ? CpuSeconds() : 0;
        for (auto& s : systems_) s.system->PhysicsStep(time_.fixedDeltaTime);
        if (measuring_) costs_.physics += CpuSeconds() - physicsStart;
        ++time_.physicsSteps;
        coroutines_->ResumeFixedStep();
        time_.inFixedStep = false;
    }
}

void Runtime::Step(double realDeltaSeconds) {
    const double frameStart = measuring_ ? CpuSeconds() : 0;
    costs_ = {};
    if (realDeltaSeconds < 0) realDeltaSeconds = 0;
    time_.realtime += realDeltaSeconds;
    const double dt = std::min(realDeltaSeconds, static_cast<double>(time_.maximumDeltaTime));
    ++time_.frameCount;
    time_.unscaledDeltaTime = static_cast<float>(dt);
    time_.deltaTime = static_cast<float>(dt * time_.timeScale);
    time_.unscaledTime += dt;
    time_.time += dt * time_.timeScale;

    RunPendingStarts();
    RunFixedSteps();
    for (auto& s : systems_) s.system->PollInput();
    RunPendingStarts();
    ForEachBehaviour(Behaviour::kLacksUpdate, [](Behaviour* b) { b->Update(); });
    coroutines_->ResumeFrame();
    ForEachBehaviour(Behaviour::kLacksLateUpdate, [](Behaviour* b) { b->LateUpdate(); });
    const double drawStart = measuring_ ? CpuSeconds() : 0;
    for (auto& s : systems_) s.system->Render();
    if (measuring_) costs_.drawing = CpuSeconds() - drawStart;
    coroutines_->ResumeEndOfFrame();
    FlushDestroys();
    for (auto& s : systems_) s.system->EndFrame();
    // Only the slots after the first hole move; in a frame where nothing left, nothing is touched.
    if (auto hole = holes_ ? std::find(behaviours_.begin(), behaviours_.end(), nullptr) : behaviours_.end();
        hole != behaviours_.end()) {
        const size_t from = static_cast<size_t>(hole - behaviours_.begin());
        behaviours_.erase(std::remove(hole, behaviours_.end(), nullptr), behaviours_.end());
        for (size_t i = from; i < behaviours_.size(); ++i)
            behaviours_[i]->runtimeIndex_ = static_cast<int>(i);
        liveStale_ = true;
        liveRebuild_ = true;
    }
    holes_ = false;
    scenes_->RunPendingLoad();
    if (measuring_) {
        costs_.logic = std::max(0.0, CpuSeconds() - frameStart - costs_.physics - costs_.drawing);
        lastCosts_ = costs_;
    }
}

void Runtime::RunFrames(int n, double dt) {
    for (int i = 0; i < n && !quitRequested_; ++i) Step(dt);
}

namespace {
// Lifecycle ends for the whole subtree before any of it is deleted.
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* c : go->transform()->children()) CollectSubtree(c->gameObject(), out);
}
}  // namespace

void Runtime::DestroyNow(GameObject* go) {
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    for (GameObject* g : subtree) {
        g->pendingDestroy_ = true;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Behaviour* b = g->components_[i]->behaviour_;
            if (!b) continue;
            Disable(b);
            if (MonoBehaviour* m = b->monoBehaviour_) coroutines_->StopAll(m);
        }
    }
    for (GameObject* g : subtree)
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Behaviour* b = g->components_[i]->behaviour_;
            if (b && b->awoken_) {
                b->awoken_ = false;
                b->OnDestroy();
            }
        }
    if (Transform* p = go->transform()->parent()) p->RemoveChild(go->transform());
    go->transform()->parent_ = nullptr;
    // One sweep of each list for the whole subtree, not one per object: a scene's teardown deletes
    // thousands of objects.
    for (GameObject* g : subtree) g->leaving_ = true;
    auto leaving = [](const GameObject* g) { return g->leaving_; };
    std::erase_if(sceneObjects_, leaving);
    std::erase_if(destroyQueue_, leaving);
    for (GameObject* g : subtree) {
        for (auto& c : g->components_) {
            if (Behaviour* b = c->behaviour_) UnregisterBehaviour(b);
            std::erase(componentDestroyQueue_, c.get());
            if (MonoBehaviour* m = c->monoBehaviour_) coroutines_->StopAll(m);
        }
        g->transform()->children_.clear();
        const size_t idx = static_cast<size_t>(g->runtimeIndex_);
        if (idx < owned_.size() && owned_[idx].get() == g) {
            if (idx + 1 != owned_.size()) {
                std::swap(owned_[idx], owned_.back());
                owned_[idx]->runtimeIndex_ = static_cast<int>(idx);
            }
            owned_.pop_back();
        }
    }
}

void Runtime::FlushDestroys() {
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        if (!componentDestroyQueue_.empty()) {
            Component* c = componentDestroyQueue_.back();
            componentDestroyQueue_.pop_back();
            GameObject* go = c->gameObject();
            Behaviour* b = c->behaviour_;
            if (b) {
                Disable(b);
                if (MonoBehaviour* m = b->monoBehaviour_) coroutines_->StopAll(m);
                if (b->awoken_) {
                    b->awoken_ = false;
                    b->OnDestroy();
                }
                UnregisterBehaviour(b);
            }
            std::erase_if(go->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            continue;
        }
        GameObject* go = destroyQueue_.front();
        DestroyNow(go);
    }
}

void Runtime::DestroySceneObjects() {
    std::vector<GameObject*> roots;
    for (GameObject* go : sceneObjects_)
        if (!go->transform()->parent() && !go->keptAcrossLoads_) roots.push_back(go);
    for (GameObject* go : roots) DestroyNow(go);
    // Objects created by OnDestroy handlers during the teardown go too.
    bool again = true;
    // DestroyNow erases from sceneObjects_ and invalidates the iterators, so the scan starts over
    // after each object.
    while (again) {
        again = false;
        for (GameObject* go : sceneObjects_)
            if (!go->transform()->parent() && !go->keptAcrossLoads_) {
                DestroyNow(go);
                again = true;
                break;
            }
    }
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
}

}  // namespace engine
