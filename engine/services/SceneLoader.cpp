/*
 * Keeps the list of registered scene builders and a queue of scene loads and unloads. A request
 * only checks its scene and queues an operation stamped with the current frame. The Update handler
 * registered in the constructor then advances the queue, and that is where queued scenes are
 * built, activated or unloaded. LoadSceneNow shares the build and activation steps but bypasses
 * the queue. Entries are not removed, so a build index stays good for the loader's life.
 */
#include "engine/services/SceneLoader.h"

#include <cassert>

#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

SceneLoader::SceneLoader(Engine& engine) : _engine(engine) {
  _handler = engine.AddPhaseHandler(FramePhase::Update, [this] { Advance(); });
}

// The handler captures this, so it must not outlive the loader.
SceneLoader::~SceneLoader() { _engine.RemovePhaseHandler(_handler); }

SceneLoader& SceneLoader::Current() {
  Engine* engine = Engine::Current();
  assert(engine && "SceneLoader::Current() needs an engine context");
  return engine->State<SceneLoader>();
}

std::string SceneLoader::NameOfPath(std::string_view path) {
  const size_t slash = path.find_last_of("/\\");
  std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const size_t dot = file.find_last_of('.');
  // A dot in first place is not an extension: "Scenes/Level 3.scene" gives "Level 3", while
  // ".scene" stays ".scene".
  if (dot != std::string_view::npos && dot > 0) file = file.substr(0, dot);
  return std::string(file);
}

int SceneLoader::Register(std::string path, Builder builder) {
  for (size_t i = 0; i < _entries.size(); ++i) {
    if (_entries[i].path == path) {
      // Replacing in place keeps the indices already handed out correct.
      _entries[i].builder = std::move(builder);
      return static_cast<int>(i);
    }
  }
  // Must come before the push_back, which moves path away.
  std::string name = NameOfPath(path);
  _entries.push_back({std::move(path), std::move(name), std::move(builder)});
  return static_cast<int>(_entries.size()) - 1;
}

std::string SceneLoader::ScenePathByBuildIndex(int index) const {
  if (index < 0 || index >= SceneCount()) return {};
  return _entries[static_cast<size_t>(index)].path;
}

// Two passes, so a path match late in the list still wins over a name match early in it. The
// pointer leads into _entries and is good only until Register adds an entry.
const SceneLoader::Entry* SceneLoader::Find(std::string_view pathOrName) const {
  for (const Entry& entry : _entries) {
    if (entry.path == pathOrName) return &entry;
  }
  for (const Entry& entry : _entries) {
    if (entry.name == pathOrName) return &entry;
  }
  return nullptr;
}

int SceneLoader::BuildIndexOf(std::string_view pathOrName) const {
  const Entry* entry = Find(pathOrName);
  // Entries are contiguous, so the distance from the first one is the index.
  return entry ? static_cast<int>(entry - _entries.data()) : -1;
}

std::shared_ptr<SceneOperation> SceneLoader::LoadSceneAsync(std::string_view pathOrName) {
  const Entry* entry = Find(pathOrName);
  if (!entry) {
    Log::Error("Scene '" + std::string(pathOrName) + "' is not in the build list");
    return nullptr;
  }
  return StartLoad(*entry);
}

std::shared_ptr<SceneOperation> SceneLoader::LoadSceneAsync(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= SceneCount()) {
    Log::Error("Scene '" + std::to_string(buildIndex) + "' is not in the build list");
    return nullptr;
  }
  return StartLoad(_entries[static_cast<size_t>(buildIndex)]);
}

std::shared_ptr<SceneOperation> SceneLoader::StartLoad(const Entry& entry) {
  auto operation = std::make_shared<SceneOperation>(SceneOperation::Kind::Load, entry.path);
  // Advance compares this stamp with its own frame, which holds back requests made before the
  // Update phase as well as during it.
  operation->_requestFrame = _engine.GetTime().FrameCount();
  _pending.push_back(operation);
  return operation;
}

std::shared_ptr<SceneOperation> SceneLoader::UnloadSceneAsync(std::string_view pathOrName) {
  SceneManager& scenes = _engine.Scenes();
  Scene* scene = scenes.FindSceneByPath(pathOrName);
  if (!scene) scene = scenes.FindSceneByName(pathOrName);
  if (!scene || !scene->IsLoaded() || scene->IsKeptScene()) {
    Log::Error("Scene to unload is not loaded: " + std::string(pathOrName));
    return nullptr;
  }
  return UnloadSceneAsync(*scene);
}

std::shared_ptr<SceneOperation> SceneLoader::UnloadSceneAsync(Scene& scene) {
  if (!scene.IsLoaded() || scene.IsKeptScene()) {
    Log::Error("Scene to unload is not loaded: " + scene.Path());
    return nullptr;
  }
  auto operation = std::make_shared<SceneOperation>(SceneOperation::Kind::Unload, scene.Path());
  operation->_scene = &scene;
  operation->_requestFrame = _engine.GetTime().FrameCount();
  _pending.push_back(operation);
  return operation;
}

void SceneLoader::Build(SceneOperation& operation) {
  // The entry is looked up again at build time, so a builder registered between request and build
  // is the one that runs.
  const Entry* entry = Find(operation._path);
  Scene& scene = _engine.Scenes().CreateSceneForLoading(entry ? entry->name : NameOfPath(operation._path),
                                                        operation._path);
  operation._scene = &scene;
  // An empty std::function is legal to register; the scene is then left as it was created.
  if (entry && entry->builder) GuardedCall(nullptr, [&] { entry->builder(scene); });
}

Scene* SceneLoader::LoadSceneNow(std::string_view pathOrName) {
  const Entry* entry = Find(pathOrName);
  if (!entry) {
    Log::Error("Scene '" + std::string(pathOrName) + "' is not in the build list");
    return nullptr;
  }
  // This operation only carries the path in and the scene out of Build. It never enters _pending,
  // so no progress is kept and no completion runs.
  SceneOperation operation(SceneOperation::Kind::Load, entry->path);
  Build(operation);
  _engine.Scenes().ActivateSceneObjects(*operation._scene);
  return operation._scene;
}

// While this runs, _pending holds only requests made by builders, hooks and completions it calls,
// so PendingCount() leaves out the operations being advanced.
void SceneLoader::Advance() {
  if (_pending.empty()) return;
  // Completions may request new operations: those start next frame.
  std::vector<std::shared_ptr<SceneOperation>> running = std::move(_pending);
  _pending.clear();
  std::vector<std::shared_ptr<SceneOperation>> unfinished;
  for (const auto& operation : running) {
    SceneOperation& op = *operation;
    // A request made earlier in this frame starts in the next one.
    if (op._requestFrame >= _engine.GetTime().FrameCount()) {
      unfinished.push_back(operation);
      continue;
    }
    ++op._framesRun;
    if (op._kind == SceneOperation::Kind::Load) {
      if (op._framesRun == 1) Build(op);
      // With the default of 2 frames, the first run builds and reports 0.9 * 1 / 2 = 0.45, and the
      // second activates. With 1 frame, building and activation happen in the same run. The
      // setting is read on each run, so changing it affects loads under way.
      if (op._framesRun < _framesPerLoad) {
        op._progress = 0.9f * static_cast<float>(op._framesRun) / static_cast<float>(_framesPerLoad);
        unfinished.push_back(operation);
        continue;
      }
      _engine.Scenes().ActivateSceneObjects(*op._scene);
    } else if (op._scene && op._scene->IsLoaded()) {
      _engine.Scenes().UnloadScene(*op._scene);
    }
    op.Complete();
  }
  // Older operations go ahead of the requests made during the loop, which keeps completion in
  // request order.
  unfinished.insert(unfinished.end(), _pending.begin(), _pending.end());
  _pending = std::move(unfinished);
}

}  // namespace engine
