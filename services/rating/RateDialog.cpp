/*
 * Builds the star rating dialog in code, draws its star picture, and turns pointer events on the
 * stars into a score. Create wires each star's events to the dialog; Show makes it visible and
 * opens input after a short wait by setting isAvailable. Press and enter events go through
 * SetRateScore, which lights the stars. Lifting on a star or tapping the background hands the
 * answer to RateManager and then destroys the dialog, so an instance takes one answer.
 */
#include "services/rating/RateDialog.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/rating/RateManager.h"
#include "services/user/BehaviourExtensions.h"
#include "ui/localization/LanguageTranslater.h"

namespace HyperCasual::Rating {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// A five-pointed star, white with soft edges, to be tinted. Each pixel is covered by 4 x 4 samples; a sample
// is inside when an odd number of the star's edges cross its row to its right. The crossings are found once
// per row of samples, not for every sample: the dialog is made in the middle of a level clear.
std::shared_ptr<engine::Sprite> StarSprite() {
    // Drawn on the first call and shared by all stars afterwards.
    static const std::shared_ptr<engine::Sprite> sprite = [] {
        constexpr int size = 128;
        constexpr int kPoints = 10;
        Vector2 points[kPoints];
        for (int i = 0; i < kPoints; ++i) {
            // The corners start straight up and go round in steps of 36 degrees, tips at radius 60
            // and notches at 25. Corner 0 lands at (64, 120), corner 5 at (64, 35). The centre is
            // at 60, not 64, because the star reaches 60 up but only about 48.5 down, which leaves
            // similar margins.
            const float a = 3.14159265f / 2 + i * 3.14159265f / 5;
            const float r = i % 2 == 0 ? 60.0f : 25.0f;
            points[i] = {64 + r * std::cos(a), 60 + r * std::sin(a)};
        }
        auto texture = std::make_shared<engine::Texture2D>(size, size);
        std::vector<int> covered(size);
        std::vector<Color> pixels(size * size);
        float crossings[kPoints];
        for (int y = 0; y < size; ++y) {
            std::fill(covered.begin(), covered.end(), 0);
            for (int row = 0; row < 4; ++row) {
                // The four sample rows of a pixel row lie at its eighths: for y = 10 they are
                // 10.125, 10.375, 10.625 and 10.875.
                const float sy = y + (row + 0.5f) / 4;
                int n = 0;
                // j trails i by one and starts at the last corner, so the outline is closed. The
                // test in the loop takes only edges with one end above the row and the other not,
                // so a level edge is left out and the division below cannot be by zero.
                for (int i = 0, j = kPoints - 1; i < kPoints; j = i++)
                    if ((points[i].y > sy) != (points[j].y > sy))
                        crossings[n++] =
                            (points[j].x - points[i].x) * (sy - points[i].y) / (points[j].y - points[i].y) +
                            points[i].x;
                // Sorted, the crossings (always an even number) pair up into the spans that lie inside: a
                // sample with an odd number to its right has an odd number at or to its left. Sample k of
                // the row sits at (k + 0.5) / 4, so a span [from, to) holds samples ceil(4 from - 0.5) up
                // to before ceil(4 to - 0.5).
                std::sort(crossings, crossings + n);
                for (int k = 0; k + 1 < n; k += 2) {
                    const int first = std::max(0, static_cast<int>(std::ceil(crossings[k] * 4 - 0.5f)));
                    const int end =
                        std::min(size * 4, static_cast<int>(std::ceil(crossings[k + 1] * 4 - 0.5f)));
                    // For a span from 10.3 to 12.1, first is ceil(40.7) = 41 and end is ceil(47.9)
                    // = 48. Samples 41 to 43 add 3 to pixel 10, and samples 44 to 47 add 4 to
                    // pixel 11.
                    for (int sample = first; sample < end; ++sample) covered[sample / 4] += 1;
                }
            }
            // A pixel has 16 samples, so 12 covered ones give an alpha of 0.75. The colour stays
            // white even where alpha is 0; only the alpha shapes the star.
            for (int x = 0; x < size; ++x) pixels[y * size + x] = Color(1, 1, 1, covered[x] / 16.0f);
        }
        texture->SetPixels(pixels);
        texture->Apply();
        return engine::Sprite::Create(texture);
    }();
    return sprite;
}

GameObject* Child(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 pos,
                  Vector2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    RectTransform::Of(go)->Place(anchor, pos, size);
    return go;
}

}  // namespace

void RateStar::SetSprite(const std::shared_ptr<engine::Sprite>& picture, Color color) {
    if (!sprite) return;
    sprite->sprite = picture;
    sprite->color = color;
}

void RateStar::Activate(const std::shared_ptr<engine::Sprite>& picture, Color color, bool animate) {
    SetSprite(picture, color);
    // Only a star going from unlit to lit pops, so dragging on does not restart those already lit.
    // This is why isActive is set after the test.
    if (!isActive && animate) {
        // A star unlit and lit again within half a second may still be popping; two routines would
        // then both set its scale.
        StopCoroutine(pop_);
        engine::Transform* t = transform();
        pop_ = BehaviourExtensions::DoOnEveryUpdate(
            *this, 0.5f,
            [t](float elapsed) {
                // The star jumps to 1.1 at once and eases back: 1.025 after 0.25 seconds and 1
                // after 0.5.
                const float s = PopScale(elapsed);
                t->SetLocalScale({s, s, s});
            },
            [t] {
                t->SetLocalScale({1, 1, 1});
            });
    }
    isActive = true;
}

// A pop under way is not stopped here, so it can still bring the star back to its normal size.
void RateStar::Deactivate(const std::shared_ptr<engine::Sprite>& picture, Color color) {
    SetSprite(picture, color);
    isActive = false;
}

RateDialog* RateDialog::Create() {
    GameObject* root = GameObject::Create(kObjectName);
    auto* c = root->AddComponent<engine::Canvas>();
    // Scaling follows the width alone, so the 780 unit window fits both reference widths, 900 and
    // 1600.
    c->matchWidthOrHeight = 0;
    c->sortingOrder = 800;

    GameObject* back = GameObject::Create(kBackgroundName);
    back->transform()->SetParent(root->transform(), false);
    RectTransform::Of(back)->Stretch();
    auto* backImage = back->AddComponent<engine::Image>();
    // The button's own graphic is fully transparent and is there to catch taps. The visible shade
    // is the child below, which takes no pointer events itself.
    backImage->color = Color(0, 0, 0, 0);
    auto* backButton = back->AddComponent<engine::Button>();
    backButton->targetGraphic = backImage;
    GameObject* dim = GameObject::Create("Dim");
    dim->transform()->SetParent(back->transform(), false);
    RectTransform::Of(dim)->Stretch();
    auto* dimImage = dim->AddComponent<engine::Image>();
    dimImage->color = Color(0.03f, 0.05f, 0.12f, 0.6f);
    dimImage->raycastTarget = false;

    GameObject* window = Child("RateWindow", root->transform(), {0.5f, 0.5f}, {0, 40}, {780, 460});
    window->AddComponent<engine::Image>()->color = Color::white();
    GameObject* title = Child("Title", window->transform(), {0.5f, 1}, {0, -50}, {700, 90});
    auto* titleText = title->AddComponent<engine::Text>();
    titleText->SetFontSize(58);
    titleText->SetAlignment(engine::TextAnchor::MiddleCenter);
    titleText->color = Color::Hex(0x1F2A44);
    titleText->raycastTarget = false;
    GameObject* hint = Child("Hint", window->transform(), {0.5f, 0}, {0, 40}, {700, 60});
    auto* hintText = hint->AddComponent<engine::Text>();
    hintText->SetText(Orvik::LanguageTranslater::Loc("rate.tapstar"));
    hintText->SetFont(Orvik::LanguageTranslater::CurrentFont());
    hintText->SetFontSize(34);
    hintText->SetAlignment(engine::TextAnchor::MiddleCenter);
    hintText->color = Color::Hex(0x7A869A);
    hintText->raycastTarget = false;

    auto* d = root->AddComponent<RateDialog>();
    d->canvas = c;
    d->background = backButton;
    d->titleLabel = titleText;
    // Lit and unlit stars share one picture and differ only in colour.
    d->activeSprite = d->inactiveSprite = StarSprite();
    d->activeColor = Color::Hex(0xFFC107);
    d->inactiveColor = Color::Hex(0xCFD8DC);
    for (int i = 0; i < MaxRateScore; ++i) {
        // Centres run from -272 to 272 in steps of 136, so stars 124 wide stand 12 apart. The 2 in
        // the formula centres a row of exactly five; another MaxRateScore needs another offset.
        GameObject* star =
            Child(StarName(i), window->transform(), {0.5f, 0.5f}, {(i - 2) * 136.0f, -10}, {124, 124});
        auto* image = star->AddComponent<engine::Image>();
        image->sprite = StarSprite();
        auto* s = star->AddComponent<RateStar>();
        s->sprite = image;
        s->index = i;
        // The handlers keep a plain pointer to the dialog. The stars are descendants of the object
        // it sits on, so they belong to the same tree.
        s->onPointerDown.Subscribe([d](int index) { d->OnPointerDownAtStar(index); });
        s->onPointerEnter.Subscribe([d](int index) { d->OnPointerEnterAtStar(index); });
        s->onPointerExit.Subscribe([d](int index) { d->OnPointerExitAtStar(index); });
        s->onPointerUp.Subscribe([d](int index) { d->OnPointerUpAtStar(index); });
        d->stars.emplace_back(s);
    }
    backButton->onClick += [d] { d->PostponeToRate(); };
    // Must follow the loop, as it works on the stars collected there. The first star starts out
    // lit, without a pop.
    d->SetRateScore(1, false);
    root->SetActive(false);
    return d;
}

void RateDialog::Start() {
    SetRateScore(1, false);
    if (canvas)
        canvas->referenceResolution =
            engine::Screen::width() < engine::Screen::height() ? Vector2{900, 1600} : Vector2{1600, 900};
}

void RateDialog::Show(const std::string& title) {
    // Activated first, because the wait started below runs as a coroutine on this component.
    gameObject()->SetActive(true);
    if (canvas)
        canvas->referenceResolution =
            engine::Screen::width() < engine::Screen::height() ? Vector2{900, 1600} : Vector2{1600, 900};
    if (titleLabel) {
        titleLabel->SetText(title);
        titleLabel->SetFont(Orvik::LanguageTranslater::CurrentFont());
    }
    isAvailable = false;
    // A zero or negative wait opens input at once.
    if (waitTapDuration <= 0) {
        isAvailable = true;
        return;
    }
    // On the unscaled clock: the screen below may have slowed or stopped game time.
    StopCoroutine(waitTap_);
    waitTap_ =
        BehaviourExtensions::DoAfterSecondsRealtime(*this, waitTapDuration, [this] { isAvailable = true; });
}

void RateDialog::Hide() {
    // Input is shut before the object is destroyed, so a further tap handled in the meantime is
    // ignored.
    isAvailable = false;
    engine::Destroy(gameObject());
}

void RateDialog::SetRateScore(int rate, bool animate) {
    RateScore = std::clamp(rate, MinRateScore, MaxRateScore);
    for (size_t i = 0; i < stars.size(); ++i) {
        RateStar* star = stars[i].get();
        if (!star) continue;
        // Star indexes start at 0 and scores at 1: a score of 3 lights indexes 0 to 2 and unlights
        // 3 and 4. A rate outside 1 to 5 has been clamped above.
        if (static_cast<int>(i) + 1 > RateScore)
            star->Deactivate(inactiveSprite, inactiveColor);
        else
            star->Activate(activeSprite, activeColor, animate);
    }
}

void RateDialog::OnPointerDownAtStar(int index) {
    if (!isAvailable) return;
    isSelecting = true;
    SetRateScore(index + 1, true);
}

void RateDialog::OnPointerEnterAtStar(int index) {
    // Entering a star counts only after a press, so a mouse merely hovering does not change the
    // score.
    if (!isAvailable || !isSelecting) return;
    SetRateScore(index + 1, true);
}

// The star's index is ignored: the score is whatever the last press or enter chose. Pressing the
// second star and dragging to the fourth gives 4, whichever star reports the lift.
void RateDialog::OnPointerUpAtStar(int) {
    if (!isAvailable) return;
    isSelecting = false;
    RateManager& manager = RateManager::Instance();
    // The answer is saved before the store page opens, since the player may leave the game there
    // and not come back.
    manager.SetState(RateState::Rated, RateScore);
    manager.OpenReviewPage();
    Hide();
}

void RateDialog::PostponeToRate() {
    if (!isAvailable) return;
    // Unrated with a fresh time stamp is what a postponement looks like; the stamp starts the
    // waiting interval.
    RateManager::Instance().SetState(RateState::Unrated, 0);
    Hide();
}

}  // namespace HyperCasual::Rating
