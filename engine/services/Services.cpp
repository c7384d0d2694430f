/*
 * Owns the services of one engine context and ties them to its frame and application events. The
 * constructor registers two phase handlers, for HTTP polling and the settings tick, and two
 * callbacks that flush the settings. The destructor takes them off again and flushes once more.
 * The Current() shortcuts of the generator and the settings store resolve here too.
 */
#include "engine/services/Services.h"

#include <cassert>

#include "engine/core/Application.h"
#include "engine/core/MonotonicClock.h"

namespace engine {

// Members initialise in declaration order, so _cultures must stay declared before _device, and
// _wallClock before _wallStart.
Services::Services(Engine& engine)
    : _engine(engine),
      _resources(Resources::DefaultFolder()),
      _random(std::make_unique<Random>()),
      _device(DeviceFacts::Desktop("", "", _cultures)),
      _haptics(std::make_unique<Haptics>()),
      _clipboard(std::make_unique<Clipboard>()),
      _wallClock(std::make_unique<MonotonicClock>()),
      _wallStart(_wallClock->Now()) {
  _pollHandler = engine.AddPhaseHandler(FramePhase::PostedWork, [this] { _http.Poll(); });
  _tickHandler = engine.AddPhaseHandler(FramePhase::Destroys,
                                        [this] { _settings.Tick(_wallClock->Now() - _wallStart); });
  _focusToken = engine.App().FocusChanged().Add([this](bool focused) {
    if (!focused) _settings.Flush();
  });
  _quitToken = engine.App().Quitting().Add([this] { _settings.Flush(); });
}

// The handlers and callbacks capture this and must go before the members they use.
Services::~Services() {
  _engine.RemovePhaseHandler(_pollHandler);
  _engine.RemovePhaseHandler(_tickHandler);
  _engine.App().FocusChanged().Remove(_focusToken);
  _engine.App().Quitting().Remove(_quitToken);
  _settings.Flush();
}

Services& Services::Current() {
  Engine* engine = Engine::Current();
  assert(engine && "Services::Current() needs an engine context");
  return engine->State<Services>();
}

SettingsStore& SettingsStore::Current() { return Services::Current().Settings(); }

Random& Random::Current() { return Services::Current().Generator(); }

bool Services::OpenDataFolder(const std::filesystem::path& folder) {
  // Open replaces the stored values, so pending changes go to the previous file first.
  _settings.Flush();
  _dataFolder = DataFolder(folder);
  if (!_dataFolder.Ensure()) {
    Log::Error("Services: cannot create the data folder " + folder.string());
    // An empty path gives the store no file, so it starts empty and in memory.
    _settings.Open({});
    return false;
  }
  return _settings.Open(folder / SettingsStore::kFileName);
}

void Services::SetGenerator(std::unique_ptr<Random> random) {
  if (random) _random = std::move(random);
}

void Services::SetWallClock(std::unique_ptr<Clock> clock) {
  if (!clock) return;
  _wallClock = std::move(clock);
  // The start must come from the new clock; readings of two clocks cannot be subtracted.
  _wallStart = _wallClock->Now();
}

void Services::SetHaptics(std::unique_ptr<Haptics> haptics) {
  if (haptics) _haptics = std::move(haptics);
}

void Services::SetClipboard(std::unique_ptr<Clipboard> clipboard) {
  if (clipboard) _clipboard = std::move(clipboard);
}

}  // namespace engine
