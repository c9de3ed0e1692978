// The shop's object trees: the full-screen canvas (backdrop, coin counter and close button
// in the safe area's top bar, the preview, and the panel with the tabs, the pages area, the
// page dots and the two buttons), and the three pooled parts: a tile, a page, a page dot.
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_sprites.h"
#include "game/ui/page_registry.h"
#include "game/ui/pages/button_click.h"
#include "game/ui/pages/page_links.h"
#include "game/ui/pages/page_parts.h"
#include "game/ui/pages/shop/shop_page.h"
#include "game/ui/pages/shop/store_drag_panel.h"
#include "game/ui/pages/shop/store_item_ui.h"
#include "game/ui/pages/shop/store_page.h"
#include "game/ui/pages/shop/store_tab.h"
#include "game/ui/pages/shop/store_ui_controller.h"
#include "kit/localization/loc.h"

using namespace engine;
using namespace widgets;
namespace c = widgets::colors;

namespace templates {
namespace {
// Tile side and gap in canvas units. Three columns and two rows need 3 * 280 + 2 * 30 = 900 by 2 *
// 280 + 30 = 590, which fits the 1000 by 640 pages area in BuildShop.
constexpr float kShopTile = 280.f, kShopTileGap = 30.f;
const Color kShopNameFace{0.07f, 0.09f, 0.2f, 0.94f};

// The disc takes no raycasts, so it can lie behind or over other parts without catching their
// presses.
Image* ShopRound(const std::string& name, Transform* parent, const Place& place, const Color& color) {
  GameObject* go = Node(name, parent, place);
  auto* image = go->AddComponent<Image>();
  image->sprite = UiSprites::Get("circle");
  image->color = color;
  image->raycastTarget = false;
  return image;
}

// The picture starts without a sprite: StoreItemUI and StoreUIController set one when they know
// the product. The aspect is kept because icons of different proportions share one box.
Image* ShopPicture(const std::string& name, Transform* parent, const Place& place) {
  GameObject* go = Node(name, parent, place);
  auto* image = go->AddComponent<Image>();
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

// A button with two looks (ButtonClick): the face it shows while it takes clicks, and a
// grey one while it is forbidden. Each look has an icon and a caption; answers the captions.
struct ShopTwoStateButton {
  Button* button = nullptr;
  Text* text = nullptr;
  Text* greyText = nullptr;
};
// The root carries a clear Image as the press area and the Button; the two looks are its children,
// so swapping them leaves the button's listeners alone. For a 450 wide button the caption gets 450
// - 170 = 280 units beside the icon.
ShopTwoStateButton ShopTwoState(const std::string& name, Transform* parent, const Place& place, const std::string& icon,
                        const Color& face, const Color& rim) {
  GameObject* go = Node(name, parent, place);
  auto* hit = go->AddComponent<Image>();
  hit->color = Color::clear();
  ShopTwoStateButton out;
  out.button = go->AddComponent<Button>();
  auto* states = go->AddComponent<ButtonClick>();
  // Wired here as well as in its Awake: the shop sets the looks before that has run.
  states->_thisBtn = out.button;
  // Both arrays use index 0 for the active look and 1 for the forbidden one, matching the choice
  // of state at the end of the loop.
  Text** texts[2] = {&out.text, &out.greyText};
  const Color faces[2] = {face, c::kGreyDeep}, rims[2] = {rim, Color(0.25f, 0.27f, 0.33f, 1)};
  for (int i = 0; i < 2; ++i) {
    GameObject* look = Fill(i == 0 ? "Active" : "Forbid", go->transform());
    Image* faceImage = Panel("Face", look->transform(), {kCenter, {0, 0}, place.size}, {faces[i], rims[i], place.size.y * 0.45f, 6.f, true});
    Icon("Icon", faceImage->transform(), icon, {{0.f, 0.5f}, {70, 0}, {84, 84}});
    *texts[i] = Label("Text", faceImage->transform(), "", 60.f, {kCenter, {40, 2}, {place.size.x - 170.f, 110}});
    (i == 0 ? states->_activeState : states->_forbidState) = look;
  }
  return out;
}

// The layers are nested so that the later ones lie over the outline: the 280 outline shows as a
// rim of (280 - 256) / 2 = 12 units around the face. No question mark is made here, so
// questionMarkObject stays null and UpdateItem passes over it.
void BuildStoreItem(GameObject& root) {
  EnsureRectTransform(&root)->SetSizeDelta({kShopTile, kShopTile});
  auto* item = root.AddComponent<StoreItemUI>();
  auto* hit = root.AddComponent<Image>();
  hit->color = Color::clear();
  auto* button = root.AddComponent<Button>();
  item->outlineImage = Panel("Outline", root.transform(), {kCenter, {0, 0}, {kShopTile, kShopTile}}, {item->outlineColorNeutral, {0, 0, 0, 0}, 44.f, 0, true});
  Image* face = Panel("Face", item->outlineImage->transform(), {kCenter, {0, 0}, {kShopTile - 24, kShopTile - 24}}, {c::kWhite, {0, 0, 0, 0}, 34.f, 0, false});
  // The button works on the face, which leaves the outline's colour to SetHighlight alone.
  button->targetGraphic = face;
  item->unlockBackgroundImage = Panel("UnlockBackground", face->transform(), {kCenter, {0, 0}, {kShopTile - 44, kShopTile - 44}}, {c::kCellFace, {0, 0, 0, 0}, 28.f, 0, false});
  item->productImage = ShopPicture("ProductImage", face->transform(), {kCenter, {0, 0}, {240, 240}});
  // The raw pointer is good for as long as the listener: the tile component and the button sit on
  // the same object.
  button->onClick.AddListener([item] { item->OnClick(); });
}

// The page is sized for six tiles. The column count is fixed at three, so a seventh tile would
// start a third row below the page's 590 units.
void BuildStorePage(GameObject& root) {
  EnsureRectTransform(&root)->SetSizeDelta({3 * kShopTile + 2 * kShopTileGap, 2 * kShopTile + kShopTileGap});
  auto* page = root.AddComponent<StorePage>();
  page->gridLayourGroup = root.AddComponent<GridLayoutGroup>();
  page->gridLayourGroup->cellSize = {kShopTile, kShopTile};
  page->gridLayourGroup->spacing = {kShopTileGap, kShopTileGap};
  page->gridLayourGroup->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  page->gridLayourGroup->constraintCount = 3;
  page->gridLayourGroup->childAlignment = TextAnchor::UpperLeft;
}

// The dot's colour is set once here; afterwards the controller changes only its alpha, to mark the
// current page.
void BuildPageDot(GameObject& root) {
  EnsureRectTransform(&root)->SetSizeDelta({30, 30});
  auto* dot = root.AddComponent<Image>();
  dot->sprite = UiSprites::Get("circle");
  dot->color = c::kInk;
  dot->raycastTarget = false;
}

// `term` is a localization key, turned into the caption while the canvas is built.
struct ShopTabDef {
  StoreProductType type;
  const char* term;
};
// The order here is the order of the tabs from left to right. The loop in BuildShop runs to 4 and
// centres the row around 1.5, so a change in the number of entries must be made there too.
constexpr ShopTabDef kShopTabs[] = {{StoreProductType::CharacterSkin, "ShopCars"},
                            {StoreProductType::EnvironmentSkin, "ShopThemes"},
                            {StoreProductType::PeopleSkin, "ShopPeople"},
                            {StoreProductType::CharacterParticleSkin, "ShopTrails"}};

// Builds the whole canvas and fills the controller's fields along the way.
// StoreUIController::Awake gives the holders to its pools and adds listeners to the buttons, so
// these fields must be set before it runs.
void BuildShop(GameObject& root) {
  auto* page = MakePage<ShopPage>(root, true, false);
  (void)page;
  auto* shop = root.AddComponent<StoreUIController>();
  shop->canvasObject = &root;
  // The backdrop takes every press, so nothing under the shop reacts; it shows the selected
  // product's background colour.
  shop->backgroundImage = Blocker("Background", root.transform())->GetComponent<Image>();
  shop->backgroundImage->color = Color(0.55f, 0.78f, 0.93f, 1);
  GameObject* safe = SafeArea(root.transform());
  shop->safeArea = RectTransformOf(safe);

  // The counter comes back in two parts: the text shows the number, the panel is what the pop
  // tweens scale.
  GameObject* coinsPanel = nullptr;
  shop->coinsText = CoinCounter(safe->transform(), &coinsPanel);
  shop->coinsPanel = coinsPanel->transform();
  // The offsets are negative because the button is placed inward from the top right corner. Its
  // click listener is added in the controller's Awake.
  shop->closeButton = RoundButton("CloseButton", safe->transform(), "close", kTopRight, {-kMargin, -kMargin}, 120.f, c::kRedDeep, c::kRedRim);

  GameObject* area = Fill("ContentArea", safe->transform());
  RectTransformOf(area)->SetOffsetMax({0, 0});
  // This is the upright size: 700 for the preview plus 1080 for the panel. LayOut replaces it and
  // scales the content to the real safe area.
  shop->content = RectTransformOf(Node("Content", area->transform(), {kCenter, {0, 0}, {1000, 1780}}));
  Transform* content = shop->content;
  // The tile pool gets this as its parent; InitPage then moves the tiles it takes under their
  // page.
  shop->itemsHolder = RectTransformOf(Node("IdleTiles", area->transform(), {kCenter, {0, 0}, {10, 10}}));

  // The preview: the product's picture on a light circle, its name below.
  shop->previewSlot = RectTransformOf(Node("PreviewSlot", content, {kCenter, {0, 0}, {1000, 700}}));
  // The slot and the holder are separate because both get moved: LayOut places the slot, while the
  // opening and closing stages move the holder around the slot's centre. On one object they would
  // overwrite each other's position.
  shop->previewHolder = RectTransformOf(Node("Preview", shop->previewSlot, {kCenter, {0, 0}, {1000, 700}}));
  Transform* preview = shop->previewHolder;
  shop->glowImage = ShopRound("Glow", preview, {kCenter, {0, 30}, {900, 900}}, Color(1, 1, 1, 0.18f));
  shop->circleImage = ShopRound("Circle", preview, {kCenter, {0, 30}, {600, 600}}, Color(1, 1, 1, 0.45f));
  shop->previewImage = ShopPicture("PreviewImage", preview, {kCenter, {0, 30}, {540, 540}});
  Image* name = Panel("NamePill", preview, {kCenter, {0, -300}, {560, 92}}, {kShopNameFace, {0, 0, 0, 0}, 46.f, 0, false});
  shop->productNameText = Label("NameText", name->transform(), "", 50.f, {kCenter, {0, 2}, {540, 90}});

  // The panel: a light card with the tabs, the pages, the dots and the two buttons.
  shop->panelSlot = RectTransformOf(Node("PanelSlot", content, {kCenter, {0, 0}, {1000, 1080}}));
  // The same split as for the preview: LayOut moves the slot, the stages move the panel inside it.
  GameObject* panel = Node("Panel", shop->panelSlot, {kCenter, {0, 0}, {1000, 1080}});
  shop->panel = RectTransformOf(panel);
  // The group's alpha fades the panel with everything on it in one step.
  shop->panelGroup = panel->AddComponent<CanvasGroup>();
  Panel("PanelFace", panel->transform(), {kCenter, {0, 0}, {1000, 1080}}, {c::kCard, c::kCardRim, 48.f, 6.f, true});

  // The step is 218 + 16 = 234, so the tabs stand at -351, -117, 117 and 351. The outer edge is at
  // 351 + 109 = 460, inside the panel's half width of 500.
  const float tabWidth = 218.f, tabGap = 16.f;
  for (int i = 0; i < 4; ++i) {
    const float x = (static_cast<float>(i) - 1.5f) * (tabWidth + tabGap);
    Button* button = PillButton(std::string("Tab") + std::to_string(i), panel->transform(), {kCenter, {x, 460}, {tabWidth, 104}}, c::kWhite, c::kBlueRim);
    // Greyed less than other buttons while the roulette runs: dark ink stays readable on it.
    button->colors.disabledColor = Color(0.8f, 0.8f, 0.8f, 1.f);
    auto* tab = button->gameObject()->AddComponent<StoreTab>();
    tab->type = kShopTabs[i].type;
    tab->button = button;
    tab->backPanelImage = static_cast<Image*>(button->targetGraphic.Get());
    tab->frontPanelText = Label("Text", button->transform(), Loc::GetText(kShopTabs[i].term), 46.f, {kCenter, {0, 2}, {tabWidth - 20, 96}}, tab->frontNeutralColor, TextAnchor::MiddleCenter, false);
    // The tabs start neutral; UpdateTabsState lights the right one once a category is shown.
    tab->SetActiveState(false);
    button->onClick.AddListener([tab] { tab->OnClick(); });
    shop->tabsList.push_back(tab);
  }

  // The clear image gives the drag panel an area to be hit on. There is no mask here: the pages
  // are kept apart by at least the screen's width (PageWidth), so a neighbour at rest lies off the
  // screen.
  GameObject* viewport = Node("PagesArea", panel->transform(), {kCenter, {0, 70}, {1000, 640}});
  auto* drag = viewport->AddComponent<Image>();
  drag->color = Color::clear();
  viewport->AddComponent<StoreDragPanel>();
  // A holder of zero size in the centre makes the arithmetic plain: page i stands at i * width,
  // and the holder at -i * width brings it to the middle.
  shop->pagesHolder = RectTransformOf(Node("PagesHolder", viewport->transform(), {kCenter, {0, 0}, {0, 0}}));

  GameObject* dots = Node("PageDots", panel->transform(), {kCenter, {0, -290}, {600, 40}});
  shop->dotsHolder = RectTransformOf(dots);
  shop->dotsLayout = dots->AddComponent<HorizontalLayoutGroup>();
  shop->dotsLayout->spacing = 26.f;
  shop->dotsLayout->childAlignment = TextAnchor::MiddleCenter;

  // With centres at -245 and 245 and a width of 450 the two buttons leave a gap of 40 units. Their
  // captions are blank until InitStoreUI writes the price and the coins.
  ShopTwoStateButton unlock = ShopTwoState("UnlockButton", panel->transform(), {kCenter, {-245, -430}, {450, 130}}, "coin", c::kGreenDeep, c::kGreenRim);
  shop->unlockButton = unlock.button;
  shop->priceText = unlock.text;
  shop->priceTextGrey = unlock.greyText;
  ShopTwoStateButton video = ShopTwoState("CoinsVideoButton", panel->transform(), {kCenter, {245, -430}, {450, 130}}, "video", c::kBlueDeep, c::kBlueRim);
  shop->adCoinsButton = video.button;
  shop->adCoinsText = video.text;
  shop->adCoinsTextGrey = video.greyText;
}
}  // namespace
}  // namespace templates

// The three parts are registered under the names the controller's Awake loads them by, the canvas
// under the name OpenStore uses. The links pass on three functions, so other pages can open, query
// and close the shop without including its controller.
UNPARK_PAGE_FOLDER(shop) {
  Resources::RegisterTemplate(StoreUIController::kItemTemplate, templates::BuildStoreItem);
  Resources::RegisterTemplate(StoreUIController::kPageTemplate, templates::BuildStorePage);
  Resources::RegisterTemplate(StoreUIController::kDotTemplate, templates::BuildPageDot);
  RegisterPage(StoreUIController::kTemplate, templates::BuildShop);
  page_links::SetStoreLinks({&StoreUIController::OpenStore, &StoreUIController::IsOpen, &StoreUIController::CloseForResult});
}
