/*
 * Queues pointer, key and text events together and turns them, once per frame, into the state the
 * getters report. BeginFrame first clears the one-frame flags, frame events and typed text, then
 * applies the queue from the front; held keys, the held button and the position carry over.
 * Everything lives in the one InputState behind Devices(). The queue drains only when BeginFrame
 * runs, through the hook set by Install or by a direct call.
 */
#include "engine/input/input.h"

#include <array>

#include "engine/core/engine.h"

namespace engine {
namespace {
// isText is tested first, then isKey; with both false the entry is a pointer event.
struct Queued {
  bool isKey = false;
  PointerEvent pointer;
  KeyCode key = KeyCode::None;
  bool down = false;
  bool isText = false;
  std::string text;
};
struct InputState {
  // Waiting events, oldest first. A vector whose handled front is cut off each frame keeps
  // its storage, where a deque allocates and frees a block every few events.
  std::vector<Queued> queue;
  std::vector<PointerEvent> frameEvents;
  std::string typed;
  Vector2 position{0, 0};
  bool held = false, pressed = false, released = false;
  std::array<bool, static_cast<int>(KeyCode::Count)> keyHeld{}, keyDown{}, keyUp{};
  const void* textEntry = nullptr;
  int hook = 0;
};
InputState& Devices() {
  // Room for a busy frame's events from the start, so the first swipes do not grow the lists.
  static InputState s = [] {
    InputState made;
    made.queue.reserve(64);
    made.frameEvents.reserve(64);
    return made;
  }();
  return s;
}
}  // namespace

bool Input::GetMouseButtonDown(int b) { return b == 0 && Devices().pressed; }
bool Input::GetMouseButton(int b) { return b == 0 && Devices().held; }
bool Input::GetMouseButtonUp(int b) { return b == 0 && Devices().released; }
Vector2 Input::mousePosition() { return Devices().position; }
bool Input::GetKeyDown(KeyCode k) { return Devices().keyDown[static_cast<int>(k)]; }
bool Input::GetKey(KeyCode k) { return Devices().keyHeld[static_cast<int>(k)]; }
bool Input::GetKeyUp(KeyCode k) { return Devices().keyUp[static_cast<int>(k)]; }
const std::vector<PointerEvent>& Input::FrameEvents() { return Devices().frameEvents; }

void Input::PushPointer(PointerEvent::Type type, Vector2 pos) {
  Queued q;
  q.pointer = {type, pos};
  Devices().queue.push_back(q);
}

void Input::PushKey(KeyCode key, bool down) {
  Queued q;
  q.isKey = true;
  q.key = key;
  q.down = down;
  Devices().queue.push_back(q);
}

void Input::PushText(const std::string& utf8) {
  Queued q;
  q.isText = true;
  q.text = utf8;
  Devices().queue.push_back(std::move(q));
}

size_t Input::Pending() { return Devices().queue.size(); }
const std::string& Input::inputString() { return Devices().typed; }

void Input::ClaimTextEntry(const void* owner, bool claimed) {
  InputState& s = Devices();
  // A new claim replaces the current owner, and a release counts only from the owner on record. If
  // field B claims before field A lets go, A's late release leaves B's claim standing.
  if (claimed) s.textEntry = owner;
  else if (s.textEntry == owner) s.textEntry = nullptr;
}
bool Input::TextEntryClaimed() { return Devices().textEntry != nullptr; }

void Input::BeginFrame() {
  InputState& s = Devices();
  s.frameEvents.clear();
  s.pressed = s.released = false;
  s.keyDown.fill(false);
  s.keyUp.fill(false);
  s.typed.clear();
  bool sawTransition = false;
  std::size_t next = 0;
  while (next < s.queue.size()) {
    Queued& q = s.queue[next];
    if (q.isText) {
      s.typed += q.text;
      ++next;
      continue;
    }
    if (q.isKey) {
      int k = static_cast<int>(q.key);
      // These flags mark changes, so a repeated down on a held key sets nothing. A tap applied
      // within one frame sets both keyDown and keyUp and leaves keyHeld false.
      if (q.down && !s.keyHeld[k]) s.keyDown[k] = true;
      if (!q.down && s.keyHeld[k]) s.keyUp[k] = true;
      s.keyHeld[k] = q.down;
      ++next;
      continue;
    }
    const PointerEvent& e = q.pointer;
    bool transition = e.type != PointerEvent::Type::Move;
    // With Down, Move, Up queued, this frame applies Down and Move and stops at Up. Keys and text
    // queued behind it wait too, which keeps the order.
    if (transition && sawTransition) break;  // the next press or release waits for the next frame
    if (e.type == PointerEvent::Type::Down) {
      if (s.held) {  // a press while held: treat as a move
        s.position = e.position;
        s.frameEvents.push_back({PointerEvent::Type::Move, e.position});
        ++next;
        continue;
      }
      s.held = true;
      s.pressed = true;
    } else if (e.type == PointerEvent::Type::Up) {
      // A release with nothing held is dropped: no position change, no frame event, and it does
      // not use up the frame's transition.
      if (!s.held) {
        ++next;
        continue;
      }
      s.held = false;
      s.released = true;
    }
    sawTransition = sawTransition || transition;
    s.position = e.position;
    s.frameEvents.push_back(e);
    ++next;
  }
  s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<std::ptrdiff_t>(next));
}

void Input::Install() {
  if (Devices().hook == 0) Devices().hook = Engine::AddHook(FramePhase::FrameBegin, [] { BeginFrame(); }, -100);
}

void Input::Reset() {
  InputState& s = Devices();
  // The hook id survives the wipe, so a later Install does not register BeginFrame twice.
  int hook = s.hook;
  s = InputState{};
  s.hook = hook;
}

}  // namespace engine
