/*
 * Builds the garage: a showroom stage far from the course, the shop panel with its list, colours
 * and buttons, and the buttons on other screens that lead to it. BuildGaragePanels is the way in;
 * it needs the title and level-clear panels to exist already, because it finds them by name.
 * Templates are nested, cell in page and page in list, and spawners are given them to make copies
 * from. The parts are created first and then wired together through plain fields, with one tap
 * guard shared by the list and the showroom.
 */
#include "content/skins/GarageCanvas.h"

#include <string>

#include "camera/effects/BaseEffect.h"
#include "camera/effects/GetCoinEffect.h"
#include "camera/effects/KagayakiEffect.h"
#include "content/audio/GameSounds.h"
#include "content/camera/EffectTemplates.h"
#include "content/course/LowPolyMesh.h"
#include "content/course/TemplateParts.h"
#include "content/skins/SkinCatalogue.h"
#include "content/skins/SkinContent.h"
#include "content/ui/CanvasParts.h"
#include "content/ui/GameCanvas.h"
#include "content/ui/ResultPanels.h"
#include "content/ui/UiArt.h"
#include "course/pool/Spawner.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "framework/game/ThisGameManager.h"
#include "player/input/TapAndHoldOperationViewer.h"
#include "services/ads/PublisherWidgets.h"
#include "skins/CarSkin.h"
#include "skins/SkinDataManager.h"
#include "skins/garage/CarItem.h"
#include "skins/garage/ColorButtonSpawner.h"
#include "skins/garage/ColorChangeButton.h"
#include "skins/garage/Garage.h"
#include "skins/garage/GaragePanel.h"
#include "skins/garage/NewColorButton.h"
#include "skins/garage/PreviewStage.h"
#include "skins/garage/ShowRoom.h"
#include "skins/garage/SkinGroup.h"
#include "skins/garage/SkinList.h"
#include "skins/garage/TabDot.h"
#include "skins/garage/TransSkinButton.h"
#include "skins/garage/UnlockRandomButton.h"
#include "skins/shop/ShopPanel.h"
#include "skins/shop/SkinButton.h"
#include "ui/panels/Panel.h"
#include "ui/panels/PanelSwitcher.h"
#include "ui/parts/ImageParts.h"
#include "ui/parts/TextParts.h"
#include "ui/results/LevelClearPanel.h"
#include "ui/texts/CurrentCoinText.h"

namespace content {

using namespace canvas;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// The last three colours are the states of a list cell; CellTemplate hands them to CarItem, so the
// cell's looks are tuned here.
const Color kBackdropTop = Color::Hex(0x2C3E66);
const Color kGold = Color::Hex(0xFFB300);
const Color kGreen = Color::Hex(0x43C96B);
const Color kPink = Color::Hex(0xFF5D8F);
const Color kCellOwned = Color::Hex(0xFFFFFF);
const Color kCellLocked = Color::Hex(0x8E9AB5);
const Color kCellSelected = Color::Hex(0xFFD54F);

constexpr Vector2 kCellSize{236, 166};
// The step is the cell size plus the gap, 20 across and 14 down. Four columns take 4 * 256 - 20 =
// 1004 of the list's 1040, so a wider cell or step soon needs a wider list.
constexpr Vector2 kCellStep{256, 180};
constexpr float kListHeight = 560;
constexpr float kListWidth = 1040;

// Where the showroom and the cells' stages stand: far below the course, out of every game camera's view.
const Vector3 kShowRoomStage{0, -400, 0};
const Vector3 kCellStageOrigin{-200, -600, 0};

// Slicing keeps the rounded corners at their size while the middle stretches. Sprite and border
// both come from UiArt and belong together: another sprite here needs its own border.
Image* Panel9(GameObject* go, Color color) {
    Image* image = Picture(go, UiArt::RoundedPanel(), color);
    image->type = Image::Type::Sliced;
    image->border = UiArt::PanelBorder();
    return image;
}

// A slanted band of light that sweeps across the face, clipped to it.
Orvik::KagayakiEffect* Shine(GameObject* face, const std::string& name) {
    // The mask is what hides the band outside the face. A face that already has one keeps it, so a
    // second mask isn't stacked on top.
    if (!face->GetComponent<engine::RectMask2D>()) face->AddComponent<engine::RectMask2D>();
    GameObject* shine = Stretched(name, face->transform());
    GameObject* band = Node(name + "Band", shine->transform());
    RectTransform* r = RectTransform::Of(band);
    // Both anchors are half a face width left of the left edge, so the band rests outside the mask
    // and can't be seen: on a face 480 wide it waits 240 to the left. It stretches with the face's
    // height.
    r->SetAnchors({-0.5f, 0}, {-0.5f, 1});
    // With equal x anchors 70 is the band's width, while 40 is added to the face's height so that
    // the ends of the tilted band don't show.
    r->SetSizeDelta({70, 40});
    band->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, -20));
    Picture(band, nullptr, Color(1, 1, 1, 0.45f));
    return shine->AddComponent<Orvik::KagayakiEffect>();
}

engine::AudioClip* Sound(GameSound sound) {
    return engine::Resources::Load<engine::AudioClip>(SoundResourcePath(sound));
}

// An undefined layer name gives a negative number and the object then stays on the layer it has.
// BuildGaragePanels calls EnsureLayers before anything gets here.
void OnPreviewLayer(GameObject* go) {
    if (const int l = engine::LayerMask::NameToLayer(Orvik::CarSkin::PreviewLayer); l >= 0) go->SetLayer(l);
}

// One coin of the reward's burst.
GameObject* BurstCoin() {
    return BurstCoinTemplate("OrvikPrefabs/Ui/GarageBurstCoin", "GarageBurstCoin", 80);
}

// ---- templates of the list ----

// A child of a template laid over the whole of its parent.
GameObject* StretchedChild(GameObject* parent, const char* name) {
    GameObject* go = TemplateChild(parent, name);
    RectTransform::Of(go)->Stretch();
    return go;
}

// Makes the template for one car in the list. The root carries the background and takes the
// touches, and the face above it holds the preview and the question mark, which CarItem reaches
// through the fields set at the end.
GameObject* CellTemplate() {
    GameObject* cell = GameObject::CreateTemplate("CarItem");
    RectTransform::Of(cell)->Place({0.5f, 0.5f}, {0, 0}, kCellSize);
    Panel9(cell, kCellOwned)->raycastTarget = true;
    GameObject* face = StretchedChild(cell, "Face");
    // No sprite and zero alpha: the face draws nothing itself, but gives ImageParts a picture to
    // sit on and groups the children.
    Picture(face, nullptr, Color(1, 1, 1, 0));
    auto* faceParts = face->AddComponent<Orvik::ImageParts>();
    GameObject* preview = TemplateChild(face, "Preview");
    // The preview is a square of 166 * 1.2 = 199.2, taller than the cell, so a car may reach over
    // the upper and lower edges. Nothing in the cell clips it.
    RectTransform::Of(preview)->Place({0.5f, 0.5f}, {0, 2}, {kCellSize.y * 1.2f, kCellSize.y * 1.2f});
    Picture(preview, nullptr, Color::white());
    auto* previewParts = preview->AddComponent<Orvik::ImageParts>();
    GameObject* lock = TemplateChild(face, "Lock");
    RectTransform::Of(lock)->Place({0.5f, 0.5f}, {0, 0}, {120, 90});
    Label(lock, "?", 84, TextAnchor::MiddleCenter);
    auto* lockParts = lock->AddComponent<Orvik::TextParts>();
    auto* item = cell->AddComponent<Orvik::CarItem>();
    item->buttonImage = faceParts;
    item->previewImage = previewParts;
    item->lockIcon = lockParts;
    item->unlockedColor = kCellOwned;
    item->lockedColor = kCellLocked;
    item->selectedColor = kCellSelected;
    // The same origin goes into the template and so to every copy made from it; it is a common
    // starting point, not one cell's own place.
    item->stageOrigin = kCellStageOrigin;
    item->scaleCurve = PulseCurve();
    faceParts->scaleCurve = PulseCurve();
    return cell;
}

GameObject* PageTemplate(GameObject* cell) {
    GameObject* page = GameObject::CreateTemplate("SkinGroup");
    RectTransform* r = RectTransform::Of(page);
    r->Place({0, 0.5f}, {0, 0}, {kListWidth, kListHeight});
    // With the anchor at the left end and the pivot in the middle, a page's position is the
    // distance from the strip's left end to the page's centre: 520 for the first page and 1560 for
    // one right beside it.
    r->SetPivot({0.5f, 0.5f});
    // The spawner has to be on the page before the group's field is filled from GetComponent
    // below. It is given the cell template, so one cell template serves all pages.
    page->AddComponent<Orvik::Spawner>()->Init(Orvik::SpawnerType::Null, cell);
    auto* group = page->AddComponent<Orvik::SkinGroup>();
    group->spawner = page->GetComponent<Orvik::Spawner>();
    group->columns = 4;
    group->cellStep = kCellStep;
    group->tickSound = Sound(GameSound::RouletteTick);
    return page;
}

GameObject* ColorButtonTemplate() {
    constexpr float d = 112;
    GameObject* button = GameObject::CreateTemplate("ColorChangeButton");
    RectTransform::Of(button)->Place({0.5f, 0.5f}, {0, 0}, {d, d});
    // The invisible circle on the root takes the touches, and the visible disc is a child. The
    // face can then move or scale under a press without changing the area that reacts.
    Picture(button, UiArt::Circle(), Color(1, 1, 1, 0))->raycastTarget = true;
    GameObject* shadow = StretchedChild(button, "Shadow");
    RectTransform::Of(shadow)->SetAnchoredPosition({0, -8});
    Picture(shadow, UiArt::Circle(), Color::white());
    auto* shadowParts = shadow->AddComponent<Orvik::ImageParts>();
    GameObject* face = StretchedChild(button, "Face");
    // Made after the shadow, so it lies over it; the shadow shows as the strip that sticks out 8
    // units below. The ring is a child of the face and moves along with it.
    Picture(face, UiArt::Circle(), Color::white());
    auto* faceParts = face->AddComponent<Orvik::ImageParts>();
    GameObject* ring = StretchedChild(face, "Ring");
    Picture(ring, UiArt::Ring(), Color(1, 1, 1, 0.85f));
    auto* b = button->AddComponent<Orvik::ColorChangeButton>();
    b->buttonImage = faceParts;
    b->shadow = shadowParts;
    return button;
}

GameObject* DotTemplate() {
    GameObject* dot = GameObject::CreateTemplate("TabDot");
    RectTransform::Of(dot)->Place({0.5f, 0.5f}, {0, 0}, {26, 26});
    Picture(dot, UiArt::Circle(), Color::white());
    dot->AddComponent<Orvik::ImageParts>();
    return dot;
}

// ---- the showroom far below the course ----

Orvik::ShowRoom* BuildShowRoom() {
    Orvik::PreviewStage* stage =
        Orvik::PreviewStage::Create("ShowRoomStage", kShowRoomStage, 720, {0, 2.9f, 6.6f}, {0, 0.35f, 0}, 30);
    GameObject* table = GameObject::Create("ShowRoom");
    // The table is kept inactive while its parts and components are put together, and is switched
    // on once the model holder, the effect and the sound have been set.
    table->SetActive(false);
    // Passing false keeps the local position, so the table lands on the stage's holder. Keeping
    // the world position would leave it up at the origin, 400 units above the stage.
    table->transform()->SetParent(stage->Holder(), false);
    GameObject* pedestal = GameObject::Create("Pedestal");
    pedestal->transform()->SetParent(table->transform(), false);
    LowPolyMesh m;
    m.AddCylinder({0, -0.22f, 0}, 1.75f, 1.75f, 0.16f, 24, Color::Hex(0x8FA3C7));
    m.AddCylinder({0, -0.06f, 0}, 1.6f, 1.6f, 0.06f, 24, Color::Hex(0xDCE6F5));
    for (int i = 0; i < 8; ++i) {
        // The factor is a quarter of pi, so the eight studs stand 45 degrees apart. Their radius
        // of 1.68 lies between the upper disc's 1.6 and the lower disc's 1.75, on the visible rim:
        // i = 2 gives x = 1.68 and z = 0.
        const float a = i * 0.785398f;
        m.AddBox({1.68f * std::sin(a), -0.14f, 1.68f * std::cos(a)}, {0.12f, 0.05f, 0.12f},
                 Color::Hex(0xFFE082));
    }
    DrawModel(pedestal, m, "ShowRoomPedestal")->shadowCastingMode = engine::ShadowCastingMode::Off;
    OnPreviewLayer(pedestal);
    GameObject* holder = GameObject::Create("Model");
    holder->transform()->SetParent(table->transform(), false);
    auto* holderObj = holder->AddComponent<Orvik::ShowRoomHolder>();
    auto* room = table->AddComponent<Orvik::ShowRoom>();
    room->model = holderObj;
    // Gold sparks over the pedestal when a new car or colour is revealed.
    if (const GameObject* sparks = engine::Resources::Load(EffectTemplates::RingFragmentPath)) {
        // This runs when the ring effect's template can be loaded, which is why BuildGaragePanels
        // registers the effects before the showroom is built. Without it praiseEffect isn't set
        // here and the rest of the showroom is still built.
        GameObject* praise = engine::Instantiate(sparks, table->transform());
        praise->transform()->SetLocalPosition({0, 0.6f, 0});
        praise->transform()->SetLocalScale({1.6f, 1.6f, 1.6f});
        OnPreviewLayer(praise);
        room->praiseEffect = praise->GetComponent<Orvik::BaseEffect>();
    }
    room->praiseSound = Sound(GameSound::UnlockFanfare);
    table->SetActive(true);
    // Switched off last, after the table has been activated. The whole stage then stays inactive
    // until something turns it on.
    stage->gameObject()->SetActive(false);
    return room;
}

// The Shop panel: the garage over a deep blue backdrop.
Orvik::Garage* BuildShopPanel(Transform* switcher, Orvik::ShowRoom* room) {
    // Children are made from back to front, because later ones lie over earlier ones; the order of
    // the blocks below is therefore part of the layout.
    GameObject* panel = Stretched(kShopPanelName, switcher);
    Picture(panel, nullptr, kBackdropTop)->raycastTarget = true;  // nothing under the garage takes touches
    GameObject* garageGo = Stretched("Garage", panel->transform());

    GameObject* title = Placed("GarageTitle", garageGo->transform(), {0, 1}, {50, -40}, {520, 110});
    Label(title, "GARAGE", 84, TextAnchor::MiddleLeft);
    Localized(title, "title.garage");

    GameObject* coins = Placed("GarageCoins", garageGo->transform(), {1, 1}, {-36, -40}, {330, 100});
    PillPicture(coins, kTrack, 100);
    GameObject* icon = Placed("GarageCoinIcon", coins->transform(), {0, 0.5f}, {52, 0}, {88, 88});
    Picture(icon, UiArt::Coin(), Color::white());
    GameObject* amount = Placed("GarageCoinText", coins->transform(), {1, 0.5f}, {-32, 0}, {210, 100});
    // The pivot moves to the right edge, so a longer balance grows to the left, away from the
    // pill's end. The position is set again afterwards because it is measured at the pivot.
    RectTransform::Of(amount)->SetPivot({1, 0.5f});
    RectTransform::Of(amount)->SetAnchoredPosition({-32, 0});
    Label(amount, "0", 60, TextAnchor::MiddleRight);
    auto* coinText = amount->AddComponent<Orvik::CurrentCoinText>();

    // The showroom's picture: the turntable drawn by its own camera.
    GameObject* view = Placed("ShowRoomView", garageGo->transform(), {0.5f, 1}, {0, -100}, {720, 720});
    auto* viewImage = view->AddComponent<Image>();
    viewImage->raycastTarget = false;
    // The showroom was parented under its stage, so the stage is found by going up from it. If
    // none is found, the view has no picture and the panel is still completed.
    if (auto* stage = room->GetComponentInParent<Orvik::PreviewStage>()) viewImage->sprite = stage->Picture();

    GameObject* colorRow = Placed(kColorButtonsName, garageGo->transform(), {0.5f, 1}, {0, -800}, {800, 112});
    auto* colors = colorRow->AddComponent<Orvik::ColorButtonSpawner>();
    colors->Init(Orvik::SpawnerType::Null, ColorButtonTemplate());
    // Measured from centre to centre: buttons 112 wide leave gaps of 38. Five of them take 4 * 150
    // + 112 = 712 of the row's 800; a sixth would run past it.
    colors->buttonSpacing = 150;

    GameObject* frame =
        Placed(kSkinListName, garageGo->transform(), {0.5f, 1}, {0, -935}, {kListWidth, kListHeight});
    Panel9(frame, Color(1, 1, 1, 0.12f))->raycastTarget = true;  // the drag area of the pages
    // Clips the strip to the frame, so the page beside the current one stays hidden until it is
    // dragged in.
    frame->AddComponent<engine::RectMask2D>();
    GameObject* content =
        Placed("Pages", frame->transform(), {0, 0.5f}, {0, 0}, {kListWidth * 2, kListHeight});
    auto* pages = content->AddComponent<Orvik::Spawner>();
    // The nesting is the path by which the list fills: this spawner copies pages, and each page's
    // own spawner copies cells.
    pages->Init(Orvik::SpawnerType::Null, PageTemplate(CellTemplate()));
    auto* paging = frame->AddComponent<engine::PagingScrollView>();
    paging->content = RectTransform::Of(content);

    GameObject* dotsGo = Placed("TabDots", garageGo->transform(), {0.5f, 1}, {0, -1506}, {300, 36});
    auto* dotSpawner = dotsGo->AddComponent<Orvik::Spawner>();
    dotSpawner->Init(Orvik::SpawnerType::Null, DotTemplate());
    auto* dots = dotsGo->AddComponent<Orvik::TabDot>();
    dots->spawner = dotSpawner;

    // The bottom row: equip and leave, the paid random unlock, the coin video.
    auto* ok = PillButton<Orvik::ButtonParts>(kGarageOkButtonName, garageGo->transform(), {0.5f, 1},
                                              {-380, -1570}, {240, 140}, kGreen, "OK", nullptr, 72);
    auto* unlock =
        PillButton<Orvik::UnlockRandomButton>(kUnlockRandomButtonName, garageGo->transform(), {0.5f, 1},
                                              {10, -1570}, {480, 140}, kGold, "", nullptr, 56);
    // PillButton returns the button component, so its face and label are looked up by the names it
    // gives them, the button's name plus "Face" or "Label". These names have to be unique in the
    // scene, or another object could be restyled instead.
    GameObject* unlockFace = GameObject::Find(std::string(kUnlockRandomButtonName) + "Face");
    GameObject* unlockLabel = GameObject::Find(std::string(kUnlockRandomButtonName) + "Label");
    // The label moves to the top edge and gets a smaller font to leave the lower half of the
    // button to the coin and the price.
    RectTransform::Of(unlockLabel)->Place({0.5f, 1}, {0, -10}, {460, 56});
    unlockLabel->GetComponent<engine::Text>()->SetText("UNLOCK RANDOM");
    unlockLabel->GetComponent<engine::Text>()->SetFontSize(42);
    Localized(unlockLabel, "skin.get");
    GameObject* priceIcon =
        Placed("UnlockPriceIcon", unlockFace->transform(), {0.5f, 0}, {-56, 14}, {56, 56});
    Picture(priceIcon, UiArt::Coin(), Color::white());
    GameObject* price = Placed("UnlockPrice", unlockFace->transform(), {0.5f, 0}, {44, 10}, {160, 64});
    Label(price, "100", 58, TextAnchor::MiddleLeft);
    unlock->priceText = price->AddComponent<Orvik::TextParts>();
    // Added after the label, coin and price, so the light sweeps over all three.
    unlock->kagayakiEffect = Shine(unlockFace, "UnlockShine");
    unlock->scaleCurve = PulseCurve();
    // A child of the button itself, not of the face, and made last, so the dark veil covers the
    // whole button, shine included. The button gets hold of it through guardImage.
    GameObject* guard = Stretched("UnlockGuard", unlock->transform());
    PillPicture(guard, Color(0.1f, 0.12f, 0.22f, 0.55f), 140);
    unlock->guardImage = guard->AddComponent<Orvik::ImageParts>();

    auto* movie = PillButton<Orvik::ButtonParts>(kGarageMovieButtonName, garageGo->transform(), {0.5f, 1},
                                                 {385, -1570}, {220, 140}, kPink, "+100", nullptr, 58);
    movie->gameObject()->SetActive(false);

    // The video's coins burst out of the balance.
    GameObject* burst = Placed("GarageCoinBurst", garageGo->transform(), {1, 1}, {-200, -90}, {10, 10});
    // The spawner goes on the burst object first, with the coin template, and the effect follows
    // on the same object.
    burst->AddComponent<Orvik::Spawner>()->Init(Orvik::SpawnerType::Null, BurstCoin());
    auto* coinEffect = burst->AddComponent<Orvik::GetCoinEffect>();

    // Over everything: swallows taps while the roulette or a colour reveal runs.
    GameObject* tapGuard = Stretched("TapGuard", garageGo->transform());
    // Zero alpha hides the guard, but as a raycast target it still catches the touches.
    Picture(tapGuard, nullptr, Color(0, 0, 0, 0.0f))->raycastTarget = true;
    auto* tapGuardParts = tapGuard->AddComponent<Orvik::ImageParts>();
    // It has to start switched off, since an active guard would block the whole garage. The list
    // and the showroom both get this same object below.
    tapGuard->SetActive(false);

    GameObject* newColor = Placed("NewColorButton", garageGo->transform(), {1, 1}, {-120, -860}, {200, 120});
    newColor->AddComponent<Image>()->color = Color(1, 1, 1, 0);
    auto* newColorButton = newColor->AddComponent<Orvik::NewColorButton>();

    auto* list = frame->AddComponent<Orvik::SkinList>();
    // The list gets plain pointers; the tables stay owned by the catalogue, so they must outlive
    // the list and must not be deleted through it.
    for (const auto& table : SkinCatalogue::Shared()) list->tableList.push_back(table.get());
    list->spawner = pages;
    list->frameTrans = RectTransform::Of(frame);
    list->pagingView = paging;
    list->showRoom = room;
    list->tapGuardWindow = tapGuardParts;
    list->unlockRandomButton = unlock;
    list->tabDot = dots;
    list->colorButtonSpawner = colors;
    list->newColorButton = newColorButton;
    // The link runs both ways: the list knows the button and the button knows the list. Replacing
    // either one means setting both fields again.
    newColorButton->skinList = list;
    room->guardWindow = tapGuardParts;

    auto* garagePanel = garageGo->AddComponent<Orvik::GaragePanel>();
    garagePanel->currentCoinText = coinText;
    garagePanel->skinList = list;
    garagePanel->unlockRandomButton = unlock;
    garagePanel->movieButton = movie;
    garagePanel->coinEffect = coinEffect;
    auto* garage = garageGo->AddComponent<Orvik::Garage>();
    garage->garagePanel = garagePanel;
    garage->showRoom = room;

    OnTap(unlock, garagePanel, &Orvik::GaragePanel::OnTapRandomUnlock);
    OnTap(movie, garagePanel, &Orvik::GaragePanel::OnTapMovie);
    // The handler holds a Ref instead of the bare pointer, so a tap after the list is gone skips
    // OnDecide instead of reaching into a destroyed object.
    engine::Ref<Orvik::SkinList> listRef(list);
    ok->onClick += [listRef] {
        // The choice is settled before the panels change, so the run's start screen comes up after
        // the car has been equipped. The switcher is looked up at the tap; without one the garage
        // simply stays open.
        if (listRef) listRef->OnDecide();
        // Back to the start of the run, wearing the car.
        if (Orvik::PanelSwitcher* switcher = Orvik::PanelSwitcher::Instance()) {
            switcher->SwitchEvent(Orvik::PanelType::Title);
            switcher->ShowEvent(Orvik::PanelType::Game);
        }
    };

    auto* shop = panel->AddComponent<Orvik::ShopPanel>();
    shop->garage = garage;
    // The title's hold-to-drive hint rests while the garage is up.
    if (GameObject* hint = GameObject::Find(kHoldHintName))
        shop->tutorial = hint->GetComponent<Orvik::TapAndHoldOperationViewer>();
    return garage;
}

// The skin button: a round badge with a car and the owned-of-total count.
Orvik::SkinButton* BuildSkinButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos,
                                   Orvik::GaragePanel* garagePanel) {
    constexpr float d = 170;
    // Used for both the title and the level-clear screen, so each child's name starts with the
    // button's own name; equal names on two screens would make lookups by name ambiguous.
    GameObject* button = Placed(name, parent, anchor, pos, {d, d});
    Picture(button, UiArt::Circle(), Color(1, 1, 1, 0))->raycastTarget = true;
    GameObject* shadow = Stretched(name + "Shadow", button->transform());
    RectTransform::Of(shadow)->SetAnchoredPosition({0, -8});
    Picture(shadow, UiArt::Circle(), kShadow);
    GameObject* face = Stretched(name + "Face", button->transform());
    Picture(face, UiArt::Circle(), Color::Hex(0x4FC3F7));
    auto* faceParts = face->AddComponent<Orvik::ImageParts>();
    GameObject* word = Placed(name + "Word", face->transform(), {0.5f, 0.5f}, {0, 22}, {d, 60});
    Label(word, "GARAGE", 34, TextAnchor::MiddleCenter);
    Localized(word, "title.garage");
    GameObject* rate = Placed(name + "Rate", face->transform(), {0.5f, 0.5f}, {0, -30}, {d, 60});
    Label(rate, "1 / 19", 40, TextAnchor::MiddleCenter);
    auto* b = button->AddComponent<Orvik::SkinButton>();
    b->buttonImage = faceParts;
    // Gives the button the label it writes the count to; "1 / 19" above is just the text it starts
    // with.
    b->rateText = rate->AddComponent<Orvik::TextParts>();
    b->garagePanel = garagePanel;
    b->kagayakiEffect = Shine(face, name + "Shine");
    return b;
}

Orvik::TransSkinButton* BuildTransSkinButton(Transform* slot, Orvik::UnlockRandomButton* unlock) {
    auto* b = PillButton<Orvik::TransSkinButton>(kTransSkinButtonName, slot, {0.5f, 0.5f}, {0, 0}, {560, 160},
                                                 kPink, "Unlock\nNew Car", "clear.newcar", 58);
    // Looked up while the button is still active, before it is hidden at the end. The name has to
    // match what PillButton builds from the button's name.
    GameObject* face = GameObject::Find(std::string(kTransSkinButtonName) + "Face");
    b->kagayakiEffect = Shine(face, "TransSkinShine");
    b->unlockRundomButton = unlock;
    b->scaleCurve = PulseCurve();
    b->isOnlyOnce = true;
    // Hidden from the start; LevelClearPanel receives it as transSkinButton.
    b->gameObject()->SetActive(false);
    return b;
}

}  // namespace

// Runs while the game canvas is being built. Layers and effect templates come first because the
// showroom uses both, then the showroom because the shop panel shows its picture, and last the
// buttons that need the finished garage panel.
void BuildGaragePanels(Transform* switcher) {
    SkinContent::EnsureLayers();
    EffectTemplates::EnsureRegistered();
    Orvik::ShowRoom* room = BuildShowRoom();
    Orvik::Garage* garage = BuildShopPanel(switcher, room);
    Orvik::GaragePanel* garagePanel = garage->garagePanel.get();
    // Comes after all the garage's fields are set and before the buttons on the other screens are
    // made.
    garage->Prepare();

    // The title's way into the garage, below the settings gear and its switches.
    if (GameObject* title = GameObject::Find(kTitlePanelName)) {
        Orvik::SkinButton* b =
            BuildSkinButton(kTitleSkinButtonName, title->transform(), {0, 1}, {36, -470}, garagePanel);
        // Adds the button to the parts the title panel manages. A title object without a Panel
        // component still gets the button, but nothing registers it.
        if (auto* panel = title->GetComponent<Orvik::Panel>()) panel->AddParts(b);
    }
    // The level clear's: the skin button in the top-left slot, the garage button in the middle one.
    GameObject* clearGo = GameObject::Find(kLevelClearPanelName);
    auto* clear = clearGo ? clearGo->GetComponent<Orvik::LevelClearPanel>() : nullptr;
    // Without a level-clear panel there is nothing left to connect. The title's button has been
    // made by then and keeps working.
    if (!clear) return;
    if (GameObject* slot = GameObject::Find(kSkinButtonSlotName)) {
        Orvik::SkinButton* b =
            BuildSkinButton(kClearSkinButtonName, slot->transform(), {0.5f, 0.5f}, {0, 0}, garagePanel);
        clear->AddParts(b);
        clear->skinButton = b;
        engine::Ref<Orvik::SkinButton> ref(b);
        clear->skinUnlockRate = [ref] {
            // Refresh comes first so that the rate returned is up to date. The Ref covers the
            // button being destroyed before the panel asks; the answer is then 0.
            if (ref) ref->Refresh();
            return ref ? ref->UnlockRate() : 0.0f;
        };
    }
    if (GameObject* slot = GameObject::Find(kGarageButtonSlotName)) {
        Orvik::TransSkinButton* b =
            BuildTransSkinButton(slot->transform(), garagePanel->unlockRandomButton.get());
        clear->transSkinButton = b;
        // The share button is told about the new-car button through its object. This step is
        // optional, so a screen without a share button still gets the rest.
        if (GameObject* share = GameObject::Find(kShareButtonName))
            if (auto* button = share->GetComponent<HyperCasual::Ads::ShareButton>())
                button->transkinbutton = b->gameObject();
        OnTap(b, clear, &Orvik::LevelClearPanel::OnTapTransSkin);
    }
    clear->hasLookingColor = [] {
        // The manager is searched for at each question instead of being captured, so the answer
        // can't rest on an object from an earlier load. With no manager in the scene it is false.
        auto* skins = engine::GameObject::FindObjectOfType<Orvik::SkinDataManager>();
        return skins && skins->HasLookingColor();
    };
}

}  // namespace content
