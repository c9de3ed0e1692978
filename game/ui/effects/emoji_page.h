#pragma once
// Emoji bubbles over cars. Until the bubble page is built, showing one only records it.
namespace engine {
class GameObject;
}

enum class EmojiType { None = 0, Hit = 1, Wait = 2, OnTheRoad = 3 };

class EmojiPage {
 public:
  static void ShowEmoji(engine::GameObject* target, EmojiType type);
  static inline int shown[4] = {0, 0, 0, 0};
  static void Reset() {
    for (int& n : shown) n = 0;
  }
};
