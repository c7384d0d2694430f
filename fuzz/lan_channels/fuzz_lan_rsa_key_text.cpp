// Feeds arbitrary text to the import of the server key a client receives
// during the handshake: a bad text must be refused with the current key kept,
// and a key that imports must encrypt a block or refuse to, never crash.
// Inputs whose first byte is odd are the rest of the input set as the
// modulus of an otherwise well-formed key text, to reach the key checks.

#include "lan/channels/RsaEncrypter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One encrypter for every input, as a client keeps one: generating a key
    // per input would leave no time for the texts.
    static lan::RsaEncrypter encrypter;
    if (size < 1)
        return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string text;
    if ((data[0] & 1) != 0)
        text = "<RSAKeyValue><Modulus>" + std::string(rest) + "</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>";
    else
        text = std::string(rest);
    const std::int32_t keySizeBefore = encrypter.KeySize();
    std::string error;
    if (!encrypter.FromPublicKeyXmlString(text, error)) {
        if (encrypter.KeySize() != keySizeBefore)
            __builtin_trap(); // a refused text must keep the current key
        return 0;
    }
    const std::vector<std::uint8_t> block(16, 0x5A);
    std::vector<std::uint8_t> out;
    if (encrypter.Encrypt(block, out, error) && static_cast<std::int32_t>(out.size()) != encrypter.KeySize())
        __builtin_trap();
    return 0;
}
