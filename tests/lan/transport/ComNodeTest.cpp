/*
 * Checks the per-peer state a node carries: its normalised address, the optional fields sessions
 * fill in and clear, and its AES pair. The last test builds a node from a live TCP connection
 * instead of a given end point, using a blocking loopback listener as the other side.
 */
#include "lan/transport/ComHallixNode.h"
#include "lan/transport/ComNode.h"
#include "lan/transport/IPEndPoint.h"

#include "RawSocket.h"
#include "TransportFixture.h"

#include <gtest/gtest.h>

namespace lan {
namespace {

// Only for numeric addresses, as a failed parse is dereferenced here.
IPEndPoint EndPoint(const std::string& ip, std::uint16_t port)
{
    return *IPEndPoint::Parse(ip, port);
}

TEST(ComNodeTest, NormalisesIPv4MappedAddresses)
{
    struct Case {
        std::string given;
        std::string ip;
    };
    const Case cases[] = {
        {"::ffff:192.0.2.20", "192.0.2.20"},
        {"192.0.2.20", "192.0.2.20"},
        {"::1", "::1"},
        {"2001:db8::7", "2001:db8::7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        ComNode node(EndPoint(c.given, 32001));
        EXPECT_EQ(node.Ip(), c.ip);
        EXPECT_EQ(node.TcpEndPoint(), EndPoint(c.ip, 32001));
        EXPECT_EQ(node.TcpEndPoint().Port(), 32001);
    }
    // The address family itself must change to IPv4, not just the printed text.
    EXPECT_TRUE(ComNode(EndPoint("::ffff:192.0.2.20", 1)).TcpEndPoint().Address().is_v4());
}

TEST(ComNodeTest, StartsClearAndKeepsWhatSessionsSet)
{
    ComNode node(EndPoint("10.0.0.5", 40000));
    EXPECT_FALSE(node.UdpEndPoint());
    EXPECT_FALSE(node.UserName());
    EXPECT_FALSE(node.TmpKey());
    EXPECT_EQ(node.HealthLostCount(), 0);
    EXPECT_FALSE(node.IsConnected());
    EXPECT_FALSE(node.IsDisconnecting());
    EXPECT_EQ(node.GetAesEncrypter(), nullptr);

    node.SetUdpEndPoint(EndPoint("10.0.0.5", 32002));
    node.SetUserName("u001");
    node.SetTmpKey(std::vector<std::uint8_t>{1, 2, 3, 4});
    // The increment returns the new count, so the first call gives 1.
    EXPECT_EQ(node.IncrementHealthLostCount(), 1);
    EXPECT_EQ(node.IncrementHealthLostCount(), 2);
    EXPECT_EQ(*node.UdpEndPoint(), EndPoint("10.0.0.5", 32002));
    EXPECT_EQ(*node.UserName(), "u001");
    EXPECT_EQ(*node.TmpKey(), (std::vector<std::uint8_t>{1, 2, 3, 4}));
    // nullopt takes a value back to the unset state that a new node starts in.
    node.SetUdpEndPoint(std::nullopt);
    node.SetTmpKey(std::nullopt);
    EXPECT_FALSE(node.UdpEndPoint());
    EXPECT_FALSE(node.TmpKey());
}

TEST(ComNodeTest, HoldsOneConnectionsAesPairOverTheSameKey)
{
    std::string error;
    // Encrypter and decrypter share this one object and so the same key, without which the round
    // trip below couldn't restore the plain bytes.
    auto aes = Aes::Create(error);
    ASSERT_TRUE(aes) << error;
    ComNode node(EndPoint("127.0.0.1", 1));
    node.SetAesEncrypter(std::make_shared<AesEncrypter>(aes));
    node.SetAesDecrypter(std::make_shared<AesDecrypter>(aes));

    const std::vector<std::uint8_t> plain{1, 2, 3};
    std::vector<std::uint8_t> cipher;
    std::vector<std::uint8_t> back;
    ASSERT_TRUE(node.GetAesEncrypter()->Encrypt(plain, cipher, error));
    ASSERT_TRUE(node.GetAesDecrypter()->Decrypt(cipher, back, error));
    EXPECT_EQ(back, plain);
}

class ComHallixNodeTest : public lan::test::TransportFixture {};

TEST_F(ComHallixNodeTest, TakesTheConnectionsRemoteEndPoint)
{
    lan::test::RawSocket listener;
    const int port = listener.Listen(0, 1);
    asio::io_context local;
    asio::ip::tcp::socket socket(local);
    // One thread can connect before it accepts, because the kernel completes the handshake from
    // the listener's backlog.
    socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<std::uint16_t>(port)});
    auto peer = listener.Accept();
    ASSERT_TRUE(peer);
    auto connection = Track(std::make_shared<TCPConnection>(std::move(socket), 64));

    ComHallixNode node(connection);
    EXPECT_EQ(node.Ip(), "127.0.0.1");
    // The expected port is the listener's. From the connecting side that is the remote end, while
    // the socket's own local port is another, system-chosen one.
    EXPECT_EQ(node.TcpEndPoint(), EndPoint("127.0.0.1", static_cast<std::uint16_t>(port)));
    EXPECT_EQ(node.Connection(), connection);
}

} // namespace
} // namespace lan
