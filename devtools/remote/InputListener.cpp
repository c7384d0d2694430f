/*
 * Feeds LANClient with "rs" and "in" messages whose data RemoteText formats. Start finds the
 * client that Update then uses.
 */
#include "devtools/remote/InputListener.h"

#include "devtools/remote/LANClient.h"
#include "devtools/remote/RemoteText.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"

namespace vesk {

void InputListener::Start() {
  lanClient = engine::Handle<LANClient>(GetComponent<LANClient>());
  // Without a session this send is dropped; LANClient sends the size again when a chosen host
  // connects.
  if (LANClient* owner = lanClient.Get())
    owner->SendData("rs", FormatScreenSizeData(engine::Screen::Width(), engine::Screen::Height()));
}

void InputListener::Update() {
  LANClient* owner = lanClient.Get();
  if (owner == nullptr || !owner->HasClient() || engine::Input::TouchCount() <= 0) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  if (auto data = FormatTouchData(touch.phase, touch.position)) owner->SendData("in", *data);
}

}  // namespace vesk
