/*
 * Runs the Server, Client and Terminal components in a headless engine and lets them talk over the
 * loopback address. Their events reach the handlers through an EngineSyncContext, which the
 * fixture installs before a test creates components. A test therefore starts an action, steps
 * frames until its effect shows or a time limit passes, and then compares what the handlers
 * recorded. Components are removed by destroying their game objects and stepping one more frame.
 */
#include "lan/channels/DataChannel.h"
#include "lan/components/Client.h"
#include "lan/components/EngineSyncContext.h"
#include "lan/components/Server.h"
#include "lan/components/Terminal.h"
#include "lan/transport/Global.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <asio/io_context.hpp>
#include <asio/ip/udp.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace lan {
namespace {

using namespace std::chrono_literals;

// Binding to port 0 lets the system choose a free port. The socket closes on return so that the
// caller can bind the number, which is not reserved in the meantime.
int FreeUdpPort()
{
    asio::io_context context;
    asio::ip::udp::socket probe(context, {asio::ip::address_v4::loopback(), 0});
    return probe.local_endpoint().port();
}

// A headless engine whose frames deliver the LAN events.
class SessionComponentsTest : public ::testing::Test {
protected:
    SessionComponentsTest()
    {
        engine::Log::SetConsoleEnabled(false);
        // The context refers to the engine, which already exists here because its member
        // initializer runs before the constructor body.
        context = std::make_shared<EngineSyncContext>(*engine);
        Global::SetSyncContext(context);
    }
    ~SessionComponentsTest() override
    {
        // Detaching comes first, while the engine is still alive; the members are destroyed only
        // after this body. Clearing the global context then keeps the next test from meeting this
        // one.
        context->Detach();
        Global::SetSyncContext(nullptr);
        engine::Log::SetConsoleEnabled(true);
    }

    // The condition is checked before the first frame, so one that already holds steps nothing. At
    // the deadline the result is false, which makes the caller's ASSERT fail instead of leaving
    // the test hanging.
    bool FramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 8000ms)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            // Each pass advances the engine by 1/60 of a second, whatever real time the pass
            // takes. The limit counts real time.
            engine->StepFrame(1.0 / 60.0);
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }

    // Declared before the context, so it is destroyed after it.
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    std::shared_ptr<EngineSyncContext> context;
};

TEST_F(SessionComponentsTest, DefaultPortsLetAServerAndAClientFindEachOther)
{
    auto* serverObject = engine::GameObject::Create("server")->AddComponent<Server>();
    auto* clientObject = engine::GameObject::Create("client")->AddComponent<Client>();
    // The ports have to match crosswise: each side sends to the port on which the other listens.
    EXPECT_EQ(clientObject->DefaultSendPort, serverObject->DefaultListenPort);
    EXPECT_EQ(serverObject->DefaultSendPort, clientObject->DefaultListenPort);
    EXPECT_EQ(clientObject->DefaultUserName, "u001");
    EXPECT_EQ(serverObject->GetComServer().BeaconPortNumber(), 32000) << "the components leave the beacon port alone";
    serverObject->DefaultListenPort = 0; // system-chosen, copied in by Open
    ASSERT_TRUE(serverObject->Open());
    // The system picks the server's port during Open, so it can be read only afterwards.
    clientObject->DefaultSendPort = serverObject->GetComServer().LocalListenPort();
    clientObject->DefaultListenPort = 0;
    clientObject->SetUserName("tester");
    EXPECT_EQ(clientObject->DefaultUserName, "tester");

    int serverConnected = 0;
    std::vector<std::string> names;
    // The handlers are set before the client connects, so the first connection is counted. They
    // capture locals by reference, which must outlive the sessions.
    serverObject->SetOnConnected([&](const ComServer::NodePtr& node) {
        ++serverConnected;
        names.push_back(node->UserName().value_or(""));
    });
    int clientConnected = 0;
    clientObject->SetOnConnected([&](const ComClient::NodePtr&) { ++clientConnected; });
    ASSERT_TRUE(clientObject->Open());
    EXPECT_EQ(clientObject->UserName(), "tester");
    ASSERT_TRUE(clientObject->Connect("127.0.0.1"));
    // Connect returning true does not yet mean that a session exists; both sides report theirs
    // during later frames.
    ASSERT_TRUE(FramesUntil([&] { return serverConnected == 1 && clientConnected == 1; }));
    EXPECT_EQ(names, std::vector<std::string>{"tester"});

    // Reopening keeps the first ports; removal closes both sessions.
    clientObject->DefaultListenPort = 1234;
    ASSERT_TRUE(clientObject->Open());
    // The 0 of the first Open is still reported, so 1234 was not taken over. It is the configured
    // value, not the port that the system chose.
    EXPECT_EQ(clientObject->ListenPort(), 0);

    int clientDisconnected = 0;
    clientObject->SetOnDisconnected([&](const ComClient::NodePtr&) { ++clientDisconnected; });
    // Only the server goes away here, so the client's event below has to come from the closing of
    // the session.
    engine::Object::Destroy(&serverObject->GetGameObject());
    ASSERT_TRUE(FramesUntil([&] { return clientDisconnected == 1; }));
    engine::Object::Destroy(&clientObject->GetGameObject());
    // The last frame runs while the locals captured by the handlers still exist.
    engine->StepFrame(1.0 / 60.0);
}

TEST_F(SessionComponentsTest, TwoTerminalsTalkOnceTheirPortsAreSwapped)
{
    auto* a = engine::GameObject::Create("a")->AddComponent<Terminal>();
    auto* b = engine::GameObject::Create("b")->AddComponent<Terminal>();
    const int portA = FreeUdpPort();
    const int portB = FreeUdpPort();
    a->DefaultListenPort = portA;
    a->DefaultSendPort = portB;
    b->DefaultListenPort = portB;
    b->DefaultSendPort = portA;
    std::vector<std::string> heard;
    // Both terminals register channel 3 with the same settings. Only the receiving one needs a
    // handler.
    b->AddChannel(DataChannel<std::string>::Create(
        3, QosType::Unreliable, Compression::None, Encryption::None,
        [&](ComNode* node, const std::string& text) {
            heard.push_back(text);
            EXPECT_NE(node, nullptr);
        },
        CheckMode::Sequre));
    a->AddChannel(DataChannel<std::string>::Create(3, QosType::Unreliable, Compression::None, Encryption::None, {},
                                                   CheckMode::Sequre));
    b->AddAcceptList("127.0.0.1");
    ASSERT_TRUE(a->Open());
    ASSERT_TRUE(b->Open());
    // The target supplies just the address. Its port is 0, yet the message reaches portB, which is
    // the sender's DefaultSendPort.
    ComNode target(IPEndPoint(asio::ip::address_v4::loopback(), 0));
    // Waiting on the result covers the sending alone; the delivery to the handler still needs
    // frames.
    EXPECT_TRUE(a->Send<std::string>(target, 3, "over").get());
    ASSERT_TRUE(FramesUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(heard, std::vector<std::string>{"over"});
    // The handler of b captures heard by reference, so b is destroyed while heard still exists.
    engine::Object::Destroy(&b->GetGameObject());
    engine->StepFrame(1.0 / 60.0);
}

} // namespace
} // namespace lan
