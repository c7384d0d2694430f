/*
 * Turns enabled and active changes into OnEnable and OnDisable calls and into membership of the
 * frame hook lists. SetEnabled and the hierarchy callbacks both end in EnterEnabled or
 * LeaveEnabled, where _enableActive keeps the two hooks paired. A behaviour that has not started
 * is queued for Start instead of joining the lists directly.
 */
#include "engine/core/Behaviour.h"

#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/HookLists.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

Behaviour::~Behaviour() {
  // Normally gone from the lists by its disable; objects freed without
  // teardown (made while the context itself ends) leave here.
  if (_hookSlots[0] != kNoSlot || _hookSlots[1] != kNoSlot || _hookSlots[2] != kNoSlot) {
    if (Engine* engine = Engine::Current()) engine->Hooks().Remove(*this);
  }
}

// Reached only by classes that do not override the hook: they leave its list.
void Behaviour::FixedUpdate() { Engine::Current()->Hooks().MarkUnused(*this, HookKind::FixedUpdate); }
void Behaviour::Update() { Engine::Current()->Hooks().MarkUnused(*this, HookKind::Update); }
void Behaviour::LateUpdate() { Engine::Current()->Hooks().MarkUnused(*this, HookKind::LateUpdate); }

void Behaviour::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // The flag is stored even when nothing runs now; OnHierarchyActivated reads it when the object
  // becomes active.
  if (IsRemoved() || !IsWoken() || !GetGameObject().ActiveInHierarchy()) return;
  if (enabled) {
    EnterEnabled();
  } else {
    LeaveEnabled();
  }
}

void Behaviour::OnHierarchyActivated() {
  if (_enabled && !IsRemoved()) EnterEnabled();
}

void Behaviour::OnHierarchyDeactivated() {
  LeaveEnabled();
  // Only this path stops routines, which is why SetEnabled(false) leaves them running.
  if (_routineCount > 0) Engine::Current()->Routines().StopAllOwnedBy(*this);
}

void Behaviour::EnterEnabled() {
  if (_enableActive) return;
  // Set before the hook, so a nested call returns early and OnEnable can disable the behaviour
  // again.
  _enableActive = true;
  const ObjectId self = Id();
  GuardedCall(this, [this] { OnEnable(); });
  // OnEnable may have destroyed or disabled this behaviour. Existence is tested first, through the
  // saved id, because reading a member of a freed object would be invalid.
  if (!Object::Exists(self) || !_enableActive) return;
  HookLists& hooks = Engine::Current()->Hooks();
  if (_started) {
    hooks.Add(*this);
  } else {
    hooks.QueueStart(*this);
  }
}

void Behaviour::LeaveEnabled() {
  if (!_enableActive) return;
  // Cleared before OnDisable, so a hook that disables the behaviour again does not run it twice.
  _enableActive = false;
  Engine::Current()->Hooks().Remove(*this);
  GuardedCall(this, [this] { OnDisable(); });
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (IsRemoved() || !GetGameObject().ActiveInHierarchy()) {
    Log::Warning("Routine not started: the object is inactive", this);
    return {};
  }
  return Engine::Current()->Routines().Start(std::move(routine), this);
}

void Behaviour::StopRoutine(RoutineHandle handle) { Engine::Current()->Routines().Stop(handle); }

void Behaviour::StopAllRoutines() {
  // The count avoids a scheduler call when this behaviour owns no routines.
  if (_routineCount > 0) Engine::Current()->Routines().StopAllOwnedBy(*this);
}

}  // namespace engine
