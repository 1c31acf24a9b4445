/*
 * Tests the single widgets: buttons, icons, dialogs, messages and texts on a canvas, and one text
 * in the world. Most tests make a widget, start something on it and step the runtime to a chosen
 * point in its duration before reading the result. Touches go by object name through the touch
 * helper. Two behaviours hang on static hooks, the light impact and the localisation, and the
 * tests that set them clear them again because they would carry over into later tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PartsFixture.h"
#include "engine/ui/UiTouch.h"
#include "ui/parts/ButtonParts.h"
#include "ui/parts/Dialog.h"
#include "ui/parts/FadeInText.h"
#include "ui/parts/FrashingText.h"
#include "ui/parts/IconParts.h"
#include "ui/parts/Message.h"
#include "ui/parts/TextSynchronizer.h"
#include "ui/parts/WorldText.h"

using namespace engine;
using namespace Orvik;
using partstest::PartsFixture;

namespace {
// A widget that refuses to come up.
class Refusing : public ImageParts {
  public:
    // With this answer Activate leaves the widget down, which gives the test below a widget that
    // declines.
    bool CanActivate() override { return false; }
};
}  // namespace

TEST_F(PartsFixture, AButtonMarkedOnlyOnceReactsToItsFirstTapOnly) {
    for (bool animated : {true, false}) {
        auto* button = ImageWidget<ButtonParts>(animated ? "Animated" : "Plain");
        auto* face = ImageWidget<ImageParts>("Face", {180, 90});
        face->transform()->SetParent(button->transform(), false);
        // The face lies over the button and would take the tap itself if it accepted touches.
        face->UpdateRaycastTarget(false);
        button->buttonImage = face;
        button->useAniamtion = animated;
        button->isOnlyOnce = true;
        int clicks = 0;
        button->onClick += [&] { ++clicks; };
        for (int tap = 0; tap < 3; ++tap) {
            ASSERT_TRUE(UiTouch::Tap(button->gameObject()->name()));
            // Twenty frames let the press animation finish, so the later taps are refused by the
            // flag and not by a running animation.
            Step(20);
        }
        EXPECT_EQ(clicks, 1) << (animated ? "animated" : "plain");
        // The next button is made at the same place on the canvas, so this one has to be out of
        // the way of its taps.
        button->gameObject()->SetActive(false);
    }
}

TEST_F(PartsFixture, AnAnimatedButtonRunsItsHandlersWhenTheFaceHasBeenPressed) {
    auto* button = ImageWidget<ButtonParts>("Next");
    auto* face = ImageWidget<ImageParts>("Face", {180, 90});
    face->transform()->SetParent(button->transform(), false);
    face->UpdateRaycastTarget(false);
    button->buttonImage = face;
    int clicks = 0;
    button->onClick += [&] { ++clicks; };
    UiTouch::Tap("Next");
    // The handlers wait for the face to reach the bottom of its press. One frame is enough to see
    // it move below zero, and ten more are enough for the click.
    Step();
    EXPECT_EQ(clicks, 0) << "the face is still going down";
    EXPECT_LT(face->MyAnchoredPos().y, 0);
    Step(10);
    EXPECT_EQ(clicks, 1);
    UiTouch::Tap("Next");
    Step(10);
    EXPECT_EQ(clicks, 2) << "a plain button keeps working";
}

TEST_F(PartsFixture, AButtonHidesItsFaceAndFadesItsGroup) {
    GameObject* go = Object("Shop");
    go->AddComponent<Image>();
    auto* group = go->AddComponent<CanvasGroup>();
    auto* button = go->AddComponent<ButtonParts>();  // finds the group as it is made
    auto* face = ImageWidget<ImageParts>("Face");
    face->transform()->SetParent(go->transform(), false);
    button->buttonImage = face;
    button->Hide();
    EXPECT_FALSE(button->MyImage()->enabled());
    EXPECT_FALSE(face->MyImage()->enabled());
    // The group's alpha covers children that are not button parts, so hiding has to change it
    // along with the two images.
    EXPECT_EQ(group->alpha, 0.0f);
    button->Show();
    EXPECT_TRUE(button->MyImage()->enabled());
    EXPECT_TRUE(face->MyImage()->enabled());
    EXPECT_EQ(group->alpha, 1.0f);
}

TEST_F(PartsFixture, IconsVibrateLightlyOnTapWhenTheyAskForIt) {
    int impacts = 0;
    IconParts::ImpactLight = [&] { ++impacts; };
    auto* sound = ImageWidget<IconParts>("Sound");
    UiTouch::Tap("Sound");
    Step();
    sound->vibrateOnTap = false;
    UiTouch::Tap("Sound");
    Step();
    // The hook holds a reference to the local counter, so it is cleared before the test returns.
    IconParts::ImpactLight = nullptr;
    EXPECT_EQ(impacts, 1);
}

TEST_F(PartsFixture, ComingUpAsksTheWidgetAndGoingDownAlwaysLeavesItDown) {
    auto* refusing = ImageWidget<Refusing>("Refusing");
    // Widgets start up, so this one is taken down first. Otherwise the refused Activate could not
    // be told from a widget that was simply left as it was.
    refusing->Deactivate();
    refusing->Activate();
    EXPECT_FALSE(refusing->gameObject()->activeSelf());
    EXPECT_FALSE(refusing->IsActive());

    auto* never = Object("Never");
    // The object is inactive before its widget is added, so Deactivate here meets a widget that
    // has never been up.
    never->SetActive(false);
    never->AddComponent<Image>();
    auto* w = never->AddComponent<ImageParts>();
    w->Deactivate();
    EXPECT_FALSE(w->IsActive());
    EXPECT_FALSE(never->activeSelf());
}

TEST(DialogMessage, TheLineMarkerBreaksLinesAndOtherTextStaysAsItIs) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"Hello \xC2\xA5n World", "Hello\nWorld"},
        {"One \xC2\xA5n two \xC2\xA5n three", "One\ntwo\nthree"},
        {"No marker here", "No marker here"},
        {"Half\xC2\xA5n marker", "Half\xC2\xA5n marker"},
        {"", ""},
    };
    // The marker counts only with a space on both sides, and those spaces go with it: the first
    // case ends as two lines without stray blanks. The fourth case lacks the space before the
    // marker and is left untouched.
    for (const Case& c : cases) EXPECT_EQ(Dialog::AlignMessage(c.in), c.out) << c.in;
}

TEST_F(PartsFixture, ADialogShowsAndHidesItsWidgetsTogether) {
    GameObject* box = Object("Dialog", {800, 600});
    auto* message = TextWidget<TextParts>("Message", "");
    message->transform()->SetParent(box->transform(), false);
    auto* ok = ImageWidget<ButtonParts>("Ok");
    // The button is never handed to the dialog. Being under the dialog's object is what ties it to
    // showing and hiding.
    ok->transform()->SetParent(box->transform(), false);
    auto* dialog = box->AddComponent<Dialog>();
    dialog->messageText = message;
    // Hiding at the start happens in the first frame, so nothing may be expected of it before this
    // step.
    Step();
    EXPECT_FALSE(message->MyText()->enabled()) << "a dialog not shown at start is hidden at start";
    EXPECT_FALSE(ok->MyImage()->enabled());
    dialog->Show("Like our game? \xC2\xA5n Please rate us.");
    EXPECT_TRUE(dialog->isShow);
    EXPECT_TRUE(ok->MyImage()->enabled());
    EXPECT_EQ(message->CurrentText(), "Like our game?\nPlease rate us.");
    dialog->Hide();
    EXPECT_TRUE(dialog->isShow) << "hiding leaves the flag";
    EXPECT_FALSE(message->MyText()->enabled());
}

TEST_F(PartsFixture, AFlashingTextBlinksWhileUpAndStopsWhereItIsWhenTakenDown) {
    auto* hint = TextWidget<FrashingText>("Hint", "Tap to continue", Color(1, 1, 1, 1));
    hint->frashDuration = 0.25f;
    hint->Activate();
    Step(3);
    EXPECT_EQ(hint->TextColor().a, 1.0f) << "a short pause before the first blink";
    float lowest = 1, afterLowest = 0;
    for (int i = 0; i < 40; ++i) {
        Step();
        const float a = hint->TextColor().a;
        if (a < lowest) lowest = a;
        // The maximum is gathered only once the text has nearly vanished. Without that condition
        // the full alpha it starts with would pass for a return.
        if (lowest < 0.05f) afterLowest = std::max(afterLowest, a);
    }
    EXPECT_LT(lowest, 0.05f);
    EXPECT_GT(afterLowest, 0.9f) << "it comes back";
    hint->Deactivate();
    // Waking the object directly, without Activate, leaves the blinking stopped. A blink that had
    // survived being taken down would move the alpha during the next 30 frames.
    hint->gameObject()->SetActive(true);
    const float stopped = hint->TextColor().a;
    Step(30);
    EXPECT_EQ(hint->TextColor().a, stopped);
}

TEST_F(PartsFixture, AFadeInTextComesUpFromTransparent) {
    auto* title = TextWidget<FadeInText>("Title", "Level 3", Color(1, 0.9f, 0.2f, 1));
    title->fadeDuration = 0.5f;
    title->Activate();
    // Read before any frame has run, so the text is already transparent when Activate returns and
    // does not flash up in full colour.
    EXPECT_LT(title->TextColor().a, 0.1f);
    // The fade lasts 30 frames, so 40 bring it to its end, where the colour is the one the text
    // was made with.
    Step(40);
    EXPECT_EQ(title->TextColor(), Color(1, 0.9f, 0.2f, 1));
}

TEST_F(PartsFixture, AMessageRisesIntoPlaceFadingAndThenHides) {
    auto* combo = TextWidget<Message>("Combo", "");
    // The resting height has to be read before Display, which moves the text down to where its
    // rise begins.
    const float home = combo->MyPos().y;
    combo->Display("Great!", 0.5f);
    EXPECT_EQ(combo->CurrentText(), "Great!");
    EXPECT_TRUE(combo->MyText()->enabled());
    EXPECT_LT(combo->MyPos().y, home - 140);
    // A quarter of a second is half of the rise: the text has covered part of the distance and
    // lost part of its alpha. The next 30 frames take it past the end.
    Step(15);
    EXPECT_GT(combo->MyPos().y, home - 100);
    EXPECT_LT(combo->TextColor().a, 0.6f);
    Step(30);
    EXPECT_NEAR(combo->MyPos().y, home, 1e-3f);
    EXPECT_FALSE(combo->MyText()->enabled());
}

TEST_F(PartsFixture, ASynchronizerWritesTheTextOfItsWidget) {
    auto* score = TextWidget<TextParts>("Score", "0");
    auto* synchronizer = score->gameObject()->AddComponent<TextSynchronizer>();
    synchronizer->SyncText("1200");
    EXPECT_EQ(score->CurrentText(), "1200");
}

TEST_F(PartsFixture, TextsTakeTheirLocalisedTextWhenMadeAndKeepTheSceneTextWithoutLocalisation) {
    GameObject* a = Object("Hint");
    a->AddComponent<Text>()->SetText("1. Tap & Hold");
    a->AddComponent<TextParts>()->languageKey = "common.operation";
    // languageKey is set after creation here, so the creation keeps the scene text either way.
    EXPECT_EQ(a->GetComponent<TextParts>()->CurrentText(), "1. Tap & Hold");

    BaseTextParts::Localize = [](const std::string& key) { return "[" + key + "]"; };
    GameObject* tmpl = GameObject::CreateTemplate("HintTemplate");
    RectTransform::Of(tmpl);
    tmpl->AddComponent<Text>()->SetText("1. Tap & Hold");
    // The key is stored on the template, so the copy already carries it when it is made and can
    // ask for its text at that moment.
    tmpl->AddComponent<TextParts>()->languageKey = "common.operation";
    GameObject* made = Instantiate(tmpl, canvas->transform());
    // With the hook gone the copy still shows the localised text, so it was taken once at creation
    // and is not looked up on each read.
    BaseTextParts::Localize = nullptr;
    EXPECT_EQ(made->GetComponent<TextParts>()->CurrentText(), "[common.operation]");
    EXPECT_EQ(made->GetComponent<TextParts>()->InitColor(), Color::white());
}

TEST_F(PartsFixture, AWorldTextFadesItsColourWithTheWidgetRules) {
    GameObject* go = GameObject::Create("Praise");
    auto* mesh = go->AddComponent<TextMesh>();
    auto* praise = go->AddComponent<WorldText>();
    praise->UpdateText("near miss");
    praise->UpdateFontSize(60);
    EXPECT_EQ(mesh->text(), "near miss");
    EXPECT_EQ(mesh->fontSize, 60);
    int first = 0, second = 0;
    praise->ChangeColor(Color::white(), Color::clear(), 1.0f, [&] { ++first; });
    // Half of the one second fade from opaque to clear, so the alpha should be near 0.5.
    Step(30);
    EXPECT_GT(praise->MyColor().a, 0.3f);
    EXPECT_LT(praise->MyColor().a, 0.7f);
    // Leaving out the starting colour and giving no duration sets red at once, and it also stops
    // the fade that is still running.
    praise->ChangeColor(Color::red(), 0, [&] { ++second; });
    EXPECT_EQ(praise->MyColor(), Color::red());
    // Sixty more frames run well past the end of the first fade, so its silence shows that it was
    // stopped and not merely late.
    Step(60);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}
