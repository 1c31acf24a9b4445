/*
 * Builds the consent dialog's object tree in code and animates it through the alpha of two canvas
 * groups, one for the backdrop and one for the box. Create makes the parts, wires them into the
 * component and then runs Awake, which leaves the box and the busy indicator hidden until they are
 * asked for. The show and hide methods of each group stop that group's previous routine before
 * starting another through Fade, so the latest call decides what stays on screen. The two groups
 * fade independently and may overlap.
 */
#include "services/consent/ConsentDialog.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/user/BehaviourExtensions.h"
#include "services/user/ScreenUtility.h"
#include "ui/localization/LanguageTranslater.h"

namespace HyperCasual::Consent {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;

namespace {

GameObject* Child(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 pos,
                  Vector2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    RectTransform::Of(go)->Place(anchor, pos, size);
    return go;
}

// Images take no touches unless asked to: the dots and the stripe stay passive, while the
// backdrop, the box and the button faces pass true.
engine::Image* Fill(GameObject* go, Color color, bool takesTouches = false) {
    auto* image = go->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = takesTouches;
    return image;
}

// The text of `key` in the player's language, in that language's font.
engine::Text* Words(GameObject* go, const std::string& key, float size, Color color,
                    TextAnchor anchor = TextAnchor::MiddleCenter) {
    auto* t = go->AddComponent<engine::Text>();
    t->SetText(Orvik::LanguageTranslater::Loc(key));
    t->SetFont(Orvik::LanguageTranslater::CurrentFont());
    t->SetFontSize(size);
    t->SetAlignment(anchor);
    t->SetWrap(true);
    t->color = color;
    t->raycastTarget = false;
    return t;
}

// The label is a child as large as the face and takes no touches itself, so a tap lands on the
// face image, which is also the button's targetGraphic.
engine::Button* MakeButton(const std::string& name, engine::Transform* parent, Vector2 pos, Vector2 size,
                           const std::string& labelKey, Color face, Color text) {
    GameObject* go = Child(name, parent, {0.5f, 0}, pos, size);
    auto* image = Fill(go, face, true);
    GameObject* words = Child("Label", go->transform(), {0.5f, 0.5f}, {0, 0}, size);
    Words(words, labelKey, 30, text);
    auto* button = go->AddComponent<engine::Button>();
    button->targetGraphic = image;
    return button;
}

}  // namespace

// `update` receives elapsed time, not a fraction, so callers divide it by the duration. `finish`
// has to set the end state itself; the result then doesn't depend on the last update landing
// exactly on the duration.
engine::Coroutine ConsentDialog::Fade(float duration, std::function<void(float)> update,
                                      std::function<void()> finish) {
    // A fade of no length ends within the call, before anything could see a half-faded dialog.
    if (duration <= 0) {
        finish();
        return {};
    }
    return BehaviourExtensions::DoOnEveryUpdate(*this, duration, std::move(update), std::move(finish));
}

ConsentDialog* ConsentDialog::Create() {
    GameObject* root = GameObject::Create(kObjectName);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->matchWidthOrHeight = 0;
    // Over the game and its fade, under an ad.
    canvas->sortingOrder = 900;

    GameObject* back = GameObject::Create("Background");
    back->transform()->SetParent(root->transform(), false);
    RectTransform::Of(back)->Stretch();
    // The backdrop takes touches so that taps beside the box don't reach the game underneath.
    Fill(back, Color(0.03f, 0.05f, 0.12f, 0.72f), true);
    auto* backGroup = back->AddComponent<engine::CanvasGroup>();

    // The busy indicator: a ring of dots that turns while the answer takes effect.
    GameObject* spinner = Child("Indicator", back->transform(), {0.5f, 0.5f}, {0, 0}, {90, 90});
    // The dots sit 45 degrees apart on a circle of radius 36: dot 0 at (36, 0), dot 2 at about (0,
    // 36). Opacity climbs from 0.25 for dot 0 to 0.88 for dot 7, which gives the ring a faint and
    // a bright end.
    for (int i = 0; i < 8; ++i) {
        const float a = i * 3.14159265f / 4.0f;
        GameObject* dot =
            Child("Dot", spinner->transform(), {0.5f, 0.5f}, {36 * std::cos(a), 36 * std::sin(a)}, {16, 16});
        Fill(dot, Color(1, 1, 1, 0.25f + 0.09f * i));
    }

    // The box hangs from the root, not from the backdrop, so it can fade out while the backdrop
    // stays. The indicator is the backdrop's child and therefore fades and disappears with it.
    GameObject* box = Child("Dialog", root->transform(), {0.5f, 0.5f}, {0, 0}, {680, 560});
    Fill(box, Color::white(), true);
    auto* boxGroup = box->AddComponent<engine::CanvasGroup>();
    GameObject* stripe = Child("Stripe", box->transform(), {0.5f, 1}, {0, 0}, {680, 14});
    Fill(stripe, Color::Hex(0x4FC3F7));
    Words(Child("Title", box->transform(), {0.5f, 1}, {0, -40}, {600, 70}), "consent.title", 44,
          Color::Hex(0x1F2A44));
    Words(Child("Body", box->transform(), {0.5f, 1}, {0, -125}, {600, 250}), "consent.body", 27,
          Color::Hex(0x45516B));
    // Both buttons are 270 wide and centred at -150 and 150, so they span -285 to -15 and 15 to
    // 285: a gap of 30 between them, inside the box's half width of 340.
    engine::Button* privacy = MakeButton(kPrivacyName, box->transform(), {-150, 50}, {270, 84},
                                         "consent.privacy", Color::Hex(0xE3EAF0), Color::Hex(0x1F2A44));
    engine::Button* accept = MakeButton(kAcceptName, box->transform(), {150, 50}, {270, 84}, "consent.accept",
                                        Color::Hex(0x29B6F6), Color::white());

    auto* d = root->AddComponent<ConsentDialog>();
    d->scaler = canvas;
    d->background = backGroup;
    d->dialog = boxGroup;
    d->plivacyPolicyButton = privacy;
    d->acceptButton = accept;
    d->indicator = RectTransform::Of(spinner);
    // The component was woken before its parts were wired: start it again with them.
    d->Awake();
    return d;
}

// A null scaler marks the first wake, inside AddComponent, when no part is wired yet. Create must
// set every part before calling this again, since HideDialog and HideIndicator use `dialog` and
// `indicator` without a null test.
void ConsentDialog::Awake() {
    if (!scaler) return;
    engine::DontDestroyOnLoad(gameObject());
    switch (ScreenUtility::GetScreenFormat()) {
        case ScreenUtility::ScreenFormat::Portrait:
            scaler->referenceResolution = ReferenceResolutionForPortrait;
            break;
        case ScreenUtility::ScreenFormat::Square:
            scaler->referenceResolution = ReferenceResolutionForSquare;
            break;
        case ScreenUtility::ScreenFormat::Landscape:
            scaler->referenceResolution = ReferenceResolutionForLandscape;
            break;
    }
    HideDialog(0);
    HideIndicator();
}

void ConsentDialog::SetButtonsInteractable(bool on) {
    if (plivacyPolicyButton) plivacyPolicyButton->SetInteractable(on);
    if (acceptButton) acceptButton->SetInteractable(on);
}

// The fade starts from alpha 0 even if the backdrop was already visible. The old routine is
// stopped first, or a hide still under way could switch the backdrop off after this call.
void ConsentDialog::ShowBackgrond(float duration) {
    StopCoroutine(backgroundFade);
    background->gameObject()->SetActive(true);
    background->alpha = 0;
    // The routine holds its own reference and tests it at each step, because the object may be
    // destroyed while the fade is running.
    engine::Ref<engine::CanvasGroup> group = background;
    backgroundFade = Fade(
        duration,
        [group, duration](float t) {
            if (group) group->alpha = duration > 0 ? t / duration : 1;
        },
        [group] {
            if (group) group->alpha = 1;
        });
}

// With `destroys` set, the whole dialog object goes once the fade ends, not just the backdrop;
// until then it is still alive. For a duration of 0.1, alpha is 0.5 at 0.05 and 0 at the end.
void ConsentDialog::HideBackground(float duration, bool destroys) {
    StopCoroutine(backgroundFade);
    background->alpha = 1;
    engine::Ref<engine::CanvasGroup> group = background;
    GameObject* self = gameObject();
    backgroundFade = Fade(
        duration,
        [group, duration](float t) {
            if (group) group->alpha = duration > 0 ? 1 - t / duration : 0;
        },
        [group, destroys, self] {
            // `self` is a plain pointer, so it is used only after this test: the backdrop belongs
            // to the same object tree, and if it is gone the root is not touched.
            if (!group) return;
            group->alpha = 0;
            group->gameObject()->SetActive(false);
            if (destroys) engine::Destroy(self);
        });
}

void ConsentDialog::ShowDialog(float duration) {
    StopCoroutine(dialogFade);
    dialog->gameObject()->SetActive(true);
    dialog->alpha = 0;
    // The buttons stay off until the box is fully visible, so a tap meant for the game can't
    // accept anything during the fade. The finish step turns them on.
    SetButtonsInteractable(false);
    engine::Ref<engine::CanvasGroup> group = dialog;
    dialogFade = Fade(
        duration,
        [group, duration](float t) {
            if (group) group->alpha = duration > 0 ? t / duration : 1;
        },
        [this, group] {
            if (!group) return;
            group->alpha = 1;
            SetButtonsInteractable(true);
        });
}

// The buttons go dead at once, before the box has faded, which prevents a second tap on accept.
// ShowDialog is what enables them again.
void ConsentDialog::HideDialog(float duration) {
    StopCoroutine(dialogFade);
    SetButtonsInteractable(false);
    engine::Ref<engine::CanvasGroup> group = dialog;
    dialogFade = Fade(
        duration,
        [group, duration](float t) {
            if (group) group->alpha = duration > 0 ? 1 - t / duration : 0;
        },
        [group] {
            if (!group) return;
            group->alpha = 0;
            group->gameObject()->SetActive(false);
        });
}

// Stopping the previous routine first keeps repeated calls from turning the ring at double speed.
// Each step turns it 30 degrees, so twelve steps make a full turn.
void ConsentDialog::ShowIndicator() {
    StopCoroutine(rotateIndicator);
    indicator->gameObject()->SetActive(true);
    engine::Ref<engine::RectTransform> spinner = indicator;
    rotateIndicator = BehaviourExtensions::DoRepeatedly(*this, 0.1f, [spinner](int) {
        if (spinner) spinner->transform()->Rotate({0, 0, 30});
    });
}

// The routine is stopped as well as the object hidden, so indicatorTurning reports the real state
// afterwards.
void ConsentDialog::HideIndicator() {
    StopCoroutine(rotateIndicator);
    indicator->gameObject()->SetActive(false);
}

}  // namespace HyperCasual::Consent
