#pragma once
// The outcome of one HTTP request, handed to its completion callback.

#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpResponse {
  enum class Result {
    // A reply came with a status below 400.
    Success,
    // No reply: refused, unreachable, time-out, TLS failure, cancelled by
    // the client's destruction, or a reply whose body is longer than the
    // client keeps (HttpClient::kMaxBodyBytes). `statusCode` is 0.
    ConnectionError,
    // A reply came with a status of 400 or above.
    ProtocolError,
  };

  Result result = Result::ConnectionError;
  // Whether a server replied at all (Success or ProtocolError). "No reply" is
  // this being false.
  bool hasReply = false;
  long statusCode = 0;
  // The reason phrase of the status line ("Not Found"); the standard phrase
  // when the server sent none (HTTP/2).
  std::string statusMessage;
  // The reply's body bytes as received (empty without a reply).
  std::string body;
  // Why the request failed: the transport's message without a reply, the
  // status line ("HTTP/1.1 404 Not Found") with a failure status, else empty.
  std::string error;
  // Reply headers in arrival order, names as sent.
  std::vector<std::pair<std::string, std::string>> headers;
};

}  // namespace engine
