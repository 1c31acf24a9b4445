#pragma once
// The frame loop and the owner of every live object. One runtime is current at a time: the program makes
// one, and each test makes its own.
//
// Frame order: pending Starts -> fixed steps (FixedUpdate, physics step and its messages, fixed-step
// routines; as many as the scaled clock asks for) -> input -> Update -> timed routines -> LateUpdate ->
// render -> end-of-frame routines -> deferred destroys -> pending scene load.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Behaviour;
class Component;
class CoroutineScheduler;
class SceneManagerImpl;
class ResourcesImpl;

// A server-backed part of the engine (physics, input, render, audio) that the frame loop drives.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    // After each fixed step's FixedUpdate calls: advance the world and send its messages.
    virtual void PhysicsStep(float /*fixedDeltaTime*/) {}
    // Once per frame, before Update.
    virtual void PollInput() {}
    // Once per frame, after LateUpdate.
    virtual void Render() {}
    // Once per frame, after deferred destroys.
    virtual void EndFrame() {}
    // After a scene load destroyed the old scene's objects, before the new scene is built.
    virtual void OnSceneUnloaded() {}
};

struct TimeState {
    double time = 0;          // scaled, at the start of the frame
    double unscaledTime = 0;  // unscaled, at the start of the frame
    double realtime = 0;      // real time since start-up (the injected clock)
    double fixedTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    uint64_t frameCount = 0;
    uint64_t physicsSteps = 0;
    bool inFixedStep = false;
    int targetFrameRate = -1;
};

// Where one frame's CPU time went, in seconds of the frame loop's own CPU clock (when the runtime measures).
struct FrameCosts {
    double logic = 0;    // Update and the other lifecycle calls, timed routines, input, destroys, loads
    double physics = 0;  // the physics steps, their messages included
    double drawing = 0;  // the render pass
};

class Runtime {
  public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The current runtime; null when none exists.
    static Runtime* Current();

    // Runs one frame whose real duration was `realDeltaSeconds` (the injected clock).
    void Step(double realDeltaSeconds);
    // Runs n frames of exactly dt seconds each.
    void RunFrames(int n, double dt = 1.0 / 60.0);

    template <class T>
    T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        systems_.push_back({SystemId<T>(), std::move(system)});
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        const uint32_t id = SystemId<T>();
        for (auto& s : systems_)
            if (s.type == id) return static_cast<T*>(s.system.get());
        return nullptr;
    }

    TimeState& time() { return time_; }
    CoroutineScheduler& coroutines() { return *coroutines_; }
    SceneManagerImpl& scenes() { return *scenes_; }
    ResourcesImpl& resources() { return *resources_; }

    // Scene objects (not templates), in creation order.
    const std::vector<GameObject*>& sceneObjects() const { return sceneObjects_; }

    // Destroys everything not kept across loads at once (used by scene loads).
    void DestroySceneObjects();

    std::vector<EngineSystem*> systemsForSceneUnload() const {
        std::vector<EngineSystem*> out;
        for (auto& s : systems_) out.push_back(s.system.get());
        return out;
    }

    // Lifecycle steps shared by activation, enabling and instantiation.
    static void AwakeAndEnable(Behaviour* b);
    static void Disable(Behaviour* b);

    // Off by default: measuring reads the CPU clock around every system's step and draw.
    void SetMeasuring(bool on) { measuring_ = on; }
    const FrameCosts& lastFrameCosts() const { return lastCosts_; }

    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

  private:
    friend class GameObject;
    friend class Behaviour;
    friend class Component;
    friend GameObject* Instantiate(const GameObject*, Transform*);
    void AdoptClone(GameObject* go);
    void Register(GameObject* go, std::unique_ptr<GameObject> owned);
    void RegisterBehaviour(Behaviour* b);
    void UnregisterBehaviour(Behaviour* b);
    void QueueDestroy(GameObject* go);
    void QueueDestroy(Behaviour* c);
    void FlushDestroys();
    void DestroyNow(GameObject* go);
    void RunPendingStarts();
    void RunFixedSteps();
    // Calls f for every callable behaviour in update-list order, leaving out those known to lack the
    // message (one of Behaviour's kLacks bits).
    template <class F>
    void ForEachBehaviour(uint8_t message, F&& f);

    // A number per system class: asked for by every physics query, so no type-name comparison.
    static uint32_t NextSystemId();
    template <class T>
    static uint32_t SystemId() {
        static const uint32_t id = NextSystemId();
        return id;
    }
    struct SystemSlot {
        uint32_t type;
        std::unique_ptr<EngineSystem> system;
    };
    std::vector<SystemSlot> systems_;
    TimeState time_;
    std::unique_ptr<CoroutineScheduler> coroutines_;
    std::unique_ptr<SceneManagerImpl> scenes_;
    std::unique_ptr<ResourcesImpl> resources_;

    std::vector<std::unique_ptr<GameObject>> owned_;  // every object, templates included
    std::vector<GameObject*> sceneObjects_;
    std::vector<Behaviour*> behaviours_;  // update list; null slots are compacted after each frame
    // Slots of behaviours_ that were enabled and started when they were made, one list per update message
    // (fixed update, update, late update), in slot order: the passes walk these and not every pooled,
    // switched-off behaviour, nor one whose class has no such message. Stale once any behaviour may have
    // become callable. Behaviours that became callable join before the next pass; the lists are made
    // anew when slots moved, when a behaviour turned out to lack a message, or when many entries went
    // stale (a switched-off behaviour keeps its entry, which the pass skips).
    void RefreshLive();
    void RebuildLive();
    void DropLeft();
    void MergeJoining();
    void NoteJoining(Behaviour* b);
    // What the behaviour's class is known to lack, taken on as it is registered and again as it joins the
    // lists (a copy made while a pool filled up is registered before any of its class has run).
    static void TakeKnownLacks(Behaviour* b);
    // Remembers for the behaviour's class that it lacks `message`.
    static void NoteLack(const Behaviour* b, uint8_t message);
    std::vector<Behaviour*> liveJoining_;
    std::vector<uint32_t> liveAdded_, liveMerged_;  // kept between merges
    uint32_t liveMark_ = 1;
    bool liveRebuild_ = true;
    size_t liveLeft_ = 0;  // entries switched off since the lists were made
    // Every behaviour between its OnEnable and its OnDisable, in no order: the lists above are made from
    // these, not from every pooled, switched-off behaviour.
    void JoinEnabled(Behaviour* b);
    void LeaveEnabled(Behaviour* b);
    std::vector<Behaviour*> enabled_;
    std::vector<uint32_t> live_[3];
    bool liveStale_ = true;
    bool livePrune_ = false;
    bool holes_ = false;  // behaviours_ has null slots to compact at the end of the frame
    std::vector<Behaviour*> pendingStart_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    double fixedAccumulator_ = 0;
    bool measuring_ = false;
    FrameCosts costs_, lastCosts_;
    bool quitRequested_ = false;
    Runtime* previous_ = nullptr;
};

}  // namespace engine
