#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
// Set only between SetUp and TearDown. The fixture's Runtime is destroyed after TearDown, so any
// callback that fires then finds null here and Note drops its line.
std::vector<std::string>* journal = nullptr;
void Note(const std::string& line) {
    if (journal) journal->push_back(line);
}

struct Probe : MonoBehaviour {
    std::string label = "p";
    int value = 0;
    void Awake() override { Note(label + ".Awake"); }
    void OnEnable() override { Note(label + ".OnEnable"); }
    void Start() override { Note(label + ".Start"); }
    void Update() override { Note(label + ".Update"); }
    void OnDisable() override { Note(label + ".OnDisable"); }
    void OnDestroy() override { Note(label + ".OnDestroy"); }
};

class Lifecycle : public ::testing::Test {
  protected:
    void SetUp() override { journal = &log; }
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> log;
    Runtime rt;
};
}  // namespace

TEST_F(Lifecycle, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Probe>();
    EXPECT_EQ(log, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    rt.Step(1.0 / 60);
    // Start runs once, just before the first Update, so the first step adds two lines and this one
    // adds only an Update.
    rt.Step(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.Update"}));
}

TEST_F(Lifecycle, DisabledComponentWakesButDoesNotStartUntilEnabled) {
    GameObject* go = GameObject::Create("a");
    auto* p = go->AddComponent<Probe>();
    // AddComponent has already run Awake and OnEnable, so this adds OnDisable and leaves Start
    // pending. The step that follows adds nothing until the component is enabled again.
    p->SetEnabled(false);
    rt.Step(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.OnDisable"}));
    log.clear();
    p->SetEnabled(true);
    rt.Step(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"p.OnEnable", "p.Start", "p.Update"}));
}

TEST_F(Lifecycle, InactiveParentDisablesChildrenAndReactivationEnablesAgain) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    child->AddComponent<Probe>()->label = "c";
    // The label was assigned after AddComponent had logged Awake and OnEnable under the default
    // "p", so those lines are dropped before the part under test.
    log.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child keeps its own active flag when a parent is switched off; only the combined state
    // turns false, and Find goes by that combined state.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable"}));
    EXPECT_EQ(GameObject::Find("child"), nullptr);
    parent->SetActive(true);
    EXPECT_EQ(log.back(), "c.OnEnable");
    EXPECT_EQ(GameObject::Find("child"), child);
}

TEST_F(Lifecycle, AwakeWaitsUntilTheObjectIsFirstActive) {
    GameObject* go = GameObject::Create("a");
    // The object must be inactive before the component is added, otherwise Awake would run inside
    // AddComponent.
    go->SetActive(false);
    go->AddComponent<Probe>();
    EXPECT_TRUE(log.empty());
    go->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    struct Killer : MonoBehaviour {
        GameObject* victim = nullptr;
        bool victimAliveAfterDestroy = false;
        void Update() override {
            if (!victim) return;
            Destroy(victim);
            // Reads the object right after Destroy to show that it stays usable for the rest of
            // the frame. Clearing victim afterwards makes later updates return early.
            victimAliveAfterDestroy = victim->name() == "victim";
            victim = nullptr;
        }
    };
    GameObject* victim = GameObject::Create("victim");
    victim->AddComponent<Probe>();
    // The Ref compares equal to null once the object is destroyed, so the test can detect the
    // removal without reading the raw victim pointer again.
    Ref<GameObject> ref(victim);
    auto* k = GameObject::Create("killer")->AddComponent<Killer>();
    k->victim = victim;
    rt.Step(1.0 / 60);
    EXPECT_TRUE(k->victimAliveAfterDestroy);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(log.back(), "p.OnDestroy");
    EXPECT_EQ(GameObject::Find("victim"), nullptr);
}

// The update pass goes by the list's order as it stands at each call: a behaviour switched on by an
// earlier one is updated in the same pass, one switched on behind the pass waits for the next frame, one
// switched off before its turn is skipped, and the order survives the holes destroyed ones leave.
TEST_F(Lifecycle, UpdatePassFollowsSwitchesMadeDuringIt) {
    struct Switcher : MonoBehaviour {
        std::string label;
        std::function<void()> once;
        void Update() override {
            Note(label + ".Update");
            if (auto f = std::move(once)) f();
            once = nullptr;
        }
    };
    std::vector<Switcher*> s;
    for (const char* label : {"a", "e", "b", "c", "d"}) {
        s.push_back(GameObject::Create(label)->AddComponent<Switcher>());
        s.back()->label = label;
    }
    Switcher *a = s[0], *e = s[1], *b = s[2], *c = s[3], *d = s[4];
    rt.Step(1.0 / 60);  // all started
    e->SetEnabled(false);
    b->SetEnabled(false);
    a->once = [&] { b->SetEnabled(true); };
    c->once = [&] {
        e->SetEnabled(true);
        d->SetEnabled(false);
    };
    struct Case {
        std::function<void()> before;
        std::vector<std::string> updates;
    };
    const std::vector<Case> frames = {
        {[] {}, {"a.Update", "b.Update", "c.Update"}},
        {[] {}, {"a.Update", "e.Update", "b.Update", "c.Update"}},
        // Destroying is done at the end of the frame: the object is still updated in this one.
        {[&] { a->once = [&] { Destroy(e->gameObject()); }; },
         {"a.Update", "e.Update", "b.Update", "c.Update"}},
        {[&] { d->SetEnabled(true); }, {"a.Update", "b.Update", "c.Update", "d.Update"}},
        {[&] { Destroy(a->gameObject()); }, {"a.Update", "b.Update", "c.Update", "d.Update"}},
        {[&] { c->SetEnabled(false); }, {"b.Update", "d.Update"}},
        {[&] { c->SetEnabled(true); }, {"b.Update", "c.Update", "d.Update"}},
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        frames[i].before();
        log.clear();
        rt.Step(1.0 / 60);
        EXPECT_EQ(log, frames[i].updates) << "frame " << i + 2;
    }
}

TEST_F(Lifecycle, EachPassCallsEveryBehaviourThatHasItsMessageAndNoOther) {
    // A pass leaves a class out once it has shown it lacks the message; nothing that has one may be lost,
    // however the behaviours are switched, copied or inherit it, and the order stays that of the list.
    struct Late : MonoBehaviour {
        std::string label;
        void FixedUpdate() override { Note(label + ".Fixed"); }
        void LateUpdate() override { Note(label + ".Late"); }
    };
    struct Base : MonoBehaviour {
        std::string label;
        void Update() override { Note(label + ".Update"); }
    };
    struct Inherits : Base {};
    rt.time().fixedDeltaTime = 1.0f / 60;
    auto* u = GameObject::Create("u")->AddComponent<Probe>();
    u->label = "u";
    auto* l = GameObject::Create("l")->AddComponent<Late>();
    l->label = "l";
    auto* i = GameObject::Create("i")->AddComponent<Inherits>();
    i->label = "i";
    const std::vector<std::string> frame = {"l.Fixed", "u.Update", "i.Update", "l.Late"};
    for (int n = 0; n < 3; ++n) {
        log.clear();
        rt.Step(1.0 / 60);
        std::erase_if(log, [](const std::string& line) { return line.find("Start") != std::string::npos; });
        EXPECT_EQ(log, frame) << "frame " << n;
    }
    // Switched off and on again, and copied from one that has been left out of passes.
    l->gameObject()->SetActive(false);
    u->SetEnabled(false);
    rt.Step(1.0 / 60);
    l->gameObject()->SetActive(true);
    u->SetEnabled(true);
    Late* copy = Instantiate(l->gameObject())->GetComponent<Late>();
    copy->label = "c";
    for (int n = 0; n < 2; ++n) {
        log.clear();
        rt.Step(1.0 / 60);
        std::erase_if(log, [](const std::string& line) {
            return line.find(".Fixed") == std::string::npos && line.find(".Update") == std::string::npos &&
                   line.find(".Late") == std::string::npos;
        });
        EXPECT_EQ(
            log, (std::vector<std::string>{"l.Fixed", "c.Fixed", "u.Update", "i.Update", "l.Late", "c.Late"}))
            << "frame " << n;
    }
}

TEST_F(Lifecycle, ManySwitchesBetweenFramesLeaveEveryEnabledBehaviourUpdatedOnceInOrder) {
    // Hundreds of behaviours switched off and on, whole objects too, some destroyed and new ones made, in
    // every pattern between frames: each frame updates exactly the enabled ones, each once, in the order
    // they were made.
    struct Counted : MonoBehaviour {
        int id = 0;
        std::vector<int>* out = nullptr;
        void Update() override { out->push_back(id); }
    };
    std::vector<int> updated;
    struct Entry {
        Counted* c;
        int id;
        bool enabled = true, active = true, alive = true;
    };
    std::vector<Entry> made;
    int nextId = 0;
    auto make = [&] {
        auto* c = GameObject::Create("c")->AddComponent<Counted>();
        c->id = nextId++;
        c->out = &updated;
        made.push_back({c, c->id});
    };
    for (int i = 0; i < 300; ++i) make();
    std::mt19937 random(5);
    for (int frame = 0; frame < 120; ++frame) {
        std::vector<int> destroyedNow;
        for (Entry& e : made) {
            if (!e.alive) continue;
            switch (random() % 16) {
                case 0:
                    e.enabled = !e.enabled;
                    e.c->SetEnabled(e.enabled);
                    break;
                case 1:  // off and on again, or on and off again
                    e.c->SetEnabled(!e.enabled);
                    e.c->SetEnabled(e.enabled);
                    break;
                case 2:
                    e.active = !e.active;
                    e.c->gameObject()->SetActive(e.active);
                    break;
                case 3:
                    // Now and then: a destroy moves the slots after it, which makes the lists anew.
                    if (frame % 10 == 9 && random() % 8 == 0) {
                        // Gone at the end of the frame: updated in this one still.
                        Destroy(e.c->gameObject());
                        e.alive = false;
                        if (e.enabled && e.active) destroyedNow.push_back(e.id);
                    }
                    break;
                default:
                    break;
            }
        }
        // New ones start in this frame; they too come now and then only, as a class found lacking a
        // message makes the lists anew as well, and the frames between are the ones that add and drop.
        if (frame % 10 == 9)
            for (int i = static_cast<int>(random() % 4); i > 0; --i) make();
        std::vector<int> want;
        for (const Entry& e : made)
            if ((e.alive && e.enabled && e.active) ||
                std::find(destroyedNow.begin(), destroyedNow.end(), e.id) != destroyedNow.end())
                want.push_back(e.id);
        updated.clear();
        rt.Step(1.0 / 60);
        ASSERT_EQ(updated, want) << "frame " << frame;
    }
}

TEST_F(Lifecycle, InstantiateCopiesFieldsAndChildrenAndWakesTheCopy) {
    GameObject* tmpl = GameObject::CreateTemplate("Car");
    auto* p = tmpl->AddComponent<Probe>();
    p->value = 7;
    p->label = "t";
    GameObject* wheel = GameObject::CreateTemplate("Wheel");
    wheel->transform()->SetParent(tmpl->transform());
    wheel->transform()->SetLocalPosition({1, 0, 0});
    EXPECT_TRUE(log.empty());  // templates never wake

    // The fields are copied before the clone wakes, which is why its lines carry the label "t" and
    // not the default "p". The wheel has no Probe and adds no lines.
    GameObject* copy = Instantiate(tmpl);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Car(Clone)");
    EXPECT_EQ(copy->GetComponent<Probe>()->value, 7);
    EXPECT_NE(copy->GetComponent<Probe>(), p);
    ASSERT_EQ(copy->transform()->childCount(), 1);
    EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->name(), "Wheel");
    EXPECT_EQ(copy->transform()->GetChild(0)->position(), Vector3(1, 0, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"t.Awake", "t.OnEnable"}));

    // The clone also takes over the template's active flag, so a copy of an inactive template
    // stays asleep and logs nothing.
    tmpl->SetActive(false);
    log.clear();
    GameObject* inactiveCopy = Instantiate(tmpl);
    EXPECT_FALSE(inactiveCopy->activeSelf());
    EXPECT_TRUE(log.empty());
}

TEST_F(Lifecycle, ComponentSearchesFollowTheEngineOrder) {
    struct Marker : MonoBehaviour {
        int id = 0;
    };
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->transform()->SetParent(root->transform());
    b->transform()->SetParent(root->transform());
    a->AddComponent<Marker>()->id = 1;
    b->AddComponent<Marker>()->id = 2;
    EXPECT_EQ(root->GetComponentInChildren<Marker>()->id, 1);
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>()->id, 2);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true)->id, 1);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(GameObject::FindObjectOfType<Marker>()->id, 2);
    // Into a list of one's own: emptied first, filled in the same order, its storage kept.
    std::vector<Marker*> list{nullptr, nullptr, nullptr};
    Marker** storage = list.data();
    root->GetComponentsInChildren<Marker>(true, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->id, 1);
    EXPECT_EQ(list[1]->id, 2);
    EXPECT_EQ(list.data(), storage);
    EXPECT_EQ(root->CountComponentsInChildren<Marker>(), 1u);
}

TEST_F(Lifecycle, ReparentingKeepsWorldPlacement) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject* child = GameObject::Create("child");
    child->transform()->SetPosition({0, 0, 5});
    // The world position is kept by recomputing the local one: the offset (-10, 0, 5) from the
    // parent, turned back by 90 degrees about y, becomes (-5, 0, -10). Moving the parent by 10
    // along x then moves the child to (10, 0, 5).
    child->transform()->SetParent(parent->transform());
    EXPECT_EQ(child->transform()->position(), Vector3(0, 0, 5));
    parent->transform()->SetPosition({20, 0, 0});
    EXPECT_EQ(child->transform()->position(), Vector3(10, 0, 5));
    // With false the local position is kept instead, so (-5, 0, -10) becomes the world position
    // and the child jumps.
    child->transform()->SetParent(nullptr, false);
    EXPECT_EQ(child->transform()->position(), child->transform()->localPosition());
}

TEST_F(Lifecycle, NodeRotationHelpers) {
    Transform* t = GameObject::Create("n")->transform();
    t->Rotate({0, 90, 0});
    EXPECT_EQ(t->forward(), Vector3(1, 0, 0));
    t->Rotate({90, 0, 0}, Space::Self);  // pitch about the node's own right axis (now -z)
    EXPECT_EQ(t->forward(), Vector3(0, -1, 0));
    t->SetRotation(Quaternion::identity());
    t->SetPosition({1, 0, 0});
    // The node both orbits and turns: its position goes from +x to -z and its forward from +z to
    // +x. LookAt then aims from (0, 0, -1) at (0, 0, 10), which is straight along +z.
    t->RotateAround(Vector3::zero(), Vector3::up(), 90);
    EXPECT_EQ(t->position(), Vector3(0, 0, -1));
    EXPECT_EQ(t->forward(), Vector3(1, 0, 0));
    t->LookAt(Vector3(0, 0, 10));
    EXPECT_EQ(t->forward(), Vector3(0, 0, 1));
}
