/*
 * Registers the Default fields and applies them before opening; a port set through SetSendPort
 * while closed is overwritten, so a lasting change belongs in DefaultSendPort.
 */
#include "lan/components/Terminal.h"

namespace lan {

void Terminal::DeclareFields(engine::FieldListBuilder& f) {
  engine::Component::DeclareFields(f);
  f.Add("DefaultSendPort", &Terminal::DefaultSendPort);
  f.Add("DefaultListenPort", &Terminal::DefaultListenPort);
  f.Add("DefaultBufferSize", &Terminal::DefaultBufferSize);
}

bool Terminal::Open() {
  _com->SetSendPortNumber(DefaultSendPort);
  _com->SetListenPortNumber(DefaultListenPort);
  _com->SetBufferSize(DefaultBufferSize);
  return _com->Open();
}

}  // namespace lan
