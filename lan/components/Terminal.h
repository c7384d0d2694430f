#pragma once
// A scene component that holds a connectionless terminal. Open copies the
// Default settings into the terminal (ignored while open) and opens it.
// Removing the component closes the terminal. Two terminals with the
// defaults must swap their ports to talk to each other.
//
// Thread: main thread.

#include <cstdint>
#include <future>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldList.h"
#include "lan/session/ComTerminal.h"

namespace lan {

class Terminal : public engine::Component {
 public:
  int32_t DefaultSendPort = 59901;
  int32_t DefaultListenPort = 59902;
  int32_t DefaultBufferSize = 8192;

  Terminal() : _com(std::make_unique<ComTerminal>()) {}

  static void DeclareFields(engine::FieldListBuilder& f);

  bool IsOpened() const { return _com->IsOpened(); }
  int32_t SendPort() const { return _com->SendPortNumber(); }
  void SetSendPort(int32_t port) { _com->SetSendPortNumber(port); }
  int32_t ListenPort() const { return _com->ListenPortNumber(); }
  void SetListenPort(int32_t port) { _com->SetListenPortNumber(port); }
  int32_t BufferSize() const { return _com->BufferSize(); }
  void SetBufferSize(int32_t size) { _com->SetBufferSize(size); }
  ComTerminal& GetComTerminal() const { return *_com; }

  void AddAcceptList(const std::string& ip) { _com->AddAcceptList(ip); }
  void RemoveAcceptList(const std::string& ip) { _com->RemoveAcceptList(ip); }
  void AddChannel(std::shared_ptr<IDataChannel> channel) { _com->AddChannel(std::move(channel)); }
  void RemoveChannel(const IDataChannel& channel) { _com->RemoveChannel(channel); }
  template <class T>
  std::future<bool> Send(const ComNode& node, int16_t channelId, const T& data) {
    return _com->Send(node, channelId, data);
  }

  bool Open();
  void Close() { _com->Close(); }

 protected:
  void OnRemoved() override { Close(); }

 private:
  std::unique_ptr<ComTerminal> _com;
};

}  // namespace lan
