#pragma once
// One host button of the remote-device list. Clicking it chooses its host:
// the session connects to it, the leave button shows, the LANClient stops
// fetching names and the list panel (this button's grandparent) hides.
// A Button on the same object calls ButtonClicked.
//
// The session is held weakly: a button left over from a client that was
// replaced does nothing.
//
// Thread: main thread only.

#include <memory>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/ui/TextGraphic.h"
#include "lan/session/ComClient.h"
#include "lan/session/ServerDatas.h"

namespace vesk {

class LANClient;

class ButtonServerConnect : public engine::Behaviour {
 public:
  std::weak_ptr<lan::ComClient> buttonClient;
  std::optional<lan::ServerDatas> buttonsDatas;
  engine::Handle<LANClient> lanClient;
  engine::Handle<engine::TextGraphic> serverIPText;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Stores the three; the label shows the host's name, or its address while
  // it has none.
  void InitServerButton(std::weak_ptr<lan::ComClient> client, const lan::ServerDatas& datas, LANClient* owner);
  // Nothing without a live session or host data.
  void ButtonClicked();

 protected:
  void Wake() override;
};

}  // namespace vesk
