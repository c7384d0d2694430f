/*
 * Registers the Default fields and copies them in at Open, so ports or a buffer size set directly
 * on a closed session are replaced then.
 */
#include "lan/components/Server.h"

namespace lan {

void Server::DeclareFields(engine::FieldListBuilder& f) {
  engine::Component::DeclareFields(f);
  f.Add("DefaultSendPort", &Server::DefaultSendPort);
  f.Add("DefaultListenPort", &Server::DefaultListenPort);
  f.Add("DefaultBufferSize", &Server::DefaultBufferSize);
}

bool Server::Open() {
  _com->SetSendPortNumber(DefaultSendPort);
  _com->SetListenPortNumber(DefaultListenPort);
  _com->SetBufferSize(DefaultBufferSize);
  return _com->Open();
}

}  // namespace lan
