// Reads arbitrary bytes back from the settings store the way the game does
// at start: as the analytics recorder's event buffer and the previous
// level's completion (waking the recorder and starting a level), as the
// stored value of every variable class (the general JSON form included),
// and as the ladder's stored names and flags. A damaged or edited file is
// outside input: refused or read, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/SettingsStore.h"
#include "game/GameData.h"
#include "ui/LeaguesBehavior.h"
#include "variables/VeskBool.h"
#include "variables/VeskData.h"
#include "variables/VeskEvent.h"
#include "variables/VeskFloat.h"
#include "variables/VeskGameState.h"
#include "variables/VeskInt.h"
#include "variables/VeskLayerMask.h"
#include "variables/VeskMenuState.h"
#include "variables/VeskSceneObject.h"
#include "variables/VeskSceneReference.h"
#include "variables/VeskString.h"
#include "variables/VeskVector2.h"
#include "variables/VeskVector3.h"

namespace {

using vesk::VeskDataAsset;

struct Context {
  engine::Engine engine;
  vesk::GameData* data = nullptr;
  Context() {
    engine::Log::SetConsoleEnabled(false);
    data = engine::Object::Create<vesk::GameData>("GameData");
    auto* onLevelStart = engine::Object::Create<vesk::VeskEvent>();
    onLevelStart->SetName("onLevelStart");
    data->onLevelStart = onLevelStart;
  }
};

// Loads a SmartSaved variable of class V from whatever the store holds
// under its key, then drops it.
template <class V>
void LoadVariable(engine::SettingsStore& store, std::string_view text) {
  V* variable = engine::Object::Create<V>();
  variable->SetName("stored");
  variable->type = VeskDataAsset::VeskVarType::SmartSaved;
  store.SetString(variable->StoreKey(), text);
  variable->Load();
  (void)variable->GetStringValue();
  engine::Object::DestroyImmediate(variable);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static Context context;
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  engine::SettingsStore& store = engine::SettingsStore::Current();
  store.DeleteAll();

  // The analytics recorder wakes on its buffer and, at a level's start,
  // forwards the previous level's completion into it and writes it back.
  store.SetString(vesk::VeskAnalytics::VeskData::kEventsKey, text);
  store.SetString(vesk::VeskAnalytics::VeskData::kPreviousLevelCompletionKey, text);
  engine::GameObject* recorderObject = engine::GameObject::Create("Analytics");
  recorderObject->AddComponent<vesk::VeskAnalytics::VeskData>();
  context.engine.StepFrame(1.0 / 60.0);
  context.data->onLevelStart->Dispatch();
  engine::Object::DestroyImmediate(recorderObject);

  LoadVariable<vesk::VeskBool>(store, text);
  LoadVariable<vesk::VeskInt>(store, text);
  LoadVariable<vesk::VeskFloat>(store, text);
  LoadVariable<vesk::VeskString>(store, text);
  LoadVariable<vesk::VeskLayerMask>(store, text);
  LoadVariable<vesk::VeskVector2>(store, text);
  LoadVariable<vesk::VeskVector3>(store, text);
  LoadVariable<vesk::VeskGameState>(store, text);
  LoadVariable<vesk::VeskMenuState>(store, text);
  LoadVariable<vesk::VeskSceneReference>(store, text);
  LoadVariable<vesk::VeskSceneObject>(store, text);

  // The ladder splits its stored names and flags and writes them back.
  store.SetString(vesk::LeaguesBehavior::kStoredUsernamesKey, text);
  store.SetString(vesk::LeaguesBehavior::kStoredFlagsKey, text);
  engine::GameObject* ladderObject = engine::GameObject::Create("Ladder");
  ladderObject->SetActive(false);
  ladderObject->AddComponent<vesk::LeaguesBehavior>()->SetRandomValues(false);
  engine::Object::DestroyImmediate(ladderObject);
  return 0;
}
