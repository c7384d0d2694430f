// A windowed game keeps the player's progress: played with the mouse in a
// window on the data folder the program picks by default, quit, and started
// again, it continues at the same level with the same diamonds. The program
// itself keeps a windowed game's data in that folder, and a headless one in
// memory.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "MouseGameFixture.h"
#include "app/DefaultDataFolder.h"
#include "game/GameManager.h"
#include "engine/services/SettingsStore.h"
#include "variables/VeskEvent.h"
#include "variables/VeskInt.h"
#include "variables/VeskMenuState.h"

extern char** environ;

namespace vesk::testing {
namespace {

// A folder of its own under the temporary folder, removed at the end.
std::filesystem::path TestFolder(const std::string& tag) {
  return std::filesystem::temp_directory_path() /
         ("vesk-" + tag + "-" + std::to_string(getpid()) + "-" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

class ProgressAcrossLaunches : public MouseGameFixture {
 protected:
  ProgressAcrossLaunches() : base(TestFolder("xdg")) {
    shipped.folder = *app::DefaultDataFolder::Find(base.c_str(), nullptr);
  }
  ~ProgressAcrossLaunches() override {
    std::error_code ignored;
    std::filesystem::remove_all(base, ignored);
  }
  void OnMainMenu() {
    levelsLoaded = 0;
    data->onLevelLoaded->BindListener(VeskEvent::Callback([this] { ++levelsLoaded; }));

  }

  std::filesystem::path base;
  int levelsLoaded = 0;
};

TEST_F(ProgressAcrossLaunches, PlayingQuittingAndStartingAgainKeepsTheLevelAndTheDiamonds) {
  OnMainMenu();
  ASSERT_TRUE(StepUntil([&] { return Takes(MenuState::Main, "Main") && levelsLoaded == 1; }));
  EXPECT_EQ(data->levelNumber->value(), 1) << "a new player";
  EXPECT_EQ(data->diamondsOverallCount->value(), 0) << "a new player";

  // Into a level with the mouse. Its dives are MousePlay's to test (and a
  // scripted match may be lost): here the level is won at once, with the
  // diamonds its pickups would have counted, and the end screen is clicked
  // through with the mouse.
  Click(CentreOf("Play"));
  ASSERT_TRUE(StepUntil([&] { return ScreenShown(MenuState::Game); }));
  ASSERT_TRUE(data->gameManager.Exists());
  data->diamondsOverallCount->value(data->diamondsOverallCount->value() + 35);
  data->gameManager->LevelComplete(true);
  ASSERT_TRUE(StepUntil([&] { return Takes(MenuState::EndComplete, "EndComplete"); }));
  Click(CentreOf("Continue"));
  ASSERT_TRUE(StepUntil([&] { return Takes(MenuState::Main, "Main") && levelsLoaded == 2; }));
  const int level = data->levelNumber->value();
  const int diamonds = data->diamondsOverallCount->value();
  ASSERT_EQ(level, 2);
  ASSERT_GE(diamonds, 35);

  Quit();
  EXPECT_TRUE(std::filesystem::exists(shipped.folder / engine::SettingsStore::kFileName));
  ASSERT_NO_FATAL_FAILURE(Launch());
  OnMainMenu();
  ASSERT_TRUE(StepUntil([&] { return Takes(MenuState::Main, "Main") && levelsLoaded == 1; }));
  EXPECT_EQ(data->levelNumber->value(), level);
  EXPECT_EQ(data->diamondsOverallCount->value(), diamonds);
  EXPECT_EQ(CurrentLevel(), "Level " + std::to_string(level));
}

// The program under the test's X server, with a data folder chosen by its
// environment alone.
class ProgramDataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string xvfb = testsupport::FindXvfb();
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it); window tests skipped";
    ASSERT_TRUE(_server.Start(xvfb)) << "Xvfb did not start";
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(base, ignored);
  }
  // Runs vesk-dive with `arguments`, HOME set to `home` and XDG_DATA_HOME
  // to `xdg` unless empty; its exit code, -1 when it did not run.
  int Run(const std::vector<std::string>& arguments, const std::filesystem::path& home,
          const std::filesystem::path& xdg) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const std::string text = *entry;
      if (text.rfind("HOME=", 0) == 0 || text.rfind("XDG_DATA_HOME=", 0) == 0 || text.rfind("ASAN_OPTIONS=", 0) == 0)
        continue;
      environment.push_back(text);
    }
    environment.push_back("HOME=" + home.string());
    if (!xdg.empty()) environment.push_back("XDG_DATA_HOME=" + xdg.string());
    // The GL driver keeps allocations for the life of the process.
    environment.push_back("ASAN_OPTIONS=detect_leaks=0");
    std::vector<std::string> command = {VESK_DIVE_PROGRAM};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& part : command) argv.push_back(part.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& part : environment) envp.push_back(part.data());
    envp.push_back(nullptr);
    pid_t child = -1;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }
  std::filesystem::path Settings(const std::filesystem::path& folder) const {
    return folder / std::string(app::DefaultDataFolder::kFolderName) / engine::SettingsStore::kFileName;
  }

  testsupport::XServer _server;
  std::filesystem::path base = TestFolder("program");
};

TEST_F(ProgramDataFolder, AWindowedGameKeepsItsDataInTheUsersDataFolderAndAHeadlessOneInMemory) {
  const std::filesystem::path home = base / "home";
  const std::filesystem::path xdg = base / "xdg";
  const std::string shot = (base / "shot.png").string();
  std::filesystem::create_directories(home);
  const std::vector<std::string> window = {"--screenshot", shot, "--frames", "30"};

  ASSERT_EQ(Run(window, home, xdg), 0);
  EXPECT_TRUE(std::filesystem::exists(Settings(xdg))) << "$XDG_DATA_HOME first";
  EXPECT_FALSE(std::filesystem::exists(home / ".local"));

  ASSERT_EQ(Run(window, home, {}), 0);
  EXPECT_TRUE(std::filesystem::exists(Settings(home / ".local" / "share"))) << "else ~/.local/share";

  std::filesystem::remove_all(xdg);
  ASSERT_EQ(Run({"--headless", "--frames", "30"}, home, xdg), 0);
  EXPECT_FALSE(std::filesystem::exists(xdg)) << "headless keeps its data in memory";
}

}  // namespace
}  // namespace vesk::testing
