#pragma once
// The key-exchange record: the AES key and IV that a client sends the server,
// RSA-encrypted, to key the connection. Encoded by the class converter as
// 01 | int32 key length | key | int32 IV length | IV: 57 bytes for a 32-byte
// key and a 16-byte IV, which fits one 1024-bit RSA block (117 bytes).

#include <cstdint>
#include <vector>

#include "lan/serializer/DataSerializer.h"
#include "lan/serializer/FieldList.h"

namespace lan {

struct AesKeyPair {
  std::vector<uint8_t> Key;
  std::vector<uint8_t> IV;

  static void DeclareFields(FieldList<AesKeyPair>& fields) {
    fields.Data(0, &AesKeyPair::Key);
    fields.Data(1, &AesKeyPair::IV);
  }
};

}  // namespace lan
