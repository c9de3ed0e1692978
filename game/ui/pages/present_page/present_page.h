#pragma once
// The gift page: one randomly drawn locked skin, granted through the store so it shows on
// the board at once. Two modes, chosen by `isNoADReward` before opening: the video offer
// (false; the skin after a rewarded video, the page can be closed) and the earned gift
// (true; a plain button, because the video was already watched or a sign-in day earned
// it). The opener draws the gift first (ConfirmUnlockSkin); the draw stays until the next
// one, so reopening shows the same gift.
#include <string>
#include <vector>

#include "game/ui/ui_base_page.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
enum class StoreProductType;

class PresentPage : public UIBasePage {
 public:
  static inline bool isNoADReward = false;
  static inline std::vector<int> skinID;            // the candidates of the last draw
  static inline std::vector<int> randomUnlockList;  // those still locked
  static inline int unlockSkinId = -1;              // index into randomUnlockList; -1: no gift
  // Car and environment skins are gifts from the first level on, pedestrian skins from
  // the level with this index on; trails never.
  static constexpr int kPeopleSkinsFromLevelIndex = 13;

  static void ConfirmUnlockSkin();
  // The product id of the drawn gift, or -1.
  static int DrawnSkin();
  // The category name analytics reports for a skin.
  static const char* SkinTypeName(StoreProductType type);
  static void Reset();

  engine::Button* nextLevelBtn = nullptr;
  engine::Button* closeBtn = nullptr;
  engine::Text* coinText = nullptr;
  engine::Text* titleText = nullptr;
  engine::Text* btnText = nullptr;
  engine::Text* btnADText = nullptr;
  engine::Image* ADImage = nullptr;
  engine::Image* giftImage = nullptr;
  std::string skinType;
  int unlockID = -1;
  bool isADGet = false;

  void Awake() override;
  void OnOpen() override;

  void RandomUnlock();
  void NextLevel();
  void Close();

 private:
  void Grant();
};
