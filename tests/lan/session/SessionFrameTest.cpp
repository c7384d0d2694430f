/*
 * Checks the bytes of two datagram framings, one with a fixed int16 channel id and one with a
 * varint id, in both directions. Build wraps a text in a frame whose bytes are compared with
 * literals, and ForEachFrame takes datagrams apart again, whole or damaged. A few helpers make the
 * channels, trim the built buffer and collect what a walk delivers. The beacon test reads the same
 * framing from a server that was never opened.
 */
#include "lan/channels/DataChannel.h"
#include "lan/session/ComServer.h"
#include "lan/session/SessionFrame.h"
#include "lan/session/TerminalFrame.h"
#include "lan/transport/ArrayPool.h"

#include "SessionTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace lan {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Seen = std::vector<std::pair<std::int16_t, Bytes>>;

// Callers here leave compression at None, and with Encryption::None the text appears unchanged in
// the frame, so the tests can spell out expected bytes.
std::shared_ptr<DataChannel<std::string>> TextChannel(std::int16_t id, Compression compression = Compression::None)
{
    return DataChannel<std::string>::Create(id, QosType::Unreliable, compression, Encryption::None, {}, CheckMode::Speedy);
}

// Copies only the first frame.size bytes, because the buffer may be longer than the frame in it.
Bytes Built(const FrameBuffer& frame) { return Bytes(frame.bytes.begin(), frame.bytes.begin() + frame.size); }

template <class Walker>
Seen Walk(Walker walk, const Bytes& datagram)
{
    Seen seen;
    // The payload is a view, so it is copied to outlive the walk.
    walk(datagram, [&](std::int16_t channel, std::span<const std::uint8_t> payload) {
        seen.emplace_back(channel, Bytes(payload.begin(), payload.end()));
        return true;
    });
    return seen;
}

TEST(SessionFrameTest, BuildWritesTheHeaderAroundTheChannelsPayload)
{
    auto pool = ArrayPool<std::uint8_t>::Create();
    FrameBuffer frame;
    std::string error;
    const std::string text = "Hi";
    ASSERT_TRUE(SessionFrame::Build(*TextChannel(300), IDataChannel::Ref(text), nullptr, *pool, frame, error)) << error;
    // Length 6 is the payload alone: a four-byte text length plus "Hi". Channel 300 is 0x012C,
    // high byte first.
    EXPECT_EQ(Built(frame), (Bytes{0x00, 0x06, 0x01, 0x2C, 0, 0, 0, 2, 'H', 'i'}));
}

TEST(SessionFrameTest, APayloadAboveTheFrameLimitIsRefused)
{
    auto pool = ArrayPool<std::uint8_t>::Create();
    std::string error;
    // 4 + 32763 = 32767 bytes of payload still fit, one more does not.
    for (const auto& [length, fits] : std::vector<std::pair<std::size_t, bool>>{{32763, true}, {32764, false}}) {
        FrameBuffer frame;
        const std::string text(length, 'x');
        EXPECT_EQ(SessionFrame::Build(*TextChannel(1), IDataChannel::Ref(text), nullptr, *pool, frame, error), fits) << length;
        if (fits) {
            // The four header bytes come on top of the largest int16 payload: 4 + 32767 = 32771.
            EXPECT_EQ(frame.size, 32771);
            EXPECT_EQ(frame.bytes[0], 0x7F);
            EXPECT_EQ(frame.bytes[1], 0xFF);
        }
    }
}

TEST(SessionFrameTest, DatagramWalkDeliversWholeFramesAndDropsTheMalformedRest)
{
    const Bytes first = test::RawFrame(7, {1, 2});
    const Bytes second = test::RawFrame(-3, {9});
    Bytes both = first;
    both.insert(both.end(), second.begin(), second.end());

    struct Case {
        const char* name;
        Bytes datagram;
        Seen expected;
    };
    Bytes overrun = first;
    overrun.insert(overrun.end(), {0x00, 0x05, 0x00, 0x01, 0xAA}); // says 5, holds 1
    Bytes zeroThenMore = {0x00, 0x00, 0x00, 0x01};
    // A valid frame follows the zero length, yet nothing is expected from it: a bad length ends
    // the walk, since the next frame's start can't be known.
    zeroThenMore.insert(zeroThenMore.end(), first.begin(), first.end());
    // 0xFFFE reads as -2 in an int16, although two payload bytes do follow.
    Bytes negative = {0xFF, 0xFE, 0x00, 0x01, 0xAA, 0xBB};
    Bytes shortTail = first;
    // Three bytes are too few for the four-byte header.
    shortTail.insert(shortTail.end(), {0x00, 0x01, 0x00});
    const std::vector<Case> cases = {
        {"two frames in order", both, {{7, {1, 2}}, {-3, {9}}}},
        {"three bytes", {0x00, 0x01, 0x00}, {}},
        {"payload past the end", overrun, {{7, {1, 2}}}},
        {"zero length", zeroThenMore, {}},
        {"negative length", negative, {}},
        {"short remainder", shortTail, {{7, {1, 2}}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Walk(SessionFrame::ForEachFrame, c.datagram), c.expected) << c.name;
}

TEST(SessionFrameTest, DefaultBeaconIsTheFourteenByteDatagram)
{
    ComServer server;
    // Payload length 10 is 4 + 6, and 0xFFFF is channel -1.
    EXPECT_EQ(server.CreateBeaconData(), (Bytes{0x00, 0x0A, 0xFF, 0xFF, 0, 0, 0, 6, 'H', 'a', 'l', 'l', 'i', 'x'}));
    server.SetBeaconDataCreateFunction([] { return std::string(40000, 'x'); });
    EXPECT_TRUE(server.CreateBeaconData().empty()) << "a text longer than a frame makes no beacon";
}

TEST(TerminalFrameTest, ChannelIdTravelsAsAZigzagVarint)
{
    auto pool = ArrayPool<std::uint8_t>::Create();
    const std::string text = "A";
    // Zigzag maps 300 to 600, sent seven bits at a time, low group first: 0x58 with the
    // continuation bit gives 0xD8, then 4. -1 becomes 1, and -32768 becomes 65535, which needs
    // three bytes. The length stays 5 throughout because it doesn't count the varint.
    const std::vector<std::pair<std::int16_t, Bytes>> cases = {
        {300, {0x00, 0x05, 0xD8, 0x04, 0, 0, 0, 1, 'A'}},
        {-1, {0x00, 0x05, 0x01, 0, 0, 0, 1, 'A'}},
        {-32768, {0x00, 0x05, 0xFF, 0xFF, 0x03, 0, 0, 0, 1, 'A'}},
    };
    for (const auto& [id, expected] : cases) {
        FrameBuffer frame;
        std::string error;
        ASSERT_TRUE(TerminalFrame::Build(*TextChannel(id), IDataChannel::Ref(text), *pool, frame, error)) << error;
        EXPECT_EQ(Built(frame), expected) << id;
        EXPECT_EQ(Walk(TerminalFrame::ForEachFrame, Built(frame)), (Seen{{id, {0, 0, 0, 1, 'A'}}})) << id;
    }
}

TEST(TerminalFrameTest, MalformedHeadersDropTheRestOfTheDatagram)
{
    // A 16-bit value fits in three varint bytes, so a third byte that still has its continuation
    // bit set is refused. FF FF 07 ends in time but decodes to 131071, above 65535.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"varint without an end", {0x00, 0x01, 0x80, 0x80, 0x80, 0x01, 0xAA}},
        {"varint above 16 bits", {0x00, 0x01, 0xFF, 0xFF, 0x07, 0xAA}},
        {"varint cut off", {0x00, 0x01, 0x80}},
        {"payload past the end", {0x00, 0x04, 0x02, 0xAA}},
        {"negative length", {0x80, 0x00, 0x02, 0xAA}},
    };
    for (const auto& [name, datagram] : cases)
        EXPECT_TRUE(Walk(TerminalFrame::ForEachFrame, datagram).empty()) << name;
}

} // namespace
} // namespace lan
