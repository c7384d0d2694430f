#pragma once
// Scenes by path and by name: the build list of scene builders, and
// asynchronous additive loads and unloads that complete over frames.
//
// A scene is registered with its path ("Scenes/Level 3.scene"); its name is
// the path's file name without folder and extension ("Level 3"); its build
// index is its place in registration order. Loads and unloads take a path or
// a name (a path wins when a text is both).
//
// Timing, per operation, in the Update phase of each frame (after the update
// hooks, before routines resume):
//   load    the frame after the request builds the scene into a scene made
//           for loading (its objects wait, unwoken, outside the loaded
//           scenes); when it has run `FramesPerLoad()` frames the scene is
//           marked loaded, its objects wake, and the operation completes;
//   unload  the frame after the request destroys the scene's objects (their
//           removal hooks run) and completes. Objects kept across loads live
//           in the kept scene and are not touched.
// Operations complete in request order within a frame. So a routine waiting
// for IsDone() resumes in the completing frame and sees the woken objects.
//
// Builders make their root objects with GameObject::Create(name, scene).
// One per engine context (Engine::State<SceneLoader>()); main thread.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/SceneOperation.h"

namespace engine {

class Scene;

class SceneLoader {
 public:
  using Builder = std::function<void(Scene&)>;

  explicit SceneLoader(Engine& engine);
  ~SceneLoader();
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  static SceneLoader& Current();

  // Adds `path` to the build list and returns its build index; a path
  // registered already keeps its index and gets the new builder.
  int Register(std::string path, Builder builder);
  int SceneCount() const { return static_cast<int>(_entries.size()); }
  // "" outside the build list.
  std::string ScenePathByBuildIndex(int index) const;
  // -1 when neither a path nor a name of the build list.
  int BuildIndexOf(std::string_view pathOrName) const;
  // The name a path gives its scene.
  static std::string NameOfPath(std::string_view path);

  // Null, with the error "Scene '<text>' is not in the build list", for an
  // unknown scene.
  std::shared_ptr<SceneOperation> LoadSceneAsync(std::string_view pathOrName);
  std::shared_ptr<SceneOperation> LoadSceneAsync(int buildIndex);
  // Null, with the error "Scene to unload is not loaded: <text>", when no
  // loaded scene has that path or name (the first in load order is taken).
  std::shared_ptr<SceneOperation> UnloadSceneAsync(std::string_view pathOrName);
  std::shared_ptr<SceneOperation> UnloadSceneAsync(Scene& scene);

  // Frames a load takes from its request to its completion; at least 1.
  int FramesPerLoad() const { return _framesPerLoad; }
  void SetFramesPerLoad(int frames) { _framesPerLoad = frames < 1 ? 1 : frames; }

  // Builds and loads a scene at once, outside the frame (boot, tests). Null
  // for an unknown scene.
  Scene* LoadSceneNow(std::string_view pathOrName);

  // Operations still under way.
  size_t PendingCount() const { return _pending.size(); }

 private:
  struct Entry {
    std::string path;
    std::string name;
    Builder builder;
  };
  const Entry* Find(std::string_view pathOrName) const;
  std::shared_ptr<SceneOperation> StartLoad(const Entry& entry);
  void Advance();
  void Build(SceneOperation& operation);

  Engine& _engine;
  std::vector<Entry> _entries;
  std::vector<std::shared_ptr<SceneOperation>> _pending;
  int _framesPerLoad = 2;
  Engine::PhaseHandlerId _handler = 0;
};

}  // namespace engine
