// The remote-values load sequence: download, stored copy, built-in fallback,
// the game-data flags and the update that makes the variables choose.

#include "variables/RemoteVariablesManager.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "game/GameData.h"
#include "tests/engine/services/TempFolder.h"
#include "variables/VeskAssets.h"
#include "variables/VeskBool.h"
#include "variables/VeskInt.h"

namespace vesk {
namespace {

using engine::LogLevel;

// The download offers 7 and the stored copy 3, while the variable's default is 1, so the final
// value of speed tells which source was used.
constexpr const char* kGoodFile = R"({"speed":"{\"values\":[7]}"})";
constexpr const char* kStoredFile = R"({"speed":"{\"values\":[3]}"})";

// A cpp-httplib server on 127.0.0.1 answering every GET with the status and
// body the test sets, and recording the paths asked for.
class RemoteValuesServer {
 public:
  RemoteValuesServer() {
    _server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
      // The handler runs on a thread of the server while the test thread may call Answer or Paths,
      // so the status, body and paths are touched only under the mutex.
      std::lock_guard lock(_mutex);
      _paths.push_back(request.path);
      response.status = _status;
      response.set_content(_body, "application/json");
    });
    // One request per connection, so that stopping never waits on an idle
    // keep-alive connection.
    _server.set_keep_alive_max_count(1);
    // The port is bound before the thread starts, so _port is final by the time Base can be
    // called. The wait below keeps the constructor from returning before the server runs.
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    
  }
  ~RemoteValuesServer() {
    // Stopping first makes listen_after_bind return; otherwise the join would wait for ever.
    _server.stop();
    _thread.join();
  }
  void Answer(int status, std::string body) {
    std::lock_guard lock(_mutex);
    _status = status;
    _body = std::move(body);
  }
  // Returns a copy made under the lock, so the caller can read it while further requests are
  // recorded.
  std::vector<std::string> Paths() {
    std::lock_guard lock(_mutex);
    return _paths;
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(_port); }

 private:
  httplib::Server _server;
  // Guards _status, _body and _paths. The port needs no lock, as it is written once, before the
  // thread exists.
  std::mutex _mutex;
  int _status = 200;
  std::string _body;
  std::vector<std::string> _paths;
  int _port = 0;
  std::thread _thread;
};

class RemoteVariablesManagerTest : public ::testing::Test {
 protected:
  // The engine is created first because the services, the objects and the listeners below belong
  // to the current context. Both folders are temporary, so each test starts without a stored copy
  // or a resource.
  RemoteVariablesManagerTest() {
    engine::Log::SetConsoleEnabled(false);
    context = std::make_unique<engine::Engine>();
    engine::Services& services = engine::Services::Current();
    services.OpenDataFolder(dataFolder.Path());
    services.SetResources(engine::Resources(resourceFolder.Path()));
    // The identifier and version form the name of the requested file: here
    // /data/com.studio.dive_1.2.json.
    services.Device().identifier = "com.studio.dive";
    services.Device().version = "1.2";

    data = engine::Object::Create<GameData>("GameData");
    data->hasLoadedRemoteVariables = Flag("hasLoadedRemoteVariables");
    data->isLoadingRemoteVariables = Flag("isLoadingRemoteVariables");

    speed = engine::Object::Create<VeskInt>();
    speed->SetName("speed");
    // Name, type and default are in place before OnAssetEnabled runs, so the variable is enabled
    // with its full setup.
    speed->type = VeskDataAsset::VeskVarType::SmartRemote;
    speed->_defaultValue = 1;
    speed->OnAssetEnabled();
    // Journals any notification from speed. The download test expects no "speed=" entry, which is
    // how it shows that choosing a remote value notifies nobody.
    speed->BindListener(VeskInt::Callback([this] { journal.push_back("speed=" + speed->GetStringValue()); }));
    // Added after speed is enabled. The failing-receiver test counts on speed's reload running
    // before this receiver, so that a failure there leaves no "update" in the journal.
    RemoteVariablesManager::OnRemoteVariablesUpdate().Add([this] {
      journal.push_back("update");
      updateFrame = engine::Time::Current().FrameCount();
    });
    // Drops what the setup logged, so that the tests see only messages of the load sequence.
    log.Clear();
  }
  ~RemoteVariablesManagerTest() override {
    // The engine goes first, while the journal, the log capture and the folders still exist. Left
    // to member destruction, the journal and the log would be gone before it.
    context.reset();
    engine::Log::SetConsoleEnabled(true);
  }

  // Creates a flag whose notifications enter the journal as name=value. It is bound before a
  // manager exists, so even the manager's first write is recorded.
  VeskBool* Flag(const std::string& name) {
    VeskBool* flag = VeskAssets::Create<VeskBool>(name);
    flag->BindListener(VeskBool::Callback([this, flag] { journal.push_back(flag->Name() + "=" + flag->GetStringValue()); }));
    return flag;
  }
  RemoteVariablesManager& AddManager(const std::string& address) {
    auto* object = engine::GameObject::Create("RemoteVariables");
    // As long as the object is inactive the manager does not wake, so the data asset, address and
    // timeout are set before the sequence can start.
    object->SetActive(false);
    auto* manager = object->AddComponent<RemoteVariablesManager>();
    manager->gameDataAsset = data;
    manager->serverAddress = address;
    // Generous: a loaded test machine may need more than the shipped second.
    manager->requestTimeoutSeconds = 20.0;
    object->SetActive(true);
    return *manager;
  }
  // Steps frames, letting the loopback server answer, until the sequence
  // has ended (bounded).
  void RunSequence() {
    for (int i = 0; i < 4000 && !RemoteVariablesManager::HasLoaded(); ++i) {
      engine::Services::Current().Http().Wait(5);
      context->StepFrame(1.0 / 60.0);
      // The test on loadedFrame keeps the first frame after which the flag is seen true; later
      // passes do not overwrite it.
      if (data->hasLoadedRemoteVariables->value() && loadedFrame < 0) {
        loadedFrame = engine::Time::Current().FrameCount();
      }
    }
    // A failed ASSERT leaves only this helper, not the calling test, whose own checks still run.
    ASSERT_TRUE(RemoteVariablesManager::HasLoaded());
  }
  void WriteFile(const std::filesystem::path& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // manager reads it. Binary mode keeps the bytes as given.
    std::ofstream(path, std::ios::binary) << text;
  }
  std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool LoggedStartingWith(LogLevel level, const std::string& prefix) const {
    for (const engine::LogEntry& entry : log.Entries()) {
      // Looks for the prefix at position 0 only, since these messages end in a detail that varies
      // with the failure.
      if (entry.level == level && entry.message.rfind(prefix, 0) == 0) return true;
    }
    return false;
  }

  // Declared before the engine context, so the folders outlive it.
  engine::test::TempFolder dataFolder;
  engine::test::TempFolder resourceFolder;
  std::unique_ptr<engine::Engine> context;
  engine::LogCapture log;
  GameData* data = nullptr;
  VeskInt* speed = nullptr;
  std::vector<std::string> journal;
  // Frame numbers of the update and of the first sight of the loaded flag; -1 means not seen yet.
  std::int64_t updateFrame = -1;
  std::int64_t loadedFrame = -1;
};

TEST_F(RemoteVariablesManagerTest, DownloadIsStoredLoadedAndChosenWithTheFlagsInOrder) {
  RemoteValuesServer server;
  server.Answer(200, kGoodFile);
  // The address ends in a slash here, and the path expected below still has a single one at its
  // start.
  AddManager(server.Base() + "/");
  RunSequence();

  EXPECT_EQ(server.Paths(), std::vector<std::string>{"/data/com.studio.dive_1.2.json"});
  EXPECT_EQ(ReadFile(dataFolder / "config.json"), kGoodFile);
  EXPECT_EQ(speed->value(), 7);
  EXPECT_EQ(RemoteVariablesManager::myRemoteVariables()["speed"], "7");
  // The chosen value is also kept in the settings store, under "VeskVar" followed by the
  // variable's name.
  EXPECT_EQ(engine::SettingsStore::Current().GetInt("VeskVarspeed"), 7);
  // The choice notifies nobody; the flags are ordinary writes around it.
  EXPECT_EQ(journal, (std::vector<std::string>{"hasLoadedRemoteVariables=False", "isLoadingRemoteVariables=True",
                                               "update", "isLoadingRemoteVariables=False",
                                               "hasLoadedRemoteVariables=True"}));
  EXPECT_EQ(loadedFrame, updateFrame + 1) << "the ending writes come one frame after the update";
}

// A failed or malformed download changes nothing: the stored copy of an
// earlier run stays and is used.
struct FailedDownload {
  // The reply to send and the message it must cause: a bad status is logged as Info, a 200 with an
  // unusable body as Warning.
  const char* label;
  int status;
  std::string body;
  LogLevel level;
  std::string logPrefix;
};

// The base fixture is already a Test, so WithParamInterface adds only the parameter; TestWithParam
// would bring in a second Test base.
class RemoteDownloadFailures : public RemoteVariablesManagerTest,
                               public ::testing::WithParamInterface<FailedDownload> {};

TEST_P(RemoteDownloadFailures, KeepTheStoredCopy) {
  const FailedDownload& c = GetParam();
  // The stored copy is written before the manager wakes, so it stands for one left by an earlier
  // run.
  WriteFile(dataFolder / "config.json", kStoredFile);
  RemoteValuesServer server;
  server.Answer(c.status, c.body);
  AddManager(server.Base());
  RunSequence();

  EXPECT_TRUE(LoggedStartingWith(c.level, c.logPrefix)) << c.label;
  EXPECT_EQ(ReadFile(dataFolder / "config.json"), kStoredFile);
  EXPECT_EQ(speed->value(), 3);
  EXPECT_FALSE(data->isLoadingRemoteVariables->value());
  EXPECT_TRUE(data->hasLoadedRemoteVariables->value());
}

void PrintTo(const FailedDownload& c, std::ostream* os) { *os << c.label; }

// The server_error reply carries a body that would be valid, so the result of 3 instead of 7 shows
// that the status alone refuses it. The entry_not_a_list body is a proper JSON object of texts and
// fails only the stricter check for candidate lists.
INSTANTIATE_TEST_SUITE_P(
    Replies, RemoteDownloadFailures,
    ::testing::Values(
        FailedDownload{"not_found", 404, "missing", LogLevel::Info, "Cannot fetch Remote Variables online: "},
        FailedDownload{"server_error", 500, kGoodFile, LogLevel::Info, "Cannot fetch Remote Variables online: "},
        FailedDownload{"portal_page", 200, "<html>Sign in</html>", LogLevel::Warning,
                       "Downloaded Remote Variables rejected, the stored copy is kept: "},
        FailedDownload{"cut_off", 200, R"({"speed":"{\"values\":[7)", LogLevel::Warning,
                       "Downloaded Remote Variables rejected, the stored copy is kept: "},
        FailedDownload{"entry_not_a_list", 200, R"({"speed":"7"})", LogLevel::Warning,
                       "Downloaded Remote Variables rejected, the stored copy is kept: "}),
    [](const ::testing::TestParamInfo<FailedDownload>& param) { return std::string(param.param.label); });

TEST_F(RemoteVariablesManagerTest, UnreachableServerFallsBackToTheStoredCopy) {
  WriteFile(dataFolder / "config.json", kStoredFile);
  std::string address;
  {
    // The inner scope destroys the server before the manager is added, so the address is well
    // formed but the connection fails.
    RemoteValuesServer gone;  // a loopback port that nobody listens on any more
    address = gone.Base();
  }
  AddManager(address);
  RunSequence();
  EXPECT_TRUE(LoggedStartingWith(LogLevel::Info, "Cannot fetch Remote Variables online: "));
  EXPECT_EQ(speed->value(), 3);
}

TEST_F(RemoteVariablesManagerTest, WithoutAServerTheResourceIsUsedAndTheGameGoesOn) {
  // With neither an address nor a stored copy, the resource is the only source left, and 5 can
  // come from nowhere else.
  const std::string resource = R"({"speed":"{\"values\":[5]}"})";
  WriteFile(resourceFolder / "config.json", resource);
  AddManager("");
  RunSequence();

  EXPECT_EQ(log.Count(LogLevel::Info,
                      "No remote values server is set: the stored or built-in remote values are used"),
            1);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Loading Remote Variables from Resources fallback: " + resource));
  EXPECT_EQ(speed->value(), 5);
  // Values read from the resource are used but not written to the data folder.
  EXPECT_FALSE(std::filesystem::exists(dataFolder / "config.json"));
  EXPECT_TRUE(data->hasLoadedRemoteVariables->value());
}

TEST_F(RemoteVariablesManagerTest, NoFileAndNoResourceLeavesTheMapEmptyAndStillEnds) {
  AddManager("");
  RunSequence();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot load Remote Variables: the resource config is missing"));
  EXPECT_TRUE(RemoteVariablesManager::allRemoteVariables().empty());
  // With no remote entry for it, speed stays at its default of 1, and the flags still end as they
  // do after a successful load.
  EXPECT_EQ(speed->value(), 1);
  EXPECT_FALSE(data->isLoadingRemoteVariables->value());
  EXPECT_TRUE(data->hasLoadedRemoteVariables->value());
}

TEST_F(RemoteVariablesManagerTest, UnreadableStoredCopyIsReportedAndTheMapKept) {
  // The map is filled beforehand so that the test can tell a kept map from a cleared one: the
  // refused file must leave the 9 in place.
  RemoteVariablesManager::allRemoteVariables() = {{"speed", "{\"values\":[9]}"}};
  WriteFile(dataFolder / "config.json", R"({"speed":["not","a","text"]})");
  AddManager("");
  RunSequence();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot load Remote Variables: the remote values of speed are not a text"));
  EXPECT_EQ(RemoteVariablesManager::allRemoteVariables().at("speed"), "{\"values\":[9]}");
  // A stored copy that cannot be read ends the load before the update is sent, although the
  // sequence itself still finishes.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "update"), 0);
}

TEST_F(RemoteVariablesManagerTest, AFailingReceiverEndsTheUpdateAndIsReported) {
  // A copy kept from before downloads were checked: an entry that is no
  // candidate list fails inside the variable's reload.
  WriteFile(dataFolder / "config.json", R"({"speed":"fast"})");
  AddManager("");
  RunSequence();
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Cannot load Remote Variables: The remote values of speed are not a candidate list"));
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "update"), 0) << "receivers after the failing one are skipped";
  EXPECT_TRUE(data->hasLoadedRemoteVariables->value());
}

TEST_F(RemoteVariablesManagerTest, ALaterManagerStartsNothing) {
  WriteFile(resourceFolder / "config.json", kStoredFile);
  AddManager("");
  RunSequence();
  // Clears the traces of the first run, so that anything found below comes from the second
  // manager.
  journal.clear();
  log.Clear();

  RemoteValuesServer server;
  server.Answer(200, kGoodFile);
  AddManager(server.Base());
  // RunSequence would return at once here because HasLoaded is already true, so a fixed number of
  // frames gives the second manager time to send a request.
  for (int i = 0; i < 10; ++i) {
    engine::Services::Current().Http().Wait(2);
    context->StepFrame(1.0 / 60.0);
  }
  EXPECT_TRUE(server.Paths().empty());
  EXPECT_TRUE(journal.empty()) << "the flags are left as they are";
  // The 3 comes from the first run's resource; the 7 offered by the server is not fetched.
  EXPECT_EQ(speed->value(), 3);
}

}  // namespace
}  // namespace vesk
