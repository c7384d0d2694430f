#pragma once
// The shipped game in a fresh engine context on a fresh data folder, for
// tests that play it: boots "Splash", steps fixed 1/60 s frames, reads the
// screens and taps buttons the way a click does. Reopening on the same
// folder is a restart that keeps the progress.
//
// Main thread only; one per test.

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "content/GameContent.h"
#include "content/ScreenProbe.h"
#include "content/SplashScene.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "game/GameData.h"
#include "lan/components/EngineSyncContext.h"
#include "lan/transport/Global.h"
#include "variables/VeskSceneReference.h"

namespace testsupport {

class ShippedGame {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  // A folder of its own under the temporary folder, removed with the game.
  explicit ShippedGame(const std::string& tag) {
    static std::atomic<int> counter{0};
    folder = std::filesystem::temp_directory_path() /
             ("vesk-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  }
  ~ShippedGame() {
    Close();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  ShippedGame(const ShippedGame&) = delete;
  ShippedGame& operator=(const ShippedGame&) = delete;

  // A fresh context on the data folder with the game data loaded; false when
  // the folder or the game data cannot be had. With `developer`, the context
  // then runs as the program's developer mode does (after the stored values
  // loaded), with the LAN library's events delivered on the main thread.
  bool Open() { return OpenContext(true); }
  // The same with the settings store kept in memory, as headless play keeps
  // it by default: nothing is ever written to a file.
  bool OpenInMemory() { return OpenContext(false); }
  void Boot() {
    engine->Boot(content::GameContent::kBootSceneName, content::GameContent::kBootScenePath,
                 &content::SplashScene::Build);
  }
  void Close() {
    if (engine) engine->App().Quit();
    if (_lanDelivery) {
      _lanDelivery->Detach();
      lan::Global::SetSyncContext(nullptr);
      _lanDelivery.reset();
    }
    engine.reset();
    data = nullptr;
  }

  // One frame; `beforeFrame`, when set, runs first (a window's events).
  void Step() {
    if (beforeFrame) beforeFrame();
    engine->StepFrame(kFrame);
  }
  // Steps until `done` holds; false after `seconds` of game time.
  bool StepUntil(const std::function<bool()>& done, double seconds = 10.0) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  void StepSeconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) Step();
  }

  // The screen of `state` is registered, shown and its object active.
  static bool ScreenShown(vesk::MenuState state) { return content::ScreenProbe::Shown(state); }
  // Clicks the button named `name` when its object is active.
  static bool Tap(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    if (object == nullptr || !object->ActiveInHierarchy()) return false;
    auto* button = object->GetComponent<engine::Button>();
    if (button == nullptr) return false;
    button->onClick.Invoke();
    return true;
  }
  std::string CurrentLevel() const { return data->levelCurrentScene->value().SceneName(); }

  std::filesystem::path folder;
  std::unique_ptr<engine::Engine> engine;
  vesk::GameData* data = nullptr;
  std::function<void()> beforeFrame;
  // Set before Open: developer mode (see Open).
  bool developer = false;

 private:
  bool OpenContext(bool onFolder) {
    Close();
    engine = std::make_unique<engine::Engine>();
    if (onFolder && !engine::Services::Current().OpenDataFolder(folder)) return false;
    content::GameContent::Register();
    data = content::GameContent::LoadGameData();
    if (developer) {
      engine->App().SetEditor(true);
      _lanDelivery = std::make_shared<lan::EngineSyncContext>(*engine);
      lan::Global::SetSyncContext(_lanDelivery);
    }
    return data != nullptr;
  }

  std::shared_ptr<lan::EngineSyncContext> _lanDelivery;
};

}  // namespace testsupport
