#pragma once
// Where the pages lead into screens that other modules own (the shop, whose folder installs
// its calls here, so the pages include nothing of it), and what the pages share.
#include <functional>

#include "engine/core/math.h"

class AdConfigFields;

namespace page_links {
inline int storeOpens = 0;

struct StoreLinks {
  void (*open)() = nullptr;
  bool (*isOpen)() = nullptr;
  void (*closeForResult)() = nullptr;
};
// The shop installs these as its folder registers its templates; answers true.
bool SetStoreLinks(const StoreLinks& links);
void OpenStore();
bool IsStoreCanvasEnabled();
void CloseStoreButton();
// What a result page does first: close the settings and sign-in pages and the shop, so
// nothing of them stays over the result.
void CloseMetaScreens();

// Pays `amount` coins: they fly from `from` to the coin counter, the total grows at once
// and the coin clip plays; `onArrived` runs when they have landed (at once without the
// coin page, which would never call back).
void PayCoins(const engine::Vector3& from, int amount, std::function<void()> onArrived);

// The ad placements (keys and scene ids); the built-in names when the assets are missing.
const AdConfigFields& AdKeys();
const AdConfigFields& AdScenes();

void Reset();
}  // namespace page_links
