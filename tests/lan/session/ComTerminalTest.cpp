/*
 * Tests ComTerminal over real loopback UDP: which frames reach a channel's callback, which are
 * dropped, and which setup calls are refused. A sending terminal, or a raw socket for hand-built
 * bytes, sends to a receiving terminal, whose callbacks append to a Heard record that the tests
 * then inspect. Delivery is asynchronous, so a test pumps until an expected value arrives before
 * checking it. Channels and port numbers are set before Open.
 */
#include "lan/channels/DataChannel.h"
#include "lan/session/ComTerminal.h"

#include "SessionTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace lan {
namespace {

using namespace lan::test;

struct Heard {
    std::vector<std::string> values;
    std::vector<ComNode*> nodes;
};

std::shared_ptr<DataChannel<std::string>> Listening(std::int16_t id, CheckMode mode, Heard& into)
{
    // The callback holds a reference to the record, so that record must be alive whenever the
    // channel delivers.
    return DataChannel<std::string>::Create(
        id, QosType::Unreliable, Compression::None, Encryption::None,
        [&into](ComNode* node, const std::string& value) {
            into.values.push_back(value);
            into.nodes.push_back(node);
        },
        mode);
}

class ComTerminalTest : public SessionFixture {
protected:
    // `receiver` listens on a system-chosen port; `sender` sends there.
    void Pair(Heard& speedy, Heard& sequre)
    {
        receiver.AddChannel(Listening(1, CheckMode::Speedy, speedy));
        receiver.AddChannel(Listening(2, CheckMode::Sequre, sequre));
        sender.AddChannel(Listening(1, CheckMode::Speedy, ignored));
        sender.AddChannel(Listening(2, CheckMode::Sequre, ignored));
        receiver.SetListenPortNumber(FreeUdpPort());
        receiver.SetSendPortNumber(0);
        // The receiver opens first because the sender needs its bound port. Each side has its
        // unused direction set to port 0, which leaves that half out.
        ASSERT_TRUE(receiver.Open());
        sender.SetListenPortNumber(0);
        sender.SetSendPortNumber(receiver.LocalListenPort());
        ASSERT_TRUE(sender.Open());
    }

    ComTerminal receiver;
    ComTerminal sender;
    // Supplies only the loopback address; the destination port comes from the sender's send port
    // number, so 0 works here.
    ComNode target{IPEndPoint(asio::ip::address_v4::loopback(), 0)};
    Heard ignored;
};

TEST_F(ComTerminalTest, SpeedyFramesComeFromAnyoneSequreOnlyFromTheAcceptList)
{
    Heard speedy;
    Heard sequre;
    Pair(speedy, sequre);
    EXPECT_TRUE(sender.Send<std::string>(target, 1, "open").get());
    // The future reports the local send, so it is true even though the receiver discards this
    // frame.
    EXPECT_TRUE(sender.Send<std::string>(target, 2, "dropped").get());
    ASSERT_TRUE(PumpUntil([&] { return !speedy.values.empty(); }));
    // Leaves time for the unwanted frame to arrive, so the empty check below does not pass merely
    // by being early.
    PumpFor(50ms);
    EXPECT_EQ(speedy.values, std::vector<std::string>{"open"});
    EXPECT_EQ(speedy.nodes.front(), nullptr);
    EXPECT_TRUE(sequre.values.empty()) << "not listed yet";

    receiver.AddAcceptList("127.0.0.1");
    EXPECT_TRUE(sender.Send<std::string>(target, 2, "listed").get());
    ASSERT_TRUE(PumpUntil([&] { return !sequre.values.empty(); }));
    EXPECT_EQ(sequre.values, std::vector<std::string>{"listed"});
    EXPECT_EQ(sequre.nodes.front(), receiver.AcceptListNode("127.0.0.1").get());

    receiver.RemoveAcceptList("127.0.0.1");
    EXPECT_TRUE(sender.Send<std::string>(target, 2, "removed").get());
    // Sent last, so its arrival as the second speedy value, after "open", suggests the removed
    // frame has had its chance too. The extra pumping covers UDP reordering.
    EXPECT_TRUE(sender.Send<std::string>(target, 1, "marker").get());
    ASSERT_TRUE(PumpUntil([&] { return speedy.values.size() == 2; }));
    PumpFor(30ms);
    EXPECT_EQ(sequre.values.size(), 1u);
}

TEST_F(ComTerminalTest, MalformedAndUnknownFramesAreDropped)
{
    Heard speedy;
    Heard sequre;
    Pair(speedy, sequre);
    RawPeer peer;
    // Layout: two bytes of payload size, a varint channel id (0x02 is channel 1, 0x08 is channel
    // 4), then the payload, here a four-byte text length and the text. Size 5 is 4 + 1, so the
    // first entry, with no text byte, falls one short.
    const std::vector<std::vector<std::uint8_t>> junk = {
        {0x00, 0x05, 0x02, 0, 0, 0, 1},                    // payload past the end
        {0x00, 0x05, 0x80, 0x80, 0x80, 0x80, 0, 0, 0, 1, 'x'}, // endless varint
        {0x00, 0x05, 0x08, 0, 0, 0, 1, 'x'},               // channel 4: not registered
        {0x00, 0x05, 0x02, 0x7F, 0xFF, 0xFF, 0xFF, 'x'},   // text longer than the payload
    };
    for (const auto& datagram : junk)
        peer.SendTo(receiver.LocalListenPort(), datagram);
    // A well-formed frame after the junk: hearing exactly "k" shows that the receiver survived and
    // delivered nothing earlier.
    peer.SendTo(receiver.LocalListenPort(), {0x00, 0x05, 0x02, 0, 0, 0, 1, 'k'});
    ASSERT_TRUE(PumpUntil([&] { return !speedy.values.empty(); }));
    EXPECT_EQ(speedy.values, std::vector<std::string>{"k"});
}

TEST_F(ComTerminalTest, ChannelsAndAcceptListRefuseBadInput)
{
    ComTerminal terminal;
    EXPECT_THROW(terminal.AddChannel(DataChannel<std::string>::Create(1, QosType::Reliable, Compression::None,
                                                                      Encryption::None, {}, CheckMode::Speedy)),
                 std::invalid_argument);
    // Succeeds only if the refused channel above did not claim id 1.
    terminal.AddChannel(Listening(1, CheckMode::Speedy, ignored));
    EXPECT_THROW(terminal.AddChannel(Listening(1, CheckMode::Speedy, ignored)), std::invalid_argument);
    EXPECT_THROW(terminal.AddAcceptList("not an address"), std::invalid_argument);
    terminal.AddAcceptList("192.0.2.20");
    EXPECT_THROW(terminal.AddAcceptList("192.0.2.20"), std::invalid_argument);
    EXPECT_EQ(terminal.AcceptListNode("192.0.2.20")->TcpEndPoint().Port(), 59901);
}

TEST_F(ComTerminalTest, PortZeroMeansNoSenderOrNoReceiver)
{
    ComTerminal mute;
    mute.SetSendPortNumber(0);
    mute.SetListenPortNumber(0);
    mute.AddChannel(Listening(1, CheckMode::Speedy, ignored));
    ASSERT_TRUE(mute.Open());
    EXPECT_EQ(mute.LocalListenPort(), 0) << "no receiver";
    // With no sender the future still completes, yielding false rather than throwing.
    EXPECT_FALSE(mute.Send<std::string>(target, 1, "x").get()) << "no sender";
    mute.SetSendPortNumber(5);
    EXPECT_EQ(mute.SendPortNumber(), 0) << "ignored while open";
}

} // namespace
} // namespace lan
