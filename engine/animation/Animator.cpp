/*
 * Runs a controller's state machine for one object. Each Update takes the layers in order: it
 * enters a requested state, advances the time, poses the transforms, fires clip events and then
 * looks for a transition. Parameters and layer states are held by index into the controller's
 * data, so they must be rebuilt by Reset whenever that data no longer matches. Hooks and event
 * handlers can cause such a rebuild in the middle of an update. The code therefore compares
 * _resetCount after each call out and stops when it has moved.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <functional>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

const char* TypeWord(AnimatorControllerParameterType type) {
  switch (type) {
    case AnimatorControllerParameterType::Float:
      return "float";
    case AnimatorControllerParameterType::Int:
      return "int";
    case AnimatorControllerParameterType::Bool:
      return "bool";
    case AnimatorControllerParameterType::Trigger:
      return "trigger";
  }
  // Reached only by a value outside the enumeration; the word serves the warning text.
  return "parameter";
}

// A time that is not finite asks to keep the current time. Play ignores such a request for the
// state already running, and SwitchState starts a different state at 0.
bool KeepsTime(float normalizedTime) { return std::isnan(normalizedTime) || std::isinf(normalizedTime); }

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::DeclareFields(FieldListBuilder& f) {
  Behaviour::DeclareFields(f);
  f.Add("runtimeAnimatorController", &Animator::_controller);
  f.Add("avatar", &Animator::_avatar);
  f.Add("speed", &Animator::speed);
  f.Add("updateMode", &Animator::updateMode).Names({{"Normal", 0}, {"UnscaledTime", 1}});
}

// Looked up on each call and not cached. Null means either no controller or a controller without a
// state machine, and callers treat both alike.
const AnimatorController* Animator::Machine() const {
  const RuntimeAnimatorController* controller = _controller.Get();
  return controller ? controller->StateMachine() : nullptr;
}

void Animator::SetController(RuntimeAnimatorController* controller) {
  const AnimatorController* before = Machine();
  // Must be worked out before the handle changes, since Machine() reads through it.
  const bool wasBuilt = before != nullptr && before->Id() == _builtFor;
  _controller = Handle<RuntimeAnimatorController>(controller);
  const AnimatorController* after = Machine();
  // Another controller over the same machine keeps the states, times and parameters. Only the
  // clips may differ, because they are resolved through the controller on each use.
  if (wasBuilt && after == before) return;
  Reset();
}

void Animator::Rebind() { Reset(); }

// Rebuilds the runtime data from the controller: parameters at their defaults, each layer in its
// default state and fresh behaviour copies. Enter hooks do not run here; EvaluateLayer runs them
// later because the new layers are not yet entered.
void Animator::Reset() {
  // Code that called out to a hook or handler compares this count to learn that its indices and
  // pointers are stale.
  ++_resetCount;
  for (OwnedBehaviour& owned : _behaviours) {
    // During a hook, the running behaviour may be one of these. It is parked in _retired so that
    // it outlives its own call, and RunHooks frees it once the outermost hook run ends.
    if (_hookDepth > 0) _retired.push_back(std::move(owned));
  }
  _behaviours.clear();
  _values.clear();
  _layers.clear();
  const AnimatorController* machine = Machine();
  // The machine is remembered by id, which IsBuiltForMachine later compares with the current one.
  _builtFor = machine ? machine->Id() : ObjectId{};
  if (machine == nullptr) return;
  for (const AnimatorControllerParameter& parameter : machine->parameters) {
    // Every kind of parameter is stored as a float, in the order of the machine's list, so that
    // one index serves both. True becomes 1, a trigger starts at 0, and integers are exact up to
    // 16,777,216.
    float value = 0.0f;
    switch (parameter.type) {
      case AnimatorControllerParameterType::Float:
        value = parameter.defaultFloat;
        break;
      case AnimatorControllerParameterType::Int:
        value = static_cast<float>(parameter.defaultInt);
        break;
      case AnimatorControllerParameterType::Bool:
        value = parameter.defaultBool ? 1.0f : 0.0f;
        break;
      case AnimatorControllerParameterType::Trigger:
        break;
    }
    _values.push_back(value);
  }
  for (std::size_t i = 0; i < machine->layers.size(); ++i) {
    const AnimatorControllerLayer& layer = machine->layers[i];
    LayerState state;
    state.state = machine->FindState(static_cast<int>(i), layer.defaultState);
    // An unknown default name falls back to the first state. A layer without states keeps a
    // negative index, and EvaluateLayer skips it.
    if (state.state < 0 && !layer.states.empty()) state.state = 0;
    _layers.push_back(state);
  }
  for (const AnimatorController::Attached& attached : machine->Behaviours()) {
    // Each animator gets its own copy of the prototype, so data kept in a behaviour is not shared
    // between animators.
    _behaviours.push_back(OwnedBehaviour{attached.layer, attached.state, attached.copy(*attached.prototype)});
  }
}

void Animator::OnEnable() {
  AnimatorSystem::Current().Add(*this);
  // Enabling again with an unchanged machine keeps the states, times and parameters from before.
  if (!IsBuiltForMachine()) Reset();
}

void Animator::OnDisable() { AnimatorSystem::Current().Remove(*this); }

// --- parameters ---

int Animator::Parameter(std::string_view name, AnimatorControllerParameterType wanted, bool triggerOrBool) const {
  const AnimatorController* machine = Machine();
  const int index = machine ? machine->FindParameter(name) : -1;
  // The second test covers a machine whose parameter list has grown since the last Reset.
  if (index < 0 || static_cast<std::size_t>(index) >= _values.size()) {
    Log::Warning("Animator has no parameter '" + std::string(name) + "'", this);
    return -1;
  }
  const AnimatorControllerParameterType type = machine->parameters[static_cast<std::size_t>(index)].type;
  const bool boolish = type == AnimatorControllerParameterType::Bool || type == AnimatorControllerParameterType::Trigger;
  // Only GetBool passes triggerOrBool, so a trigger can be read as a bool but not set through
  // SetBool.
  if (type != wanted && !(triggerOrBool && boolish)) {
    Log::Warning("Animator parameter '" + std::string(name) + "' is not a " + TypeWord(wanted), this);
    return -1;
  }
  return index;
}

// Does no range check; the index must already have been tested against _values.
float Animator::Value(int index) const { return _values[static_cast<std::size_t>(index)]; }

// Asks without logging, so it suits a test for optional parameters.
bool Animator::HasParameter(std::string_view name) const {
  const AnimatorController* machine = Machine();
  return machine != nullptr && machine->FindParameter(name) >= 0;
}

int Animator::ParameterCount() const {
  const AnimatorController* machine = Machine();
  return machine ? static_cast<int>(machine->parameters.size()) : 0;
}

bool Animator::TryGetParameterType(std::string_view name, AnimatorControllerParameterType& type) const {
  const AnimatorController* machine = Machine();
  const int index = machine ? machine->FindParameter(name) : -1;
  // On failure `type` keeps whatever the caller had in it.
  if (index < 0) return false;
  type = machine->parameters[static_cast<std::size_t>(index)].type;
  return true;
}

void Animator::SetFloat(std::string_view name, float value) {
  const int index = Parameter(name, AnimatorControllerParameterType::Float, false);
  if (index >= 0) _values[static_cast<std::size_t>(index)] = value;
}
float Animator::GetFloat(std::string_view name) const {
  const int index = Parameter(name, AnimatorControllerParameterType::Float, false);
  return index >= 0 ? Value(index) : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
  const int index = Parameter(name, AnimatorControllerParameterType::Int, false);
  if (index >= 0) _values[static_cast<std::size_t>(index)] = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
  const int index = Parameter(name, AnimatorControllerParameterType::Int, false);
  return index >= 0 ? static_cast<int>(Value(index)) : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
  const int index = Parameter(name, AnimatorControllerParameterType::Bool, false);
  if (index >= 0) _values[static_cast<std::size_t>(index)] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
  const int index = Parameter(name, AnimatorControllerParameterType::Bool, true);
  return index >= 0 && Value(index) != 0.0f;
}
void Animator::SetTrigger(std::string_view name) {
  const int index = Parameter(name, AnimatorControllerParameterType::Trigger, false);
  // Stays set until a transition that tests it fires, ResetTrigger clears it or the animator is
  // reset.
  if (index >= 0) _values[static_cast<std::size_t>(index)] = 1.0f;
}
void Animator::ResetTrigger(std::string_view name) {
  const int index = Parameter(name, AnimatorControllerParameterType::Trigger, false);
  if (index >= 0) _values[static_cast<std::size_t>(index)] = 0.0f;
}

// --- states ---

int Animator::LayerCount() const { return static_cast<int>(_layers.size()); }

int Animator::GetLayerIndex(std::string_view name) const {
  const AnimatorController* machine = Machine();
  if (machine == nullptr) return -1;
  for (std::size_t i = 0; i < machine->layers.size(); ++i) {
    if (machine->layers[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

bool Animator::HasState(int layer, std::string_view stateName) const {
  const AnimatorController* machine = Machine();
  if (machine == nullptr) return false;
  // A negative layer means all layers, searched in order.
  if (layer >= 0) return machine->FindState(layer, stateName) >= 0;
  for (int i = 0; i < static_cast<int>(machine->layers.size()); ++i) {
    if (machine->FindState(i, stateName) >= 0) return true;
  }
  return false;
}

// Only records a request; the switch and its hooks happen when the layer is next evaluated. A
// later call for the same layer replaces a request still waiting.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  const AnimatorController* machine = Machine();
  // The rebuild comes first because the layer count and state indices below must belong to the
  // current machine.
  if (machine != nullptr && !IsBuiltForMachine()) Reset();
  if (layer < -1 || layer >= LayerCount()) {
    Log::Warning("Animator has no layer " + std::to_string(layer), this);
    return;
  }
  int state = -1;
  if (machine != nullptr) {
    if (layer >= 0) {
      state = machine->FindState(layer, stateName);
    } else {
      // Layer -1 takes the first layer that has the state. `layer` is changed to that layer, since
      // it indexes _layers below.
      for (int i = 0; i < LayerCount() && state < 0; ++i) {
        state = machine->FindState(i, stateName);
        if (state >= 0) layer = i;
      }
    }
  }
  if (state < 0) {
    Log::Warning("Animator has no state '" + std::string(stateName) + "'", this);
    return;
  }
  LayerState& target = _layers[static_cast<std::size_t>(layer)];
  // Asking for the running state without a time changes nothing, so repeated calls do not restart
  // it. A finite time does restart it, with its exit and enter hooks.
  if (KeepsTime(normalizedTime) && target.pendingState < 0 && target.state == state) return;
  target.pendingState = state;
  target.pendingTime = normalizedTime;
}

// Bounds-checked access to the machine's own state data. A result other than null also proves that
// a controller and a machine exist, which lets StateLength and others use _controller.Get()
// without a test.
const AnimatorState* Animator::StateAt(int layer, int state) const {
  const AnimatorController* machine = Machine();
  if (machine == nullptr || layer < 0 || state < 0 || static_cast<std::size_t>(layer) >= machine->layers.size()) {
    return nullptr;
  }
  const auto& states = machine->layers[static_cast<std::size_t>(layer)].states;
  return static_cast<std::size_t>(state) < states.size() ? &states[static_cast<std::size_t>(state)] : nullptr;
}

// Tells whether the stored indices still fit the controller, by id, list sizes and the state
// indices of each layer. It does not compare contents, so an edited speed or threshold applies
// without a rebuild.
bool Animator::IsBuiltForMachine() const {
  const AnimatorController* machine = Machine();
  if (machine == nullptr || machine->Id() != _builtFor) return false;
  // Designer data edited while running (a reload) invalidates the indices.
  if (machine->layers.size() != _layers.size() || machine->parameters.size() != _values.size()) return false;
  for (std::size_t i = 0; i < _layers.size(); ++i) {
    const auto& states = machine->layers[i].states;
    // Index -1, meaning no state or no request, passes this test.
    if (_layers[i].state >= static_cast<int>(states.size()) || _layers[i].pendingState >= static_cast<int>(states.size())) {
      return false;
    }
  }
  return true;
}

float Animator::StateLength(int layer, int state) const {
  const AnimatorState* data = StateAt(layer, state);
  // Returns 1 and not 0 because EvaluateLayer divides by the length.
  if (data == nullptr) return 1.0f;
  const AnimationClip* clip = _controller.Get()->ResolveClip(data->motion.Get());
  const float length = clip ? clip->Length() : 0.0f;
  // A state without a clip (or with an empty one) runs one second per cycle.
  return length > 0.0f ? length : 1.0f;
}

float Animator::StateSpeed(int layer, int state) const {
  const AnimatorState* data = StateAt(layer, state);
  if (data == nullptr) return 0.0f;
  float multiplier = 1.0f;
  if (!data->speedParameter.empty()) {
    const int index = Machine()->FindParameter(data->speedParameter);
    // A state speed of 2 with a parameter at 0.5 gives 1. A parameter at 0 holds the state still,
    // and a missing one leaves the factor at 1.
    if (index >= 0 && static_cast<std::size_t>(index) < _values.size()) multiplier = Value(index);
  }
  return data->speed * multiplier;
}

// Gives a default-made info when the layer or its state does not exist. The speed reported is the
// state's own and leaves out the animator's `speed`.
AnimatorStateInfo Animator::InfoOf(int layer) const {
  AnimatorStateInfo info;
  if (layer < 0 || layer >= LayerCount()) return info;
  const LayerState& ls = _layers[static_cast<std::size_t>(layer)];
  const AnimatorState* data = StateAt(layer, ls.state);
  if (data == nullptr) return info;
  info.name = data->name;
  info.tag = data->tag;
  info.normalizedTime = ls.normalizedTime;
  info.length = StateLength(layer, ls.state);
  info.speed = StateSpeed(layer, ls.state);
  const AnimationClip* clip = _controller.Get()->ResolveClip(data->motion.Get());
  info.loop = clip != nullptr && clip->loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const { return InfoOf(layer); }

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
  std::vector<AnimatorClipInfo> result;
  if (layer < 0 || layer >= LayerCount()) return result;
  const AnimatorState* data = StateAt(layer, _layers[static_cast<std::size_t>(layer)].state);
  if (data == nullptr) return result;
  // At most one entry, as a state has one motion; a state without a clip gives an empty list.
  if (AnimationClip* clip = _controller.Get()->ResolveClip(data->motion.Get())) result.push_back({clip, 1.0f});
  return result;
}

// Runs one kind of hook on the behaviours attached to the layer's current state. Since it reads
// that state, SwitchState must call it for exit before changing the index and for enter
// afterwards.
void Animator::RunHooks(int layer, Hook hook) {
  const AnimatorState* data = StateAt(layer, _layers[static_cast<std::size_t>(layer)].state);
  if (data == nullptr) return;
  const std::string stateName = data->name;
  // The targets are gathered first because a hook may cause a Reset, which empties and refills
  // _behaviours. The plain pointers stay valid meanwhile, as Reset parks the old behaviours in
  // _retired.
  std::vector<StateMachineBehaviour*> targets;
  for (const OwnedBehaviour& owned : _behaviours) {
    if (owned.layer == layer && owned.state == stateName) targets.push_back(owned.behaviour.get());
  }
  if (targets.empty()) return;
  // Taken once, so all hooks of this run get the same info even if one of them changes a
  // parameter.
  const AnimatorStateInfo info = InfoOf(layer);
  const int resetCount = _resetCount;
  // Counts nested hook runs and lowers the count on every way out, exceptions included. Only the
  // outermost run empties _retired, since an inner one could free a behaviour still executing
  // further up.
  struct Depth {
    Animator& animator;
    explicit Depth(Animator& a) : animator(a) { ++animator._hookDepth; }
    ~Depth() {
      if (--animator._hookDepth == 0) animator._retired.clear();
    }
  } depth(*this);
  for (StateMachineBehaviour* behaviour : targets) {
    // A hook that changed the controller ends the hooks of the old machine.
    if (_resetCount != resetCount) break;
    switch (hook) {
      case Hook::Enter:
        behaviour->OnStateEnter(*this, info, layer);
        break;
      case Hook::Update:
        behaviour->OnStateUpdate(*this, info, layer);
        break;
      case Hook::Exit:
        behaviour->OnStateExit(*this, info, layer);
        break;
    }
  }
}

void Animator::SwitchState(int layer, int state, float normalizedTime) {
  const int resetCount = _resetCount;
  LayerState* ls = &_layers[static_cast<std::size_t>(layer)];
  // A state whose enter hooks never ran gets no exit hooks either.
  if (ls->state >= 0 && ls->entered) {
    RunHooks(layer, Hook::Exit);
    // The exit hook rebuilt the machine, so `state` may no longer mean the same state and the
    // switch is dropped.
    if (_resetCount != resetCount) return;
    ls = &_layers[static_cast<std::size_t>(layer)];
  }
  ls->state = state;
  ls->normalizedTime = KeepsTime(normalizedTime) ? 0.0f : normalizedTime;
  // Set before the hooks run, so the next evaluation does not enter the state a second time.
  ls->entered = true;
  RunHooks(layer, Hook::Enter);
}

// Sends the events passed between two playing times, both in seconds and not wrapped to the clip.
// A step that stands still or runs backwards sends nothing.
void Animator::FireEvents(const AnimationClip& clip, float from, float to) {
  if (clip.events.empty() || !(to > from)) return;
  const float length = clip.Length();
  const bool startsAtZero = from <= 0.0f;
  // The start is excluded and the end included, so an event on the border of two steps fires once.
  // Time 0 has no step before it and is let in when the step starts there.
  const auto due = [&](float at) { return (at > from || (startsAtZero && at == 0.0f)) && at <= to; };
  // Copies: a handler may change the clip's data or this animator.
  const std::vector<AnimationEvent> events = clip.events;
  const Handle<Animator> self(this);
  const int resetCount = _resetCount;
  const auto send = [&](const AnimationEvent& event) {
    GetGameObject().SendMessage(event.functionName, std::any(event.stringParameter));
    // False once the handler has destroyed or reset this animator. The handle is tested first
    // because the members after it may be read only while the object exists.
    return self.Exists() && !IsDestroyPending() && _resetCount == resetCount;
  };
  if (!clip.loop || length <= 0.0f) {
    for (const AnimationEvent& event : events) {
      if (due(event.time) && !send(event)) return;
    }
    return;
  }
  // A looping clip passes its events once per cycle; a step spanning many
  // cycles fires only the last two, so one long step cannot flood handlers.
  long first = static_cast<long>(std::floor(from / length));
  const long last = static_cast<long>(std::floor(to / length));
  // With a length of 2 and a step from 3 to 9, the cycles run from 1 to 4 and are cut to 3 and 4.
  // An event at 0.5 then fires for 6.5 and 8.5.
  first = std::max(first, last - 1);
  for (long cycle = first; cycle <= last; ++cycle) {
    for (const AnimationEvent& event : events) {
      const float at = static_cast<float>(cycle) * length + event.time;
      if (due(at) && !send(event)) return;
    }
  }
}

// All conditions must hold, and an empty list does. An unknown parameter makes the list fail.
// Triggers are only read here, so a failed test does not use them up.
bool Animator::ConditionsHold(const std::vector<AnimatorCondition>& conditions) const {
  const AnimatorController* machine = Machine();
  for (const AnimatorCondition& condition : conditions) {
    const int index = machine->FindParameter(condition.parameter);
    if (index < 0 || static_cast<std::size_t>(index) >= _values.size()) return false;
    const float value = Value(index);
    bool holds = false;
    switch (condition.mode) {
      case AnimatorConditionMode::If:
        holds = value != 0.0f;
        break;
      case AnimatorConditionMode::IfNot:
        holds = value == 0.0f;
        break;
      case AnimatorConditionMode::Greater:
        holds = value > condition.threshold;
        break;
      case AnimatorConditionMode::Less:
        holds = value < condition.threshold;
        break;
      case AnimatorConditionMode::Equals:
        holds = value == condition.threshold;
        break;
      case AnimatorConditionMode::NotEqual:
        holds = value != condition.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

// Called only for the transition that fires. Bool, int and float parameters in its conditions keep
// their values.
void Animator::ConsumeTriggers(const std::vector<AnimatorCondition>& conditions) {
  const AnimatorController* machine = Machine();
  for (const AnimatorCondition& condition : conditions) {
    const int index = machine->FindParameter(condition.parameter);
    if (index >= 0 && machine->parameters[static_cast<std::size_t>(index)].type == AnimatorControllerParameterType::Trigger) {
      _values[static_cast<std::size_t>(index)] = 0.0f;
    }
  }
}

// Advances one layer. Update has already made sure of a machine whose sizes match, so the indexing
// here needs no tests of its own.
void Animator::EvaluateLayer(int layer, float deltaTime) {
  const int resetCount = _resetCount;
  // Checked after each call that can run foreign code. Once true, neither `ls` nor the layer index
  // may be used.
  const auto changed = [&] { return _resetCount != resetCount || layer >= LayerCount(); };
  const AnimatorController* machine = Machine();
  const AnimatorControllerLayer& data = machine->layers[static_cast<std::size_t>(layer)];
  if (data.states.empty()) return;

  bool switched = false;
  LayerState* ls = &_layers[static_cast<std::size_t>(layer)];
  if (ls->pendingState >= 0) {
    const int state = ls->pendingState;
    const float time = ls->pendingTime;
    // The request is cleared before the switch, so that a Play made by one of its hooks is kept
    // for the next evaluation.
    ls->pendingState = -1;
    ls->pendingTime = kKeepTime;
    SwitchState(layer, state, time);
    if (changed()) return;
    switched = true;
  } else if (!ls->entered) {
    ls->entered = true;
    RunHooks(layer, Hook::Enter);
    if (changed()) return;
    switched = true;
  }

  // Fetched again because the hooks above may have touched the layer list.
  ls = &_layers[static_cast<std::size_t>(layer)];
  const float length = StateLength(layer, ls->state);
  const float before = ls->normalizedTime * length;
  // Time counts cycles: with a length of 2 and all speeds 1, a delta of 0.1 adds 0.05. It is not
  // wrapped, so 2.25 is a quarter into the third cycle, and event firing and exit times depend on
  // that.
  ls->normalizedTime += deltaTime * speed * StateSpeed(layer, ls->state) / length;
  const float after = ls->normalizedTime * length;
  const AnimatorState& state = data.states[static_cast<std::size_t>(ls->state)];
  if (AnimationClip* clip = _controller.Get()->ResolveClip(state.motion.Get())) {
    // The pose is set before the events fire, so handlers find the transforms at the new time.
    clip->SampleAnimation(GetTransform(), after);
    FireEvents(*clip, before, after);
    if (changed()) return;
    ls = &_layers[static_cast<std::size_t>(layer)];
  }

  // At most one transition per evaluation: any-state ones first.
  const AnimatorStateTransition* fired = nullptr;
  // The first transition that qualifies wins, so the order of the designer's list is its priority.
  const auto consider = [&](const std::vector<AnimatorStateTransition>& transitions) {
    for (const AnimatorStateTransition& transition : transitions) {
      if (fired) return;
      // With neither a condition nor an exit time, nothing would ever say when to leave, so such a
      // transition is passed over.
      if (transition.conditions.empty() && !transition.hasExitTime) continue;
      // Compared with the unwrapped time: an exit time of 0.75 is met from 0.75 onwards and stays
      // met in later cycles.
      if (transition.hasExitTime && ls->normalizedTime < transition.exitTime) continue;
      // An unknown destination is skipped here, which leaves its triggers set and lets later
      // transitions be considered.
      if (machine->FindState(layer, transition.destinationState) < 0) continue;
      if (ConditionsHold(transition.conditions)) fired = &transition;
    }
  };
  consider(data.anyStateTransitions);
  consider(state.transitions);
  if (fired) {
    // Copies: the hooks below may rebuild the machine's runtime data.
    const std::vector<AnimatorCondition> conditions = fired->conditions;
    const int destination = machine->FindState(layer, fired->destinationState);
    // Cleared before the switch, so a trigger set by an exit or enter hook survives for the next
    // evaluation.
    ConsumeTriggers(conditions);
    SwitchState(layer, destination, 0.0f);
    return;
  }
  // The evaluation that enters a state runs no update hooks, and neither does one that leaves
  // through a transition.
  if (!switched) RunHooks(layer, Hook::Update);
}

void Animator::Update(float deltaTime) {
  const AnimatorController* machine = Machine();
  if (machine == nullptr) return;
  if (!IsBuiltForMachine()) Reset();
  const int resetCount = _resetCount;
  for (int layer = 0; layer < LayerCount(); ++layer) {
    EvaluateLayer(layer, deltaTime);
    // After a rebuild the remaining layers wait for the next Update. Layers otherwise run in
    // ascending order, so a later one overwrites the transforms it shares with an earlier one.
    if (_resetCount != resetCount || Machine() == nullptr) return;
  }
}

// --- humanoid ---

bool Animator::IsHuman() const {
  const Avatar* avatar = _avatar.Get();
  return avatar != nullptr && avatar->IsValid();
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
  if (!IsHuman()) return nullptr;
  const std::optional<std::string> name = _avatar.Get()->BoneName(bone);
  if (!name || name->empty()) return nullptr;
  // Searches depth first from this animator's own transform and returns the first object with the
  // bone's name. It is a std::function because the lambda calls itself. The walk is repeated on
  // every call, so callers that need a bone each frame should keep the result.
  std::function<Transform*(Transform&)> search = [&](Transform& t) -> Transform* {
    if (t.GetGameObject().Name() == *name) return &t;
    for (Transform* child : t.Children()) {
      if (Transform* found = search(*child)) return found;
    }
    return nullptr;
  };
  return search(GetTransform());
}

}  // namespace engine
