#pragma once
// The kit's event bus: named events with zero to three typed arguments. Every listener of
// one event has the same delegate type (mixing types throws); a broadcast calls a snapshot
// of the listeners in the order they were added, and can hand each listener's result to
// a collector.
//
//   Messenger<>::AddListener("OnPresentSliderUpdate", Callback<>::Bind<&SettlePage::UpdateSlider>(this));
//   Messenger<>::Broadcast("OnPresentSliderUpdate");
//   Messenger<int>::Broadcast<bool>("Ask", 3, [&](bool answer) { ... });
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/core/delegate.h"
#include "kit/core/messenger_internal.h"
#include "kit/core/type_name.h"

template <class... Args>
class Messenger {
  static_assert(sizeof...(Args) <= 3, "events carry at most three arguments");

 public:
  template <class R>
  static void AddListener(const std::string& eventType, Delegate<R(Args...)> handler) {
    using D = Delegate<R(Args...)>;
    MessengerInternal::Entry& e = MessengerInternal::OnListenerAdding(eventType, typeid(D), TypeName<D>());
    auto next = std::make_shared<std::vector<D>>();
    if (const auto* held = List<D>(e)) *next = *held;
    next->push_back(handler);
    e.type = &typeid(D);
    e.typeName = &TypeName<D>();
    e.listeners = std::move(next);
  }
  template <class R>
  static void AddListener(const std::string& eventType, R (*handler)(Args...)) {
    AddListener(eventType, Delegate<R(Args...)>(handler));
  }

  // Removes the last occurrence of the handler; an event left without listeners is forgotten.
  template <class R>
  static void RemoveListener(const std::string& eventType, Delegate<R(Args...)> handler) {
    using D = Delegate<R(Args...)>;
    MessengerInternal::Entry& e = MessengerInternal::OnListenerRemoving(eventType, typeid(D), TypeName<D>());
    const auto* held = List<D>(e);
    for (auto i = held->size(); i-- > 0;) {
      if (!((*held)[i] == handler)) continue;
      if (held->size() == 1) {
        e.listeners.reset();
      } else {
        auto next = std::make_shared<std::vector<D>>(*held);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        e.listeners = std::move(next);
      }
      break;
    }
    MessengerInternal::OnListenerRemoved(eventType);
  }
  template <class R>
  static void RemoveListener(const std::string& eventType, R (*handler)(Args...)) {
    RemoveListener(eventType, Delegate<R(Args...)>(handler));
  }

  static void Broadcast(const std::string& eventType, Args... args,
                        MessengerMode mode = MessengerInternal::DEFAULT_MODE) {
    auto snapshot = Snapshot<Callback<Args...>>(eventType, mode);
    if (!snapshot) return;
    for (const auto& listener : *snapshot) listener(args...);
  }

  // Calls listeners that answer an R and hands each answer to `returnCall` in order.
  template <class R, class ReturnCall>
  static void Broadcast(const std::string& eventType, Args... args, ReturnCall&& returnCall,
                        MessengerMode mode = MessengerInternal::DEFAULT_MODE) {
    auto snapshot = Snapshot<Func<R, Args...>>(eventType, mode);
    if (!snapshot) return;
    for (const auto& listener : *snapshot) returnCall(listener(args...));
  }

 private:
  template <class D>
  static const std::vector<D>* List(const MessengerInternal::Entry& e) {
    return static_cast<const std::vector<D>*>(e.listeners.get());
  }

  template <class D>
  static std::shared_ptr<const std::vector<D>> Snapshot(const std::string& eventType, MessengerMode mode) {
    const MessengerInternal::Entry* e = MessengerInternal::OnBroadcasting(eventType, mode);
    if (!e || !e->listeners) return nullptr;
    if (*e->type != typeid(D)) throw MessengerInternal::CreateBroadcastSignatureException(eventType);
    return std::static_pointer_cast<const std::vector<D>>(e->listeners);
  }
};
