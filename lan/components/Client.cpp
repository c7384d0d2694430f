/*
 * Registers the Default fields by name and carries their values into the session at Open.
 */
#include "lan/components/Client.h"

namespace lan {

void Client::DeclareFields(engine::FieldListBuilder& f) {
  engine::Component::DeclareFields(f);
  f.Add("DefaultUserName", &Client::DefaultUserName);
  f.Add("DefaultSendPort", &Client::DefaultSendPort);
  f.Add("DefaultListenPort", &Client::DefaultListenPort);
  f.Add("DefaultBufferSize", &Client::DefaultBufferSize);
}

void Client::SetUserName(const std::string& name) {
  DefaultUserName = name;
  _com->SetUserName(name);
}

bool Client::Open() {
  // Set outside the check, so calling Open on an open session still passes on the name, while
  // changed ports wait for an Open after closing.
  _com->SetUserName(DefaultUserName);
  if (!_com->IsOpened()) {
    _com->SetSendPortNumber(DefaultSendPort);
    _com->SetListenPortNumber(DefaultListenPort);
    _com->SetBufferSize(DefaultBufferSize);
  }
  return _com->Open();
}

}  // namespace lan
