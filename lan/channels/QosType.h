#pragma once
// The transport a channel's messages travel on. The values are fixed: both
// ends of a connection agree on them.

#include <cstdint>

namespace lan {

enum class QosType : int32_t {
  Unreliable = 0,  // UDP
  Reliable = 1,    // TCP
};

}  // namespace lan
