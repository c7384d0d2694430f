/*
 * Runs one network session and routes its events to the host list, the haptics and the picture
 * view. StartClient builds the session and hooks its events; found hosts lead to ServerListUpdate,
 * whose buttons choose a host, and texts pass through OnTextReceived to OnReceiveString. The
 * fetchingNames flag is the shared switch: the connect, disconnect, text and image handlers each
 * read it to tell a short name fetch from the chosen host. Rebuilding the list sets the flag, and
 * clicking a host button clears it.
 */
#include "devtools/remote/LANClient.h"

#include <algorithm>

#include "devtools/remote/ButtonServerConnect.h"
#include "devtools/remote/RemoteText.h"
#include "devtools/remote/ScreenReceiver.h"
#include "devtools/remote/VibrationReceiver.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"
#include "engine/input/Screen.h"
#include "lan/channels/DataChannel.h"

namespace vesk {

void LANClient::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("IsConnected", &LANClient::IsConnected);
  f.Add("AutoStart", &LANClient::AutoStart);
  f.Add("AutoReconnectOnLost", &LANClient::AutoReconnectOnLost);
  f.Add("ReceiveStream", &LANClient::ReceiveStream);
  f.Add("ReceiveVibrations", &LANClient::ReceiveVibrations);
  f.Add("SendInputs", &LANClient::SendInputs);
  f.Add("AutoRefreshList", &LANClient::AutoRefreshList);
  f.Add("AutoReshreshTime", &LANClient::AutoReshreshTime);
  f.Add("serverListParent", &LANClient::serverListParent);
  f.Add("serverButtonPrefab", &LANClient::serverButtonPrefab);
  f.Add("exitButtonParent", &LANClient::exitButtonParent);
  f.Add("fetchingNames", &LANClient::fetchingNames);
  f.Add("beaconPort", &LANClient::beaconPort);
  f.Add("sendPort", &LANClient::sendPort);
  f.Add("listenPort", &LANClient::listenPort);
}

void LANClient::Info(const std::string& message) { engine::Log::Info("LANClient: " + message, this); }

void LANClient::Start() {
  // Both receivers are looked up before the session starts, so its handlers can find them. Either
  // may be absent, and its messages then have no effect.
  sr = engine::Handle<ScreenReceiver>(GetComponent<ScreenReceiver>());
  vr = engine::Handle<VibrationReceiver>(GetComponent<VibrationReceiver>());
  if (AutoStart) StartClient();
}

void LANClient::OnRemoved() {
  // Set before the session closes, so that losing a chosen host during removal does not bring the
  // list panel back.
  _removed = true;
  CloseClient();
  VeskBehavior::OnRemoved();
}

engine::Routine LANClient::RefreshRoutine() {
  while (true) {
    // The interval is read again on each pass, so a changed value applies from the next wait.
    co_await engine::WaitForSecondsRealtime{static_cast<double>(std::max<int32_t>(1, AutoReshreshTime))};
    // A refresh during a chosen connection would set fetchingNames again, and the host's pictures
    // would then be ignored.
    if (!IsConnected) RefreshServerList();
  }
}

void LANClient::CloseClient() {
  if (!client) return;
  // Take the session out first: its close may raise events, which must find
  // no session to act on.
  std::shared_ptr<lan::ComClient> closing = std::move(client);
  client.reset();
  closing->Close();
}

void LANClient::StartClient() {
  if (AutoRefreshList) {
    // One refresh routine at a time, however often the client is started.
    if (!_refresh.IsNone()) StopRoutine(_refresh);
    _refresh = StartRoutine(RefreshRoutine());
  }
  // The old session closes before the new one opens, because both are given the same ports.
  CloseClient();
  auto session = std::make_shared<lan::ComClient>();
  session->SetBeaconPortNumber(beaconPort);
  session->SetSendPortNumber(sendPort);
  session->SetListenPortNumber(listenPort);
  session->newServerFound.Add([this] { ServerListUpdate(); });
  session->OnConnected.Add([this](const lan::ComClient::NodePtr& node) { OnClientConnected(node); });
  session->OnDisconnected.Add([this](const lan::ComClient::NodePtr&) { OnClientDisconnected(); });
  // Texts need every message to arrive, so they go reliably; a lost picture is simply followed by
  // the next one. Both handlers pass an empty address when the node is null.
  session->AddChannel(lan::DataChannel<std::string>::Create(
      kTextChannel, lan::QosType::Reliable, lan::Compression::None, lan::Encryption::None,
      [this](lan::ComNode* node, const std::string& text) { OnTextReceived(node ? node->Ip() : "", text); },
      lan::CheckMode::Sequre));
  session->AddChannel(lan::DataChannel<std::vector<uint8_t>>::Create(
      kImageChannel, lan::QosType::Unreliable, lan::Compression::LZ4, lan::Encryption::None,
      [this](lan::ComNode* node, const std::vector<uint8_t>& bytes) { OnImageReceived(node ? node->Ip() : "", bytes); },
      lan::CheckMode::Sequre));
  // The member is set before Open, so a handler that runs during opening already finds the
  // session.
  client = session;
  client->SetAcceptBeacon(true);
  // A failed open only logs a warning: the session stays in place and HasClient remains true.
  if (!client->Open()) engine::Log::Warning("LANClient: the session could not open its UDP port", this);
}

void LANClient::StopClient() {
  if (!_refresh.IsNone()) StopRoutine(_refresh);
  // An empty handle tells the next StartClient that there is no routine to stop.
  _refresh = {};
  CloseClient();
}

void LANClient::SendData(std::string_view type, std::string_view data) {
  if (!client || !SendInputs) return;
  // For example, type "rs" with data "1080-1920" becomes "rs_1080-1920".
  std::string text(type);
  text += '_';
  text += data;
  (void)client->Send<std::string>(kTextChannel, text);
}

void LANClient::ServerListUpdate() {
  // Each rebuild returns to the listing state; only a button click, including the automatic one
  // below, leaves it again.
  fetchingNames = true;
  engine::Transform* parent = serverListParent.Get();
  if (parent != nullptr) {
    // The loop runs over a copy of the child list, so destroying the objects cannot disturb it.
    const std::vector<engine::Transform*> children = parent->Children();
    for (engine::Transform* child : children) Destroy(&child->GetGameObject());
  }
  if (!client) return;
  for (const lan::ServerDatas& server : client->FoundServers()) {
    auto* copy = dynamic_cast<engine::GameObject*>(Instantiate(serverButtonPrefab.Get(), parent));
    auto* button = copy != nullptr ? copy->GetComponent<ButtonServerConnect>() : nullptr;
    // A missing prefab, or one without the button component, gives no usable entry, and the host
    // is passed over.
    if (button == nullptr) continue;
    button->InitServerButton(client, server, this);
    // The address is stored before the click because the click clears fetchingNames, and
    // OnClientConnected then no longer records it. A name that arrives later is filed under this
    // address.
    if (server.server_IP == lastIp && AutoReconnectOnLost) {
      wasAutoConnected = true;
      fetchingNamesCurrentIP = server.server_IP;
      button->ButtonClicked();
    }
  }
}

void LANClient::OnClientConnected(const lan::ComClient::NodePtr& node) {
  const std::string ip = node ? node->Ip() : "";
  // A connection made while listing serves only to learn a name. The address is kept because the
  // "pn" text that follows carries the name alone.
  if (fetchingNames) {
    fetchingNamesCurrentIP = ip;
    return;
  }
  Info("Client Connected");
  IsConnected = true;
  // ServerListUpdate compares this address with the found hosts to rejoin the same one after a
  // loss.
  lastIp = ip;
  SendData("rs", FormatScreenSizeData(engine::Screen::Width(), engine::Screen::Height()));
}

void LANClient::OnClientDisconnected() {
  // The end of a name fetch is expected here, and the rebuilt list can show the name just learned.
  if (fetchingNames) {
    ServerListUpdate();
    return;
  }
  if (_removed || !client) return;
  // The lost host leaves the list before the rebuild below, so it is not clicked again until it
  // has been found anew.
  client->RemoveServerFromList(lastIp);
  SetListPanelShown(true);
  SetExitButtonShown(false);
  ServerListUpdate();
  ClearImage();
  Info("Client Disconnected");
  IsConnected = false;
}

void LANClient::OnTextReceived(const std::string& address, const std::string& text) {
  if (fetchingNames) {
    Info("Recevied Server Name: " + text);
  } else {
    // With a chosen host this switch holds back every text, not just the haptic ones. Names
    // fetched while listing pass regardless.
    if (!ReceiveVibrations) return;
    Info("Client Received from " + address + " : " + text);
  }
  OnReceiveString(text);
}

void LANClient::OnImageReceived(const std::string& address, const std::vector<uint8_t>& bytes) {
  if (fetchingNames) return;
  ScreenReceiver* receiver = sr.Get();
  if (receiver == nullptr || !ReceiveStream) return;
  Info("Stream Image Received from " + address);
  receiver->ReceiveImage(bytes);
}

void LANClient::OnReceiveString(std::string_view text) {
  const auto message = SplitRemoteText(text);
  if (!message) {
    Info("Received Invalid string -> " + std::string(text));
    return;
  }
  VibrationReceiver* vibrations = vr.Get();
  // The type selects the action: "vh" plays one haptic, "vch" starts a continuous one, "sch" stops
  // it and "pn" carries the host's name.
  if (message->type == "vh") {
    if (vibrations != nullptr) vibrations->ReceiveHapticData(message->data);
  } else if (message->type == "vch") {
    if (vibrations != nullptr) vibrations->ReceiveContinuousHapticData(message->data);
  } else if (message->type == "sch") {
    if (vibrations != nullptr) vibrations->StopContinuousHaptic();
  } else if (message->type == "pn") {
    if (!client) return;
    if (fetchingNames) {
      client->SetServerName(message->data, fetchingNamesCurrentIP, true);
    } else if (wasAutoConnected) {
      wasAutoConnected = false;
      client->SetServerName(message->data, fetchingNamesCurrentIP, false);
    }
  } else {
    Info("Type not known");
  }
}

void LANClient::RefreshServerList() {
  // Clearing first means the rebuild removes the old buttons and hosts reappear only as they are
  // found again.
  if (client) client->ClearAllServersInList();
  ServerListUpdate();
}

void LANClient::ShowServerList() {
  ClearImage();
  if (client) client->Disconnect();
  // Forgetting the address before the rebuild keeps ServerListUpdate from clicking the host that
  // was just left.
  lastIp.clear();
  // The chosen host is left at once: the disconnect arrives while names are
  // fetched, which does not touch the connected state.
  IsConnected = false;
  SetListPanelShown(true);
  SetExitButtonShown(false);
  ServerListUpdate();
}

void LANClient::SetExitButtonShown(bool shown) {
  if (engine::GameObject* exit = exitButtonParent.Get()) exit->SetActive(shown);
}

void LANClient::SetListPanelShown(bool shown) {
  engine::Transform* list = serverListParent.Get();
  if (list == nullptr) return;
  // This is the same object that a host button hides by going up two parents.
  if (engine::Transform* panel = list->Parent()) panel->GetGameObject().SetActive(shown);
}

void LANClient::ClearImage() {
  if (ScreenReceiver* receiver = sr.Get()) receiver->ClearRawImage();
}

}  // namespace vesk
