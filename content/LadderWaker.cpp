#include "content/LadderWaker.h"

#include "engine/core/GameObject.h"
#include "engine/services/Random.h"
#include "game/BaseGameData.h"
#include "game/GameData.h"
#include "ui/UsernamesAndFlags.h"

namespace content {

void LadderWaker::Wake() {
  engine::GameObject* object = ladder.Get();
  if (object == nullptr || object->ActiveSelf()) return;
  // The ladder draws from the game's names: lend it a copy, so the pool the
  // matchmaking draws without repeats keeps every name (the size of that
  // pool decides how many random numbers a draw takes).
  auto* data = dynamic_cast<vesk::GameData*>(vesk::BaseGameData::Instance());
  const engine::Handle<vesk::UsernamesAndFlags> shared = data != nullptr ? data->usernamesAndFlags : nullptr;
  vesk::UsernamesAndFlags* lent = nullptr;
  if (const vesk::UsernamesAndFlags* names = shared.Get()) {
    lent = engine::Object::Create<vesk::UsernamesAndFlags>("Ladder Names");
    lent->userNames = names->userNames;
    lent->flagsCountries = names->flagsCountries;
    data->usernamesAndFlags = lent;
  }
  engine::Random& random = engine::Random::Current();
  const engine::Random::State kept = random.GetState();
  object->SetActive(true);
  random.SetState(kept);
  if (lent != nullptr) {
    data->usernamesAndFlags = shared;
    Destroy(lent);
  }
}

}  // namespace content
