/*
 * Runs the phone side of the remote-control tool against a real host in the same process,
 * connected over loopback. The host beacons, the client lists it after a short connection that
 * fetches its name, and a click on the list button opens the lasting session. Channel 0 then
 * carries texts both ways (names, screen size, touches, haptics), and channel 1 carries pictures
 * to the phone. Network work runs in real time while results show up as frames are stepped, so
 * tests wait with FramesUntil for a condition and use FramesFor where nothing should happen.
 */
#include "devtools/remote/ButtonServerConnect.h"
#include "devtools/remote/InputListener.h"
#include "devtools/remote/LANClient.h"
#include "devtools/remote/ScreenReceiver.h"
#include "devtools/remote/VibrationReceiver.h"

#include "TestImages.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Screen.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/TextLabel.h"
#include "lan/channels/DataChannel.h"
#include "lan/components/EngineSyncContext.h"
#include "lan/session/ComServer.h"
#include "lan/transport/Global.h"

#include <asio/io_context.hpp>
#include <asio/ip/udp.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vesk {
namespace {

using namespace std::chrono_literals;
using engine::Haptics;
using engine::HapticKind;

// Port 0 lets the system pick a free port. The probe socket closes on return, so the number is
// free at that moment but not reserved.
int FreeUdpPort() {
  asio::io_context context;
  asio::ip::udp::socket probe(context, {asio::ip::address_v4::loopback(), 0});
  return probe.local_endpoint().port();
}

// A headless phone scene (the remote object with the client, the receivers
// and the input listener; a list panel; a host button template; a leave
// button) and, in the same process, a host on loopback that beacons, names
// itself "Host_A" on every connection and records the texts it gets.
class LANClientTest : public ::testing::Test {
 protected:
  LANClientTest() {
    // Only the console output is silenced; the log capture below still sees the entries that the
    // tests look for. The destructor turns the output back on.
    engine::Log::SetConsoleEnabled(false);
    context = std::make_shared<lan::EngineSyncContext>(*engine);
    // Installed before the host opens and the client starts, so that their events can be delivered
    // through the engine from the beginning.
    lan::Global::SetSyncContext(context);
    // This size comes back in the text that the host receives after a connection: rs_1080-1920.
    engine::Screen::SetResolution(1080, 1920);

    host.AddChannel(lan::DataChannel<std::string>::Create(
        0, lan::QosType::Reliable, lan::Compression::None, lan::Encryption::None,
        [this](lan::ComNode*, const std::string& text) { hostHeard.push_back(text); }, lan::CheckMode::Sequre));
    // The picture channel has no receive callback on the host, since it only sends there. It is
    // also unreliable, unlike the text channel.
    host.AddChannel(lan::DataChannel<std::vector<uint8_t>>::Create(
        1, lan::QosType::Unreliable, lan::Compression::LZ4, lan::Encryption::None, {}, lan::CheckMode::Sequre));
    // Runs for the short naming connection as well as for the lasting one, so hostNode is the
    // latest connection and the count covers both kinds. The name is read at the time of
    // connecting, which lets a test rename the host by changing the member.
    host.OnConnected.Add([this](const lan::ComServer::NodePtr& node) {
      hostNode = node;
      ++hostConnections;
      (void)host.Send<std::string>(node, 0, hostName);
    });
    host.OnDisconnected.Add([this](const lan::ComServer::NodePtr&) { ++hostDisconnections; });
    const int beaconPort = FreeUdpPort();
    host.SetBeaconPortNumber(beaconPort);
    host.SetBeaconIntervalMs(40);
    // With port 0 the system chooses, so the real port is known only after Open and is handed to
    // the client further down.
    host.SetListenPortNumber(0);
    // EXPECT is used because a constructor cannot contain gtest's ASSERT macros, which return from
    // the function.
    EXPECT_TRUE(host.Open());

    auto* panel = engine::GameObject::Create("panel");
    list = engine::GameObject::Create("list");
    list->GetTransform().SetParent(&panel->GetTransform());
    exitButton = engine::GameObject::Create("exit");
    exitButton->SetActive(false);
    prefab = engine::GameObject::Create("hostButton");
    prefab->AddComponent<engine::Button>();
    auto* label = prefab->AddComponent<engine::TextLabel>();
    prefab->AddComponent<ButtonServerConnect>()->serverIPText = engine::Handle<engine::TextGraphic>(label);
    auto* stream = engine::GameObject::Create("stream")->AddComponent<engine::RawImage>();

    auto* remoteObject = engine::GameObject::Create("remote");
    remote = engine::Handle<engine::GameObject>(remoteObject);
    screen = remoteObject->AddComponent<ScreenReceiver>();
    screen->screenStream = engine::Handle<engine::RawImage>(stream);
    remoteObject->AddComponent<VibrationReceiver>();
    lanClient = remoteObject->AddComponent<LANClient>();
    // Host and client must agree on the beacon port, or the client would never hear of the host.
    lanClient->beaconPort = beaconPort;
    lanClient->sendPort = host.LocalListenPort();
    lanClient->listenPort = 0;
    lanClient->serverListParent = engine::Handle<engine::Transform>(&list->GetTransform());
    lanClient->serverButtonPrefab = engine::Handle<engine::GameObject>(prefab);
    lanClient->exitButtonParent = engine::Handle<engine::GameObject>(exitButton);
    remoteObject->AddComponent<InputListener>();
    engine->StepFrame(1.0 / 60.0);  // starts the client
    host.AddBeaconList("127.0.0.1");
    host.BeaconStart();
    // Drops whatever was recorded during setup, so that the tests count only the haptics they
    // cause.
    engine::Services::Current().HapticsOutput().ClearCalls();
  }

  ~LANClientTest() override {
    // The phone's session closes while the engine still delivers its events;
    // only then do the host and the delivery go away.
    engine::Object::Destroy(remote.Get());
    // The frame carries out the pending destruction, which closes the phone's session.
    engine->StepFrame(1.0 / 60.0);
    host.BeaconStop();
    host.Close();
    context->Detach();
    lan::Global::SetSyncContext(nullptr);
    engine::Log::SetConsoleEnabled(true);
  }

  // Steps frames until the condition holds and returns false once the limit has passed. The
  // condition is checked first, so one that already holds costs no frame. The limit is wall time,
  // while each frame advances the engine by 1/60 s and sleeps for only 2 ms, so engine time can
  // run ahead of real time. The sleep gives the network threads a chance to work.
  bool FramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 8000ms) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine->StepFrame(1.0 / 60.0);
      std::this_thread::sleep_for(2ms);
    }
    return true;
  }
  // The condition never holds, so this runs for the full span. It gives an unwanted effect time to
  // appear, and the time-out result is ignored on purpose.
  void FramesFor(std::chrono::milliseconds span) { FramesUntil([] { return false; }, span); }

  // The one host button, once the list shows exactly one (ignoring buttons
  // already being destroyed).
  ButtonServerConnect* OnlyButton() const {
    // Null can mean no button as well as more than one, so callers wait until exactly one is left.
    ButtonServerConnect* found = nullptr;
    for (engine::Transform* child : list->GetTransform().Children()) {
      if (child->GetGameObject().IsDestroyPending()) continue;
      if (found != nullptr) return nullptr;
      found = child->GetGameObject().GetComponent<ButtonServerConnect>();
    }
    return found;
  }
  std::string OnlyLabel() const {
    ButtonServerConnect* button = OnlyButton();
    return button != nullptr && button->serverIPText ? button->serverIPText.Get()->GetText() : "";
  }
  // The name alone is not enough: the short connection that fetched it must also be closed and the
  // client back to fetching names. Otherwise a click could fall into the middle of that exchange.
  bool ListedAs(const std::string& name) const {
    return OnlyLabel() == name && lanClient->fetchingNames && !lanClient->client->IsTcpConnected();
  }
  bool PanelShown() const { return list->GetTransform().Parent()->GetGameObject().ActiveSelf(); }
  const std::vector<Haptics::Call>& HapticCalls() const { return engine::Services::Current().HapticsOutput().Calls(); }
  std::vector<std::string> HeardStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& text : hostHeard)
      if (text.rfind(prefix, 0) == 0) out.push_back(text);
    return out;
  }
  // Blocks until the send is complete and requires that it succeeded. The text goes to the latest
  // connection.
  void HostSays(const std::string& text) { ASSERT_TRUE(host.Send<std::string>(hostNode, 0, text).get()); }
  // Waits for the list, clicks the one button and waits until the host has the screen size, so the
  // session works in both directions when this returns. The host calls itself "pn_Host_A" but is
  // listed as "Host": the prefix is removed and the name ends at the next underscore.
  void ChooseTheHost() {
    ASSERT_TRUE(FramesUntil([this] { return ListedAs("Host"); }));
    OnlyButton()->GetComponent<engine::Button>()->onClick.Invoke();
    ASSERT_TRUE(FramesUntil([this] { return lanClient->IsConnected && !HeardStartingWith("rs_").empty(); }));
  }

  // Declared first so that it is built before the sync context, which needs it, and destroyed
  // after all the other members.
  std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
  std::shared_ptr<lan::EngineSyncContext> context;
  lan::ComServer host;
  std::string hostName = "pn_Host_A";
  lan::ComServer::NodePtr hostNode;
  int hostConnections = 0;
  int hostDisconnections = 0;
  std::vector<std::string> hostHeard;
  // A handle instead of a raw pointer, because a test may already have destroyed the object when
  // the destructor asks for it.
  engine::Handle<engine::GameObject> remote;
  engine::GameObject* list = nullptr;
  engine::GameObject* exitButton = nullptr;
  engine::GameObject* prefab = nullptr;
  ScreenReceiver* screen = nullptr;
  LANClient* lanClient = nullptr;
  engine::LogCapture log;
};

TEST_F(LANClientTest, AnAnnouncedHostIsNamedThenChosenAndGetsTheScreenSizeAndTouches) {
  ChooseTheHost();
  EXPECT_EQ(hostConnections, 2) << "one short connection for the name, one for the choice";
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(exitButton->ActiveSelf());
  EXPECT_EQ(lanClient->lastIp, "127.0.0.1");
  EXPECT_EQ(HeardStartingWith("rs_"), std::vector<std::string>{"rs_1080-1920"});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "LANClient: Client Connected"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "LANClient: Recevied Server Name: pn_Host_A"));

  // Began, Moved, one held frame (Stationary), then a cancel sends nothing.
  engine::Input::QueueStateEvent(engine::InputEvent::TouchBegan(0, {10.0f, 20.0f}));
  engine->StepFrame(1.0 / 60.0);
  engine::Input::QueueStateEvent(engine::InputEvent::TouchMoved(0, {540.0f, 960.5f}));
  engine->StepFrame(1.0 / 60.0);
  // No event is queued for this frame, so the resting finger is reported as Stationary at its last
  // position.
  engine->StepFrame(1.0 / 60.0);
  engine::Input::QueueStateEvent(engine::InputEvent::TouchCanceled(0, {540.0f, 960.5f}));
  engine->StepFrame(1.0 / 60.0);
  engine->StepFrame(1.0 / 60.0);
  const std::vector<std::string> touches = {"in_touchBegan-(10.0, 20.0)", "in_touchMoved-(540.0, 960.5)",
                                            "in_touchStationary-(540.0, 960.5)"};
  ASSERT_TRUE(FramesUntil([&] { return HeardStartingWith("in_").size() >= touches.size(); }));
  // The wait above ends as soon as three texts are there. This extra time lets a wrong fourth one,
  // for instance from the cancel, arrive before the exact comparison.
  FramesFor(100ms);
  EXPECT_EQ(HeardStartingWith("in_"), touches);

  // Without SendInputs nothing leaves.
  lanClient->ToggleSendInputs(false);
  // This touch begins while sending is off, and its end below falls after sending is on again. The
  // end is sent although its beginning never was, so the total grows by exactly one. A leaked
  // beginning would be the fourth text and fail the check of the last entry.
  engine::Input::QueueStateEvent(engine::InputEvent::TouchBegan(1, {1.0f, 1.0f}));
  engine->StepFrame(1.0 / 60.0);
  lanClient->ToggleSendInputs(true);
  engine::Input::QueueStateEvent(engine::InputEvent::TouchEnded(1, {2.0f, 2.0f}));
  engine->StepFrame(1.0 / 60.0);
  ASSERT_TRUE(FramesUntil([&] { return HeardStartingWith("in_").size() == touches.size() + 1; }));
  EXPECT_EQ(HeardStartingWith("in_").back(), "in_touchEnded-(2.0, 2.0)");
}

TEST_F(LANClientTest, HostTextsPlayHapticsAndBadTextsOnlyLog) {
  ChooseTheHost();
  // Three of the eight texts are good: vh_ with a kind, vch_ with three numbers and a kind
  // separated by dashes, and sch_. The others have an unknown kind, too few fields, letters in
  // place of numbers, an unknown prefix or no underscore. The good sch_ comes last, so its Stop
  // shows that the client got past the bad ones.
  for (const char* text : {"vh_HeavyImpact", "vch_0.5-0.25-1.5-Warning", "sch", "vh_Bogus", "vch_1-2", "vch_a-b-c-None",
                           "zz_1", "sch_"})
    HostSays(text);
  ASSERT_TRUE(FramesUntil([this] { return HapticCalls().size() >= 3; }));
  FramesFor(50ms);
  const std::vector<Haptics::Call> expected = {
      {Haptics::Call::Type::OneShot, HapticKind::HeavyImpact},
      {Haptics::Call::Type::Continuous, HapticKind::Warning, 0.5f, 0.25f, 1.5f},
      {Haptics::Call::Type::Stop},
  };
  EXPECT_EQ(HapticCalls(), expected) << "the bare \"sch\" must not stop the haptic; \"sch_\" does";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "LANClient: Received Invalid string -> sch"));
  // Logged once for all eight texts: a known prefix with bad content is not reported as an unknown
  // type.
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "LANClient: Type not known"), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "LANClient: Client Received from 127.0.0.1 : vh_HeavyImpact"));
  EXPECT_TRUE(lanClient->IsConnected);

  // With ReceiveVibrations off the host's texts are dropped.
  engine::Services::Current().HapticsOutput().ClearCalls();
  lanClient->ToggleReceiveVibrations(false);
  HostSays("vh_Success");
  // The text has to arrive while the switch is still off; without this wait it could be handled
  // after the switch is back on. Dropped means gone, so the next haptic to appear is Failure and
  // not a delayed Success.
  FramesFor(100ms);
  lanClient->ToggleReceiveVibrations(true);
  HostSays("vh_Failure");
  ASSERT_TRUE(FramesUntil([this] { return !HapticCalls().empty(); }));
  EXPECT_EQ(HapticCalls().front().kind, HapticKind::Failure);
  EXPECT_EQ(HapticCalls().size(), 1u);
}

TEST_F(LANClientTest, StreamedPicturesShowAndMalformedOnesAreDropped) {
  ChooseTheHost();
  auto* image = screen->screenStream.Get();
  const auto sendPicture = [&](const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(host.Send<std::vector<uint8_t>>(hostNode, 1, bytes).get());
  };
  sendPicture(test::MakeFlatPng(4, 3, 0, 255, 0));
  // Each picture in this test has its own width (4, 6, 5 and 7), so the width alone tells which
  // one is shown.
  ASSERT_TRUE(FramesUntil([&] { return image->GetTexture() != nullptr && image->GetTexture()->Width() == 4; }));
  EXPECT_EQ(screen->tex.Get()->GetPixel(1, 1), engine::Color(0, 1, 0, 1));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "LANClient: Stream Image Received from 127.0.0.1"));

  // A damaged file: dropped and reported, the last picture stays.
  std::vector<uint8_t> damaged = test::MakeFlatPng(6, 6, 1, 2, 3);
  // Half of the file keeps a valid PNG beginning but loses the rest, so the fault shows only while
  // decoding.
  damaged.resize(damaged.size() / 2);
  sendPicture(damaged);
  // Waits for the warning and not for a picture, because a dropped picture changes nothing on the
  // screen. Only the start of the message is compared.
  ASSERT_TRUE(FramesUntil([&] {
    for (const auto& entry : log.Entries())
      if (entry.level == engine::LogLevel::Warning && entry.message.rfind("ScreenReceiver: picture dropped", 0) == 0)
        return true;
    return false;
  }));
  EXPECT_EQ(image->GetTexture()->Width(), 4);

  // With ReceiveStream off pictures are ignored; the next one after it is
  // back on shows.
  lanClient->ToggleReceiveStream(false);
  sendPicture(test::MakeFlatPng(5, 5, 0, 0, 0));
  FramesFor(100ms);
  EXPECT_EQ(image->GetTexture()->Width(), 4);
  lanClient->ToggleReceiveStream(true);
  // A JPEG this time, so the receiver has to accept both formats on the same channel.
  sendPicture(test::MakeJpeg(7, 2));
  ASSERT_TRUE(FramesUntil([&] { return image->GetTexture()->Width() == 7; }));
  EXPECT_TRUE(lanClient->IsConnected);

  // Leaving the host clears the picture, forgets the host and shows the list.
  lanClient->ShowServerList();
  // No frame is stepped after ShowServerList, so the picture, the connection flag, the address and
  // the panels must all change within that call.
  EXPECT_EQ(image->GetTexture(), nullptr);
  EXPECT_FALSE(lanClient->IsConnected);
  EXPECT_EQ(lanClient->lastIp, "");
  EXPECT_TRUE(PanelShown());
  EXPECT_FALSE(exitButton->ActiveSelf());
  // The first disconnection was the end of the naming connection, the second is this one. The host
  // keeps beaconing and is listed by name again without another connection to fetch it.
  ASSERT_TRUE(FramesUntil([this] { return hostDisconnections == 2 && ListedAs("Host"); }));
  FramesFor(100ms);
  EXPECT_EQ(hostConnections, 2) << "a forgotten host is not reconnected";
}

TEST_F(LANClientTest, ALostHostIsReconnectedWithoutAClickAndRenamedWithoutLeaving) {
  ChooseTheHost();
  hostName = "pn_Renamed";
  // The beacon stops before the connection is cut. Otherwise the client could find the host again
  // at once, and the checks of the lost state would race with the reconnection.
  host.BeaconStop();
  ASSERT_TRUE(host.Disconnect(hostNode));
  ASSERT_TRUE(FramesUntil([this] { return !lanClient->IsConnected; }));
  EXPECT_TRUE(PanelShown());
  EXPECT_FALSE(exitButton->ActiveSelf());
  EXPECT_TRUE(lanClient->client->FoundServers().empty()) << "the lost host leaves the list until it beacons again";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "LANClient: Client Disconnected"));

  host.BeaconStart();
  // Nobody clicks here. The third connection is already the lasting session, with no separate
  // naming connection before it.
  ASSERT_TRUE(FramesUntil([this] { return lanClient->IsConnected && hostConnections == 3; }));
  // The new name arrives over the running session and must replace the old one in the server list,
  // with no second entry.
  ASSERT_TRUE(FramesUntil([this] {
    const auto servers = lanClient->client->FoundServers();
    return servers.size() == 1 && servers[0].server_name == "Renamed";
  }));
  // Leaves time for a delayed disconnect after the rename, which the checks below would then show.
  FramesFor(200ms);
  EXPECT_TRUE(lanClient->IsConnected);
  EXPECT_FALSE(lanClient->wasAutoConnected);
  EXPECT_EQ(hostDisconnections, 2) << "the rename keeps the connection";
  EXPECT_FALSE(PanelShown());

  // Removing the component closes the session.
  engine::Object::Destroy(&lanClient->GetGameObject());
  // The first disconnection ended the naming, the second was forced by the host, and the third
  // must come from destroying the client's object.
  ASSERT_TRUE(FramesUntil([this] { return hostDisconnections == 3; }));
}

}  // namespace
}  // namespace vesk
