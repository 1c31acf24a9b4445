/*
 * Checks which widget a touch lands on and which events follow from it. Touches are queued through
 * UiTouch and delivered when a frame runs, so each test acts, steps and then compares a log of
 * events in exact order. Press, click and drag go to the nearest object up the hierarchy that
 * handles them, and each kind can find a different one. The hit test asks directly, without a
 * frame, and the last test feeds touches through the input system instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiTouch.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// Writes every event it gets as "<event> <object>".
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
  public:
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerDown(PointerEventData&) override { Write("down"); }
    void OnPointerUp(PointerEventData&) override { Write("up"); }
    void OnPointerClick(PointerEventData&) override { Write("click"); }
    void OnPointerEnter(PointerEventData&) override { Write("enter"); }
    void OnPointerExit(PointerEventData&) override { Write("exit"); }
    void OnBeginDrag(PointerEventData&) override { Write("begin-drag"); }
    void OnDrag(PointerEventData&) override { Write("drag"); }
    void OnEndDrag(PointerEventData&) override { Write("end-drag"); }

  private:
    // Names the object that carries the recorder, not the one touched, so the log shows which
    // parent an event reached.
    void Write(const char* what) { log_->push_back(std::string(what) + " " + gameObject()->name()); }
    std::vector<std::string>* log_;
};

// Only clicks; a press on it still counts as pressing it.
class ClickOnly : public Behaviour, public IPointerClickHandler {
  public:
    // The counter belongs to the test; this component only adds to it.
    explicit ClickOnly(int* clicks) : clicks_(clicks) {}
    void OnPointerClick(PointerEventData&) override { ++*clicks_; }

  private:
    int* clicks_;
};

using Strings = std::vector<std::string>;

}  // namespace

TEST(UiHitTest, GroupsVisibilityAndDrawOrderDecideWhatATouchLandsOn) {
    struct Case {
        const char* what;
        // Changes one thing in the finished scene; what it leaves alone keeps Front on top.
        std::function<void(GameObject* group, Image* front, Canvas* overlay)> change;
        const char* expected;
    } cases[] = {
        {"the later sibling is on top", [](GameObject*, Image*, Canvas*) {}, "Front"},
        {"a graphic that takes no touches", [](GameObject*, Image* f, Canvas*) { f->raycastTarget = false; },
         "Back"},
        {"a group that does not block",
         [](GameObject* g, Image*, Canvas*) { g->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         "Back"},
        {"a group that is not interactable",
         [](GameObject* g, Image*, Canvas*) { g->AddComponent<CanvasGroup>()->interactable = false; },
         "Back"},
        {"a group faded out",
         [](GameObject* g, Image*, Canvas*) { g->AddComponent<CanvasGroup>()->alpha = 0; }, "Back"},
        {"a half-faded group still takes touches",
         [](GameObject* g, Image*, Canvas*) { g->AddComponent<CanvasGroup>()->alpha = 0.5f; }, "Front"},
        {"a disabled group passes nothing through",
         [](GameObject* g, Image*, Canvas*) {
             // Added with settings that would let touches through, then disabled: a disabled group
             // must have no say.
             auto* cg = g->AddComponent<CanvasGroup>();
             cg->blocksRaycasts = false;
             cg->SetEnabled(false);
         },
         "Front"},
        {"a hidden image", [](GameObject*, Image* f, Canvas*) { f->SetEnabled(false); }, "Back"},
        {"an inactive object", [](GameObject* g, Image*, Canvas*) { g->SetActive(false); }, "Back"},
        {"moved below its sibling",
         [](GameObject* g, Image*, Canvas*) { g->transform()->SetAsFirstSibling(); }, "Back"},
        {"a canvas sorted above", [](GameObject*, Image*, Canvas* o) { o->sortingOrder = 1; }, "Overlay"},
        {"a canvas sorted below", [](GameObject*, Image*, Canvas* o) { o->sortingOrder = -1; }, "Front"},
        {"clipped away by a mask",
         [](GameObject* g, Image*, Canvas*) {
             g->AddComponent<RectMask2D>();
             auto* r = g->GetComponent<RectTransform>();
             r->SetAnchors({0, 0}, {0, 0});
             r->SetSizeDelta({10, 10});
         },
         "Back"},
    };
    for (const Case& c : cases) {
        Screen::SetSize(540, 960);
        // A new runtime for every case, because the changes are never undone.
        Runtime rt;
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>();
        GameObject* back = GameObject::Create("Back");
        back->transform()->SetParent(root->transform(), false);
        // Back fills the canvas, so there is something to hit whenever Front drops out.
        RectTransform::Of(back)->Stretch();
        back->AddComponent<Image>();
        GameObject* group = GameObject::Create("Group");
        group->transform()->SetParent(root->transform(), false);
        RectTransform::Of(group)->Stretch();
        GameObject* front = GameObject::Create("Front");
        front->transform()->SetParent(group->transform(), false);
        RectTransform::Of(front)->SetSizeDelta({300, 300});
        Image* frontImage = front->AddComponent<Image>();
        GameObject* overlayRoot = GameObject::Create("OverlayCanvas");
        Canvas* overlay = overlayRoot->AddComponent<Canvas>();
        // Below the main canvas from the start, so the overlay wins only in the case that raises
        // it.
        overlay->sortingOrder = -5;
        GameObject* o = GameObject::Create("Overlay");
        o->transform()->SetParent(overlayRoot->transform(), false);
        o->AddComponent<Image>();

        c.change(group, frontImage, overlay);
        // No frame runs after the change, so the hit test has to see the new state at once. The
        // point is the centre of the screen.
        GameObject* hit = UiTouch::HitAt({270, 480});
        ASSERT_NE(hit, nullptr) << c.what;
        EXPECT_EQ(hit->name(), c.expected) << c.what;
    }
}

TEST_F(UiFixture, ATapEntersPressesReleasesClicksAndLeaves) {
    Strings log;
    Image* box = Box("Box", canvas->transform(), {0, 0}, {300, 300});
    box->gameObject()->AddComponent<Recorder>(&log);
    ASSERT_TRUE(UiTouch::Tap("Box"));
    EXPECT_TRUE(log.empty()) << "touches wait for the next frame";
    Step();
    // Press and release arrive in one frame and still give the full sequence. The click comes
    // after the up, and the exit last, since a lifted finger is over nothing.
    EXPECT_EQ(log, (Strings{"enter Box", "down Box", "up Box", "click Box", "exit Box"}));
}

TEST_F(UiFixture, ReleasingOutsideThePressedWidgetIsNoClick) {
    Strings log;
    Box("Box", canvas->transform(), {0, 0}, {300, 300})->gameObject()->AddComponent<Recorder>(&log);
    Box("Other", canvas->transform(), {0, 600}, {300, 300});
    UiTouch::Press("Box");
    Step();
    UiTouch::Release("Other");
    Step();
    // Other is 300 pixels higher, so the release itself counts as movement: it leaves Box and
    // starts a drag before the up. The pressed widget still gets its up and end-drag, but no
    // click.
    EXPECT_EQ(log, (Strings{"enter Box", "down Box", "exit Box", "begin-drag Box", "drag Box", "up Box",
                            "end-drag Box"}));
}

TEST_F(UiFixture, EventsGoToTheNearestParentThatHandlesThem) {
    Strings log;
    Image* card = Box("Card", canvas->transform(), {0, 0}, {400, 400});
    card->gameObject()->AddComponent<Recorder>(&log);
    // The label handles nothing itself, so all its events go up to the card.
    Box("Label", card->transform(), {0, 0}, {100, 100});
    int clicks = 0;
    // 60 pixels up and to the right of the centre, clear of the label, so each tap has just one
    // target.
    Box("Icon", card->transform(), {120, 120}, {100, 100})->gameObject()->AddComponent<ClickOnly>(&clicks);

    UiTouch::Tap("Label");
    Step();
    EXPECT_EQ(log, (Strings{"enter Card", "down Card", "up Card", "click Card", "exit Card"}));

    log.clear();
    UiTouch::Tap("Icon");
    Step();
    EXPECT_EQ(clicks, 1) << "the icon, nearer than the card, takes the press and the click";
    // Entering reaches every parent of the touched object, while a press stops at the first one
    // that can take it. That is why the card has no down, up or click here.
    EXPECT_EQ(log, (Strings{"enter Card", "exit Card"})) << "the card is only entered, as the icon's parent";
}

TEST_F(UiFixture, DraggingPastTheThresholdTakesThePressFromAButton) {
    Strings log;
    Image* list = Box("List", canvas->transform(), {0, 0}, {800, 800});
    list->gameObject()->AddComponent<Recorder>(&log);
    Image* item = Box("Item", list->transform(), {0, 0}, {200, 200});
    // The button handles presses but not drags, so press and drag have different owners: the item
    // and the list around it.
    auto* button = item->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick += [&] { ++clicks; };

    UiTouch::PressAt({270, 480});
    Step();
    UiTouch::MoveTo({275, 480});  // under the threshold: still a tap
    Step();
    // The list is entered as the item's parent. It gets no down, because the button took the
    // press.
    EXPECT_EQ(log, (Strings{"enter List"}));
    // 60 pixels from the press, past the threshold. The list begins to drag and the button loses
    // its press.
    UiTouch::MoveTo({330, 480});
    Step();
    UiTouch::ReleaseAt({330, 480});
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log, (Strings{"enter List", "begin-drag List", "drag List", "drag List", "end-drag List",
                            "exit List"}));
    EXPECT_EQ(item->tint, Color::white()) << "the cancelled press no longer darkens the button";
}

TEST_F(UiFixture, ButtonClicksOnlyWhenInteractableAndDarkensWhilePressed) {
    Image* face = Box("Play", canvas->transform(), {0, 0}, {300, 150});
    auto* button = face->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick += [&] { ++clicks; };
    UiTouch::Press("Play");
    Step();
    // Compared with the button's own field, so the test does not depend on a particular shade.
    EXPECT_EQ(face->tint, button->pressedTint);
    UiTouch::Release("Play");
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(face->tint, Color::white());

    button->SetInteractable(false);
    UiTouch::Tap("Play");
    Step();
    // The tap is still found and delivered, but the count stays at the one click from before.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(face->tint, button->disabledTint);
}

TEST_F(UiFixture, AWidgetDeactivatedByItsOwnPressGetsNoMoreEvents) {
    Strings log;
    Image* start = Box("Start", canvas->transform(), {0, 0}, {300, 300});
    start->gameObject()->AddComponent<Recorder>(&log);
    UiTouch::Press("Start");
    Step();
    // Between press and release, with the finger still down. From here on the widget gets no up,
    // no click and not even an exit.
    start->gameObject()->SetActive(false);
    UiTouch::ReleaseAt({270, 480});
    Step();
    EXPECT_EQ(log, (Strings{"enter Start", "down Start"}));
    EXPECT_FALSE(UiTouch::Tap("Start")) << "an inactive widget cannot be found to tap";
}

TEST(UiEngineInput, TheScriptedFingerTapsTheButtonUnderIt) {
    Screen::SetSize(540, 960);
    Runtime rt;
    std::string error;
    // The script gives a time in seconds and a position for each action: down at 0.1, up at 0.3.
    auto input = InputSystem::Create(nullptr, "down@0.1:270,480,up@0.3:270,480", &error);
    ASSERT_TRUE(input) << error;
    // The system has to be added before the first frame, or the scripted touches would never be
    // played.
    rt.AddSystem(std::move(input));
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    GameObject* go = GameObject::Create("Play");
    go->transform()->SetParent(root->transform(), false);
    RectTransform::Of(go)->SetSizeDelta({300, 300});
    go->AddComponent<Image>();
    int clicks = 0;
    go->AddComponent<Button>()->onClick += [&] { ++clicks; };
    // At 60 frames a second, 12 frames end at 0.2 seconds, between down and up; the 20 after them
    // pass the up.
    rt.RunFrames(12);
    EXPECT_EQ(clicks, 0) << "still held";
    rt.RunFrames(20);
    EXPECT_EQ(clicks, 1);
}
