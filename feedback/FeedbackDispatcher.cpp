/*
 * Turns a game event into effects in two phases. Execute finds the event's asset in a map built on
 * demand, runs the pre-steps at once, then copies the records and starts a coroutine that plays
 * the copies after the frame is drawn. The map, the game data handle and the listener sit in one
 * state object per engine context, which the static methods and the coroutine share.
 */
#include "feedback/FeedbackDispatcher.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineWaits.h"
#include "feedback/FeedbackObject.h"
#include "feedback/FeedbackRuntimeObject.h"
#include "feedback/FeedbacksList.h"
#include "framework/VeskCoroutiner.h"
#include "game/BaseGameData.h"
#include "variables/VeskAssets.h"

namespace vesk {

namespace {

// The lambda runs once, when this constant is initialised; the constant exists only to give the
// two registrations a place to run.
const bool kRegistered = [] {
  VeskAssets::RegisterClass<FeedbacksList>("FeedbacksList");
  VeskAssets::RegisterClass<FeedbackObject>("FeedbackObject");
  return true;
}();

struct DispatcherState {
  std::map<FeedbackType, engine::Handle<FeedbackObject>> feedbacks;
  engine::Handle<BaseGameData> gameData;
  FeedbackDispatcher::DispatchListener listener;
};

DispatcherState& State() { return engine::Engine::Current()->State<DispatcherState>(); }

// Plays the copies that are still enabled once the frame has been drawn,
// then lets go of them.
engine::Routine EndOfFrameStep(std::shared_ptr<FeedbackRuntimeObject> runtime, FeedbackType type) {
  if (!runtime) co_return;
  co_await engine::WaitForEndOfFrame{};
  // Looked up after the wait, because a raw pointer taken before it could dangle if the game data
  // went away during the frame.
  BaseGameData* gameData = State().gameData.Get();
  for (const std::shared_ptr<FeedbackData>& copy : runtime->feedbacks) {
    // The flag is tested this late so that a raiser can still switch a single copy off after the
    // dispatch returned.
    if (copy->enabled) copy->Execute(gameData, type);
  }
  runtime.reset();
}

}  // namespace

const std::map<FeedbackType, engine::Handle<FeedbackObject>>& FeedbackDispatcher::feedbacks() {
  return State().feedbacks;
}

BaseGameData* FeedbackDispatcher::gameData() { return State().gameData.Get(); }

std::shared_ptr<FeedbackRuntimeObject> FeedbackDispatcher::Execute(FeedbackType type) {
  DispatcherState& state = State();
  if (state.feedbacks.find(type) == state.feedbacks.end()) BuildDictionary();
  const auto entry = state.feedbacks.find(type);
  // A missing entry and an entry whose asset is gone both end up as null here.
  FeedbackObject* asset = entry == state.feedbacks.end() ? nullptr : entry->second.Get();
  if (asset == nullptr) {
    engine::Log::Error("Feedback " + EnumToString(type) + " not found.");
    return nullptr;
  }
  BaseGameData* gameData = state.gameData.Get();
  // A pre-step may change the asset's list (it is designer data, but code can
  // reach it): walk a copy.
  const std::vector<std::shared_ptr<FeedbackData>> records = asset->feedbacks;
  for (const std::shared_ptr<FeedbackData>& record : records) {
    if (record && record->enabled) record->PreExecute(gameData, type);
  }
  // Must follow the pre-steps: they store their results, such as a spawned particle system, in the
  // asset's records, and a copy made earlier would lack them.
  auto runtime = std::make_shared<FeedbackRuntimeObject>(asset);
  VeskCoroutiner::Start(EndOfFrameStep(runtime, type));
  if (state.listener) state.listener(type);
  return runtime;
}

std::shared_ptr<FeedbackRuntimeObject> FeedbackDispatcher::Execute(std::string_view type) {
  const std::optional<FeedbackType> value = EnumFromString<FeedbackType>(type);
  if (!value) {
    engine::Log::Info("FeedbackType '" + std::string(type) + "' wasn't found!");
    return nullptr;
  }
  return Execute(*value);
}

void FeedbackDispatcher::SetDispatchListener(DispatchListener listener) { State().listener = std::move(listener); }

void FeedbackDispatcher::BuildDictionary() {
  DispatcherState& state = State();
  if (!state.gameData.Exists()) state.gameData = BaseGameData::Instance();
  BaseGameData* gameData = state.gameData.Get();
  if (gameData == nullptr) return;
  state.feedbacks.clear();
  // The map is already cleared at this point, so game data without a list leaves it empty.
  const FeedbacksList* list = gameData->feedbacks.Get();
  if (list == nullptr) return;
  for (const engine::EnumName& member : EnumMembersOf<FeedbackType>()) {
    for (const engine::Handle<FeedbackObject>& handle : list->objects) {
      const FeedbackObject* asset = handle.Get();
      if (asset == nullptr || asset->Name() != member.name) continue;
      // If two listed assets share a name, the later one wins, because the assignment overwrites
      // the earlier handle.
      state.feedbacks[static_cast<FeedbackType>(member.value)] = handle;
    }
  }
}

}  // namespace vesk
