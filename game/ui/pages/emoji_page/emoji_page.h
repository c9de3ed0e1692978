#pragma once
// The emoji overlay, open for the whole run: short-lived bubbles over cars (hit, waiting
// for another car, reaching the road). A request when every bubble is busy is dropped.
#include <span>
#include <vector>

#include "game/ui/ui_base_page.h"

class EmojiItem;
namespace engine {
class GameObject;
}

enum class EmojiType { None = 0, Hit = 1, Wait = 2, OnTheRoad = 3 };

class EmojiPage : public UIBasePage {
 public:
  static inline EmojiPage* Instance = nullptr;
  std::vector<EmojiItem*> emojiItems;

  // Sprite indexes of the emoji set for each kind of bubble.
  static constexpr int hit[] = {14, 13, 2, 12, 5, 9, 15};
  static constexpr int wait[] = {11, 3};
  static constexpr int onTheRoad[] = {6, 1, 0, 10, 8, 7};
  // The sprites a type draws from; empty for None (which shows sprite 0).
  static std::span<const int> Sprites(EmojiType type);

  void Awake() override;
  void OnDestroy() override;

  static void ShowEmoji(engine::GameObject* target, EmojiType type);
  // Requests by type, also those dropped (checks read them).
  static inline int shown[4] = {0, 0, 0, 0};
  static void Reset();
};
