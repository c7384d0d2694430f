#pragma once

#include <asio/associated_executor.hpp>
#include <asio/async_result.hpp>
#include <asio/dispatch.hpp>
#include <asio/post.hpp>
#include <asio/system_executor.hpp>
#include <asio/use_future.hpp>

#include <functional>
#include <memory>
#include <system_error>
#include <type_traits>
#include <utility>

namespace lan::detail {

// Whether a handler may be completed on any thread, the initiating call
// included: one without an executor of its own (a plain callback) or
// use_future's, whose executor only sets a promise.
template <typename Executor>
struct IsFreeExecutor : std::is_same<Executor, asio::system_executor> {
};
template <typename T, typename Blocking>
struct IsFreeExecutor<asio::detail::promise_executor<T, Blocking>> : std::true_type {
};
template <typename Handler>
inline constexpr bool CompletesAnywhere = IsFreeExecutor<asio::associated_executor_t<std::decay_t<Handler>>>::value;

// The completion of one send: `done` completes the handler exactly once;
// `anywhere` says whether `done` may run inside the initiating call (see
// CompletesAnywhere).
struct SendCompletion {
    std::function<void(std::error_code)> done;
    bool anywhere = false;
};

// Turns an Asio completion handler (a callback, use_awaitable's, use_future's)
// into a copyable callback that completes it exactly once. A handler with an
// executor of its own (use_awaitable's) is completed there, inline when the
// caller already runs there, so it must never be called from inside the
// initiating function (use CompleteLater for that); any other is called
// directly on the completing thread.
template <typename Handler, typename Executor>
SendCompletion MakeCompletion(Handler&& handler, const Executor& fallback)
{
    using Stored = std::decay_t<Handler>;
    if constexpr (CompletesAnywhere<Stored> && std::is_copy_constructible_v<Stored> &&
                  std::is_invocable_v<Stored&, std::error_code>) {
        // A plain callback goes into the callback as it is (no shared copy).
        return {std::function<void(std::error_code)>(std::forward<Handler>(handler)), true};
    } else if constexpr (CompletesAnywhere<Stored>) {
        auto stored = std::make_shared<Stored>(std::forward<Handler>(handler));
        return {[stored](std::error_code error) { std::move(*stored)(error); }, true};
    } else {
        auto stored = std::make_shared<Stored>(std::forward<Handler>(handler));
        auto executor = asio::get_associated_executor(*stored, fallback);
        return {[stored, executor](std::error_code error) {
                    asio::dispatch(executor, [stored, error]() mutable { std::move(*stored)(error); });
                },
                false};
    }
}

// Completes `done` on a later turn of `executor`: for outcomes known while the
// operation is still being initiated.
template <typename Executor>
void CompleteLater(const Executor& executor, std::function<void(std::error_code)> done, std::error_code error)
{
    asio::post(executor, [done = std::move(done), error] { done(error); });
}

// Completes a send whose outcome is known inside its initiating call: at once
// when the handler allows it, else on a later turn of `executor`.
template <typename Executor>
void CompleteNow(const Executor& executor, SendCompletion completion, std::error_code error)
{
    if (completion.anywhere)
        completion.done(error);
    else
        CompleteLater(executor, std::move(completion.done), error);
}

} // namespace lan::detail
