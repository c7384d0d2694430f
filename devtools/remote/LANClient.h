#pragma once
// The phone side of the link to a developer's host tool on the local
// network. It lists the hosts that announce themselves by beacon, learns
// each host's name through a short connection, shows one button per host,
// and once a host is chosen sends it the screen size and the touches, plays
// the haptics it asks for and shows the pictures it streams.
//
// Text messages (channel 0, TCP) are type + "_" + data both ways; pictures
// (channel 1, UDP, LZ4) are whole PNG or JPEG files from the host.
//
// States: listing (fetchingNames: every announced host gets a short
// connection that only fetches its name) and chosen (one host connected,
// IsConnected, texts and pictures flow). Losing the chosen host returns to
// listing; the host is connected again without a click when it announces
// itself again and AutoReconnectOnLost is set. Leaving it (ShowServerList)
// forgets it.
//
// Thread: main thread only; the session raises its events there.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Transform.h"
#include "framework/VeskBehavior.h"
#include "lan/session/ComClient.h"

namespace vesk {

class ScreenReceiver;
class VibrationReceiver;

class LANClient : public VeskBehavior {
 public:
  static constexpr int16_t kTextChannel = 0;
  static constexpr int16_t kImageChannel = 1;

  bool IsConnected = false;
  bool AutoStart = true;
  bool AutoReconnectOnLost = true;
  bool ReceiveStream = true;
  bool ReceiveVibrations = true;
  bool SendInputs = true;
  bool AutoRefreshList = true;
  // Seconds of real time between refreshes; values below 1 count as 1.
  int32_t AutoReshreshTime = 10;
  bool wasAutoConnected = false;

  // The session; made by StartClient. Host buttons hold it weakly.
  std::shared_ptr<lan::ComClient> client;
  engine::Handle<ScreenReceiver> sr;
  engine::Handle<VibrationReceiver> vr;

  // Holds the host buttons; its parent is the list panel.
  engine::Handle<engine::Transform> serverListParent;
  engine::Handle<engine::GameObject> serverButtonPrefab;
  engine::Handle<engine::GameObject> exitButtonParent;

  std::string lastIp;
  bool fetchingNames = false;
  std::string fetchingNamesCurrentIP;

  // The session's ports, copied into each new session: beacons are heard
  // on beaconPort, the host is reached on sendPort, UDP arrives on
  // listenPort (0: the system picks one).
  int32_t beaconPort = 32000;
  int32_t sendPort = 32001;
  int32_t listenPort = 32002;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Scene operations.
  void StartClient();
  void StopClient();
  void ShowServerList();
  void RefreshServerList();
  void ToggleAutoReconnect(bool toggle) { AutoReconnectOnLost = toggle; }
  void ToggleReceiveStream(bool toggle) { ReceiveStream = toggle; }
  void ToggleReceiveVibrations(bool toggle) { ReceiveVibrations = toggle; }
  void ToggleSendInputs(bool toggle) { SendInputs = toggle; }

  // Sends type + "_" + data on the text channel while a session exists and
  // SendInputs is set; what the session cannot send is dropped.
  void SendData(std::string_view type, std::string_view data);
  bool HasClient() const { return client != nullptr; }

  // Rebuilds the host buttons from the session's list (and clicks the one of
  // the last host when AutoReconnectOnLost is set).
  void ServerListUpdate();
  // Handles one text from the host (type + "_" + data).
  void OnReceiveString(std::string_view text);
  void SetExitButtonShown(bool shown);

 protected:
  void Start() override;
  void OnRemoved() override;

 private:
  engine::Routine RefreshRoutine();
  void OnClientConnected(const lan::ComClient::NodePtr& node);
  void OnClientDisconnected();
  void OnTextReceived(const std::string& address, const std::string& text);
  void OnImageReceived(const std::string& address, const std::vector<uint8_t>& bytes);
  void SetListPanelShown(bool shown);
  void ClearImage();
  void CloseClient();
  void Info(const std::string& message);

  engine::RoutineHandle _refresh;
  bool _removed = false;
};

}  // namespace vesk
