#pragma once
// The shipped game booted from "Splash" in a real window on a private X
// server, on fixed 1/60 s frames and a fresh data folder (ShippedGame), so
// tests can look at what a player sees and act as one.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "ShippedGame.h"
#include "WindowTestSupport.h"
#include "engine/core/Log.h"
#include "engine/presenter/Presenter.h"
#include "game/GameData.h"

namespace vesk::testing {

class GameWindowFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 270;
  static constexpr int kHeight = 480;
  static constexpr double kFrame = testsupport::ShippedGame::kFrame;

  void SetUp() override {
    const std::string xvfb = testsupport::FindXvfb();
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it); window tests skipped";
    ASSERT_TRUE(_server.Start(xvfb)) << "Xvfb did not start";
    testsupport::PinDriver();
    engine::Log::SetConsoleEnabled(false);
    shot = (std::filesystem::temp_directory_path() /
            ("vesk-window-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png"))
               .string();
    ASSERT_NO_FATAL_FAILURE(Launch());
  }
  void TearDown() override {
    Quit();
    engine::Log::SetConsoleEnabled(true);
    std::error_code ignored;
    std::filesystem::remove(shot, ignored);
  }

  // A start of the program: a fresh context on `shipped`'s folder (and in
  // developer mode when `shipped.developer`), a window, the boot.
  void Launch() {
    ASSERT_TRUE(shipped.Open());
    data = shipped.data;
    engine::PresenterOptions options;
    options.windowMode = engine::WindowMode::Window;
    options.width = kWidth;
    options.height = kHeight;
    presenter = std::make_unique<engine::Presenter>(*shipped.engine);
    ASSERT_TRUE(presenter->Open(options));
    // Each frame takes the window's events first, as the program does.
    shipped.beforeFrame = [this] { presenter->PumpEvents(); };
    shipped.Boot();
  }
  // The program quits: the window closes and the context goes, as when the
  // player closes the window.
  void Quit() {
    shipped.beforeFrame = nullptr;
    presenter.reset();
    shipped.Close();
    data = nullptr;
  }

  void Step() { shipped.Step(); }
  bool StepUntil(const std::function<bool()>& done, double seconds = 10.0) { return shipped.StepUntil(done, seconds); }
  static bool ScreenShown(MenuState state) { return testsupport::ShippedGame::ScreenShown(state); }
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
  testsupport::ShippedGame shipped{"window"};
  std::string shot;
  std::unique_ptr<engine::Presenter> presenter;
  GameData* data = nullptr;
};

}  // namespace vesk::testing
