#include "engine/services/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "engine/core/Log.h"
#include "engine/services/AtomicFile.h"
#include "tests/engine/services/TempFolder.h"

namespace engine {
namespace {

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetConsoleEnabled(false); }
  void TearDown() override { Log::SetConsoleEnabled(true); }
  std::filesystem::path File() const { return _folder / std::string(SettingsStore::kFileName); }
  test::TempFolder _folder;
};

TEST_F(SettingsStoreTest, ValuesSurviveAFlushAndReload) {
  {
    SettingsStore store(File());
    ASSERT_TRUE(store.Load());
    store.SetInt("VeskVarlevelNumber", -7);
    store.SetFloat("VeskVartotalPlaytime", 12.25f);
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetString("StoredUsernames", std::string("a,\0b,\xff\xfe", 7));
    store.SetString("", "empty key");
    store.SetInt("overwritten", 1);
    store.SetString("overwritten", "now a text");
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(store.IsDirty());
  }
  SettingsStore reopened(File());
  ASSERT_TRUE(reopened.Load());
  EXPECT_EQ(reopened.Count(), 6u);
  EXPECT_EQ(reopened.GetInt("VeskVarlevelNumber"), -7);
  EXPECT_EQ(reopened.GetFloat("VeskVartotalPlaytime"), 12.25f);
  EXPECT_TRUE(std::isnan(reopened.GetFloat("nan")));
  EXPECT_EQ(reopened.GetString("StoredUsernames"), std::string("a,\0b,\xff\xfe", 7));
  EXPECT_EQ(reopened.GetString(""), "empty key");
  EXPECT_EQ(reopened.GetString("overwritten"), "now a text");
}

TEST_F(SettingsStoreTest, MissingOrOtherTypeReadsAsDefault) {
  SettingsStore store;
  store.SetInt("int", 3);
  store.SetFloat("float", 2.5f);
  store.SetString("text", "7");
  struct Case {
    const char* key;
    int32_t intRead;
    float floatRead;
    std::string textRead;
  };
  const Case cases[] = {
      {"int", 3, -1.0f, "dflt"},
      {"float", -1, 2.5f, "dflt"},
      {"text", -1, -1.0f, "7"},
      {"missing", -1, -1.0f, "dflt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.GetInt(c.key, -1), c.intRead);
    EXPECT_EQ(store.GetFloat(c.key, -1.0f), c.floatRead);
    EXPECT_EQ(store.GetString(c.key, "dflt"), c.textRead);
  }
  EXPECT_EQ(store.GetInt("missing"), 0);
  EXPECT_EQ(store.GetFloat("text"), 0.0f);
  EXPECT_EQ(store.GetString("int"), "");
}

TEST_F(SettingsStoreTest, DeleteOneAndAllReachTheFile) {
  SettingsStore store(File());
  store.SetInt("a", 1);
  store.SetInt("b", 2);
  store.DeleteKey("a");
  store.DeleteKey("never there");
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_TRUE(store.HasKey("b"));
  ASSERT_TRUE(store.Flush());
  {
    SettingsStore reopened(File());
    ASSERT_TRUE(reopened.Load());
    EXPECT_FALSE(reopened.HasKey("a"));
    EXPECT_EQ(reopened.GetInt("b"), 2);
  }
  store.DeleteAll();
  EXPECT_TRUE(store.IsDirty());
  ASSERT_TRUE(store.Flush());
  SettingsStore reopened(File());
  ASSERT_TRUE(reopened.Load());
  EXPECT_EQ(reopened.Count(), 0u);
}

TEST_F(SettingsStoreTest, TickFlushesWhenDirtyAtMostOncePerSecond) {
  SettingsStore store(File());
  auto onDisk = [&] {
    SettingsStore reader(File());
    reader.Load();
    return reader.GetInt("frame", -1);
  };
  store.Tick(0.0);
  EXPECT_FALSE(std::filesystem::exists(File())) << "nothing to write yet";

  store.SetInt("frame", 1);
  store.Tick(0.1);  // first dirty tick writes at once
  EXPECT_EQ(onDisk(), 1);
  store.SetInt("frame", 2);
  store.Tick(0.6);
  store.Tick(1.09);
  EXPECT_EQ(onDisk(), 1) << "written again within a second";
  store.Tick(1.1);
  EXPECT_EQ(onDisk(), 2);
  store.Tick(5.0);
  EXPECT_FALSE(store.IsDirty());

  store.SetInt("frame", 3);  // focus loss or quit: no waiting
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(onDisk(), 3);
}

TEST_F(SettingsStoreTest, DamagedFileLoadsEmptyAndIsReplacedAtTheNextFlush) {
  SettingsStore writer(File());
  writer.SetString("key", "value");
  writer.SetInt("n", 5);
  ASSERT_TRUE(writer.Flush());
  std::string good;
  ASSERT_TRUE(AtomicFile::ReadAll(File(), good));

  std::vector<std::string> damaged = {
      "",
      "VSKS",
      good.substr(0, good.size() - 1),
      good + "x",
  };
  for (size_t i = 0; i < good.size(); i += 3) {
    std::string flipped = good;
    flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
    damaged.push_back(flipped);
  }
  // A well-formed checksum over a count that promises more entries than the
  // bytes can hold must not make the reader reserve or read past the end.
  std::string huge = good.substr(0, 8) + std::string("\xff\xff\xff\x7f", 4);
  damaged.push_back(huge);

  LogCapture log;
  for (const std::string& bytes : damaged) {
    ASSERT_TRUE(AtomicFile::Replace(File(), bytes));
    SettingsStore store(File());
    EXPECT_FALSE(store.Load());
    EXPECT_EQ(store.Count(), 0u);
  }
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), static_cast<int>(damaged.size()));

  SettingsStore store(File());
  store.Load();
  store.SetInt("fresh", 1);
  ASSERT_TRUE(store.Flush());
  SettingsStore reopened(File());
  EXPECT_TRUE(reopened.Load());
  EXPECT_EQ(reopened.GetInt("fresh"), 1);
}

TEST_F(SettingsStoreTest, FailedFlushStaysDirtyAndRetries) {
  const auto file = _folder / "missing-folder" / "settings.dat";
  SettingsStore store(file);
  store.SetInt("a", 1);
  LogCapture log;
  EXPECT_FALSE(store.Flush());
  EXPECT_FALSE(store.Flush());
  EXPECT_TRUE(store.IsDirty());
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1) << "a lasting failure is reported once";
  std::filesystem::create_directories(file.parent_path());
  EXPECT_TRUE(store.Flush());
  EXPECT_FALSE(store.IsDirty());
}

// A child process writes and flushes in a loop and is killed with SIGKILL at
// some point of its loop; the store it leaves must load and hold one earlier,
// complete state: every key from the same iteration.
TEST_F(SettingsStoreTest, KilledMidFlushLeavesAConsistentEarlierState) {
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    std::filesystem::remove(File());
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      SettingsStore store(File());
      for (int i = 1; i <= 100000; ++i) {
        store.SetInt("first", i);
        // A large value makes each flush long enough to be hit mid-write.
        store.SetString("payload", std::string(256 * 1024, static_cast<char>('a' + i % 26)));
        store.SetFloat("half", static_cast<float>(i) / 2.0f);
        store.SetInt("last", i);
        store.Flush();
        const char done = 1;
        if (::write(pipeFds[1], &done, 1) != 1) break;
      }
      ::_exit(0);
    }
    ::close(pipeFds[1]);
    // Whatever happens below, the child does not outlive this round.
    struct Reaper {
      pid_t pid;
      int fd;
      ~Reaper() {
        if (pid > 0) {
          ::kill(pid, SIGKILL);
          ::waitpid(pid, nullptr, 0);
        }
        ::close(fd);
      }
    } reaper{child, pipeFds[0]};
    // Let the child finish a few flushes (more each round), then kill it in
    // the middle of whatever it is doing.
    for (int seen = 0; seen < 2 + round * 3;) {
      char b;
      const ssize_t n = ::read(pipeFds[0], &b, 1);
      ASSERT_EQ(n, 1);
      ++seen;
    }
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    reaper.pid = 0;
    ASSERT_TRUE(WIFSIGNALED(status));

    SettingsStore store(File());
    ASSERT_TRUE(store.Load());
    const int32_t first = store.GetInt("first");
    ASSERT_GE(first, 2 + round * 3);
    EXPECT_EQ(store.GetInt("last"), first);
    EXPECT_EQ(store.GetFloat("half"), static_cast<float>(first) / 2.0f);
    EXPECT_EQ(store.GetString("payload"), std::string(256 * 1024, static_cast<char>('a' + first % 26)));
  }
}

}  // namespace
}  // namespace engine
