/*
 * Generates one key and exports it twice, so the public and the private numbers belong together;
 * the first failure ends the chain.
 */
#include "lan/channels/RsaParameters.h"

#include "lan/channels/RsaKey.h"

namespace lan {

bool RsaParameters::GenerateKeyPair(RsaParameters& publicKey, RsaParameters& privateKey, std::string& error,
                                    int bits) {
  std::unique_ptr<RsaKey> key = RsaKey::Generate(bits, error);
  return key && key->Export(false, publicKey, error) && key->Export(true, privateKey, error);
}

}  // namespace lan
