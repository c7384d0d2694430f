/*
 * Checks where the data folder is placed, how text files in it are written, read and deleted, and
 * how resources are found by name. The tests that touch files work under a TempFolder of their
 * own. Where refusals are counted, the console is switched off, a LogCapture collects the errors,
 * and the console is switched on again at the end of the test.
 */
#include "engine/services/DataFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/core/Log.h"
#include "engine/services/Resources.h"
#include "tests/engine/services/TempFolder.h"

namespace engine {
namespace {

TEST(DataFolderTest, ResolveTakesTheOptionThenTheXdgFolder) {
  struct Case {
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    std::string expected;
  };
  // Both spellings of the option beat the environment. An option with no value after it counts as
  // absent, and a relative XDG_DATA_HOME is passed over for HOME, so "relative" with HOME=/home/p
  // gives /home/p/.local/share/vesk-dive.
  const Case cases[] = {
      {{"--data-dir", "/tmp/a"}, {{"XDG_DATA_HOME", "/x"}}, "/tmp/a"},
      {{"--levels", "3", "--data-dir=/tmp/b"}, {{"HOME", "/home/p"}}, "/tmp/b"},
      {{"--data-dir"}, {{"XDG_DATA_HOME", "/x"}}, "/x/vesk-dive"},
      {{}, {{"XDG_DATA_HOME", "/x"}, {"HOME", "/home/p"}}, "/x/vesk-dive"},
      {{}, {{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/p"}}, "/home/p/.local/share/vesk-dive"},
      {{}, {{"HOME", "/home/p"}}, "/home/p/.local/share/vesk-dive"},
  };
  for (const Case& c : cases) {
    auto env = [&](const char* name) -> std::optional<std::string> {
      auto it = c.env.find(name);
      if (it == c.env.end()) return std::nullopt;
      return it->second;
    };
    EXPECT_EQ(DataFolder::Resolve(c.args, "vesk-dive", env), std::filesystem::path(c.expected)) << c.expected;
  }
}

TEST(DataFolderTest, TextFilesAreWrittenReadAndDeleted) {
  test::TempFolder temp;
  DataFolder folder(temp / "data");
  EXPECT_FALSE(folder.Exists("config.json"));
  // Filled beforehand to show that a failed read empties the string.
  std::string text = "stale";
  EXPECT_FALSE(folder.ReadText("config.json", text));
  EXPECT_EQ(text, "");

  const std::string utf8 = "{\"a\":\"\xC3\xA9t\xC3\xA9\"}\n";
  ASSERT_TRUE(folder.WriteText("config.json", utf8)) << "creates the folder";
  EXPECT_TRUE(folder.Exists("config.json"));
  ASSERT_TRUE(folder.ReadText("config.json", text));
  EXPECT_EQ(text, utf8);
  // Shorter than the first text, so leftovers of the old contents would show in the next read.
  ASSERT_TRUE(folder.WriteText("config.json", "{}"));
  ASSERT_TRUE(folder.ReadText("config.json", text));
  EXPECT_EQ(text, "{}");
  EXPECT_FALSE(std::filesystem::exists(temp / "data" / "config.json.tmp"));
  ASSERT_TRUE(folder.WriteText("sub/inner.txt", "x"));
  EXPECT_TRUE(folder.Exists("sub/inner.txt"));
  EXPECT_FALSE(folder.Exists("sub")) << "a folder is not a file";
  EXPECT_TRUE(folder.Delete("config.json"));
  EXPECT_FALSE(folder.Exists("config.json"));
}

TEST(DataFolderTest, NamesOutsideTheFolderAreRefused) {
  test::TempFolder temp;
  DataFolder folder(temp / "data");
  ASSERT_TRUE(folder.Ensure());
  Log::SetConsoleEnabled(false);
  LogCapture log;
  std::string text;
  // The third name starts inside the folder and climbs out of it: into a, back, then one above.
  for (const char* name : {"../escape.txt", "/etc/passwd", "a/../../b", ""}) {
    EXPECT_FALSE(folder.WriteText(name, "x")) << name;
    EXPECT_FALSE(folder.ReadText(name, text)) << name;
    EXPECT_FALSE(folder.Exists(name)) << name;
  }
  // Four names times three calls, one error each.
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 12);
  EXPECT_FALSE(std::filesystem::exists(temp / "escape.txt"));
  Log::SetConsoleEnabled(true);
}

TEST(ResourcesTest, TextResourcesAreFoundByNameWithoutExtension) {
  test::TempFolder temp;
  std::filesystem::create_directories(temp / "levels");
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // lookup.
  auto write = [&](const std::string& name, const std::string& text) { std::ofstream(temp / name) << text; };
  write("config.json", "{\"x\":\"1\"}");
  write("config.txt", "second");
  write("notes.txt", "plain");
  write("levels/one.json", "[1]");
  Resources resources(temp.Path());
  EXPECT_EQ(resources.LoadText("config"), "{\"x\":\"1\"}") << "first in name order";
  EXPECT_EQ(resources.LoadText("config.txt"), "second") << "an exact name wins";
  EXPECT_EQ(resources.LoadText("notes"), "plain");
  EXPECT_EQ(resources.LoadText("levels/one"), "[1]");
  EXPECT_EQ(resources.LoadText("missing"), std::nullopt);
  EXPECT_EQ(resources.LoadText("levels"), std::nullopt) << "a folder is no resource";
  Log::SetConsoleEnabled(false);
  // Capturing starts after the plain misses, so the count covers the refused name alone.
  LogCapture log;
  EXPECT_EQ(resources.LoadText("../config"), std::nullopt);
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
  Log::SetConsoleEnabled(true);
  EXPECT_EQ(Resources::DefaultFolder().filename(), "resources");
}

}  // namespace
}  // namespace engine
