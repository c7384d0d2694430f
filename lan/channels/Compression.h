#pragma once
// Whether a channel wraps its payload in an LZ4 pickle (see Lz4Pickle).

#include <cstdint>

namespace lan {

enum class Compression : int32_t {
  None = 0,
  LZ4 = 1,
};

}  // namespace lan
