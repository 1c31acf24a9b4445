/*
 * Checks how the panel switcher registers panels, brings them up and down, and answers lookups.
 * Probe widgets write their ups and downs into one shared list, so a test can compare the exact
 * order of events across panels. Panels are made first and the switcher after them, since it
 * registers the panels it finds under its own object. The list is cleared after that setup, and
 * often again just before the call under test, so that earlier events do not count.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/panels/PanelSwitcher.h"
#include "ui/panels/TitlePanel.h"

using namespace engine;
using namespace Orvik;

namespace {

using Strings = std::vector<std::string>;

// A widget that writes down when it comes up and goes down.
class Probe : public ImageParts {
  public:
    // The base class does its own work first, so an entry means the widget has already been
    // through the normal activation. A probe without a list stays silent.
    void OnActivate() override {
        ImageParts::OnActivate();
        if (log) log->push_back("up " + gameObject()->name());
    }
    void OnDeactivate() override {
        ImageParts::OnDeactivate();
        if (log) log->push_back("down " + gameObject()->name());
    }
    Strings* log = nullptr;
};

// A panel class that is never put in the scene, used to ask for a panel by the wrong type.
class OtherPanel : public Panel {};

class Panels : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        switcherObject = GameObject::Create("PanelSwitcher");
        switcherObject->transform()->SetParent(canvas->transform(), false);
    }
    // A panel with one probe widget named after the panel, made widget first as the scene does.
    template <class P = Panel>
    P* MakePanel(const std::string& name, PanelType type, bool withBackground = true) {
        GameObject* go = GameObject::Create(name);
        // The panel has to sit under the switcher's object to be found when the switcher registers
        // its panels.
        go->transform()->SetParent(switcherObject->transform(), false);
        RectTransform::Of(go)->Stretch();
        if (withBackground) go->AddComponent<Image>();
        GameObject* w = GameObject::Create(name + "Widget");
        w->transform()->SetParent(go->transform(), false);
        w->AddComponent<Image>();
        // The list is attached at once, before the panel exists, so the probe also records the
        // shutdown at the start. MakeSwitcher clears those entries.
        w->AddComponent<Probe>()->log = &log;
        auto* p = go->AddComponent<P>();
        p->panelType = type;
        return p;
    }
    // Call this after the panels are made. Panels made later would miss the registration, and
    // their first frame would not have run.
    PanelSwitcher* MakeSwitcher() {
        switcher = switcherObject->AddComponent<PanelSwitcher>();
        rt.Step(1.0 / 60);  // every panel starts inactive
        log.clear();
        return switcher;
    }

    Runtime rt;
    GameObject* canvas = nullptr;
    GameObject* switcherObject = nullptr;
    PanelSwitcher* switcher = nullptr;
    Strings log;
};

}  // namespace

TEST_F(Panels, SwitchingTakesDownEveryActivePanelThenBringsUpTheTarget) {
    Panel* title = MakePanel("Title", PanelType::Title);
    Panel* game = MakePanel("Game", PanelType::Game);
    Panel* cont = MakePanel("Continue", PanelType::Continue);
    MakeSwitcher();
    EXPECT_FALSE(title->IsActive());
    switcher->ShowEvent(PanelType::Title);
    switcher->ShowEvent(PanelType::Game);
    EXPECT_TRUE(title->IsActive() && game->IsActive());
    log.clear();

    switcher->SwitchEvent(PanelType::Continue);
    // Both downs come before the up, and the downs follow the order in which the panels were made.
    EXPECT_EQ(log, (Strings{"down TitleWidget", "down GameWidget", "up ContinueWidget"}));
    EXPECT_FALSE(title->IsActive());
    EXPECT_FALSE(game->IsActive());
    EXPECT_TRUE(cont->IsActive());
    EXPECT_FALSE(title->GetComponent<Image>()->enabled()) << "the background goes with the panel";

    log.clear();
    // Switching to a panel that is already up is not skipped: it goes down and comes up again like
    // any other target.
    switcher->SwitchEvent(PanelType::Continue);
    EXPECT_EQ(log, (Strings{"down ContinueWidget", "up ContinueWidget"}))
        << "the only active panel comes up again";
}

TEST_F(Panels, ShowingLeavesTheOthersAndHidingAnInactivePanelTouchesNoWidget) {
    Panel* title = MakePanel("Title", PanelType::Title);
    MakePanel("Game", PanelType::Game);
    MakeSwitcher();
    switcher->ShowEvent(PanelType::Title);
    switcher->ShowEvent(PanelType::Game);
    EXPECT_TRUE(title->IsActive()) << "showing one panel leaves the others";
    switcher->HideEvent(PanelType::Title);
    log.clear();
    // Turning the background on by hand leaves an inactive panel with a visible image. The second
    // hide must clear the image without sending the widgets another down.
    title->GetComponent<Image>()->SetEnabled(true);
    switcher->HideEvent(PanelType::Title);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(title->GetComponent<Image>()->enabled()) << "the background still goes off";
}

TEST_F(Panels, AMissingPanelLogsItsErrorLineAndNothingElseHappens) {
    Panel* title = MakePanel("Title", PanelType::Title);
    MakeSwitcher();
    switcher->ShowEvent(PanelType::Title);
    log.clear();
    LogCapture logs;
    // Each of the five calls names a panel that was not made, and each writes exactly one error.
    // HasPanel logs as well, although it merely answers a question.
    switcher->SwitchEvent(PanelType::Shop);
    switcher->ShowEvent(PanelType::NewSkinNotify);
    switcher->HideEvent(PanelType::Continue);
    EXPECT_EQ(switcher->GetPanel(PanelType::LevelClear), nullptr);
    EXPECT_FALSE(switcher->HasPanel(PanelType::Game));
    EXPECT_TRUE(title->IsActive()) << "a switch to a missing panel takes nothing down";
    EXPECT_TRUE(log.empty());
    for (const char* type : {"Shop", "NewSkinNotify", "Continue", "LevelClear", "Game"})
        EXPECT_TRUE(
            logs.Contains(std::string("error. panel switcher hasn't ") + type + " panel.", LogType::Error))
            << type;
    EXPECT_EQ(logs.Count(LogType::Error), 5);
}

TEST_F(Panels, RegistrationWakesInactivePanelsAndTheLaterOfTwoOfATypeWins) {
    Panel* first = MakePanel("FirstGame", PanelType::Game);
    // Both panels carry the Game type, and the one registered later replaces the earlier in the
    // lookup.
    Panel* second = MakePanel("SecondGame", PanelType::Game);
    Panel* sleeping = MakePanel("Title", PanelType::Title);
    // An inactive object must still be found, so registration cannot be limited to active
    // children.
    sleeping->gameObject()->SetActive(false);
    MakeSwitcher();
    EXPECT_TRUE(sleeping->gameObject()->activeSelf()) << "made active to be registered";
    EXPECT_FALSE(sleeping->IsActive()) << "and, as every panel, inactive after its start";
    EXPECT_EQ(switcher->GetPanel(PanelType::Game), second);
    EXPECT_NE(switcher->GetPanel(PanelType::Game), first);
    EXPECT_EQ(switcher->GetPanel(PanelType::Title), sleeping);
}

TEST_F(Panels, TypedLookUpAnswersThePanelAndAWrongClassIsAProgrammingError) {
    MakePanel<TitlePanel>("Title", PanelType::Title);
    MakeSwitcher();
    EXPECT_NE(switcher->GetPanel<TitlePanel>(PanelType::Title), nullptr);
    // A panel of the wrong class throws, whereas the missing panel asked for below gives null.
    // Callers can therefore meet null but should not catch the exception as a normal case.
    EXPECT_THROW(switcher->GetPanel<OtherPanel>(PanelType::Title), std::invalid_argument);
    LogCapture logs;
    EXPECT_EQ(switcher->GetPanel<TitlePanel>(PanelType::Shop), nullptr);
}

TEST_F(Panels, AnAddedWidgetMovesUnderThePanelAndFollowsIt) {
    Panel* game = MakePanel("Game", PanelType::Game);
    MakeSwitcher();
    GameObject* score = GameObject::Create("Score");
    // The widget starts outside the panel, directly under the canvas, so the parent checked later
    // can only come from AddParts.
    score->transform()->SetParent(canvas->transform(), false);
    score->AddComponent<Image>();
    auto* probe = score->AddComponent<Probe>();
    probe->log = &log;
    switcher->AddParts(PanelType::Game, probe);
    EXPECT_EQ(score->transform()->parent(), game->transform());
    switcher->ShowEvent(PanelType::Game);
    // The added widget comes up after the panel's own, in the order they joined.
    EXPECT_EQ(log, (Strings{"up GameWidget", "up Score"}));
}

TEST_F(Panels, TheTitleKeepsItsWindowHidden) {
    TitlePanel* title = MakePanel<TitlePanel>("Title", PanelType::Title);
    GameObject* w = GameObject::Create("Window");
    w->transform()->SetParent(title->transform(), false);
    w->AddComponent<Image>();
    // The window is handed over before the first frame, so the panel knows it from its start.
    title->window = w->AddComponent<ImageParts>();
    MakeSwitcher();
    switcher->ShowEvent(PanelType::Title);
    // Showing the panel would normally bring up the widgets under it. The window must stay out in
    // three ways: its object is inactive, its image is not drawn, and it takes no touches.
    EXPECT_FALSE(w->activeSelf());
    EXPECT_FALSE(w->GetComponent<Image>()->enabled());
    EXPECT_FALSE(w->GetComponent<Image>()->raycastTarget);
}
