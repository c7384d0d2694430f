/*
 * One recording handle, held in the current engine's state, links the two calls: Replay overwrites
 * it, and AddTo turns it into a component on the diver.
 */
#include "content/PlayerInputSource.h"

#include "characters/PlayerInputs.h"
#include "characters/RecordObject.h"
#include "characters/ReplayInputs.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace content {

namespace {

struct SourceState {
  engine::Handle<vesk::RecordObject> record;
};

SourceState& State() { return engine::Engine::Current()->State<SourceState>(); }

}  // namespace

void PlayerInputSource::Replay(const engine::Handle<vesk::RecordObject>& record) { State().record = record; }

vesk::BaseInputs& PlayerInputSource::AddTo(engine::GameObject& diver) {
  const engine::Handle<vesk::RecordObject> record = State().record;
  // An unset handle, as before the first Replay, leads to touch input.
  if (!record.Exists()) return *diver.AddComponent<vesk::PlayerInputs>();
  auto* replay = diver.AddComponent<vesk::ReplayInputs>();
  // Set once AddComponent has returned, so the constructor of ReplayInputs cannot use it.
  replay->recordObject = record;
  return *replay;
}

}  // namespace content
