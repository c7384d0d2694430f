#pragma once
// The engine context: it owns the world (objects, scenes, time, routines,
// layers, the application state) and the per-context state that other
// modules attach to it. One context is current per process at a time; the
// engine's static-looking services (Time::Current(), finders, Object::Resolve)
// reach it through Engine::Current(). A test makes a fresh context and throws
// it away; making a second one while one exists is a programming error.
//
// Thread: main thread only, except Post().

#include <cassert>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/FramePhase.h"
#include "engine/core/ObjectId.h"

namespace engine {

class Application;
class HookLists;
class Layers;
class ManualClock;
class Object;
class ObjectRegistry;
class RoutineScheduler;
class Scene;
class SceneManager;
class Time;

class Engine {
 public:
  using PhaseHandler = std::function<void()>;
  using PhaseHandlerId = std::uint32_t;

  // `clock` null: a ManualClock, driven with StepFrame().
  explicit Engine(std::unique_ptr<Clock> clock = nullptr);
  // Tears the world down: every object is destroyed with its disable and
  // removal hooks, then module state goes (newest first).
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The current context, or null when none exists.
  static Engine* Current() { return s_current; }

  ObjectRegistry& Objects() { return *_objects; }
  Time& GetTime() { return *_time; }
  SceneManager& Scenes() { return *_scenes; }
  RoutineScheduler& Routines() { return *_routines; }
  Application& App() { return *_application; }
  Layers& GetLayers() { return *_layers; }
  HookLists& Hooks() { return *_hooks; }
  Clock& GetClock() { return *_clock; }
  // The clock when it is a ManualClock, else null.
  ManualClock* GetManualClock() { return _manualClock; }

  // --- Start-up ---
  // Loads the first scene: runs the before-first-scene start-up hooks, makes
  // a loaded scene, lets `build` fill it, makes it active and wakes its
  // objects, then runs the after-first-scene hooks and reports focus gained.
  // Once per context; a second call logs an error and returns the first scene.
  Scene& Boot(std::string_view sceneName, std::string_view scenePath, const std::function<void(Scene&)>& build);

  // --- Frames ---
  // Advances the manual clock by `unscaledSeconds` and runs one frame with
  // that time. Logs an error and does nothing with another clock.
  void StepFrame(double unscaledSeconds);
  // Runs one frame with the time the clock moved since the last frame.
  void RunFrame();
  bool InFrame() const { return _inFrame; }
  FramePhase CurrentPhase() const { return _phase; }
  // True once a quit has torn the world down; frames do nothing afterwards.
  bool HasQuit() const { return _hasQuit; }

  // Adds module work to a phase; returns an id for RemovePhaseHandler. A
  // handler added while its phase runs first runs the next time. Handlers are
  // not owned by objects: a module removes its own handlers.
  PhaseHandlerId AddPhaseHandler(FramePhase phase, PhaseHandler handler);
  // Safe inside the handler itself; the handler is not called again.
  void RemovePhaseHandler(PhaseHandlerId id);

  // --- Main-thread work ---
  // Queues work for the main thread from any thread. It runs, first in first
  // out, when the PostedWork phase drains the queue (or DrainPosted is
  // called); work posted while draining runs at the next drain. The context
  // must outlive every thread that posts to it.
  void Post(std::function<void()> work);
  // The same, owned: dropped at the drain when `owner` no longer exists.
  // Take the id on the main thread (Object::Id()) before handing it over.
  void Post(ObjectId owner, std::function<void()> work);
  // Runs the posted work now. Main thread only; tests use it as a pump.
  void DrainPosted();

  // --- Destroys ---
  // Queues `id` for destruction at the end of the frame in which
  // `delaySeconds` of scaled time have passed.
  void ScheduleDestroy(ObjectId id, double delaySeconds);
  // Carries out every queued destroy that is due (end-of-frame work); a call
  // from a removal hook while that runs does nothing.
  void RunDueDestroys();

  // Runs the start hooks that are due (components woken and enabled since
  // the last flush). The frame calls it before each hook phase; physics
  // calls it before delivering collisions. A call from a Start hook does
  // nothing (the running flush takes the new ones too).
  void FlushPendingStarts();

  // --- Per-context module state ---
  // The context's one T, made on first use (from `Engine&` when T has such a
  // constructor, else default) and destroyed with the context, after the
  // objects, newest first. Main thread only.
  template <class T>
  T& State() {
    const std::size_t key = StateKey<T>();
    if (key < _states.size() && _states[key]) return static_cast<StateHolder<T>&>(*_states[key]).value;
    auto holder = std::make_unique<StateHolder<T>>(*this);
    T& value = holder->value;
    AddState(key, std::move(holder));
    return value;
  }
  // The context's T when it was made already, else null.
  template <class T>
  T* FindState() {
    const std::size_t key = StateKey<T>();
    if (key < _states.size() && _states[key]) return &static_cast<StateHolder<T>&>(*_states[key]).value;
    return nullptr;
  }

  // Tears the world down now (used by Application's quit): destroys every
  // object of every scene with its hooks. Idempotent.
  void TearDownWorld();

 private:
  friend class Application;
  struct StateHolderBase {
    virtual ~StateHolderBase() = default;
  };
  template <class T>
  struct StateHolder final : StateHolderBase {
    explicit StateHolder(Engine& engine)
      requires std::is_constructible_v<T, Engine&>
        : value(engine) {}
    explicit StateHolder(Engine&)
      requires(!std::is_constructible_v<T, Engine&>)
    {}
    T value;
  };
  static std::size_t NextStateKey();
  template <class T>
  static std::size_t StateKey() {
    static const std::size_t key = NextStateKey();
    return key;
  }
  void AddState(std::size_t key, std::unique_ptr<StateHolderBase> holder);

  struct PhaseEntry {
    PhaseHandlerId id = 0;
    PhaseHandler handler;
  };
  void RunFrameWith(double unscaledDeltaTime);
  void RunPhase(FramePhase phase);
  void RunHandlers(FramePhase phase);

  struct PendingDestroy {
    ObjectId id;
    double dueTime = 0.0;  // scaled time
  };

  static Engine* s_current;

  std::unique_ptr<Clock> _clock;
  ManualClock* _manualClock = nullptr;
  std::unique_ptr<ObjectRegistry> _objects;
  std::unique_ptr<Time> _time;
  std::unique_ptr<Layers> _layers;
  std::unique_ptr<HookLists> _hooks;
  std::unique_ptr<RoutineScheduler> _routines;
  std::unique_ptr<SceneManager> _scenes;
  std::unique_ptr<Application> _application;

  std::vector<std::unique_ptr<StateHolderBase>> _states;
  std::vector<std::size_t> _stateOrder;

  // A deque: a handler may add handlers while it runs without moving itself.
  std::deque<PhaseEntry> _phaseHandlers[kFramePhaseCount];
  bool _phaseHandlersDirty[kFramePhaseCount] = {};
  PhaseHandlerId _nextPhaseHandlerId = 1;

  std::mutex _postedMutex;
  struct PostedWork {
    ObjectId owner;
    bool owned = false;
    std::function<void()> work;
  };
  std::vector<PostedWork> _posted;
  std::vector<PostedWork> _draining;
  bool _drainingPosted = false;

  std::vector<PendingDestroy> _pendingDestroys;
  std::vector<PendingDestroy> _dueDestroys;
  bool _runningDestroys = false;

  double _lastFrameReal = 0.0;
  bool _booted = false;
  Scene* _bootScene = nullptr;
  bool _inFrame = false;
  bool _hasQuit = false;
  bool _tornDown = false;
  FramePhase _phase = FramePhase::Input;
};

}  // namespace engine
