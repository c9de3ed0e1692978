#pragma once
// One page of tiles in the shop: the grid lays the tiles out once, then stays off so the
// tiles keep their places while the pages slide.
#include <vector>

#include "engine/core/component.h"

namespace engine {
class GridLayoutGroup;
}
class Pool;
class StoreItemUI;

class StorePage : public engine::MonoBehaviour {
 public:
  engine::GridLayoutGroup* gridLayourGroup = nullptr;
  std::vector<StoreItemUI*> storeItemsList;
  Pool* storeItemPool = nullptr;
};
