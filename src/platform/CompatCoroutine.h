#pragma once

// Coroutines under one name for both standard libraries we build with: libstdc++ has
// <coroutine>, while the libc++ of the web toolchain still keeps them in
// <experimental/coroutine>, which its clang accepts for C++20 coroutines.
#if __has_include(<coroutine>)
#include <coroutine>
namespace hope::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace hope::coro
#else
#include <experimental/coroutine>
namespace hope::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace hope::coro
#endif
