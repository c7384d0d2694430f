#pragma once
// Application notices and flags of an engine context: start-up hooks before
// and after the first scene loads, focus gain and loss, and quit (the notice,
// then teardown of every object with its removal hooks). Is-playing and
// is-editor are plain flags that tests switch (defaults: playing, not editor).
//
// Thread: main thread only.

#include "engine/core/CallbackList.h"

namespace engine {

class Engine;

enum class StartupTiming { BeforeFirstScene, AfterFirstScene };

class Application {
 public:
  using StartupHook = void (*)();

  explicit Application(Engine& engine);
  static Application& Current();

  // Registers a hook that every engine context runs once at Boot(), in
  // registration order; usable from static initialisers. Returns true.
  static bool RegisterStartupHook(StartupTiming timing, StartupHook hook);

  bool IsPlaying() const { return _playing; }
  void SetPlaying(bool playing) { _playing = playing; }
  bool IsEditor() const { return _editor; }
  void SetEditor(bool editor) { _editor = editor; }
  bool IsQuitting() const { return _quitting; }

  bool HasFocus() const { return _focused; }
  // The platform (or a test) reports focus; listeners hear only changes.
  // Boot reports a focus gain once after the first scene.
  void SetFocus(bool focused);
  CallbackList<bool>& FocusChanged() { return _focusChanged; }

  // Per-context start-up hooks; they run after the registered ones.
  CallbackList<>& BeforeFirstSceneLoad() { return _beforeFirstScene; }
  CallbackList<>& AfterFirstSceneLoad() { return _afterFirstScene; }

  // The quit notice; runs with IsQuitting() already true, before teardown.
  CallbackList<>& Quitting() { return _quitNotice; }
  // Asks to quit. Inside a frame the quit happens at the end of that frame,
  // otherwise at once: the notice, then every object is destroyed with its
  // removal hooks; later frames do nothing. A second request changes nothing.
  void Quit();
  bool QuitRequested() const { return _quitRequested; }

 private:
  friend class Engine;
  void RunStartupHooks(StartupTiming timing);
  void CarryOutQuit();

  Engine& _engine;
  bool _playing = true;
  bool _editor = false;
  bool _quitting = false;
  bool _quitRequested = false;
  bool _focused = false;
  CallbackList<bool> _focusChanged;
  CallbackList<> _beforeFirstScene;
  CallbackList<> _afterFirstScene;
  CallbackList<> _quitNotice;
};

}  // namespace engine
