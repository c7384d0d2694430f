/*
 * Checks how a path becomes a command for the file browser of Windows, the Mac and other desktops.
 * The builders WinStart, MacStart and DesktopStart return a ProgramStart of program, text and
 * arguments, which is compared directly. The opening calls hand theirs to a starter, and here a
 * recording one keeps them so that no browser appears. A real folder and file exist on disk during
 * each test, since the result depends on which of the two a path names.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/Services.h"
#include "framework/tools/OpenInBrowser.h"
#include "framework/tools/ProgramStarter.h"

namespace vesk::testing {
namespace {

namespace fs = std::filesystem;

// Records what would be started; answers `result`.
class RecordingStarter : public ProgramStarter {
 public:
  bool result = true;
  std::vector<ProgramStart> starts;
  // Records before answering, so a refused start is counted as well.
  bool Start(const ProgramStart& start) override {
    starts.push_back(start);
    return result;
  }
};

class OpenInBrowserTest : public ::testing::Test {
 protected:
  // The process id keeps test processes running at the same time out of each other's folder.
  OpenInBrowserTest() {
    folder = fs::temp_directory_path() / ("vesk-open-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    file = (folder / "log.txt").string();
    std::ofstream(file) << "x";
  }
  ~OpenInBrowserTest() override {
    // The overload with an error code reports a failed removal there instead of throwing, which a
    // destructor must not do.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  fs::path folder;
  std::string file;
  RecordingStarter starter;
};

TEST_F(OpenInBrowserTest, WindowsOpensFoldersAndSelectsFilesWithBackslashes) {
  struct Case {
    std::string path, text;
  };
  // Only an existing folder gets /root. The path "a/b/" names nothing on disk, so it is selected
  // like a file and keeps its trailing separator.
  const Case cases[] = {
      {"C:/Data/log.txt", "/select,C:\\Data\\log.txt"},
      {".", "/root,."},
      {"a/b/", "/select,a\\b\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(OpenInBrowser::WinStart(c.path), (ProgramStart{"explorer.exe", c.text, {c.text}}));
  }
}

TEST_F(OpenInBrowserTest, MacQuotesThePathAndRevealsFiles) {
  const std::string dir = folder.string();
  struct Case {
    std::string path, text;
    std::vector<std::string> arguments;
  };
  // The text carries quotes around the path, while the argument list holds the bare path as one
  // element. The lone quote in the last case is left single in the text and strips down to an
  // empty argument, which is not made absolute.
  const Case cases[] = {
      {dir, "\"" + dir + "\"", {dir}},
      {file, "-R \"" + file + "\"", {"-R", file}},
      // Already quoted: the folder test sees the quotes, so it is a file.
      {"\"" + dir + "\"", "-R \"" + dir + "\"", {"-R", dir}},
      // Relative: started made absolute, against the working folder.
      {"C:\\Data\\log.txt", "-R \"C:/Data/log.txt\"", {"-R", (fs::current_path() / "C:/Data/log.txt").string()}},
      // A quote inside the path stays inside its one argument.
      {"/tmp/a\" --args \"b", "-R \"/tmp/a\" --args \"b\"", {"-R", "/tmp/a\" --args \"b"}},
      {"\"", "-R \"", {"-R", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(OpenInBrowser::MacStart(c.path), (ProgramStart{"open", c.text, c.arguments}));
  }
}

TEST_F(OpenInBrowserTest, OtherDesktopsOpenTheFileAddressOfTheFolderOrTheFilesFolder) {
  const std::string dir = folder.string();
  // Must exist before the cases run: as a folder it is opened itself, whereas a missing path would
  // open its parent.
  fs::create_directories(folder / "my notes");
  struct Case {
    std::string path, address;
  };
  const Case cases[] = {
      {dir, "file://" + dir},
      {file, "file://" + dir},
      {dir + "/my notes", "file://" + dir + "/my%20notes"},
      {dir + "/my notes/../log.txt", "file://" + dir},
      // Relative paths are taken against the working folder.
      {"notes.txt", "file://" + dir},
      {"-rf/notes.txt", "file://" + dir + "/-rf"},
      // A path that looks like an address is a local path all the same.
      {"https://host/share/notes.txt", "file://" + dir + "/https%3A/host/share"},
      {"smb://host/share/file.txt", "file://" + dir + "/smb%3A/host/share"},
      {"file:///etc/passwd", "file://" + dir + "/file%3A/etc"},
  };
  // The working folder belongs to the whole process, so it is put back at the end, before the
  // fixture removes the folder it points to.
  const fs::path working = fs::current_path();
  fs::current_path(folder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(OpenInBrowser::DesktopStart(c.path), (ProgramStart{"xdg-open", c.address, {c.address}}));
  }
  // The Mac's opener is given the absolute path, never the address.
  EXPECT_EQ(OpenInBrowser::MacStart("https://host/share/notes.txt").arguments,
            (std::vector<std::string>{"-R", dir + "/https:/host/share/notes.txt"}));
  // Made absolute, the path starts with a slash and cannot be read as an option of the opener.
  EXPECT_EQ(OpenInBrowser::MacStart("-W").arguments, (std::vector<std::string>{"-R", dir + "/-W"}));
  fs::current_path(working);
}

TEST_F(OpenInBrowserTest, OpenPicksTheCommandFromTheOperatingSystemText) {
  engine::Engine context;
  struct Case {
    const char* system;
    const char* program;
    bool windows, mac;
  };
  const Case cases[] = {{"Windows 10  (10.0.19045) 64bit", "explorer.exe", true, false},
                        {"Mac OS X 14.2.1", "open", false, true},
                        {"Linux 6.1.0-13-amd64 Debian GNU/Linux 12", "xdg-open", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.system);
    engine::Services::Current().Device().operatingSystem = c.system;
    EXPECT_EQ(OpenInBrowser::IsInWinOS(), c.windows);
    EXPECT_EQ(OpenInBrowser::IsInMacOS(), c.mac);
    // The starter is shared by all cases, so without clearing the count of one would hold for the
    // first case only.
    starter.starts.clear();
    OpenInBrowser::Open(file, starter);
    ASSERT_EQ(starter.starts.size(), 1u);
    EXPECT_EQ(starter.starts[0].program, c.program);
  }
}

TEST_F(OpenInBrowserTest, AProgramThatDoesNotStartIsIgnored) {
  starter.result = false;
  OpenInBrowser::OpenInWin(file, starter);
  OpenInBrowser::OpenInMac(file, starter);
  OpenInBrowser::OpenInDesktop(file, starter);
  // One start for each call: a refusal leads neither to a second attempt nor to another program.
  EXPECT_EQ(starter.starts.size(), 3u);
}

TEST_F(OpenInBrowserTest, ThePlatformStarterTellsWhetherTheProgramRuns) {
  ProgramStarter& platform = ProgramStarter::Platform();
  EXPECT_TRUE(platform.Start({"true", "", {}}));
  EXPECT_TRUE(platform.Start({"sh", "-c exit", {"-c", "exit 3"}}));  // runs; its exit code is its own
  EXPECT_FALSE(platform.Start({"vesk-no-such-program", "", {}}));
  // The fixture wrote this file as plain text without execute permission, so it exists but cannot
  // be run.
  EXPECT_FALSE(platform.Start({file, "", {}}));  // not executable
  EXPECT_FALSE(platform.Start({"", "", {}}));
}

}  // namespace
}  // namespace vesk::testing
