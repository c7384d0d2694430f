#pragma once
// The shipped game booted from "Splash" in a real window on a private X
// server, on fixed 1/60 s frames and a fresh data folder, so tests can look
// at what a player sees and act as one.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "WindowTestSupport.h"
#include "content/GameContent.h"
#include "content/SplashScene.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/presenter/Presenter.h"
#include "engine/services/Services.h"
#include "game/GameData.h"
#include "ui/UIView.h"

namespace vesk::testing {

class GameWindowFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 270;
  static constexpr int kHeight = 480;
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    const std::string xvfb = testsupport::FindXvfb();
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it); window tests skipped";
    ASSERT_TRUE(_server.Start(xvfb)) << "Xvfb did not start";
    testsupport::PinDriver();
    engine::Log::SetConsoleEnabled(false);
    const std::string stamp = std::to_string(getpid()) + "-" +
                              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    folder = std::filesystem::temp_directory_path() / ("vesk-window-" + stamp);
    shot = (std::filesystem::temp_directory_path() / ("vesk-window-" + stamp + ".png")).string();
    game = std::make_unique<engine::Engine>();
    ASSERT_TRUE(engine::Services::Current().OpenDataFolder(folder));
    content::GameContent::Register();
    data = content::GameContent::LoadGameData();
    ASSERT_NE(data, nullptr);
    engine::PresenterOptions options;
    options.windowMode = engine::WindowMode::Window;
    options.width = kWidth;
    options.height = kHeight;
    presenter = std::make_unique<engine::Presenter>(*game);
    ASSERT_TRUE(presenter->Open(options));
    game->Boot(content::GameContent::kBootSceneName, content::GameContent::kBootScenePath,
               &content::SplashScene::Build);
  }
  void TearDown() override {
    presenter.reset();
    if (game) game->App().Quit();
    game.reset();
    engine::Log::SetConsoleEnabled(true);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::remove(shot, ignored);
  }

  // One frame: the window's events into the input state, then the engine.
  void Step() {
    presenter->PumpEvents();
    game->StepFrame(kFrame);
  }
  // Steps until `done` holds; false after `seconds` of game time.
  bool StepUntil(const std::function<bool()>& done, double seconds = 10.0) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  static bool ScreenShown(MenuState state) {
    auto& table = UIView::UIViewTable();
    const auto found = table.find(state);
    return found != table.end() && found->second.Exists() && found->second->IsVisible() &&
           found->second->GetGameObject().ActiveSelf();
  }
  // Draws one more frame and loads what the window showed.
  void Screenshot(testsupport::Png& png) {
    presenter->RequestScreenshot(shot);
    Step();
    ASSERT_TRUE(presenter->ScreenshotDone());
    ASSERT_FALSE(presenter->ScreenshotFailed());
    ASSERT_TRUE(png.Load(shot));
    ASSERT_EQ(png.width, kWidth);
    ASSERT_EQ(png.height, kHeight);
  }

  testsupport::XServer _server;
  std::filesystem::path folder;
  std::string shot;
  std::unique_ptr<engine::Engine> game;
  std::unique_ptr<engine::Presenter> presenter;
  GameData* data = nullptr;
};

}  // namespace vesk::testing
