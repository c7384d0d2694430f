/*
 * Runs the remote-values sequence as a routine started by Wake: download, store, load, signal. The
 * download never feeds the maps directly; it only replaces the stored file, which the load step
 * then reads, so both steps must keep that order. Failures in either step are logged and the
 * routine goes on to its ending writes. The static accessors share one State record per engine
 * context, so a current engine is required for all of them.
 */
#include "variables/RemoteVariablesManager.h"

#include <cassert>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"
#include "engine/services/HttpResponse.h"
#include "engine/services/Services.h"
#include "game/FlowVariables.h"
#include "game/GameData.h"
#include "variables/VeskBool.h"

namespace vesk {

RemoteVariablesManager::State& RemoteVariablesManager::Current() {
  engine::Engine* context = engine::Engine::Current();
  assert(context != nullptr && "remote values need a current engine context");
  return context->State<State>();
}

VeskSignal<>& RemoteVariablesManager::OnRemoteVariablesUpdate() { return Current().onRemoteVariablesUpdate; }
RemoteVariablesManager::Map& RemoteVariablesManager::myRemoteVariables() { return Current().myRemoteVariables; }
RemoteVariablesManager::Map& RemoteVariablesManager::allRemoteVariables() { return Current().allRemoteVariables; }
void RemoteVariablesManager::Publish(const std::string& name, std::string text) {
  State& state = Current();
  // Overwriting a value leaves its place in the order unchanged; only a newly added name is
  // appended.
  const auto [entry, added] = state.myRemoteVariables.insert_or_assign(name, std::move(text));
  (void)entry;
  if (added) state.publishOrder.push_back(name);
}

std::vector<std::pair<std::string, std::string>> RemoteVariablesManager::PublishedInOrder() {
  const State& state = Current();
  std::vector<std::pair<std::string, std::string>> ordered;
  ordered.reserve(state.myRemoteVariables.size());
  // A working copy from which each listed name is removed, so no entry comes out twice. If "a" is
  // erased from the map and published again, the order may read a, b, a, yet the result is a, b.
  Map rest = state.myRemoteVariables;
  for (const std::string& name : state.publishOrder) {
    const auto entry = rest.find(name);
    // The map is handed out by mutable reference, so a listed name may have been erased from it.
    if (entry == rest.end()) continue;
    ordered.emplace_back(entry->first, entry->second);
    rest.erase(entry);
  }
  // What remains was written to the map without Publish and has no recorded place.
  for (auto& [name, text] : rest) ordered.emplace_back(name, text);
  return ordered;
}

bool& RemoteVariablesManager::HasLoaded() { return Current().hasLoaded; }

void RemoteVariablesManager::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("serverAddress", &RemoteVariablesManager::serverAddress);
  f.Add("requestTimeoutSeconds", &RemoteVariablesManager::requestTimeoutSeconds);
}

void RemoteVariablesManager::Wake() {
  if (HasLoaded()) return;
  StartRoutine(Load());
}

std::string RemoteVariablesManager::RemoteValuesAddress() const {
  if (serverAddress.empty()) return {};
  // Trailing slashes are dropped because the path below begins with one: "s//" with identifier
  // "app" and version "1.2" gives "s/data/app_1.2.json".
  std::string base = serverAddress;
  while (!base.empty() && base.back() == '/') base.pop_back();
  const engine::DeviceFacts& device = engine::Services::Current().Device();
  return base + "/data/" + device.identifier + "_" + device.version + ".json";
}

engine::Routine RemoteVariablesManager::Load() {
  GameData* data = gameData();
  if (data != nullptr) {
    // One flag is lowered before the other is raised, here and at the end, so these writes never
    // show loading and loaded as true together.
    FlowVariables::Assign(data->hasLoadedRemoteVariables, false);
    FlowVariables::Assign(data->isLoadingRemoteVariables, true);
  }
  co_await FetchRemoteVariables();
  co_await LoadRemoteVariables();
  // Looked up again because frames have passed since the first lookup and the earlier pointer may
  // no longer hold.
  data = gameData();
  if (data != nullptr) {
    FlowVariables::Assign(data->isLoadingRemoteVariables, false);
    FlowVariables::Assign(data->hasLoadedRemoteVariables, true);
  }
  // Set even without game data, and after the flag writes, so code reacting to those writes still
  // finds it false.
  HasLoaded() = true;
}

engine::Routine RemoteVariablesManager::FetchRemoteVariables() {
  const std::string address = RemoteValuesAddress();
  if (address.empty()) {
    engine::Log::Info("No remote values server is set: the stored or built-in remote values are used", this);
    co_await engine::WaitForNextFrame{};
    co_return;
  }

  struct Reply {
    bool done = false;
    engine::HttpResponse response;
  };
  // Owned jointly by the routine and the callback, so a reply arriving after the routine is gone
  // still has a valid place to write.
  auto reply = std::make_shared<Reply>();
  const auto id = engine::Services::Current().Http().Get(address, requestTimeoutSeconds,
                                                          [reply](const engine::HttpResponse& response) {
                                                            reply->response = response;
                                                            reply->done = true;
                                                          });
  if (id == 0) {
    // The client refused the address and logged why.
    reply->response.error = "the address " + address + " was refused";
    // No callback is counted on for a refused request, and the wait below ends only when this is
    // set.
    reply->done = true;
  }
  auto replied = [reply] { return reply->done; };
  co_await engine::WaitUntil(replied);

  if (reply->response.result != engine::HttpResponse::Result::Success) {
    engine::Log::Info("Cannot fetch Remote Variables online: " + reply->response.error, this);
  } else {
    StoreDownload(reply->response.body);
  }
  co_await engine::WaitForNextFrame{};
}

void RemoteVariablesManager::StoreDownload(const std::string& body) {
  Map parsed;
  std::string error;
  // The parsed map serves only the check; the body is stored as received and parsed again by the
  // load step.
  if (!RemoteValuesFile::Validate(body, parsed, error)) {
    engine::Log::Warning("Downloaded Remote Variables rejected, the stored copy is kept: " + error, this);
    return;
  }
  engine::DataFolder& folder = engine::Services::Current().PersistentData();
  if (folder.Path().empty()) {
    engine::Log::Warning("Downloaded Remote Variables not stored: there is no persistent-data folder", this);
    return;
  }
  folder.WriteText(kFileName, body);
}

engine::Routine RemoteVariablesManager::LoadRemoteVariables() {
  LoadRemoteValuesOnce();
  co_await engine::WaitForNextFrame{};
}

void RemoteVariablesManager::LoadRemoteValuesOnce() {
  try {
    engine::Services& services = engine::Services::Current();
    const engine::DataFolder& folder = services.PersistentData();
    std::string text;
    // An existing stored copy is the sole source: if it cannot be read or parsed, the resource is
    // not tried and allRemoteVariables keeps its former content.
    if (!folder.Path().empty() && folder.Exists(kFileName)) {
      if (!folder.ReadText(kFileName, text)) throw std::runtime_error("config.json cannot be read");
    } else {
      const std::optional<std::string> resource = services.BuiltInResources().LoadText(kResourceName);
      engine::Log::Info("Loading Remote Variables from Resources fallback: " + resource.value_or(std::string()), this);
      if (!resource) throw std::runtime_error("the resource config is missing");
      text = *resource;
    }
    Map parsed;
    std::string error;
    // Only the outer form is checked here, so a member text that is no candidate list still enters
    // the map.
    if (!RemoteValuesFile::Parse(text, parsed, error)) throw std::runtime_error(error);
    // Replaced before the signal, because subscribers reload from this map when it is raised.
    allRemoteVariables() = std::move(parsed);
    OnRemoteVariablesUpdate().Raise();
  } catch (const std::exception& failure) {
    engine::Log::Error(std::string("Cannot load Remote Variables: ") + failure.what(), this);
  } catch (...) {
    engine::Log::Error("Cannot load Remote Variables: unknown failure", this);
  }
}

}  // namespace vesk
