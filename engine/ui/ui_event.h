#pragma once
// A list of listeners the UI controls call (a button's click, a slider's new value).
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Answers an id that RemoveListener takes.
  int AddListener(Listener fn) {
    listeners_.push_back({nextId_, std::move(fn)});
    return nextId_++;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t GetListenerCount() const { return listeners_.size(); }

  // A listener may add or remove listeners (or destroy the control): it works on a copy.
  void Invoke(Args... args) const {
    if (listeners_.empty()) return;
    // The common control has one listener: its copy lives on the stack, so a click
    // allocates nothing (a small capture stays inside the function object).
    if (listeners_.size() == 1) {
      const Listener fn = listeners_.front().fn;
      if (fn) fn(args...);
      return;
    }
    std::vector<Entry> snapshot = listeners_;
    for (auto& e : snapshot)
      if (e.fn) e.fn(args...);
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
