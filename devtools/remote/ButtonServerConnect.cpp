/*
 * Turns one entry of the host list into a way to choose that host. InitServerButton fills the
 * entry after it is created, and ButtonClicked later hands the stored host data to the session.
 * The click comes from the button component or directly from LANClient, which uses it to rejoin
 * its last host.
 */
#include "devtools/remote/ButtonServerConnect.h"

#include "devtools/remote/LANClient.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

namespace vesk {

void ButtonServerConnect::DeclareFields(engine::FieldListBuilder& f) {
  f.Add("serverIPText", &ButtonServerConnect::serverIPText);
}

void ButtonServerConnect::Wake() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.Add([this] { ButtonClicked(); }, this);
}

void ButtonServerConnect::InitServerButton(std::weak_ptr<lan::ComClient> client, const lan::ServerDatas& datas,
                                           LANClient* owner) {
  buttonClient = std::move(client);
  buttonsDatas = datas;
  lanClient = engine::Handle<LANClient>(owner);
  if (engine::TextGraphic* label = serverIPText.Get()) {
    const bool named = datas.server_name && !datas.server_name->empty();
    label->SetText(named ? *datas.server_name : datas.server_IP);
  }
}

void ButtonServerConnect::ButtonClicked() {
  // The locked pointer keeps the session alive until this call ends, even if LANClient drops its
  // own reference meanwhile.
  const std::shared_ptr<lan::ComClient> client = buttonClient.lock();
  if (!client || !buttonsDatas) return;
  client->ServerChoosed(*buttonsDatas);
  LANClient* owner = lanClient.Get();
  if (owner != nullptr) {
    owner->SetExitButtonShown(true);
    // While this flag is set, LANClient takes a new connection for a name fetch and only records
    // its address.
    owner->fetchingNames = false;
  }
  if (engine::Transform* parent = GetGameObject().GetTransform().Parent())
    if (engine::Transform* panel = parent->Parent()) panel->GetGameObject().SetActive(false);
}

}  // namespace vesk
