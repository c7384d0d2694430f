/*
 * Runs HTTP requests side by side on one libcurl multi handle. Get and Post build a transfer and
 * hand it to Start, which sets the libcurl options, registers the handle and files the transfer in
 * a table under its id. Poll moves the transfers on, and libcurl calls back with header lines and
 * body chunks that collect in the transfer's response. When a transfer ends, Poll turns libcurl's
 * result and the status line into the final response, and runs the completions last.
 */
#include "engine/services/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <mutex>

#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

void GlobalInit() {
  // libcurl's process-wide set-up is not thread-safe; do it once.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Fallback phrases for status lines that carry none. A code outside the list gives "", so the
// message then stays empty.
std::string_view StandardReason(long code) {
  switch (code) {
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 413: return "Payload Too Large";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "";
  }
}

std::string TrimLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  return std::string(line);
}

// A line break inside a name or value would end the header line early and send the rest as a
// header of its own.
bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

struct HttpClient::Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  Completion onComplete;
  HttpResponse response;
  std::string statusLine;
  // The body passed kMaxBodyBytes; the transfer was stopped there.
  bool tooLong = false;
  // libcurl writes here while the transfer runs, so the buffer has to live as long as the easy
  // handle.
  char errorBuffer[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    // The easy handle goes first: libcurl does not copy the header list, so the list must outlive
    // the handle that points to it.
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<Transfer*>(self);
    std::string& body = transfer->response.body;
    // The body never grows past the limit, so this subtraction cannot wrap. With 10 bytes of room
    // left, a chunk of 11 is refused whole.
    if (size * count > HttpClient::kMaxBodyBytes - body.size()) {
      // Taking less than was handed stops the transfer (a write error).
      transfer->tooLong = true;
      return 0;
    }
    body.append(data, size * count);
    return size * count;
  }

  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<Transfer*>(self);
    const std::string_view line(data, size * count);
    if (line.substr(0, 5) == "HTTP/") {
      // A new status line (after a redirect or "100 Continue") starts over.
      transfer->statusLine = TrimLineEnd(line);
      transfer->response.headers.clear();
    } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
      // "Content-Type: text/html\r\n" is kept as "Content-Type" and "text/html". The blank line
      // that ends the headers has no colon and is passed over.
      std::string_view value = line.substr(colon + 1);
      while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
      transfer->response.headers.emplace_back(std::string(line.substr(0, colon)), TrimLineEnd(value));
    }
    return size * count;
  }
};

HttpClient::HttpClient() : _owner(std::this_thread::get_id()) {
  GlobalInit();
  _multi = curl_multi_init();
  assert(_multi && "curl_multi_init failed");
}

HttpClient::~HttpClient() {
  // Easy handles have to leave the multi handle before they are cleaned up, and the multi handle
  // itself goes last.
  for (auto& [id, transfer] : _transfers) curl_multi_remove_handle(static_cast<CURLM*>(_multi), transfer->easy);
  _transfers.clear();
  curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

bool HttpClient::OnOwnerThread(std::string_view operation) const {
  if (std::this_thread::get_id() == _owner) return true;
  Log::Error("HttpClient: " + std::string(operation) + " called off the main thread");
  return false;
}

HttpClient::RequestId HttpClient::Get(std::string_view url, double timeoutSeconds, Completion onComplete) {
  if (!OnOwnerThread("Get")) return 0;
  auto transfer = std::make_unique<Transfer>();
  transfer->onComplete = std::move(onComplete);
  return Start(std::move(transfer), url, timeoutSeconds);
}

HttpClient::RequestId HttpClient::Post(std::string_view url, const Headers& headers, std::string body,
                                       Completion onComplete, double timeoutSeconds) {
  if (!OnOwnerThread("Post")) return 0;
  auto transfer = std::make_unique<Transfer>();
  // Each early return below frees the list built so far through the transfer's destructor.
  for (const auto& [name, value] : headers) {
    if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos) {
      Log::Error("HttpClient: invalid header \"" + name + "\"");
      return 0;
    }
    transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
  }
  transfer->onComplete = std::move(onComplete);
  // Created here instead of in Start because the POST options need a handle. Start keeps a handle
  // that already exists.
  transfer->easy = curl_easy_init();
  if (!transfer->easy) return 0;
  curl_easy_setopt(transfer->easy, CURLOPT_POST, 1L);
  // The size must be set before the body: COPYPOSTFIELDS copies that many bytes at once. Without
  // it libcurl would measure the body as a C string and stop at the first zero byte.
  curl_easy_setopt(transfer->easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(transfer->easy, CURLOPT_COPYPOSTFIELDS, body.data());
  // No "Expect: 100-continue" round trip before larger bodies.
  transfer->headers = curl_slist_append(transfer->headers, "Expect:");
  curl_easy_setopt(transfer->easy, CURLOPT_HTTPHEADER, transfer->headers);
  return Start(std::move(transfer), url, timeoutSeconds);
}

HttpClient::RequestId HttpClient::Start(std::unique_ptr<Transfer> transfer, std::string_view url,
                                        double timeoutSeconds) {
  if (url.empty()) {
    Log::Error("HttpClient: empty address");
    return 0;
  }
  if (!transfer->easy) transfer->easy = curl_easy_init();
  CURL* easy = transfer->easy;
  if (!easy) return 0;
  // Ids start at 1, so 0 is free to mean failure. A request that fails further down still uses up
  // its id.
  const RequestId id = _nextId++;
  curl_easy_setopt(easy, CURLOPT_URL, std::string(url).c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
  // Signals would reach the game's threads; time-outs work without them.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  if (timeoutSeconds > 0) {
    // At least 1 ms, because libcurl takes 0 as no limit: 0.0004 seconds would round to 0.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, std::lround(timeoutSeconds * 1000.0)));
  }
  // A reply that announces a longer body is refused before it is read.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  // The callbacks keep this raw pointer. It stays valid when the unique_ptr moves into the table,
  // since the Transfer itself does not move.
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
  if (curl_multi_add_handle(static_cast<CURLM*>(_multi), easy) != CURLM_OK) {
    Log::Error("HttpClient: cannot start the request");
    return 0;
  }
  _transfers.emplace(id, std::move(transfer));
  return id;
}

void HttpClient::Cancel(RequestId id) {
  if (!OnOwnerThread("Cancel")) return;
  auto it = _transfers.find(id);
  if (it == _transfers.end()) return;
  // Detached first, because erasing the entry cleans up the easy handle.
  curl_multi_remove_handle(static_cast<CURLM*>(_multi), it->second->easy);
  _transfers.erase(it);
}

void HttpClient::Wait(int maxMilliseconds) {
  if (!OnOwnerThread("Wait")) return;
  // With no transfer pending there is nothing to wake for, and the poll would just sit out the
  // full time.
  if (_transfers.empty() || maxMilliseconds <= 0) return;
  curl_multi_poll(static_cast<CURLM*>(_multi), nullptr, 0, maxMilliseconds, nullptr);
}

void HttpClient::Poll() {
  if (!OnOwnerThread("Poll")) return;
  if (_transfers.empty()) return;
  CURLM* multi = static_cast<CURLM*>(_multi);
  int running = 0;
  curl_multi_perform(multi, &running);

  std::vector<RequestId> finished;
  int queued = 0;
  // Results are only collected in this loop. No completion runs here, so the table cannot change
  // while `it` and `t` are in use.
  while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    void* privateData = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &privateData);
    const RequestId id = static_cast<RequestId>(reinterpret_cast<uintptr_t>(privateData));
    auto it = _transfers.find(id);
    if (it == _transfers.end()) continue;
    Transfer& t = *it->second;
    HttpResponse& r = t.response;
    // Copied out now because the message is no longer valid once its handle is removed from the
    // multi handle.
    const CURLcode code = message->data.result;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    if (t.tooLong || code == CURLE_FILESIZE_EXCEEDED) {
      // Starting from a fresh response drops the partial body and the headers already collected.
      r = HttpResponse{};
      r.result = HttpResponse::Result::ConnectionError;
      r.error = "the reply's body is longer than " + std::to_string(kMaxBodyBytes) + " bytes";
    } else if (code == CURLE_OK && status > 0) {
      r.hasReply = true;
      r.statusCode = status;
      // "HTTP/1.1 404 Not Found": the reason is what follows the code.
      const size_t firstSpace = t.statusLine.find(' ');
      const size_t secondSpace = firstSpace == std::string::npos ? std::string::npos : t.statusLine.find(' ', firstSpace + 1);
      // "HTTP/2 404 " has a second space with nothing after it, so the phrase comes out empty and
      // the standard one is used below.
      r.statusMessage = secondSpace == std::string::npos ? std::string() : t.statusLine.substr(secondSpace + 1);
      if (r.statusMessage.empty()) r.statusMessage = std::string(StandardReason(status));
      // A status of 400 or above still counts as a reply, so its body and headers are kept for the
      // completion.
      r.result = status >= 400 ? HttpResponse::Result::ProtocolError : HttpResponse::Result::Success;
      if (status >= 400) {
        r.error = t.statusLine.empty() ? "HTTP " + std::to_string(status) + " " + r.statusMessage : t.statusLine;
      }
    } else {
      r = HttpResponse{};
      r.result = HttpResponse::Result::ConnectionError;
      r.error = t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(curl_easy_strerror(code));
    }
    curl_multi_remove_handle(multi, t.easy);
    finished.push_back(id);
  }

  // Completions run after the transfer bookkeeping, each from a transfer
  // taken out of the table first, so a callback can start or cancel others.
  for (RequestId id : finished) {
    auto it = _transfers.find(id);
    if (it == _transfers.end()) continue;  // cancelled by an earlier callback
    // Held locally so that the response passed to the completion stays alive during the call, even
    // if the callback changes the table.
    std::unique_ptr<Transfer> transfer = std::move(it->second);
    _transfers.erase(it);
    // An exception escaping game code is logged; the other completions still run.
    if (transfer->onComplete) GuardedCall(nullptr, [&] { transfer->onComplete(transfer->response); });
  }
}

}  // namespace engine
