#pragma once
// A scene component that holds a client session. Open sets the session's
// user name from DefaultUserName, copies the Default ports and buffer size
// while the session is closed, and opens it. Everything else forwards to
// the session. Removing the component closes the session.
//
// Thread: main thread.

#include <cstdint>
#include <future>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldList.h"
#include "lan/session/ComClient.h"

namespace lan {

class Client : public engine::Component {
 public:
  std::string DefaultUserName = "u001";
  int32_t DefaultSendPort = 59901;
  int32_t DefaultListenPort = 59902;
  int32_t DefaultBufferSize = 8192;

  Client() : _com(std::make_unique<ComClient>()) {}

  static void DeclareFields(engine::FieldListBuilder& f);

  bool IsOpened() const { return _com->IsOpened(); }
  bool IsConnected() const { return _com->IsConnected(); }
  int32_t SendPort() const { return _com->SendPortNumber(); }
  void SetSendPort(int32_t port) { _com->SetSendPortNumber(port); }
  int32_t ListenPort() const { return _com->ListenPortNumber(); }
  void SetListenPort(int32_t port) { _com->SetListenPortNumber(port); }
  int32_t BufferSize() const { return _com->BufferSize(); }
  void SetBufferSize(int32_t size) { _com->SetBufferSize(size); }
  SessionEvent<const ComClient::NodePtr&>::Handler OnConnected() const { return _com->OnConnected.First(); }
  void SetOnConnected(SessionEvent<const ComClient::NodePtr&>::Handler handler) { _com->OnConnected.Set(std::move(handler)); }
  SessionEvent<const ComClient::NodePtr&>::Handler OnDisconnected() const { return _com->OnDisconnected.First(); }
  void SetOnDisconnected(SessionEvent<const ComClient::NodePtr&>::Handler handler) {
    _com->OnDisconnected.Set(std::move(handler));
  }
  int32_t MaxHealthLostCount() const { return _com->MaxHealthLostCount(); }
  void SetMaxHealthLostCount(int32_t count) { _com->SetMaxHealthLostCount(count); }
  std::string UserName() const { return _com->UserName(); }
  // Also stores the name as DefaultUserName.
  void SetUserName(const std::string& name);
  bool AcceptBeacon() const { return _com->AcceptBeacon(); }
  void SetAcceptBeacon(bool value) { _com->SetAcceptBeacon(value); }
  ComClient& GetComClient() const { return *_com; }

  void SetBeaconAcceptFunction(ComClient::BeaconAcceptFunc func) { _com->SetBeaconAcceptFunction(std::move(func)); }
  void AddChannel(std::shared_ptr<IDataChannel> channel) { _com->AddChannel(std::move(channel)); }
  void RemoveChannel(const IDataChannel& channel) { _com->RemoveChannel(channel); }
  bool Connect(const std::string& ip) { return _com->Connect(ip); }
  bool Disconnect() { return _com->Disconnect(); }
  template <class T>
  std::future<bool> Send(int16_t channelId, const T& data) {
    return _com->Send(channelId, data);
  }

  bool Open();
  void Close() { _com->Close(); }

 protected:
  void OnRemoved() override { Close(); }

 private:
  std::unique_ptr<ComClient> _com;
};

}  // namespace lan
