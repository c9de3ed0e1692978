#pragma once
// Pointer and key input. Window events and scripted input take the same path: they are
// queued and applied at the start of a frame. A frame takes at most one press and one
// release of the pointer, so a scripted press, drag and release spread over frames as a
// finger's would.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class KeyCode : int {
  None = 0, Escape, Return, Space, Backspace, Tab, Delete, LeftArrow, RightArrow, UpArrow, DownArrow,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, BackQuote, P, Count
};

struct PointerEvent {
  enum class Type : std::uint8_t { Down, Move, Up };
  Type type = Type::Move;
  Vector2 position{0, 0};  // screen pixels, origin bottom-left, y up
};

class Input {
 public:
  // State for this frame.
  static bool GetMouseButtonDown(int button = 0);
  static bool GetMouseButton(int button = 0);
  static bool GetMouseButtonUp(int button = 0);
  static Vector2 mousePosition();
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // The pointer events applied this frame, in order.
  static const std::vector<PointerEvent>& FrameEvents();

  // Feeding: the window's events and scripts alike.
  static void PushPointer(PointerEvent::Type type, Vector2 screenPosition);
  static void PushKey(KeyCode key, bool down);
  // Typed text (UTF-8), as the window's text-input events deliver it.
  static void PushText(const std::string& utf8);
  static size_t Pending();
  // Text typed this frame.
  static const std::string& inputString();
  // A text field being edited claims the keyboard (`owner` is the field); a platform whose
  // keyboard shows only on demand (a phone's, in a browser) opens it while one is claimed.
  static void ClaimTextEntry(const void* owner, bool claimed);
  static bool TextEntryClaimed();

  // Applies queued events; registered on the frame loop by Install.
  static void BeginFrame();
  static void Install();
  static void Reset();
};

}  // namespace engine
