#pragma once
// g++ ships <coroutine>; the web toolchain's library only has the experimental form.
#if __has_include(<coroutine>)
#include <coroutine>
namespace strata::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace strata::coro
#else
#include <experimental/coroutine>
namespace strata::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace strata::coro
#endif
