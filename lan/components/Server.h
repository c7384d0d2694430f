#pragma once
// A scene component that holds a server session. Its three Default settings
// are set in the editor; Open copies them into the session (ignored while the
// session is open) and opens it. Everything else forwards to the session.
// Removing the component closes the session; a beacon started with
// BeaconStart keeps running until BeaconStop or the component's destruction.
//
// Thread: main thread (the session's own threads are its business).

#include <cstdint>
#include <future>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldList.h"
#include "lan/session/ComServer.h"

namespace lan {

class Server : public engine::Component {
 public:
  int32_t DefaultSendPort = 59902;
  int32_t DefaultListenPort = 59901;
  int32_t DefaultBufferSize = 8192;

  Server() : _com(std::make_unique<ComServer>()) {}

  static void DeclareFields(engine::FieldListBuilder& f);

  bool IsOpened() const { return _com->IsOpened(); }
  int32_t SendPort() const { return _com->SendPortNumber(); }
  void SetSendPort(int32_t port) { _com->SetSendPortNumber(port); }
  int32_t ListenPort() const { return _com->ListenPortNumber(); }
  void SetListenPort(int32_t port) { _com->SetListenPortNumber(port); }
  int32_t BufferSize() const { return _com->BufferSize(); }
  void SetBufferSize(int32_t size) { _com->SetBufferSize(size); }
  // Setting replaces every handler of the session's event.
  SessionEvent<const ComServer::NodePtr&>::Handler OnConnected() const { return _com->OnConnected.First(); }
  void SetOnConnected(SessionEvent<const ComServer::NodePtr&>::Handler handler) { _com->OnConnected.Set(std::move(handler)); }
  SessionEvent<const ComServer::NodePtr&>::Handler OnDisconnected() const { return _com->OnDisconnected.First(); }
  void SetOnDisconnected(SessionEvent<const ComServer::NodePtr&>::Handler handler) {
    _com->OnDisconnected.Set(std::move(handler));
  }
  int32_t MaxHealthLostCount() const { return _com->MaxHealthLostCount(); }
  void SetMaxHealthLostCount(int32_t count) { _com->SetMaxHealthLostCount(count); }
  int32_t BeaconIntervalMs() const { return _com->BeaconIntervalMs(); }
  void SetBeaconIntervalMs(int32_t milliseconds) { _com->SetBeaconIntervalMs(milliseconds); }
  ComServer& GetComServer() const { return *_com; }

  void SetBeaconDataCreateFunction(ComServer::BeaconDataGenerateFunc func) {
    _com->SetBeaconDataCreateFunction(std::move(func));
  }
  void AddBeaconList(const std::string& ip) { _com->AddBeaconList(ip); }
  void RemoveBeaconList(const std::string& ip) { _com->RemoveBeaconList(ip); }
  void BeaconStart() { _com->BeaconStart(); }
  void BeaconStop() { _com->BeaconStop(); }
  void AddChannel(std::shared_ptr<IDataChannel> channel) { _com->AddChannel(std::move(channel)); }
  void RemoveChannel(const IDataChannel& channel) { _com->RemoveChannel(channel); }
  bool Disconnect(const ComServer::NodePtr& node) { return _com->Disconnect(node); }
  template <class T>
  std::future<bool> Send(const ComServer::NodePtr& node, int16_t channelId, const T& data) {
    return _com->Send(node, channelId, data);
  }
  template <class T>
  std::future<bool> Broadcast(const ComGroup& group, int16_t channelId, const T& data) {
    return _com->Broadcast(group, channelId, data);
  }

  // Copies the Default settings in, then opens; false when the session could
  // not open (see ComServer::Open).
  bool Open();
  void Close() { _com->Close(); }

 protected:
  void OnRemoved() override { Close(); }

 private:
  std::unique_ptr<ComServer> _com;
};

}  // namespace lan
