/*
 * Completes the line with its newline before locking, so the lock covers only the write and the
 * flush.
 */
#include "lan/channels/Util.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace lan {

void Util::Log(std::string_view message) {
  static std::mutex mutex;
  std::string line(message);
  line.push_back('\n');
  std::lock_guard<std::mutex> lock(mutex);
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

}  // namespace lan
