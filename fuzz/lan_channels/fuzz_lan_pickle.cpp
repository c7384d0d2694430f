// Reads arbitrary bytes as an LZ4 pickle. A pickle that reads must pickle
// again to something that reads back to the same bytes, and no input may
// make the reader allocate past the expansion cap.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "lan/channels/Lz4Pickle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> out;
  std::string error;
  if (!lan::Lz4Pickle::Unpickle({data, size}, out, error)) return 0;
  if (out.size() > size * static_cast<size_t>(lan::Lz4Pickle::kMaxExpansion)) std::abort();
  std::vector<uint8_t> again;
  if (!lan::Lz4Pickle::Unpickle(lan::Lz4Pickle::Pickle(out), again, error) || again != out) std::abort();
  return 0;
}
