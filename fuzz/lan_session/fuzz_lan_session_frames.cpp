// Feeds arbitrary datagrams to the session and terminal frame walkers and
// decodes every frame's payload as the sessions' channels would (the
// reserved channels' types, and an AES channel under a fixed key): every
// read must stay in bounds and a malformed frame must be dropped.

#include "lan/channels/Aes.h"
#include "lan/channels/AesDecrypter.h"
#include "lan/channels/AesKeyPair.h"
#include "lan/channels/DataChannel.h"
#include "lan/serializer/BytePacker.h"
#include "lan/session/SessionFrame.h"
#include "lan/session/TerminalFrame.h"

#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

// Built once and then only read: Decode is const and hands each payload to all six channels,
// whatever channel number its frame carried. The decrypter is kept here because FromStream takes
// it as an argument on each call.
struct Decoders {
    std::vector<std::shared_ptr<lan::IDataChannel>> plain;
    std::shared_ptr<lan::IDataChannel> encrypted;
    std::unique_ptr<lan::AesDecrypter> decrypter;

    Decoders()
    {
        using namespace lan;
        plain.push_back(DataChannel<std::string>::Create(-2, QosType::Reliable, Compression::None, Encryption::None, {}, CheckMode::Sequre));
        plain.push_back(DataChannel<std::vector<std::uint8_t>>::Create(-3, QosType::Unreliable, Compression::None, Encryption::None, {},
                                                                       CheckMode::Sequre));
        plain.push_back(DataChannel<std::int32_t>::Create(-5, QosType::Reliable, Compression::None, Encryption::None, {}, CheckMode::Sequre));
        plain.push_back(DataChannel<AesKeyPair>::Create(-6, QosType::Reliable, Compression::None, Encryption::None, {}, CheckMode::Sequre));
        // LZ4 without encryption, so input bytes can reach decompression with no decryption step
        // before it.
        plain.push_back(DataChannel<std::string>::Create(1, QosType::Reliable, Compression::LZ4, Encryption::None, {}, CheckMode::Speedy));
        encrypted = DataChannel<std::string>::Create(2, QosType::Reliable, Compression::LZ4, Encryption::Aes, {}, CheckMode::Sequre);
        std::string error;
        // A 32-byte key selects AES-256 and the 16-byte IV matches the AES block size. Both are
        // constant, so an input meets the same key on every run.
        const std::vector<std::uint8_t> key(32, 0x11);
        const std::vector<std::uint8_t> iv(16, 0x22);
        decrypter = std::make_unique<AesDecrypter>(Aes::FromKeyPair(key, iv, error));
    }

    void Decode(std::span<const std::uint8_t> payload) const
    {
        std::any value;
        std::string error;
        // Each channel gets a fresh packer at the payload's start; a shared one would leave the
        // next channel reading from where the last one stopped. Results are ignored, since a
        // refused payload is a normal outcome here.
        for (const auto& channel : plain) {
            lan::BytePacker packer(payload);
            channel->FromStream(packer, nullptr, value, error);
        }
        lan::BytePacker packer(payload);
        encrypted->FromStream(packer, decrypter.get(), value, error);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Decoders decoders;
    const std::span<const std::uint8_t> datagram(data, size);
    // The channel number goes unused, so one payload is tried as every type. The static decoders
    // need no capture.
    auto decode = [](std::int16_t, std::span<const std::uint8_t> payload) {
        decoders.Decode(payload);
        return true;
    };
    lan::SessionFrame::ForEachFrame(datagram, decode);
    lan::TerminalFrame::ForEachFrame(datagram, decode);
    return 0;
}
