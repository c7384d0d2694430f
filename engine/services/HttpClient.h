#pragma once
// HTTP requests on libcurl's multi interface, advanced once per frame by
// Poll() on the main thread. Transfers progress inside Poll, and every
// completion callback runs inside Poll, on the thread that created the client
// (calls from other threads are refused with an error); libcurl's own name
// resolver may use a helper thread, but no game code runs there. Only http
// and https addresses are used; there is no default address.
//
// A reply body is kept up to kMaxBodyBytes; a longer one stops its transfer
// and completes as a failure without a reply.
//
// A completion runs exactly once per request unless the request is cancelled
// or the client is destroyed first (then it never runs). Callbacks may start
// or cancel requests, but must not destroy the client.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/services/HttpResponse.h"

namespace engine {

class HttpClient {
 public:
  using RequestId = uint64_t;
  using Completion = std::function<void(const HttpResponse&)>;
  using Headers = std::vector<std::pair<std::string, std::string>>;

  // Far more than a remote-values file or an analytics reply ever holds.
  static constexpr size_t kMaxBodyBytes = 8u * 1024 * 1024;

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // GET `url`. `timeoutSeconds` bounds the whole request (connect, send,
  // reply); 0 or less: no limit. Returns the request's id, or 0 (with an
  // error line, and no completion) on misuse: called off the main thread, an
  // empty address.
  RequestId Get(std::string_view url, double timeoutSeconds, Completion onComplete);
  // POST `body` to `url` with `headers` (a name or value with a line break is
  // misuse: refused like an empty address).
  RequestId Post(std::string_view url, const Headers& headers, std::string body, Completion onComplete,
                 double timeoutSeconds = 0.0);

  // Drops a request; its completion never runs. Unknown ids are ignored.
  void Cancel(RequestId id);

  // Advances every transfer without blocking and runs the completions of the
  // finished ones. Main thread; once per frame (step 1 of the frame).
  void Poll();
  // Blocks until a transfer has something to do or `maxMilliseconds` pass,
  // then returns; moves no transfer and runs no completion. For loops
  // without a frame pacing them (tests, a headless tool), between Polls.
  void Wait(int maxMilliseconds);

  size_t PendingCount() const { return _transfers.size(); }

 private:
  struct Transfer;

  RequestId Start(std::unique_ptr<Transfer> transfer, std::string_view url, double timeoutSeconds);
  bool OnOwnerThread(std::string_view operation) const;

  void* _multi = nullptr;  // CURLM*
  std::thread::id _owner;
  RequestId _nextId = 1;
  std::map<RequestId, std::unique_ptr<Transfer>> _transfers;
};

}  // namespace engine
