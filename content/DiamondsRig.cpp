#include "content/DiamondsRig.h"

#include "content/ScreenKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "game/DiamondsManager.h"
#include "game/GameData.h"
#include "variables/VeskInt.h"
#include "variables/VeskLevelState.h"

namespace content {

using namespace screenkit;

void DiamondsRig::Build(engine::Transform& canvas) {
  // The icon template waits under an inactive holder; the flights copy it.
  engine::GameObject* holder = Child("Diamond Icon Template", canvas);
  holder->SetActive(false);
  engine::Image& icon = Panel("Diamond Icon", holder->GetTransform(), kDiamond);
  Place(icon.GetGameObject(), engine::Vector2(0.5f, 0.5f), engine::Vector2(0.5f, 0.5f),
        engine::Vector2(kIconSize, kIconSize));

  engine::GameObject& object = canvas.GetGameObject();
  auto* manager = object.AddComponent<vesk::DiamondsManager>();
  manager->diamondPrefab = &icon.GetGameObject();

  // The level's end applies the multiplier after the result is marked: a
  // won level is Ending with its record won by then, a lost one has just put
  // the multiplier back to 1.
  vesk::GameData* data = Data();
  if (data == nullptr || !data->levelState.Exists()) return;
  data->levelState->BindListener(vesk::VeskLevelState::CallbackT(manager, [](vesk::LevelState state) {
    vesk::GameData* current = Data();
    if (state != vesk::LevelState::Ending || current == nullptr || !current->diamondsMultiplicator.Exists()) return;
    if (current->gameInstance && current->gameInstance->isLevelWon) {
      current->diamondsMultiplicator->value(kWinMultiplicator);
    }
  }));
}

}  // namespace content
