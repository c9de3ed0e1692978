/*
 * Passes drags to the current shop: the press position at the start, the pointer's position after
 * that. With no shop set, the drag is dropped.
 */
#include "game/ui/pages/shop/store_drag_panel.h"

#include "game/ui/pages/shop/store_ui_controller.h"

void StoreDragPanel::OnBeginDrag(const engine::PointerEventData& e) {
  if (StoreUIController* shop = StoreUIController::instance) shop->OnBeginDrag(e.pressPosition);
}
void StoreDragPanel::OnDrag(const engine::PointerEventData& e) {
  if (StoreUIController* shop = StoreUIController::instance) shop->OnDrag(e.position);
}
void StoreDragPanel::OnEndDrag(const engine::PointerEventData& e) {
  if (StoreUIController* shop = StoreUIController::instance) shop->OnEndDrag(e.position);
}
