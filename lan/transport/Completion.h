#pragma once

#include <asio/associated_executor.hpp>
#include <asio/async_result.hpp>
#include <asio/dispatch.hpp>
#include <asio/post.hpp>

#include <functional>
#include <memory>
#include <system_error>
#include <type_traits>
#include <utility>

namespace lan::detail {

// Turns an Asio completion handler (a callback, use_awaitable's, use_future's)
// into a copyable callback that completes it exactly once, on the handler's
// own executor (or `fallback` when it has none): inline when the caller already
// runs there, so it must never be called from inside the initiating function
// (use CompleteLater for that).
template <typename Handler, typename Executor>
std::function<void(std::error_code)> MakeCompletion(Handler&& handler, const Executor& fallback)
{
    using Stored = std::decay_t<Handler>;
    auto stored = std::make_shared<Stored>(std::forward<Handler>(handler));
    auto executor = asio::get_associated_executor(*stored, fallback);
    return [stored, executor](std::error_code error) {
        asio::dispatch(executor, [stored, error]() mutable { std::move(*stored)(error); });
    };
}

// Completes `done` on a later turn of `executor`: for outcomes known while the
// operation is still being initiated.
template <typename Executor>
void CompleteLater(const Executor& executor, std::function<void(std::error_code)> done, std::error_code error)
{
    asio::post(executor, [done = std::move(done), error] { done(error); });
}

} // namespace lan::detail
