/*
 * Runs start-up hooks, reports focus changes and carries out quitting. Start-up hooks come from a
 * process-wide list guarded by a mutex, followed by the context's own callbacks. Quitting has two
 * steps: Quit records the request, and CarryOutQuit does the work once no frame is running.
 */
#include "engine/core/Application.h"

#include <cassert>
#include <mutex>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

namespace {

struct RegisteredHook {
  StartupTiming timing;
  Application::StartupHook hook;
};

// A function-local static is built on first call, so static initialisers elsewhere can register
// whatever order they run in.
std::vector<RegisteredHook>& RegisteredHooks() {
  static std::vector<RegisteredHook> hooks;
  return hooks;
}

std::mutex& RegisteredHooksMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

Application::Application(Engine& engine) : _engine(engine) {}

Application& Application::Current() {
  Engine* engine = Engine::Current();
  assert(engine != nullptr);
  return engine->App();
}

bool Application::RegisterStartupHook(StartupTiming timing, StartupHook hook) {
  if (hook == nullptr) return false;
  std::lock_guard lock(RegisteredHooksMutex());
  RegisteredHooks().push_back(RegisteredHook{timing, hook});
  return true;
}

void Application::RunStartupHooks(StartupTiming timing) {
  std::vector<RegisteredHook> hooks;
  {
    std::lock_guard lock(RegisteredHooksMutex());
    // Hooks run from a copy with the lock released: one that registers another would otherwise
    // block on the mutex. The new hook misses this pass.
    hooks = RegisteredHooks();
  }
  for (const RegisteredHook& entry : hooks) {
    if (entry.timing == timing) GuardedCall(nullptr, entry.hook);
  }
  (timing == StartupTiming::BeforeFirstScene ? _beforeFirstScene : _afterFirstScene).Invoke();
}

void Application::SetFocus(bool focused) {
  // Focus starts false, so a first report of false notifies nobody.
  if (_focused == focused) return;
  _focused = focused;
  _focusChanged.Invoke(focused);
}

void Application::Quit() {
  if (_quitRequested) return;
  _quitRequested = true;
  if (!_engine.InFrame()) CarryOutQuit();
}

void Application::CarryOutQuit() {
  if (_quitting) return;
  _quitting = true;
  _quitNotice.Invoke();
  _engine.TearDownWorld();
  // Set last, after the notice and the teardown have finished.
  _engine._hasQuit = true;
}

}  // namespace engine
