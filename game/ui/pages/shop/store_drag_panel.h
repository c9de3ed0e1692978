#pragma once
// The area under the shop's pages: hands the drags that start on it (or on a tile) to the
// shop, which slides the pages.
#include "engine/core/component.h"
#include "engine/ui/event_system.h"

class StoreDragPanel : public engine::MonoBehaviour,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
 public:
  void OnBeginDrag(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnEndDrag(const engine::PointerEventData& e) override;
};
