/*
 * Pulls the shared touch variables into this character's inputs once per frame. CopyFrom leaves
 * its target unchanged when a variable is not assigned.
 */
#include "characters/PlayerInputs.h"

#include "game/GameData.h"
#include "variables/VeskBool.h"
#include "variables/VeskVector2.h"

namespace vesk {

namespace {

template <class V, class T>
void CopyFrom(const engine::Handle<V>& variable, T& into) {
  if (const V* source = variable.Get()) into = source->value();
}

}  // namespace

void PlayerInputs::Update() {
  const GameData* data = gameData();
  if (data == nullptr) return;
  // Starting from false makes an unassigned `touchDown` read as no touch, while the position
  // fields below would keep their last values.
  bool down = false;
  CopyFrom(data->touchDown, down);
  touchDown(down);
  engine::Vector2 delta;
  CopyFrom(data->touchDeltaPosition, delta);
  touchDeltaPosition(delta);
  CopyFrom(data->touchDeltaPositionScreen, touchDeltaPositionScreen);
  CopyFrom(data->touchInitialPositionScreen, touchInitialPositionScreen);
  CopyFrom(data->touchInitialPositionViewport, touchInitialPositionViewport);
  CopyFrom(data->touchPositionScreen, touchPositionScreen);
  CopyFrom(data->touchPositionViewport, touchPositionViewport);
}

}  // namespace vesk
