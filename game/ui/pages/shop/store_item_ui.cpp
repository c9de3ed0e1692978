/*
 * Draws one tile from its product's state and turns a click into a selection. Init ties the tile
 * to a product and UpdateItem redraws it, while SetHighlight touches the outline alone. A click
 * does not redraw anything itself: it goes to StoreController, whose selection listener in
 * StoreUIController updates the tiles.
 */
#include "game/ui/pages/shop/store_item_ui.h"

#include "data/config_manager.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/store/store_controller.h"
#include "game/store/store_sprites.h"
#include "game/ui/pages/shop/store_ui_controller.h"

using namespace engine;

namespace {
// The icon's size and place in the tile for the product's category.
void PlaceStoreIcon(RectTransform* rect, StoreProductType type) {
  // Without a config the icon keeps the place and size it has. The car values are the starting
  // point, so the first case has nothing to set.
  const GameConfig* config = ConfigManager::GameConfig();
  if (!rect || !config) return;
  const Vector2* size = &config->carSmallImageSize;
  const Vector2* pos = &config->carSmallImagePos;
  switch (type) {
    case StoreProductType::CharacterSkin: break;
    case StoreProductType::EnvironmentSkin:
      size = &config->environmentSmallImageSize, pos = &config->environmentSmallImagePos;
      break;
    case StoreProductType::PeopleSkin: size = &config->peopleSmallImageSize, pos = &config->peopleSmallImagePos; break;
    case StoreProductType::CharacterParticleSkin:
      size = &config->particleSmallImageSize, pos = &config->particleSmallImagePos;
      break;
  }
  rect->SetSizeDelta(*size);
  rect->SetAnchoredPosition(*pos);
}
}  // namespace

// Tiles are pooled, so this also rebinds a tile that showed another product before. The tile does
// not own the product.
void StoreItemUI::Init(StoreProduct* product, bool selected) {
  ProductRef = product;
  UpdateItem(selected);
}

void StoreItemUI::UpdateItem(bool selected) {
  // Comes before the null check, so that a tile without a product still gets the right outline.
  SetHighlight(selected);
  if (!ProductRef) return;
  const bool unlocked = ProductRef->IsUnlocked();
  StoreDatabase* db = StoreController::Database();
  if (productImage) {
    const std::string& icon = unlocked ? ProductRef->unlockedIcon : ProductRef->lockedIcon;
    productImage->sprite = db && !icon.empty() ? store_sprites::Get(*db, icon) : nullptr;
    productImage->color = unlocked ? Color::white() : lockedImageColor;
    PlaceStoreIcon(RectTransformOf(productImage->gameObject()), ProductRef->type);
  }
  if (unlockBackgroundImage) unlockBackgroundImage->gameObject()->SetActive(unlocked);
  if (questionMarkObject) questionMarkObject->SetActive(!unlocked);
}

void StoreItemUI::SetHighlight(bool on) {
  if (outlineImage) outlineImage->color = on ? outlineColorSelected : outlineColorNeutral;
}

void StoreItemUI::OnClick() {
  // While the roulette lights the tiles, a selection would redraw them under it.
  if (StoreUIController::isAnimationRunning) return;
  // A locked product ignores the click; it is unlocked through the roulette.
  if (ProductRef && ProductRef->IsUnlocked()) StoreController::TryToSelectProduct(ProductRef);
}
