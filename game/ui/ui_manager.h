#pragma once
// The page registry: finds or creates the root canvas, opens and closes pages by their
// template's name, orders pop-ups above everything opened before them, and lends pop-ups
// a dimming background.
#include <map>
#include <string>
#include <vector>

#include "engine/core/resources.h"

class GMGui;
class UIBasePage;
class Pool;
namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

class UIManager {
 public:
  static constexpr const char* ROOT_CANVAS_TEMPLATE = "UI/RootCanvas";
  static constexpr const char* POPUP_BG_TEMPLATE = "UI/PopUpBg";

  static const std::map<std::string, UIBasePage*>& pages();
  static engine::Canvas* RootCanvas();
  static int deltaSortingOrder();

  // The root canvas and the pop-up dimmers; with the GM switch, the debug panel's section.
  static void Init();
  // The debug-panel section: a button that hides or shows the whole UI (the root canvas).
  static void RegisterGMHelper(GMGui& gui);
  static void InitCanvas();
  static UIBasePage* Open(const engine::Prefab* page);
  static void Close(const engine::Prefab* page);
  static bool IsOpened(const engine::Prefab* page);
  static UIBasePage* Instantiate(const engine::Prefab* page);
  static void UpdatePageOrder(UIBasePage* page);
  static float GetUIScaleFactor();
  static void InitPopUpBgPool();
  static engine::CanvasGroup* GetPopUpBg();

  // Names of the pages whose objects are active.
  static std::vector<std::string> OpenPageNames();
  // Whether a pop-up page (the shop, the result pages, settings, ...) is open, closing included.
  static bool AnyPopUpOpen();
  static void Reset();
};
