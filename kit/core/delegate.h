#pragma once
// Comparable callables for listeners: a plain function (or a lambda without captures), or
// an object with one of its member functions. Two delegates are equal when they call the
// same function on the same object, so a listener can be removed by handing in the same
// delegate again:
//
//   Messenger<>::AddListener("OnRewardsTimeUpdate", Callback<>::Bind<&MainPage::UpdateSignIn>(this));
//   Messenger<>::RemoveListener("OnRewardsTimeUpdate", Callback<>::Bind<&MainPage::UpdateSignIn>(this));
#include <functional>
#include <type_traits>

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
 public:
  using Function = R (*)(Args...);

  Delegate() = default;
  Delegate(Function fn) : fn_(fn) {}
  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Delegate> && std::is_convertible_v<F, Function>)
  Delegate(F f) : fn_(static_cast<Function>(f)) {}

  // `Method` called on `object`; the object must outlive the delegate's use.
  template <auto Method, class C>
  static Delegate Bind(C* object) {
    Delegate d;
    d.object_ = const_cast<void*>(static_cast<const void*>(object));
    d.thunk_ = [](void* o, Args... args) -> R {
      return std::invoke(Method, static_cast<C*>(o), std::forward<Args>(args)...);
    };
    return d;
  }

  R operator()(Args... args) const {
    if (thunk_) return thunk_(object_, std::forward<Args>(args)...);
    return fn_(std::forward<Args>(args)...);
  }
  explicit operator bool() const { return thunk_ || fn_; }
  bool operator==(const Delegate&) const = default;

 private:
  void* object_ = nullptr;
  R (*thunk_)(void*, Args...) = nullptr;
  Function fn_ = nullptr;
};

// A listener without result, and one with a result of type R (the result comes first).
template <class... Args>
using Callback = Delegate<void(Args...)>;
template <class R, class... Args>
using Func = Delegate<R(Args...)>;
