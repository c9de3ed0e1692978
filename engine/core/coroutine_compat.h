#pragma once
// <coroutine>, or where the standard library has only the Coroutines TS's header (libc++
// before 14, the browser build's), its names brought into std: clang looks up
// std::coroutine_traits, and the routines name std::coroutine_handle and the suspends.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
