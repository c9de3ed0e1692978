#pragma once
// The page component on the shop's canvas. The shop runs its own opening and closing
// (StoreUIController); the page only gives it a place under the root canvas, above the
// pages opened before it.
#include "game/ui/ui_base_page.h"

class ShopPage : public UIBasePage {};
