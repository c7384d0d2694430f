#pragma once
// A component with an enabled flag and the frame hooks. Hook order for one
// component: Wake (once, on the object's first activation, whether enabled or
// not) -> OnEnable (each time it becomes enabled and active) -> Start (once,
// deferred: after the call chain that enabled it returns, before its first
// FixedUpdate, Update, LateUpdate or collision hook; pending starts run at the
// beginning of each fixed step, of the update phase and of the late-update
// phase) -> per-frame hooks while enabled and active -> OnDisable ->
// OnRemoved (Component). Within a phase, behaviours run in the order they
// (re-)entered the phase's list: deterministic, but not a promise to rely on.
//
// A disabled component, or one whose object is inactive, gets no hooks.
// FixedUpdate, Update and LateUpdate cost nothing for classes that do not
// override them: an override must not call the Behaviour version.
//
// Routines started here belong to this component: they stop when its object
// leaves the active hierarchy or the component is destroyed (disabling the
// component alone does not stop them).

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/RoutineHandle.h"

namespace engine {

class Routine;

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy (its enable hook ran).
  bool IsActiveAndEnabled() const { return _enableActive; }
  bool IsStarted() const { return _started; }

  // Runs `routine` synchronously up to its first wait and keeps it running
  // under this component. On an inactive object nothing starts: the warning
  // "Routine not started: the object is inactive" is logged with this
  // component as context and the handle is none.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

 protected:
  Behaviour() = default;
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  // The transform's children changed: added, removed or reordered.
  virtual void OnChildrenChanged() {}

 private:
  friend class HookLists;
  friend class RoutineScheduler;
  friend class Transform;
  friend class GameObject;

  static constexpr std::uint32_t kNoSlot = 0xffffffffu;

  void OnHierarchyActivated() override;
  void OnHierarchyDeactivated() override;
  void EnterEnabled();
  void LeaveEnabled();

  bool _enabled = true;
  bool _enableActive = false;
  bool _started = false;
  bool _startQueued = false;
  // Bit per hook kind (HookLists) whose Behaviour version ran: not overridden.
  std::uint8_t _unusedHooks = 0;
  std::uint32_t _hookSlots[3] = {kNoSlot, kNoSlot, kNoSlot};
  int _routineCount = 0;
};

}  // namespace engine

#include "engine/core/GameObject.h"  // so behaviours can use their object at once
