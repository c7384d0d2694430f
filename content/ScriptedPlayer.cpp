#include "content/ScriptedPlayer.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "characters/AimAbility.h"
#include "characters/CharacterController.h"
#include "characters/abilities/TutorialAbility.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/InputDriver.h"
#include "engine/input/Screen.h"
#include "game/DivingPlatform.h"
#include "game/GameData.h"
#include "game/GoalTarget.h"
#include "ui/UIInstructions.h"
#include "variables/VeskInt.h"

namespace content {
namespace {

// How far off the goal's bearing the pointer may be when the touch starts.
constexpr float kAimToleranceDegrees = 4.0f;
// Like a person's hand, the player lets go too late now and then: every
// kLongDiveEvery-th dive it holds until the marker is kLongDiveBy units
// past the goal, and the dive misses. Otherwise the rival, who dives after
// the player, could never win.
constexpr int kLongDiveEvery = 7;
constexpr float kLongDiveBy = 2.5f;
// Frames a player takes to act on a tutorial hint (a tenth of a second).
constexpr int kHintReactionFrames = 6;

float FlatDistance(const engine::Vector3& from, const engine::Vector3& to) {
  return std::hypot(to.x - from.x, to.z - from.z);
}
// Degrees about +y from +z.
float Bearing(float x, float z) { return std::atan2(x, z) * 57.29578f; }

// The engine's input driver as touch 0.
class DriverSink final : public ScriptedPlayer::TouchSink {
 public:
  explicit DriverSink(engine::Engine& engine) : _input(engine) {}
  void Press(const engine::Vector2& point) override { _input.BeginTouch(0, point); }
  void Move(const engine::Vector2& point) override { _input.MoveTouch(0, point); }
  void Release(const engine::Vector2& point) override { _input.EndTouch(0, point); }

 private:
  engine::InputDriver _input;
};

using Hint = vesk::UIInstructions::Instructions;

// The first level's tutorial on this diver, or null in other levels.
const vesk::TutorialAbility* Tutorial(const vesk::CharacterController& diver) {
  const auto* data = dynamic_cast<const vesk::GameData*>(vesk::BaseGameData::Instance());
  const auto* tutorial = diver.GetGameObject().GetComponent<vesk::TutorialAbility>();
  if (data == nullptr || !data->levelNumber.Exists() || data->levelNumber->value() != 1 || tutorial == nullptr ||
      !tutorial->IsActiveAndEnabled()) {
    return nullptr;
  }
  return tutorial;
}

int PlatformScore(const vesk::CharacterController& diver) {
  const vesk::DivingPlatform* platform = diver.platform.Get();
  return platform != nullptr ? platform->score : -1;
}

// The first level's tutorial names the aim's two actions for a diver of a
// platform without points: the player waits for each hint, as a new player
// does, and then acts. The hint this diver's tutorial is still to name for
// the action at hand (the press when not touching, else the release), or
// none when the tutorial has nothing more for it.
std::optional<Hint> AwaitedHint(const vesk::CharacterController& diver, bool touching) {
  const vesk::TutorialAbility* tutorial = Tutorial(diver);
  if (tutorial == nullptr || PlatformScore(diver) != 0) return std::nullopt;
  if (!touching && tutorial->slowmotion <= 1) return Hint::HoldToAim;
  if (touching && tutorial->slowmotion >= 2 && tutorial->slowmotion <= 3) return Hint::ReleaseToJump;
  return std::nullopt;
}

// For a diver of a platform with two points, the tutorial names the flip
// once the dive is under way: whether this diver's dive is one it may name
// it in (the press that answers it, and the hold, last until the diver is in
// the water).
bool FlipTaught(const vesk::CharacterController& diver) {
  return Tutorial(diver) != nullptr && PlatformScore(diver) == 2 &&
         diver.gameplayState == vesk::GameplayState::Flipping && diver.isAirborne && !diver.isSwimming;
}

// The hint on show, or -1.
int ShownHint() {
  const auto* data = dynamic_cast<const vesk::GameData*>(vesk::BaseGameData::Instance());
  return data != nullptr && data->instructions.Exists() ? data->instructions->value() : -1;
}

}  // namespace

ScriptedPlayer::ScriptedPlayer(engine::Engine& engine) : _sink(std::make_unique<DriverSink>(engine)) {}

ScriptedPlayer::ScriptedPlayer(std::unique_ptr<TouchSink> sink) : _sink(std::move(sink)) {}

ScriptedPlayer::~ScriptedPlayer() = default;

void ScriptedPlayer::Play() {
  if (!_sink) return;
  // The platforms and goals in play: those on active objects.
  vesk::CharacterController* diver = nullptr;
  engine::Object::FindAllObjectsOfType(_platforms);
  for (vesk::DivingPlatform* platform : _platforms) {
    if (platform->playerIndex == 0 && platform->GetGameObject().ActiveInHierarchy()) {
      diver = platform->character.Get();
    }
  }
  engine::Object::FindAllObjectsOfType(_goals);
  std::erase_if(_goals, [](const vesk::GoalTarget* goal) { return !goal->GetGameObject().ActiveInHierarchy(); });
  const std::vector<vesk::GoalTarget*>& goals = _goals;
  auto* aim = diver != nullptr ? diver->GetGameObject().GetComponent<vesk::AimAbility>() : nullptr;
  const bool aiming = aim != nullptr && !goals.empty() && aim->horizontal && aim->vertical &&
                      diver->gameplayState == vesk::GameplayState::Aim && !diver->isAirborne;
  const engine::Vector2 centre(static_cast<float>(engine::Screen::Width()) * 0.5f,
                               static_cast<float>(engine::Screen::Height()) * 0.5f);
  if (!aiming) {
    // Once the flip hint shows, the player presses and holds the flip to
    // the water.
    if (diver != nullptr && FlipTaught(*diver)) {
      if (_touching) {
        _sink->Move(centre);
        return;
      }
      _hintFrames = ShownHint() == static_cast<int>(Hint::HoldToFlip) ? _hintFrames + 1 : 0;
      if (_hintFrames > kHintReactionFrames) {
        _sink->Press(centre);
        _touching = true;
      }
      return;
    }
    if (_touching) _sink->Release(centre);
    _touching = false;
    return;
  }
  const std::uint64_t id = diver->Id().Packed();
  const engine::Vector3 origin = aim->horizontal->Position();
  const engine::Vector3 goal = goals.front()->GetTransform().Position();
  const std::optional<Hint> awaited = AwaitedHint(*diver, _touching);
  _hintFrames = awaited && ShownHint() == static_cast<int>(*awaited) ? _hintFrames + 1 : 0;
  const bool hintRead = _hintFrames > kHintReactionFrames;
  if (!_touching) {
    if (_aimedDiver == id) return;
    const engine::Vector3 facing = aim->horizontal->Forward();
    float off = std::fabs(Bearing(facing.x, facing.z) - Bearing(goal.x - origin.x, goal.z - origin.z));
    if (off > 180.0f) off = 360.0f - off;
    if (awaited ? !hintRead : off > kAimToleranceDegrees) return;
    _sink->Press(centre);
    _touching = true;
    _aimedDiver = id;
    ++_dives;
    return;
  }
  const float past = _dives % kLongDiveEvery == 0 ? kLongDiveBy : 0.0f;
  if (awaited ? !hintRead : FlatDistance(origin, aim->vertical->Position()) < FlatDistance(origin, goal) + past) {
    _sink->Move(centre);
    return;
  }
  _sink->Release(centre);
  _touching = false;
}

}  // namespace content
