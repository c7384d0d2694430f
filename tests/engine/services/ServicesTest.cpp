/*
 * Runs the services that belong to an engine context inside real frames and checks when their side
 * effects happen. Settings changes are held in memory and reach the file from a paced frame flush,
 * a focus loss, a quit or the end of the context; until a data folder is opened, nothing is
 * written at all. The pacing is tested with a hand-moved wall clock, kept apart from the game time
 * passed to StepFrame. HTTP results are likewise delivered by a frame, not by the wait for them.
 */
#include "engine/services/Services.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ManualClock.h"
#include "tests/engine/services/TempFolder.h"

namespace engine {
namespace {

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetConsoleEnabled(false); }
  void TearDown() override { Log::SetConsoleEnabled(true); }

  // Reads through a second store, so the answer is what reached the file and not what the live
  // store holds in memory. A result of -1 means that the key or the whole file is missing.
  int32_t OnDisk(const char* key) const {
    SettingsStore reader(_folder / std::string(SettingsStore::kFileName));
    reader.Load();
    return reader.GetInt(key, -1);
  }
  // Replaces the services' wall clock by one the test moves.
  static ManualClock& Wall(Services& services) {
    auto clock = std::make_unique<ManualClock>();
    // The reference is taken before ownership moves to the services, and is valid only as long as
    // they keep this clock.
    ManualClock& wall = *clock;
    services.SetWallClock(std::move(clock));
    return wall;
  }
  test::TempFolder _folder;
};

TEST_F(ServicesTest, SettingsReachTheFileFromTheFrameFocusLossQuitAndTheContextsEnd) {
  {
    Engine engine;
    Services& services = Services::Current();
    EXPECT_EQ(&services, &engine.State<Services>());
    ASSERT_TRUE(services.OpenDataFolder(_folder.Path()));
    SettingsStore& store = services.Settings();
    ManualClock& wall = Wall(services);

    store.SetInt("frame", 1);
    engine.StepFrame(0.1);
    EXPECT_EQ(OnDisk("frame"), 1) << "the first dirty frame writes";
    store.SetInt("frame", 2);
    wall.Advance(0.5);
    engine.StepFrame(0.5);
    EXPECT_EQ(OnDisk("frame"), 1) << "not twice within a second";
    wall.Advance(0.5);
    engine.StepFrame(0.5);
    EXPECT_EQ(OnDisk("frame"), 2);

    store.SetInt("frame", 3);
    // Focus is gained first so that the next call is a real change from focused to unfocused.
    engine.App().SetFocus(true);
    engine.App().SetFocus(false);
    EXPECT_EQ(OnDisk("frame"), 3) << "focus loss writes at once";

    store.SetInt("frame", 4);
    engine.App().Quit();
    EXPECT_EQ(OnDisk("frame"), 4) << "the quit notice writes";
  }
  {
    Engine engine;
    Services& services = Services::Current();
    ASSERT_TRUE(services.OpenDataFolder(_folder.Path()));
    EXPECT_EQ(services.Settings().GetInt("frame"), 4) << "the next run reads the store back";
    // No frame, focus change or quit follows, so only the destruction of the engine at the end of
    // this block can write the 5.
    services.Settings().SetInt("frame", 5);
  }
  EXPECT_EQ(OnDisk("frame"), 5) << "the context's end writes";
}

// Headless, the game clock runs as fast as frames can be stepped: the
// store's pacing follows the wall clock, so a minute of game time stepped in
// a moment of real time writes the file once, not sixty times.
TEST_F(ServicesTest, FlushesArePacedByTheWallClockNotTheGameClock) {
  Engine engine;
  Services& services = Services::Current();
  ASSERT_TRUE(services.OpenDataFolder(_folder.Path()));
  ManualClock& wall = Wall(services);
  SettingsStore& store = services.Settings();
  const auto file = _folder / std::string(SettingsStore::kFileName);
  int writes = 0;
  for (int frame = 0; frame < 60; ++frame) {
    store.SetInt("frame", frame);
    engine.StepFrame(1.0);  // a whole second of game time each frame
    // Sixty steps move the wall clock by 60 * 0.01 = 0.6 seconds, under the one-second limit,
    // while game time moves by a full minute.
    wall.Advance(0.01);
    // The value on disk equals the current frame number only if this very step wrote it, so each
    // write is counted once.
    if (std::filesystem::exists(file) && OnDisk("frame") == frame) ++writes;
  }
  EXPECT_EQ(writes, 1) << "only the first dirty frame wrote";
  EXPECT_EQ(OnDisk("frame"), 0);
  wall.Advance(1.0);
  engine.StepFrame(1.0 / 60.0);
  EXPECT_EQ(OnDisk("frame"), 59) << "a second of real time later the next write comes";
}

TEST_F(ServicesTest, AFreshContextTouchesNoFiles) {
  Engine engine;
  Services& services = Services::Current();
  services.Settings().SetInt("x", 1);
  // The settings are dirty and the frame is long, so a store with a file would flush here.
  engine.StepFrame(2.0);
  EXPECT_FALSE(services.PersistentData().WriteText("config.json", "{}"));
  EXPECT_TRUE(std::filesystem::is_empty(_folder.Path()));
  EXPECT_TRUE(services.Culture().Current().IsInvariant());
  EXPECT_EQ(services.Generator().Seed(), 0);
  EXPECT_EQ(&SettingsStore::Current(), &services.Settings());

  // A scripted generator replaces the global one.
  class Fixed : public Random {
   public:
    // Adds 1 to the lower bound so that the result, 11 for Range(10, 20), shows the call reached
    // this override.
    int32_t Range(int32_t minInclusive, int32_t) override { return minInclusive + 1; }
  };
  services.SetGenerator(std::make_unique<Fixed>());
  EXPECT_EQ(Random::Current().Range(10, 20), 11);
}

TEST_F(ServicesTest, HttpCompletionsRunInThePostedWorkPhaseOfAFrame) {
  httplib::Server server;
  server.Get("/ping", [](const httplib::Request&, httplib::Response& res) { res.set_content("pong", "text/plain"); });
  // Binding before the thread starts makes the port known to the request below.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serverThread([&] { server.listen_after_bind(); });

  {
    Engine engine;
    Services& services = Services::Current();
    std::optional<FramePhase> phase;
    std::string body;
    services.Http().Get("http://127.0.0.1:" + std::to_string(port) + "/ping", 2.0, [&](const HttpResponse& r) {
      // Recorded inside the callback, since the phase is only meaningful while the completion is
      // running.
      phase = engine.CurrentPhase();
      body = r.body;
    });
    // Bounds the loop, so a lost reply fails the test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!phase && std::chrono::steady_clock::now() < deadline) {
      services.Http().Wait(20);
      engine.StepFrame(1.0 / 60.0);
    }
    ASSERT_TRUE(phase.has_value());
    EXPECT_EQ(*phase, FramePhase::PostedWork);
    EXPECT_EQ(body, "pong");
  }
  // The server thread stays in listen_after_bind until the server is stopped, so joining first
  // would block forever.
  server.stop();
  serverThread.join();
}

}  // namespace
}  // namespace engine
