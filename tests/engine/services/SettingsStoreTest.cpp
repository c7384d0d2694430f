#include "engine/services/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>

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

// A slot writes what the keyed setter writes, survives inserts of other keys
// (and the rehashes they bring), and goes stale with every operation that
// may drop its key's value; a slot of another store is never live.
TEST_F(SettingsStoreTest, SlotsWriteLikeKeysAndGoStaleWhenTheirValueMayGo) {
  struct Case {
    const char* name;
    void (*drop)(SettingsStore& store, const std::filesystem::path& file);
  };
  const Case cases[] = {
      {"DeleteKey", [](SettingsStore& s, const std::filesystem::path&) { s.DeleteKey("score"); }},
      {"DeleteAll", [](SettingsStore& s, const std::filesystem::path&) { s.DeleteAll(); }},
      {"Load", [](SettingsStore& s, const std::filesystem::path&) { s.Load(); }},
      {"Open", [](SettingsStore& s, const std::filesystem::path& file) { s.Open(file); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsStore store(File());
    EXPECT_FALSE(store.IsLive(store.FindSlot("score"))) << "no slot for a missing key";
    store.SetInt("score", 1);
    const SettingsStore::Slot slot = store.FindSlot("score");
    ASSERT_TRUE(store.IsLive(slot));
    for (int i = 0; i < 200; ++i) store.SetInt("other" + std::to_string(i), i);
    ASSERT_TRUE(store.IsLive(slot));
    ASSERT_TRUE(store.Flush());
    store.SetInt(slot, 5);
    EXPECT_EQ(store.GetInt("score"), 5);
    EXPECT_TRUE(store.IsDirty());
    store.SetFloat(slot, 2.5f);
    EXPECT_EQ(store.GetFloat("score"), 2.5f) << "the slot's value changes kind like a keyed write";
    store.DeleteKey("missing");
    EXPECT_TRUE(store.IsLive(slot)) << "deleting a missing key drops nothing";

    c.drop(store, File());
    EXPECT_FALSE(store.IsLive(slot));
    SettingsStore other;
    other.SetInt("score", 1);
    EXPECT_FALSE(other.IsLive(store.FindSlot("score")));
  }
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

// A damaged file (one flipped bit, a cut, an empty file) is moved aside under
// a name of its own, never written over; the warning names where it went and
// the fresh store is written in its place.
TEST_F(SettingsStoreTest, DamagedFileIsSetAsideAndAFreshStoreStarts) {
  std::string good;
  {
    SettingsStore writer(File());
    writer.SetString("key", "value");
    writer.SetInt("n", 5);
    ASSERT_TRUE(writer.Flush());
    ASSERT_TRUE(AtomicFile::ReadAll(File(), good));
  }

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

  for (size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE(i);
    std::filesystem::remove_all(_folder.Path());
    std::filesystem::create_directories(_folder.Path());
    ASSERT_TRUE(AtomicFile::Replace(File(), damaged[i]));
    LogCapture log;
    SettingsStore store(File());
    EXPECT_FALSE(store.Load());
    EXPECT_EQ(store.LastLoad(), SettingsStore::LoadResult::SetAside);
    EXPECT_EQ(store.Count(), 0u);
    const std::filesystem::path aside = _folder / "settings.dat.damaged";
    EXPECT_EQ(store.DamagedCopy(), aside);
    std::string kept;
    ASSERT_TRUE(AtomicFile::ReadAll(aside, kept));
    EXPECT_EQ(kept, damaged[i]) << "the damaged bytes are kept as they were";
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_EQ(log.Count(LogLevel::Warning, "SettingsStore: the settings file " + File().string() +
                                               " is damaged; it is kept as " + aside.string() +
                                               " and a fresh store starts"),
              1);
    store.SetInt("fresh", 1);
    ASSERT_TRUE(store.Flush());
    SettingsStore reopened(File());
    store.Open({});  // lets the reopened store take the lock
    EXPECT_TRUE(reopened.Load());
    EXPECT_EQ(reopened.GetInt("fresh"), 1);
  }

  // A second damaged file goes beside the first, never over it.
  ASSERT_TRUE(AtomicFile::Replace(File(), "again"));
  SettingsStore store(File());
  EXPECT_FALSE(store.Load());
  EXPECT_EQ(store.DamagedCopy(), _folder / "settings.dat.damaged-2");
  std::string first;
  ASSERT_TRUE(AtomicFile::ReadAll(_folder / "settings.dat.damaged", first));
  EXPECT_EQ(first, damaged.back());
}

// A FIFO (or a folder) where the file should be: refused at once, with a
// warning, left as it is, and never written over.
TEST_F(SettingsStoreTest, NonRegularFileIsRefusedAtOnceAndLeftAlone) {
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "fifo" : "folder");
    std::filesystem::remove_all(File());
    if (fifo) {
      ASSERT_EQ(::mkfifo(File().c_str(), 0644), 0);
    } else {
      std::filesystem::create_directory(File());
    }
    LogCapture log;
    SettingsStore store(File());
    EXPECT_FALSE(store.Load()) << "returns instead of waiting for a writer";
    EXPECT_EQ(store.LastLoad(), SettingsStore::LoadResult::Refused);
    EXPECT_FALSE(store.WritesFile());
    EXPECT_EQ(log.Count(LogLevel::Warning, "SettingsStore: the settings file " + File().string() +
                                               " is not a regular file; it is left as it is and the settings "
                                               "stay in memory"),
              1);
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(std::filesystem::is_fifo(File()), fifo);
    EXPECT_EQ(std::filesystem::is_directory(File()), !fifo);
    std::string bytes;
    EXPECT_FALSE(AtomicFile::ReadAll(File(), bytes)) << "the reader refuses it too";
  }
}

// Two stores on one file: the first holds the lock and writes; the second
// reads what is there and keeps its changes in memory, so nothing ever
// writes over the other's file. Once the first goes, a new store writes.
TEST_F(SettingsStoreTest, ASecondStoreOnTheFileReadsButNeverWrites) {
  auto first = std::make_unique<SettingsStore>(File());
  ASSERT_TRUE(first->Load());
  first->SetInt("level", 4);
  ASSERT_TRUE(first->Flush());

  LogCapture log;
  SettingsStore second(File());
  EXPECT_TRUE(second.Load()) << "what the file holds is read";
  EXPECT_EQ(second.LastLoad(), SettingsStore::LoadResult::InUse);
  EXPECT_EQ(second.GetInt("level"), 4) << "the progress is read";
  EXPECT_EQ(log.Count(LogLevel::Warning, "SettingsStore: the settings file " + File().string() +
                                             " is in use by another copy of the program; changes to the settings "
                                             "stay in memory"),
            1);
  second.SetInt("level", 9);
  EXPECT_TRUE(second.Flush());
  EXPECT_FALSE(second.IsDirty());
  EXPECT_EQ(second.GetInt("level"), 9);

  // A store that writes without loading first finds the lock at its flush.
  SettingsStore third(File());
  third.SetInt("level", 11);
  EXPECT_TRUE(third.Flush());
  EXPECT_FALSE(third.WritesFile());

  first->SetInt("level", 5);
  ASSERT_TRUE(first->Flush());
  first.reset();
  SettingsStore next(File());
  ASSERT_TRUE(next.Load());
  EXPECT_EQ(next.GetInt("level"), 5);
  next.SetInt("level", 6);
  EXPECT_TRUE(next.Flush());
  EXPECT_TRUE(next.WritesFile());
}

// Child processes that each run `work` and exit with its result; reaped
// (killed first if still running) when the object goes.
class Children {
 public:
  ~Children() {
    for (const pid_t pid : _pids) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }
  void Start(const std::function<int()>& work) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(work());
    if (pid > 0) _pids.push_back(pid);
  }
  size_t Started() const { return _pids.size(); }
  // True once every child has ended; their exit codes go to `codes`.
  bool Ended(std::vector<int>& codes) {
    for (size_t i = 0; i < _pids.size();) {
      int status = 0;
      if (::waitpid(_pids[i], &status, WNOHANG) == _pids[i]) {
        codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        _pids.erase(_pids.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
    return _pids.empty();
  }

 private:
  std::vector<pid_t> _pids;
};

// Reads `file` in a loop until every child has ended; counts the reads that
// found a file and those of them that `whole` refused.
void ReadWhileChildrenWrite(const std::filesystem::path& file, Children& children, std::vector<int>& codes,
                            const std::function<bool(const std::string&)>& whole, int& reads, int& broken) {
  reads = broken = 0;
  while (!children.Ended(codes)) {
    std::string bytes;
    if (!AtomicFile::ReadAll(file, bytes)) continue;
    ++reads;
    if (!whole(bytes)) ++broken;
  }
}

// Two writers replacing one file at once, as two copies of the program do:
// each write has a temporary file of its own, so every read finds one
// writer's whole contents and nothing is left behind.
TEST_F(SettingsStoreTest, ConcurrentReplacesOfOneFileNeverMix) {
  const auto contents = [](int id, int i) { return std::string(4096 + (i % 7) * 512, static_cast<char>('a' + id)); };
  Children children;
  for (int id = 0; id < 2; ++id) {
    children.Start([&, id] {
      int failed = 0;
      for (int i = 0; i < 400; ++i) failed += AtomicFile::Replace(File(), contents(id, i)) ? 0 : 1;
      return failed == 0 ? 0 : 1;
    });
  }
  ASSERT_EQ(children.Started(), 2u);
  std::vector<int> codes;
  int reads = 0;
  int broken = 0;
  ReadWhileChildrenWrite(
      File(), children, codes,
      [&](const std::string& bytes) {
        for (int id = 0; id < 2; ++id) {
          for (int i = 0; i < 7; ++i) {
            if (bytes == contents(id, i)) return true;
          }
        }
        return false;
      },
      reads, broken);
  EXPECT_EQ(codes, (std::vector<int>{0, 0})) << "no write failed (\"cannot rename\")";
  EXPECT_GT(reads, 0);
  EXPECT_EQ(broken, 0);
  EXPECT_TRUE(AtomicFile::LeftoverTemporaries(File()).empty());
}

// Two processes each with a store on one file, both writing and flushing in
// a loop while this one loads it: every load finds a whole store, and only
// one of the two ever writes (the other is told the file is in use).
TEST_F(SettingsStoreTest, TwoStoresOnOneFileNeverLeaveAnUnloadableFile) {
  // Both load before either writes: neither may finish before the other
  // has opened the file.
  int ready[2];
  int go[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(go), 0);
  Children children;
  for (int id = 1; id <= 2; ++id) {
    children.Start([&, id] {
      ::close(go[1]);
      SettingsStore store(File());
      store.Load();
      const char byte = 1;
      char ignored;
      if (::write(ready[1], &byte, 1) != 1 || ::read(go[0], &ignored, 1) != 0) return 2;
      for (int i = 0; i < 300; ++i) {
        store.SetInt("writer", id);
        store.SetString("payload", std::string(4096 + i, static_cast<char>('a' + id)));
        store.Flush();
      }
      return store.WritesFile() ? 1 : 0;
    });
  }
  for (int seen = 0; seen < 2; ++seen) {
    char byte;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  }
  ::close(go[1]);  // the end of the pipe lets both go
  ::close(go[0]);
  ::close(ready[0]);
  ::close(ready[1]);
  std::vector<int> codes;
  int reads = 0;
  int broken = 0;
  ReadWhileChildrenWrite(
      File(), children, codes,
      [](const std::string& bytes) {
        SettingsStore::Map values;
        return SettingsStore::Deserialize(bytes, values);
      },
      reads, broken);
  ASSERT_EQ(codes.size(), 2u);
  EXPECT_EQ(codes[0] + codes[1], 1) << "exactly one store wrote the file";
  EXPECT_GT(reads, 0);
  EXPECT_EQ(broken, 0);
  SettingsStore after(File());
  EXPECT_TRUE(after.Load());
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
    EXPECT_TRUE(AtomicFile::LeftoverTemporaries(File()).empty()) << "the sole writer clears what a kill left";
    const int32_t first = store.GetInt("first");
    ASSERT_GE(first, 2 + round * 3);
    EXPECT_EQ(store.GetInt("last"), first);
    EXPECT_EQ(store.GetFloat("half"), static_cast<float>(first) / 2.0f);
    EXPECT_EQ(store.GetString("payload"), std::string(256 * 1024, static_cast<char>('a' + first % 26)));
  }
}

}  // namespace
}  // namespace engine
