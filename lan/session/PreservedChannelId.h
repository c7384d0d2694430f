#pragma once
// The channel ids the sessions reserve for themselves. Peers agree on these
// values byte for byte; applications register their channels at 0 and up.

#include <cstdint>

namespace lan {

enum class PreservedChannelId : int16_t {
  Beacon = -1,          // server to client, UDP to the beacon port; never registered
  Login = -2,           // client: user name; server: its public key text
  Health = -3,          // server: 4-byte ping key; client: the echo
  UdpNotify = -4,       // client to server over UDP: the user name
  UdpNotifyAck = -5,    // server to client: the notification's source port
  KeyExchange = -6,     // client to server, RSA-encrypted AES key and IV
  KeyExchangeAck = -7,  // server to client: 0
};

constexpr int16_t ToChannelId(PreservedChannelId id) { return static_cast<int16_t>(id); }

}  // namespace lan
