/*
 * Keeps one component per engine context ready to run routines and hands the static calls to it.
 * Those calls go through Instance, which returns the remembered handle, else searches the loaded
 * objects, else creates a host. Wake settles duplicates, so whichever component is registered
 * first keeps the role.
 */
#include "framework/VeskCoroutiner.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "framework/VeskUtilities.h"
#include "game/BaseGameData.h"

namespace vesk {

VeskCoroutiner::Statics& VeskCoroutiner::State() { return engine::Engine::Current()->State<Statics>(); }

VeskCoroutiner* VeskCoroutiner::Instance() {
  Statics& state = State();
  if (VeskCoroutiner* host = state.instance.Get()) return host;
  const BaseGameData* data = BaseGameData::Instance();
  if (data == nullptr || data->IsQuitting) return nullptr;
  // Searching before creating adopts a host that is already loaded; a second one would destroy
  // itself in Wake.
  state.instance = VeskUtilities::FindLoadedObjectOfType<VeskCoroutiner>(false);
  if (state.instance.Exists()) return state.instance.Get();
  if (!engine::Application::Current().IsPlaying()) return nullptr;
  engine::GameObject* object = engine::GameObject::Create("VeskCoroutiner");
  VeskCoroutiner* host = object->AddComponent<VeskCoroutiner>();
  state.instance = host;
  engine::SceneManager::Current().KeepAcrossLoads(*object);
  return host;
}

void VeskCoroutiner::Wake() {
  Statics& state = State();
  if (state.instance.Exists() && state.instance.Get() != this) {
    // Removes the whole object, not just this component, so anything else attached to it goes too.
    Destroy(&GetGameObject());
    return;
  }
  state.instance = this;
}

engine::RoutineHandle VeskCoroutiner::Start(engine::Routine routine) {
  VeskCoroutiner* host = Instance();
  if (routine.IsEmpty() || host == nullptr) return {};
  return host->StartRoutine(std::move(routine));
}

void VeskCoroutiner::Stop(engine::RoutineHandle handle) {
  VeskCoroutiner* host = Instance();
  if (handle.IsNone() || host == nullptr) return;
  host->StopRoutine(handle);
}

void VeskCoroutiner::StopAll() {
  if (VeskCoroutiner* host = Instance()) host->StopAllRoutines();
}

}  // namespace vesk
