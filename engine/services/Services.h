#pragma once
// The platform services of one engine context, made on first use through
// Engine::State<Services>() (Services::Current() for the current context)
// and destroyed with it.
//
// Frame work it registers with the context:
//   - PostedWork phase: HttpClient::Poll, so HTTP completions run on the main
//     thread, in step 1 of the frame;
//   - Destroys phase (the frame's end): SettingsStore::Tick with the seconds
//     of the wall clock since the services were made, so a dirty store is
//     written at most once a second of real time, however fast the game
//     clock runs (a headless run steps game seconds in microseconds);
//   - focus loss and the quit notice: SettingsStore::Flush; the context's end
//     flushes too.
//
// Until OpenDataFolder is called the settings live in memory only and the
// data folder is unset, so a test's fresh context touches no files. The
// culture is the invariant one, the device facts carry no application
// identifier or version, and the generator's seed is 0, until the app sets
// them at start:
//   services.Culture() = Cultures::FromEnvironment();
//   services.Device() = DeviceFacts::Desktop(identifier, version, services.Culture());
// References returned here stay valid for the context's life (the Set...
// replacements excepted). Main thread.

#include <filesystem>
#include <memory>

#include "engine/core/CallbackList.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/services/Clipboard.h"
#include "engine/services/Cultures.h"
#include "engine/services/DataFolder.h"
#include "engine/services/DeviceFacts.h"
#include "engine/services/Haptics.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Random.h"
#include "engine/services/Resources.h"
#include "engine/services/SettingsStore.h"

namespace engine {

class Services {
 public:
  explicit Services(Engine& engine);
  ~Services();
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  // The current context's services (made on first use). A context must exist.
  static Services& Current();

  // Makes `folder` the persistent-data folder (created when missing) and
  // loads the settings store from its file there, replacing what the store
  // held. False when the folder cannot be made or the store's file could not
  // be read as a whole store (damaged, not a regular file). Either way
  // Settings().LastLoad() tells what was found, also a file in use by
  // another copy of the program (read, but never written by this one).
  bool OpenDataFolder(const std::filesystem::path& folder);

  DataFolder& PersistentData() { return _dataFolder; }
  SettingsStore& Settings() { return _settings; }
  Resources& BuiltInResources() { return _resources; }
  HttpClient& Http() { return _http; }
  Cultures& Culture() { return _cultures; }
  Random& Generator() { return *_random; }
  DeviceFacts& Device() { return _device; }
  Haptics& HapticsOutput() { return *_haptics; }
  Clipboard& SystemClipboard() { return *_clipboard; }

  // Replacements, for tests and for the presenter's desktop versions.
  void SetResources(Resources resources) { _resources = std::move(resources); }
  void SetGenerator(std::unique_ptr<Random> random);
  void SetHaptics(std::unique_ptr<Haptics> haptics);
  void SetClipboard(std::unique_ptr<Clipboard> clipboard);
  // The wall clock that paces the settings store's flushes (a monotonic
  // clock until replaced; tests pass a manual one). Null is ignored.
  void SetWallClock(std::unique_ptr<Clock> clock);

 private:
  Engine& _engine;
  DataFolder _dataFolder;
  SettingsStore _settings;
  Resources _resources;
  HttpClient _http;
  Cultures _cultures;
  std::unique_ptr<Random> _random;
  DeviceFacts _device;
  std::unique_ptr<Haptics> _haptics;
  std::unique_ptr<Clipboard> _clipboard;
  std::unique_ptr<Clock> _wallClock;
  double _wallStart = 0.0;
  Engine::PhaseHandlerId _pollHandler = 0;
  Engine::PhaseHandlerId _tickHandler = 0;
  CallbackList<bool>::Token _focusToken = 0;
  CallbackList<>::Token _quitToken = 0;
};

}  // namespace engine
