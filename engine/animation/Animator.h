#pragma once
// Runs a controller's state machine on its object: typed parameters, the
// state each layer plays with its normalised time, transitions on parameter
// conditions, the state-machine behaviours, and the clip's transform poses.
// Evaluated once per frame in the Animators phase (between the update and
// late-update hooks) while enabled and active, on scaled or unscaled time
// (updateMode), times `speed`.
//
// Parameters: setting or reading a name the controller does not declare (or
// declares with another type) is misuse: the warning "Animator has no
// parameter '<name>'" (or "Animator parameter '<name>' is not a <type>",
// type one of float, int, bool, trigger) is logged with the animator as
// context and nothing changes; reads then give 0 / false.
// HasParameter is the presence test that avoids it.
//
// States: Play(state, layer, normalizedTime) asks a layer to switch to the
// named state; the switch (with its exit and enter hooks) happens at the
// next evaluation, before transitions are tested. Layer -1 means the first
// layer that has such a state. A normalised time left at its default
// (negative infinity) starts a new state at 0 and keeps the current one's
// time when it is already playing.
//
// Disabling the animator (or its object) pauses it: states, times and
// parameters are kept and it goes on when enabled again.
//
// Controllers: changing to a controller with the same state machine (an
// override of the same base, say) keeps the layers' states and the
// parameter values; any other change starts over from the defaults, and so
// does designer data of the running machine reloaded with another shape. The
// animator owns its copies of the state-machine behaviours.
//
// Humanoid: with a valid humanoid avatar, GetBoneTransform finds each of
// the seventeen bones by its mapped name below the animator's object.
//
// Thread: main thread only.

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorClipInfo.h"
#include "engine/animation/AnimatorCondition.h"
#include "engine/animation/AnimatorControllerParameterType.h"
#include "engine/animation/AnimatorState.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/AnimatorUpdateMode.h"
#include "engine/animation/Avatar.h"
#include "engine/animation/HumanBodyBones.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"

namespace engine {

class AnimatorController;
class Transform;

class Animator final : public Behaviour {
 public:
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  Animator();
  ~Animator() override;

  float speed = 1.0f;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  RuntimeAnimatorController* Controller() const { return _controller.Get(); }
  void SetController(RuntimeAnimatorController* controller);
  Avatar* GetAvatar() const { return _avatar.Get(); }
  void SetAvatar(Avatar* avatar) { _avatar = Handle<Avatar>(avatar); }

  // --- parameters ---
  bool HasParameter(std::string_view name) const;
  int ParameterCount() const;
  // The declared type of `name`; false when there is no such parameter.
  bool TryGetParameterType(std::string_view name, AnimatorControllerParameterType& type) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  // --- states ---
  int LayerCount() const;
  // -1 when there is no layer of that name.
  int GetLayerIndex(std::string_view name) const;
  // Unknown state: the warning "Animator has no state '<name>'"; a layer
  // index outside the layers: "Animator has no layer <n>".
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
  // Whether some layer (or `layer`) has a state of that name.
  bool HasState(int layer, std::string_view stateName) const;
  // The state a layer plays; an empty info for a layer that does not exist.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // The clips a layer plays now (overrides applied): one entry, or none when
  // the state has no clip or the layer does not exist.
  std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;

  // Advances by `deltaTime` seconds now (the frame does this by itself).
  void Update(float deltaTime);
  // Back to the controller's defaults: parameter values, default states.
  void Rebind();

  // --- humanoid ---
  bool IsHuman() const;
  // Null when not humanoid or when the bone is not mapped or not found.
  Transform* GetBoneTransform(HumanBodyBones bone) const;

  // This animator's first copy of a behaviour of type T, or null.
  template <class T>
  T* GetBehaviour() const {
    for (const auto& owned : _behaviours) {
      if (auto* typed = dynamic_cast<T*>(owned.behaviour.get())) return typed;
    }
    return nullptr;
  }

  static void DeclareFields(FieldListBuilder& f);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct LayerState {
    int state = -1;
    float normalizedTime = 0.0f;
    bool entered = false;
    int pendingState = -1;
    float pendingTime = kKeepTime;
  };
  struct OwnedBehaviour {
    int layer = 0;
    std::string state;
    std::unique_ptr<StateMachineBehaviour> behaviour;
  };
  enum class Hook { Enter, Update, Exit };

  const AnimatorController* Machine() const;
  // Index of the declared parameter, or -1 after logging the misuse.
  int Parameter(std::string_view name, AnimatorControllerParameterType wanted, bool triggerOrBool) const;
  float Value(int index) const;
  // Rebuilds parameters, layers and behaviour copies for the current machine.
  void Reset();
  void EvaluateLayer(int layer, float deltaTime);
  void SwitchState(int layer, int state, float normalizedTime);
  bool ConditionsHold(const std::vector<AnimatorCondition>& conditions) const;
  void ConsumeTriggers(const std::vector<AnimatorCondition>& conditions);
  // The state's data, or null for indices outside the machine.
  const AnimatorState* StateAt(int layer, int state) const;
  // The runtime data matches the current machine's shape.
  bool IsBuiltForMachine() const;
  float StateLength(int layer, int state) const;
  float StateSpeed(int layer, int state) const;
  void RunHooks(int layer, Hook hook);
  // Sends the events of `clip` whose times lie in (from, to] of the state's
  // playing time (seconds; [0, to] when starting at 0). Stops early when a
  // handler changed the controller.
  void FireEvents(const AnimationClip& clip, float from, float to);
  AnimatorStateInfo InfoOf(int layer) const;

  Handle<RuntimeAnimatorController> _controller;
  Handle<Avatar> _avatar;
  // The state machine the runtime data below was built for (none: not built).
  ObjectId _builtFor;
  // Rises on every rebuild, so an evaluation notices a hook that changed
  // the controller.
  int _resetCount = 0;
  // Per declared parameter: floats as they are, ints (exact up to 2^24) and
  // bools or triggers as 0 / 1.
  std::vector<float> _values;
  std::vector<LayerState> _layers;
  std::vector<OwnedBehaviour> _behaviours;
  // Behaviours dropped by a controller change inside a hook; freed once no
  // hook runs.
  std::vector<OwnedBehaviour> _retired;
  int _hookDepth = 0;
};

}  // namespace engine
