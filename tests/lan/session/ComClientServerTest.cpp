/*
 * Runs real servers and clients against each other over loopback TCP and UDP. Most tests share a
 * fixture that counts connection events, and they pump until the expected callbacks have run, then
 * often pump a little longer to catch callbacks that must not come. Raw peers and a silent
 * listener supply what a well-behaved partner would not send. One test works without a captured
 * context, where callbacks arrive on the I/O thread and shared data needs locks.
 */
#include "lan/channels/AesKeyPair.h"
#include "lan/channels/DataChannel.h"
#include "lan/serializer/BytePacker.h"
#include "lan/session/ComClient.h"
#include "lan/session/ComServer.h"
#include "lan/session/InvalidOperationError.h"
#include "lan/session/PreservedChannelId.h"
#include "lan/transport/ComGroup.h"

#include "SessionTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace lan {
namespace {

using namespace lan::test;

// What one side's text channel received: the value and whether a node came with it.
struct Received {
    // Both vectors grow together, so the same index in each belongs to the same message.
    std::vector<std::string> values;
    std::vector<ComNode*> nodes;
};

// The handler keeps a reference to into, so the Received must outlive the channel's use. The
// stored node pointers don't own their nodes and serve for comparison.
std::shared_ptr<DataChannel<std::string>> Recording(std::int16_t id, QosType qos, Compression compression, Encryption encryption,
                                                    CheckMode mode, Received& into)
{
    return DataChannel<std::string>::Create(
        id, qos, compression, encryption,
        [&into](ComNode* node, const std::string& value) {
            into.values.push_back(value);
            into.nodes.push_back(node);
        },
        mode);
}

class ComClientServerTest : public SessionFixture {
protected:
    // Must run before the sides are opened, or early events go uncounted. Handshake() calls it, so
    // a test uses one or the other: calling both would add the handlers twice and double the
    // counts.
    void Count()
    {
        server.OnConnected.Add([this](const ComServer::NodePtr& node) {
            // Keeping the pointer lets a test look at a node after the server has dropped it, and
            // the order in the vector is the order of connecting.
            serverNodes.push_back(node);
            ++serverConnected;
        });
        server.OnDisconnected.Add([this](const ComServer::NodePtr&) { ++serverDisconnected; });
        client.OnConnected.Add([this](const ComClient::NodePtr&) { ++clientConnected; });
        client.OnDisconnected.Add([this](const ComClient::NodePtr&) {
            // Samples the state from inside the handler, since code that reacts to a disconnect
            // must already see the client as not connected.
            connectedInsideDisconnect = client.IsConnected();
            ++clientDisconnected;
        });
    }
    // Opens both sides and runs the whole handshake.
    void Handshake()
    {
        Count();
        Wire(server, client);
        ASSERT_TRUE(client.Connect("127.0.0.1"));
        // Waits for both counters because the two sides finish the handshake at different moments.
        ASSERT_TRUE(PumpUntil([this] { return serverConnected == 1 && clientConnected == 1; }));
    }

    ComServer server;
    ComClient client;
    std::vector<ComServer::NodePtr> serverNodes;
    int serverConnected = 0;
    int serverDisconnected = 0;
    int clientConnected = 0;
    int clientDisconnected = 0;
    // Starts as true so that the check for false also fails when the disconnect handler never ran.
    bool connectedInsideDisconnect = true;
};

TEST_F(ComClientServerTest, HandshakeConnectsBothSidesAndKeysTheConnection)
{
    Count();
    Wire(server, client);
    // Sending before the handshake is no exception: the future yields false.
    EXPECT_FALSE(client.Send<std::string>(5, "early").get()) << "no handshake yet";
    ASSERT_TRUE(client.Connect("127.0.0.1"));
    EXPECT_FALSE(client.Connect("127.0.0.1")) << "a connect is under way";
    ASSERT_TRUE(PumpUntil([this] { return serverConnected == 1 && clientConnected == 1; }));

    EXPECT_TRUE(client.IsConnected());
    const ComServer::NodePtr& node = serverNodes.front();
    EXPECT_EQ(node->UserName(), "u001");
    EXPECT_TRUE(node->IsConnected());
    ASSERT_TRUE(node->UdpEndPoint());
    // The server learns the client's UDP port during the handshake; without it, no datagram could
    // be matched to this node.
    EXPECT_EQ(node->UdpEndPoint()->Port(), client.LocalUdpPort());
    // The lookup by UDP end point must lead to the very node that OnConnected handed out.
    EXPECT_EQ(server.GetUdpNodeByEndPoint(*node->UdpEndPoint()), node);
    EXPECT_TRUE(node->GetAesEncrypter());
    EXPECT_FALSE(client.Connect("127.0.0.1")) << "already connected";
}

TEST_F(ComClientServerTest, DataTravelsOnEveryChannelKindBothWays)
{
    struct Kind {
        std::int16_t id;
        QosType qos;
        Compression compression;
        Encryption encryption;
        CheckMode mode;
    };
    const std::vector<Kind> kinds = {
        {10, QosType::Reliable, Compression::None, Encryption::None, CheckMode::Sequre},
        {11, QosType::Reliable, Compression::LZ4, Encryption::Aes, CheckMode::Sequre},
        {12, QosType::Unreliable, Compression::None, Encryption::Aes, CheckMode::Sequre},
        {13, QosType::Unreliable, Compression::LZ4, Encryption::None, CheckMode::Speedy},
        {14, QosType::Reliable, Compression::None, Encryption::None, CheckMode::Speedy},
    };
    // Sized up front because the channels hold references to these elements; growing the vectors
    // later would leave the references dangling.
    std::vector<Received> atServer(kinds.size());
    std::vector<Received> atClient(kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const Kind& k = kinds[i];
        // Both sides register the channel with the same settings, since compression and encryption
        // must match for the receiver to undo them.
        server.AddChannel(Recording(k.id, k.qos, k.compression, k.encryption, k.mode, atServer[i]));
        client.AddChannel(Recording(k.id, k.qos, k.compression, k.encryption, k.mode, atClient[i]));
    }
    Handshake();
    const ComServer::NodePtr node = serverNodes.front();
    const std::string big(3000, 'z'); // compresses; crosses no frame limit
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // The index in each text would expose a message delivered on the wrong channel, and the
        // long tail is added upwards alone.
        EXPECT_TRUE(client.Send(kinds[i].id, "up" + std::to_string(i) + big).get());
        EXPECT_TRUE(server.Send(node, kinds[i].id, "down" + std::to_string(i)).get());
    }
    ASSERT_TRUE(PumpUntil([&] {
        // Leaves the loop at the first channel still missing a value on either side, so pumping
        // goes on until all ten messages have arrived.
        for (std::size_t i = 0; i < kinds.size(); ++i)
            if (atServer[i].values.empty() || atClient[i].values.empty())
                return false;
        return true;
    }));
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // Comparing with a one-element vector also catches a message that was delivered twice.
        EXPECT_EQ(atServer[i].values, std::vector<std::string>{"up" + std::to_string(i) + big}) << kinds[i].id;
        EXPECT_EQ(atClient[i].values, std::vector<std::string>{"down" + std::to_string(i)}) << kinds[i].id;
        // The server names no node only for Speedy UDP, the client only for Speedy TCP.
        const bool speedy = kinds[i].mode == CheckMode::Speedy;
        const bool reliable = kinds[i].qos == QosType::Reliable;
        // Of the five kinds, 13 (Speedy, unreliable) gives the server a null node and 14 (Speedy,
        // reliable) gives the client one; the other kinds name a node on both sides.
        EXPECT_EQ(atServer[i].nodes.front(), speedy && !reliable ? nullptr : node.get()) << kinds[i].id;
        EXPECT_EQ(atClient[i].nodes.front() == nullptr, speedy && reliable) << kinds[i].id;
    }
}

// Far more than the client's socket buffer at once: most sends queue behind
// a full socket and complete later, on the I/O thread, the first ones at once;
// every task still becomes true and the frames arrive whole and in order.
TEST_F(ComClientServerTest, SendsBeyondTheSocketBufferCompleteAndArriveInOrder)
{
    Received atServer;
    server.AddChannel(Recording(15, QosType::Reliable, Compression::None, Encryption::None, CheckMode::Sequre, atServer));
    // The client's channel can share the same Received because nothing is sent downwards in this
    // test.
    client.AddChannel(Recording(15, QosType::Reliable, Compression::None, Encryption::None, CheckMode::Sequre, atServer));
    Handshake();
    std::vector<std::string> sent;
    std::vector<std::future<bool>> tasks;
    // 48 texts of about 20,000 characters come to roughly 960 kB. The leading number and changing
    // letter make a swapped or mixed frame show up in the comparison.
    for (int i = 0; i < 48; ++i) {
        sent.push_back(std::to_string(i) + std::string(20000, static_cast<char>('a' + i % 26)));
        // The futures are collected and not waited for one by one, because waiting would let the
        // socket drain between sends and no queue would form.
        tasks.push_back(client.Send(15, sent.back()));
    }
    // get() blocks the thread that pumps, so the sends have to complete without any pumping.
    for (std::size_t i = 0; i < tasks.size(); ++i)
        EXPECT_TRUE(tasks[i].get()) << i;
    ASSERT_TRUE(PumpUntil([&] { return atServer.values.size() == sent.size(); }));
    EXPECT_EQ(atServer.values, sent);
}

TEST_F(ComClientServerTest, SendErrorsFailTheTaskAndBroadcastSkipsTheException)
{
    Received atClient;
    server.AddChannel(DataChannel<std::string>::Create(20, QosType::Reliable, Compression::None, Encryption::Rsa, {},
                                                       CheckMode::Sequre));
    server.AddChannel(Recording(21, QosType::Reliable, Compression::None, Encryption::None, CheckMode::Sequre, atClient));
    client.AddChannel(Recording(21, QosType::Reliable, Compression::None, Encryption::None, CheckMode::Sequre, atClient));
    Handshake();
    const ComServer::NodePtr node = serverNodes.front();

    // A server can't send to a node on an RSA channel. The error is stored in the future and
    // appears at get(), not at the call.
    EXPECT_THROW(server.Send<std::string>(node, 20, "x").get(), InvalidOperationError);
    // An unknown channel id is reported as false, unlike the RSA case above, so callers have to
    // handle both a false result and an exception.
    EXPECT_FALSE(server.Send<std::string>(node, 99, "x").get()) << "unregistered channel";
    // The frame length is a signed 16-bit number, so 40,000 characters can't be expressed. The
    // connection survives: the broadcast below still arrives.
    EXPECT_THROW(client.Send(21, std::string(40000, 'x')).get(), std::runtime_error) << "longer than a frame";

    ComGroup group("all");
    group.Add(node);
    // The group's single member is the exception, so nobody gets this text and the result is still
    // true.
    EXPECT_TRUE(server.Broadcast<std::string>(group, 21, "skipped", node).get());
    EXPECT_TRUE(server.Broadcast<std::string>(group, 21, "everyone").get());
    ASSERT_TRUE(PumpUntil([&] { return !atClient.values.empty(); }));
    // Gives an unwanted "skipped" time to show up before the exact comparison.
    PumpFor(50ms);
    EXPECT_EQ(atClient.values, std::vector<std::string>{"everyone"});
}

TEST_F(ComClientServerTest, DisconnectEndsBothSidesOnceAndClearsTheServerMaps)
{
    Handshake();
    const ComServer::NodePtr node = serverNodes.front();
    // Copied while the node is connected, so that the server's map can be asked for the same end
    // point after the disconnect.
    const IPEndPoint tcp = node->TcpEndPoint();
    ASSERT_TRUE(client.Disconnect());
    // The first call starts the disconnect and returns before it is finished; a second one in that
    // time is refused and must not lead to a second event.
    EXPECT_FALSE(client.Disconnect()) << "already under way";
    ASSERT_TRUE(PumpUntil([this] { return serverDisconnected == 1 && clientDisconnected == 1; }));
    EXPECT_FALSE(connectedInsideDisconnect);
    EXPECT_FALSE(client.IsTcpConnected());
    // The server has to forget the TCP entry as well as the node's UDP end point, or a later
    // connection from the same port would find the old node.
    EXPECT_EQ(server.GetTcpNodeByEndPoint(tcp), nullptr);
    EXPECT_FALSE(node->UdpEndPoint());
    EXPECT_FALSE(node->IsConnected());
    EXPECT_FALSE(server.Disconnect(node)) << "no longer mapped";

    // A new connection after a server re-open gets a fresh key text.
    const auto modulus = server.RsaPublicKey().Modulus;
    server.Close();
    ASSERT_TRUE(server.Open());
    // Reopening creates a new RSA key pair, so a public key noted earlier is no use for the next
    // connection.
    EXPECT_NE(server.RsaPublicKey().Modulus, modulus);
}

TEST_F(ComClientServerTest, ServerCloseDisconnectsTheClient)
{
    Handshake();
    server.Close();
    // Closing the server must raise its own disconnect event as well as the client's, once each.
    ASSERT_TRUE(PumpUntil([this] { return serverDisconnected == 1 && clientDisconnected == 1; }));
    EXPECT_FALSE(client.IsConnected());
}

TEST_F(ComClientServerTest, ARejectedServerKeyDisconnectsWithoutConnecting)
{
    Count();
    // Accepts a key text just when it lacks the <RSAKeyValue> tag. The server's text has it, so
    // the answer is false; a text in another form would be accepted and the test would fail.
    client.SetValidateRsaKeyFunction([](const std::string& key) { return key.find("<RSAKeyValue>") == std::string::npos; });
    Wire(server, client);
    ASSERT_TRUE(client.Connect("127.0.0.1"));
    // Both sides report a disconnect although neither reported a connect, so handlers for
    // OnDisconnected can't assume an OnConnected came first.
    ASSERT_TRUE(PumpUntil([this] { return clientDisconnected == 1 && serverDisconnected == 1; }));
    EXPECT_EQ(clientConnected, 0);
    EXPECT_EQ(serverConnected, 0);
}

TEST_F(ComClientServerTest, AConnectToNoListenerReportsAnError)
{
    std::vector<std::string> errors;
    client.OnConnectError.Add([&](const std::string& ip) { errors.push_back(ip); });
    ComServer closed;
    // Port 0 lets the system choose a free port. Opening and closing a server on it yields a port
    // number that is very likely unused a moment later.
    closed.SetListenPortNumber(0);
    ASSERT_TRUE(closed.Open());
    client.SetSendPortNumber(closed.LocalListenPort());
    closed.Close(); // the port is free again: nobody listens there
    client.SetListenPortNumber(0);
    ASSERT_TRUE(client.Open());
    // The call itself succeeds because it just starts the attempt; the refusal arrives later
    // through OnConnectError with the address that was tried.
    ASSERT_TRUE(client.Connect("127.0.0.1"));
    ASSERT_TRUE(PumpUntil([&] { return !errors.empty(); }));
    EXPECT_EQ(errors, std::vector<std::string>{"127.0.0.1"});
    EXPECT_TRUE(client.Connect("127.0.0.1")) << "idle again";
    // The second attempt must report its own error, which shows that the first failure left the
    // client fully reset.
    ASSERT_TRUE(PumpUntil([&] { return errors.size() == 2; }));
}

TEST_F(ComClientServerTest, AFailedListenIsReported)
{
    ComServer first;
    first.SetListenPortNumber(0);
    ASSERT_TRUE(first.Open());
    ComServer second;
    // Port 0 can't be used here: the second server needs the exact port the first one is listening
    // on.
    second.SetListenPortNumber(first.LocalListenPort());
    EXPECT_FALSE(second.Open());
    EXPECT_FALSE(second.IsOpened());
}

TEST_F(ComClientServerTest, APeerThatNeverLogsInIsDroppedByTheHealthPass)
{
    Count();
    // A short interval makes the health pass come round quickly; it is set before Open so that it
    // applies from the first tick.
    server.SetHealthIntervalMs(40);
    server.SetListenPortNumber(0);
    ASSERT_TRUE(server.Open());
    RawPeer peer;
    // The peer opens a TCP connection and sends nothing, not even a login. OnDisconnected still
    // fires for it, although OnConnected never did.
    peer.Connect(server.LocalListenPort());
    ASSERT_TRUE(PumpUntil([this] { return serverDisconnected == 1; }));
    EXPECT_EQ(serverConnected, 0);
}

// A client whose health echo is not the ping it got.
class WrongEchoClient : public ComClient {
protected:
    // XOR with FF flips each bit, so each byte of the echo differs from the ping that came in.
    std::vector<std::uint8_t> EncrypteTmpKey(std::vector<std::uint8_t> decrypted) override
    {
        for (auto& byte : decrypted)
            byte = static_cast<std::uint8_t>(byte ^ 0xFF);
        return decrypted;
    }
};

TEST_F(ComClientServerTest, OnlyMatchingEchoesKeepANodeAlive)
{
    // Runs the same set-up twice, first with the correct client and then with the wrong echo, so
    // the echo is the one difference between staying and being dropped.
    for (const bool wrongEcho : {false, true}) {
        ComServer fastServer;
        fastServer.SetHealthIntervalMs(30);
        std::unique_ptr<ComClient> peer = wrongEcho ? std::make_unique<WrongEchoClient>() : std::make_unique<ComClient>();
        int connected = 0;
        int dropped = 0;
        fastServer.OnConnected.Add([&](const ComServer::NodePtr&) { ++connected; });
        fastServer.OnDisconnected.Add([&](const ComServer::NodePtr&) { ++dropped; });
        Wire(fastServer, *peer);
        ASSERT_TRUE(peer->Connect("127.0.0.1"));
        ASSERT_TRUE(PumpUntil([&] { return connected == 1; })) << wrongEcho;
        if (wrongEcho) {
            // Six ticks of 30 ms are about 180 ms, well before the time the correct client is
            // watched for below.
            EXPECT_TRUE(PumpUntil([&] { return dropped == 1; })) << "dropped at the sixth tick without a valid echo";
        } else {
            // 400 ms at 30 ms per tick is about 13 ticks, more than twice the six after which a
            // silent node is dropped.
            PumpFor(400ms); // more than a dozen ticks
            EXPECT_EQ(dropped, 0);
            EXPECT_TRUE(peer->IsConnected());
        }
        // The handlers refer to the counters of this loop pass. Both sides are closed and pending
        // callbacks pumped before those counters go out of scope.
        peer->Close();
        fastServer.Close();
        PumpFor(20ms);
    }
}

TEST_F(ComClientServerTest, AClientWithoutPingsDropsItself)
{
    asio::io_context context;
    // A bare acceptor lets the TCP connect succeed but speaks none of the protocol, so no ping
    // ever reaches the client.
    asio::ip::tcp::acceptor silent(context, {asio::ip::address_v4::loopback(), 0});
    client.SetHealthIntervalMs(30);
    client.SetSendPortNumber(silent.local_endpoint().port());
    client.SetListenPortNumber(0);
    int disconnected = 0;
    client.OnDisconnected.Add([&](const ComClient::NodePtr&) { ++disconnected; });
    ASSERT_TRUE(client.Open());
    ASSERT_TRUE(client.Connect("127.0.0.1"));
    // The system completes the TCP connect from the listen queue, before accept() is called.
    ASSERT_TRUE(PumpUntil([&] { return client.IsTcpConnected(); }));
    // Keeping the accepted socket open until the end means the client isn't ended by the other
    // side closing; it has to give up by its own health check.
    asio::ip::tcp::socket accepted = silent.accept();
    EXPECT_TRUE(PumpUntil([&] { return disconnected == 1; }));
    EXPECT_FALSE(client.IsConnected());
}

TEST_F(ComClientServerTest, MalformedTcpFramesEndTheConnection)
{
    Count();
    // The small buffer makes a length of 0x41 = 65 just one byte too long, so the limit itself is
    // tested.
    server.SetBufferSize(64);
    server.SetListenPortNumber(0);
    ASSERT_TRUE(server.Open());
    // The first two bytes are the big-endian length: 0000 is zero, FFF0 reads as -16 when signed,
    // and 0041 is 65.
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"zero length", {0x00, 0x00, 0xFF, 0xFE}},
        {"negative length", {0xFF, 0xF0, 0xFF, 0xFE, 1, 2, 3}},
        {"longer than the receive buffer", {0x00, 0x41, 0xFF, 0xFE}},
    };
    int expected = 0;
    for (const auto& [name, bytes] : cases) {
        // A new peer for each case shows that ending one bad connection leaves the server
        // listening for the next. The peer closes at the end of the pass, after the disconnect was
        // counted.
        RawPeer peer;
        peer.Connect(server.LocalListenPort());
        peer.Write(bytes);
        ++expected;
        EXPECT_TRUE(PumpUntil([&] { return serverDisconnected == expected; })) << name;
    }
}

TEST_F(ComClientServerTest, ServerAcceptanceRulesForUdpAndTcp)
{
    Received speedy;
    Received sequre;
    Received speedyAes;
    server.AddChannel(Recording(30, QosType::Unreliable, Compression::None, Encryption::None, CheckMode::Speedy, speedy));
    server.AddChannel(Recording(31, QosType::Unreliable, Compression::None, Encryption::None, CheckMode::Sequre, sequre));
    server.AddChannel(Recording(32, QosType::Unreliable, Compression::None, Encryption::Aes, CheckMode::Speedy, speedyAes));
    Received unused;
    // The client sends on channel 31 alone, so it needs no counterpart for 30 and 32.
    client.AddChannel(Recording(31, QosType::Unreliable, Compression::None, Encryption::None, CheckMode::Sequre, unused));
    Handshake();
    const ComServer::NodePtr node = serverNodes.front();

    // A stranger's UDP: only the Speedy channel without AES takes it.
    const std::vector<std::uint8_t> text = {0, 0, 0, 1, 'q'};
    // The peer has no connection to the server, so its end point belongs to no node. The payload
    // is a text in its usual form: the count 1, then the letter.
    RawPeer stranger;
    for (std::int16_t id : {30, 31, 32})
        stranger.SendTo(server.LocalListenPort(), RawFrame(id, text));
    ASSERT_TRUE(PumpUntil([&] { return !speedy.values.empty(); }));
    // Channel 30 may be handled before the other two frames come in, so the extra time gives them
    // a chance to appear where they shouldn't.
    PumpFor(50ms);
    EXPECT_EQ(speedy.values, std::vector<std::string>{"q"});
    EXPECT_EQ(speedy.nodes.front(), nullptr);
    EXPECT_TRUE(sequre.values.empty());
    EXPECT_TRUE(speedyAes.values.empty());

    // From the client's own UDP end point the Sequre channel takes it too.
    EXPECT_TRUE(client.Send<std::string>(31, "known").get());
    ASSERT_TRUE(PumpUntil([&] { return !sequre.values.empty(); }));
    EXPECT_EQ(sequre.values, std::vector<std::string>{"known"});
    // For a Sequre channel the sender's end point is resolved to a node, and the handler receives
    // exactly that node.
    EXPECT_EQ(sequre.nodes.front(), node.get());
}

TEST_F(ComClientServerTest, ClientAcceptanceRulesForUdp)
{
    Received speedy;
    Received speedyAes;
    client.AddChannel(Recording(33, QosType::Unreliable, Compression::None, Encryption::None, CheckMode::Speedy, speedy));
    client.AddChannel(Recording(34, QosType::Unreliable, Compression::None, Encryption::Aes, CheckMode::Speedy, speedyAes));
    // The handler is empty because nothing may reach it; the channel exists so that a frame for an
    // RSA channel over UDP finds an entry.
    client.AddChannel(DataChannel<std::string>::Create(35, QosType::Unreliable, Compression::None, Encryption::Rsa, {},
                                                       CheckMode::Speedy));
    Handshake();
    // A plaintext frame on the AES channel does not decrypt and is dropped;
    // the RSA channel is refused; neither stops the frames behind them.
    const std::vector<std::uint8_t> text = {0, 0, 0, 1, 'p'};
    // Three frames go into one datagram in the order 34, 35, 33. The one that can be accepted is
    // last, so its arrival proves that the two before it were passed over.
    std::vector<std::uint8_t> datagram = RawFrame(34, text);
    for (const auto& frame : {RawFrame(35, text), RawFrame(33, text)})
        datagram.insert(datagram.end(), frame.begin(), frame.end());
    RawPeer stranger;
    stranger.SendTo(client.LocalUdpPort(), datagram);
    ASSERT_TRUE(PumpUntil([&] { return !speedy.values.empty(); }));
    EXPECT_EQ(speedy.values, std::vector<std::string>{"p"});
    EXPECT_NE(speedy.nodes.front(), nullptr) << "a Speedy UDP frame comes with the server node";
    EXPECT_TRUE(speedyAes.values.empty());
    // A frame that can't be used over UDP costs just that frame, whereas a malformed TCP frame
    // ends its connection.
    EXPECT_TRUE(client.IsConnected());
}

TEST_F(ComClientServerTest, KeyExchangeIsAcceptedOnlyOnce)
{
    Received atClient;
    server.AddChannel(Recording(40, QosType::Reliable, Compression::None, Encryption::Aes, CheckMode::Sequre, atClient));
    client.AddChannel(Recording(40, QosType::Reliable, Compression::None, Encryption::Aes, CheckMode::Sequre, atClient));
    Handshake();
    const ComServer::NodePtr node = serverNodes.front();
    // Taken before the second key is sent, to be compared with the node's key afterwards.
    const auto keyBefore = node->GetAesEncrypter();

    AesKeyPair other{std::vector<std::uint8_t>(32, 7), std::vector<std::uint8_t>(16, 9)};
    // The reserved channel can be reached through the ordinary Send. True means the frame went
    // out, not that the server accepted the key.
    EXPECT_TRUE(client.Send(ToChannelId(PreservedChannelId::KeyExchange), other).get());
    // A refused key raises no event that could be waited for, so the test pumps for a fixed time.
    PumpFor(100ms);
    EXPECT_EQ(serverConnected, 1) << "no second OnConnected";
    EXPECT_EQ(node->GetAesEncrypter(), keyBefore) << "the connection keeps its key";
    // An AES channel is used because a key changed on the server alone would leave the client
    // unable to decrypt this text.
    EXPECT_TRUE(server.Send<std::string>(node, 40, "still keyed").get());
    ASSERT_TRUE(PumpUntil([&] { return !atClient.values.empty(); }));
    EXPECT_EQ(atClient.values.front(), "still keyed");
}

TEST_F(ComClientServerTest, KeyExchangeFromAConnectionNotLoggedInIsDroppedBeforeDecoding)
{
    // The reserved channel swapped for a plain one that records what reaches
    // decoding: on the real one, decoding is the RSA private-key operation.
    int decoded = 0;
    auto keyExchange = DataChannel<AesKeyPair>::Create(
        ToChannelId(PreservedChannelId::KeyExchange), QosType::Reliable, Compression::None, Encryption::None,
        [&decoded](ComNode*, const AesKeyPair&) { ++decoded; }, CheckMode::Sequre);
    // Removal goes by id, so passing the new channel takes out the built-in one. It must come
    // first, as an id that is taken is refused.
    server.RemoveChannel(*keyExchange);
    server.AddChannel(keyExchange);
    server.SetListenPortNumber(0);
    ASSERT_TRUE(server.Open());

    const AesKeyPair pair{std::vector<std::uint8_t>(32, 7), std::vector<std::uint8_t>(16, 9)};
    // The buffer is sized by the channel itself, so the payload has exactly the length ToStream
    // writes and no trailing bytes.
    std::vector<std::uint8_t> payload(static_cast<std::size_t>(keyExchange->GetDataSize(IDataChannel::Ref(pair), nullptr)));
    BytePacker packer(payload);
    std::string error;
    ASSERT_TRUE(keyExchange->ToStream(IDataChannel::Ref(pair), packer, nullptr, error)) << error;
    const auto frame = RawFrame(ToChannelId(PreservedChannelId::KeyExchange), payload);

    RawPeer stranger;
    stranger.Connect(server.LocalListenPort());
    // These come from a connection that has sent no login and must be dropped without reaching the
    // handler.
    for (int i = 0; i < 3; ++i)
        stranger.Write(frame);
    // A peer that has logged in gets through: the frames above were seen.
    RawPeer member;
    member.Connect(server.LocalListenPort());
    // The login payload is a text in its usual form: the count 2, then the name u9.
    member.Write(RawFrame(ToChannelId(PreservedChannelId::Login), {0, 0, 0, 2, 'u', '9'}));
    member.Write(frame);
    ASSERT_TRUE(PumpUntil([&] { return decoded > 0; }));
    // The two peers use separate connections and no order between them is guaranteed, so late
    // frames from the stranger get time to be counted.
    PumpFor(50ms);
    // Exactly one: the member's frame. Each of the stranger's three would raise the number if it
    // were decoded.
    EXPECT_EQ(decoded, 1);
}

TEST_F(ComClientServerTest, TwoClientsWithOneNameShareTheServer)
{
    ComClient second;
    Handshake();
    second.SetSendPortNumber(server.LocalListenPort());
    // Port 0 gives the second client its own local port; both clients run on one host and can't
    // share one.
    second.SetListenPortNumber(0);
    ASSERT_TRUE(second.Open());
    int secondConnected = 0;
    second.OnConnected.Add([&](const ComClient::NodePtr&) { ++secondConnected; });
    ASSERT_TRUE(second.Connect("127.0.0.1"));
    ASSERT_TRUE(PumpUntil([&] { return secondConnected == 1 && serverConnected == 2; }));
    // Both clients log in under the same default name, so ending the first must not take the
    // second's node along, as a map keyed by name would.
    ASSERT_TRUE(client.Disconnect());
    ASSERT_TRUE(PumpUntil([&] { return serverDisconnected == 1; }));
    EXPECT_TRUE(second.IsConnected());
    // Nodes are stored in the order they connected, so index 1 is the second client.
    EXPECT_TRUE(serverNodes[1]->IsConnected());
}

TEST_F(ComClientServerTest, ABeaconListsTheServerAndConnectsTheClient)
{
    Count();
    int found = 0;
    client.newServerFound.Add([&] { ++found; });
    // With port 0 the system picks the beacon port, which is known once beacons are accepted. That
    // is why the server's beacon port is set after it.
    client.SetBeaconPortNumber(0);
    client.SetAcceptBeacon(true);
    ASSERT_NE(client.LocalBeaconPort(), 0);
    server.SetBeaconPortNumber(client.LocalBeaconPort());
    server.SetBeaconIntervalMs(30);
    Wire(server, client);
    // The beacon goes to the addresses in this list, so the test sends it straight to loopback and
    // needs no broadcast on the network.
    server.AddBeaconList("127.0.0.1");
    server.BeaconStart();
    // No Connect is called here: the received beacon alone makes the client connect.
    ASSERT_TRUE(PumpUntil([this] { return clientConnected == 1; }));
    PumpFor(100ms); // later beacons change nothing
    // Beacons keep coming every 30 ms, but an address already in the list is neither added nor
    // announced again.
    EXPECT_EQ(found, 1);
    const auto servers = client.FoundServers();
    ASSERT_EQ(servers.size(), 1u);
    EXPECT_EQ(servers[0].server_IP, "127.0.0.1");
    EXPECT_EQ(servers[0].server_beaconDatas, "Hallix");

    // Naming the server with forceDisconnect leaves it; a named entry is
    // neither renamed nor disconnected from.
    client.SetServerName("Host", "127.0.0.1", true);
    ASSERT_TRUE(PumpUntil([this] { return clientDisconnected == 1; }));
    EXPECT_EQ(client.FoundServers().at(0).server_name, "Host");
    // Choosing the entry connects again without a call to Connect, which is why the counter
    // reaches 2.
    client.ServerChoosed(client.FoundServers().at(0));
    ASSERT_TRUE(PumpUntil([this] { return clientConnected == 2; }));
    client.SetServerName("Again", "127.0.0.1", true);
    // A disconnect would need a moment to happen, so the test pumps before it checks that the call
    // had no effect.
    PumpFor(50ms);
    EXPECT_EQ(client.FoundServers().at(0).server_name, "Host");
    EXPECT_TRUE(client.IsConnected());
    // The list is checked with no pumping in between, because the server is still sending beacons.
    client.RemoveServerFromList("127.0.0.1");
    EXPECT_TRUE(client.FoundServers().empty());
    server.BeaconStop();
}

TEST_F(ComClientServerTest, OnlyTheDefaultBeaconTextConnects)
{
    int found = 0;
    client.newServerFound.Add([&] { ++found; });
    client.SetBeaconPortNumber(0);
    client.SetAcceptBeacon(true);
    server.SetBeaconPortNumber(client.LocalBeaconPort());
    server.SetBeaconIntervalMs(30);
    // Replaces the default text. The server is still listed with what it sent, but a text other
    // than the default doesn't start a connection.
    server.SetBeaconDataCreateFunction([] { return std::string("Other"); });
    Wire(server, client);
    server.AddBeaconList("127.0.0.1");
    server.BeaconStart();
    ASSERT_TRUE(PumpUntil([&] { return found == 1; }));
    // More beacons arrive in this time, so a connect that started on a later one would show as
    // well.
    PumpFor(100ms);
    EXPECT_FALSE(client.IsTcpConnected());
    EXPECT_EQ(client.FoundServers().at(0).server_beaconDatas, "Other");
}

// Without a captured context every frame is handled on the I/O thread,
// straight from the reader's buffer: the handshake completes, and values of
// many sizes, many of them in one read, reach the other side whole and in
// order, in the clear and under AES, over TCP and UDP.
TEST(ComClientServerWithoutContextTest, FramesAreHandledWhereTheyArriveWholeAndInOrder)
{
    // Without a context to hand the callbacks to, there is nothing to pump, and the test has to
    // wait on other threads.
    Global::SetSyncContext(nullptr);
    // The I/O thread writes and the test thread reads, so all access to values goes through the
    // mutex. The inboxes are declared before the server and client and therefore outlive them and
    // their handlers.
    struct Inbox {
        std::mutex mutex;
        std::condition_variable changed;
        std::map<std::int16_t, std::vector<std::string>> values;

        auto Into(std::int16_t id)
        {
            return [this, id](ComNode* node, const std::string& value) {
                std::lock_guard lock(mutex);
                // A missing node is recorded as a different text, so the comparison of the values
                // also checks that each message came with its sender.
                values[id].push_back(node != nullptr ? value : "no node");
                changed.notify_all();
            };
        }
        bool WaitFor(std::int16_t id, std::size_t count, std::chrono::milliseconds limit = 10s)
        {
            std::unique_lock lock(mutex);
            // The condition is tested under the lock, so a message that arrived before the wait is
            // counted and no wake-up is missed.
            return changed.wait_for(lock, limit, [&] { return values[id].size() >= count; });
        }
    };
    Inbox atServer;
    Inbox atClient;
    ComServer server;
    ComClient client;
    const std::pair<std::int16_t, Encryption> reliable[] = {{30, Encryption::None}, {31, Encryption::Aes}};
    for (const auto& [id, encryption] : reliable) {
        server.AddChannel(DataChannel<std::string>::Create(id, QosType::Reliable, Compression::None, encryption,
                                                           atServer.Into(id), CheckMode::Sequre));
        client.AddChannel(DataChannel<std::string>::Create(id, QosType::Reliable, Compression::None, encryption,
                                                           atClient.Into(id), CheckMode::Sequre));
    }
    server.AddChannel(DataChannel<std::string>::Create(32, QosType::Unreliable, Compression::None, Encryption::None,
                                                       atServer.Into(32), CheckMode::Sequre));
    client.AddChannel(DataChannel<std::string>::Create(32, QosType::Unreliable, Compression::None, Encryption::None,
                                                       {}, CheckMode::Sequre));
    std::promise<ComServer::NodePtr> serverNode;
    // A promise can be set once, so a second OnConnected would throw here instead of passing
    // unnoticed.
    server.OnConnected.Add([&](const ComServer::NodePtr& node) { serverNode.set_value(node); });
    // Atomic because it is set on the I/O thread and polled below on the test thread.
    std::atomic<bool> clientConnected{false};
    client.OnConnected.Add([&](const ComClient::NodePtr&) { clientConnected = true; });
    server.SetListenPortNumber(0);
    ASSERT_TRUE(server.Open());
    client.SetSendPortNumber(server.LocalListenPort());
    client.SetListenPortNumber(0);
    ASSERT_TRUE(client.Open());
    ASSERT_TRUE(client.Connect("127.0.0.1"));
    auto nodeFuture = serverNode.get_future();
    ASSERT_EQ(nodeFuture.wait_for(10s), std::future_status::ready);
    const ComServer::NodePtr node = nodeFuture.get();
    // Polls for at most 1000 * 10 ms = 10 seconds, the same limit as the wait for the server's
    // node.
    for (int i = 0; i < 1000 && !clientConnected; ++i)
        std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(clientConnected);

    // Up to the client's 8,192-byte receive buffer downwards, beyond it upwards.
    std::map<std::int16_t, std::vector<std::string>> up;
    std::map<std::int16_t, std::vector<std::string>> down;
    for (int i = 0; i < 120; ++i) {
        for (const auto& [id, encryption] : reliable) {
            // i * 211 % 20000 walks through many sizes, from 0 up to 19,834 at i = 94, so frames
            // begin and end at ever different places in the receive buffer.
            up[id].push_back(std::to_string(i) + std::string(static_cast<std::size_t>(i * 211 % 20000), static_cast<char>('a' + i % 26)));
            // i * 97 % 8000 peaks at 7,954 for i = 82, which leaves room for the number and the
            // frame's overhead below 8,192 bytes.
            down[id].push_back(std::to_string(i) + std::string(static_cast<std::size_t>(i * 97 % 8000), static_cast<char>('A' + i % 26)));
            EXPECT_TRUE(client.Send(id, up[id].back()).get()) << i;
            EXPECT_TRUE(server.Send(node, id, down[id].back()).get()) << i;
        }
    }
    for (const auto& [id, encryption] : reliable) {
        ASSERT_TRUE(atServer.WaitFor(id, up[id].size())) << id;
        ASSERT_TRUE(atClient.WaitFor(id, down[id].size())) << id;
        // Taken after both waits have returned, because WaitFor locks the same mutex, which isn't
        // recursive. The locks end with each pass, before the next wait.
        std::lock_guard serverLock(atServer.mutex);
        std::lock_guard clientLock(atClient.mutex);
        EXPECT_EQ(atServer.values[id], up[id]) << id;
        EXPECT_EQ(atClient.values[id], down[id]) << id;
    }
    // A datagram lost on loopback is rare: a few tries.
    bool arrived = false;
    for (int i = 0; i < 5 && !arrived; ++i) {
        EXPECT_TRUE(client.Send<std::string>(32, "datagram").get());
        arrived = atServer.WaitFor(32, 1, 2s);
    }
    std::lock_guard lock(atServer.mutex);
    ASSERT_FALSE(atServer.values[32].empty());
    // An earlier try may arrive late and leave more than one value, so the test looks at the first
    // and not at the number.
    EXPECT_EQ(atServer.values[32].front(), "datagram");
}

TEST(ComClientConfigTest, PortSettersAreIgnoredWhileOpen)
{
    Global::SetSyncContext(nullptr);
    ComClient client;
    client.SetListenPortNumber(0);
    ASSERT_TRUE(client.Open());
    // The setters give no error while the client is open; the old values simply stay in place.
    client.SetListenPortNumber(1234);
    client.SetSendPortNumber(1234);
    EXPECT_EQ(client.ListenPortNumber(), 0);
    // 32001 is the default send port, since this test never set one successfully.
    EXPECT_EQ(client.SendPortNumber(), 32001);
    client.Close();
    client.SetListenPortNumber(1234);
    // After Close the same call takes effect, so a port change needs a close and a new open.
    EXPECT_EQ(client.ListenPortNumber(), 1234);
}

} // namespace
} // namespace lan
