// The player's diver template carries the input source chosen for the
// context, and every diver copied from it plays the same recording.

#include <gtest/gtest.h>

#include <memory>

#include "characters/BotInputs.h"
#include "characters/CharacterController.h"
#include "characters/PlayerInputs.h"
#include "characters/RecordObject.h"
#include "characters/ReplayInputs.h"
#include "content/DiverTemplate.h"
#include "content/PlayerInputSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace content {
namespace {

// Builds divers as a platform does and looks at the concrete type behind the controller's inputs
// handle. Every Copy builds a new template, so a choice made through PlayerInputSource::Replay
// shows from the next Copy on. The fixture gives each test its own engine, and the second test
// replaces it midway.
class PlayerInputSourceTest : public ::testing::Test {
 protected:
  PlayerInputSourceTest() {
    engine::Log::SetConsoleEnabled(false);
    engine = std::make_unique<engine::Engine>();
  }
  ~PlayerInputSourceTest() override {
    // Shuts the engine down explicitly while the console is still silenced; left to the member's
    // destructor, it would happen after logging is back on.
    engine.reset();
    engine::Log::SetConsoleEnabled(true);
  }

  // A diver as a platform makes it: a copy of a freshly built template.
  vesk::CharacterController& Copy(bool player) {
    engine::Scene& scene = engine->Scenes().ActiveScene();
    engine::GameObject* prefab = DiverTemplate::Build(DiverTemplate::Holder(scene), "Diver", player);
    engine::GameObject* copy = engine::GameObject::Instantiate(*prefab);
    return *copy->GetComponent<vesk::CharacterController>();
  }

  engine::LogCapture log;
  std::unique_ptr<engine::Engine> engine;
};

TEST_F(PlayerInputSourceTest, TheChosenSourceDrivesEveryCopyOfThePlayersTemplate) {
  EXPECT_NE(dynamic_cast<vesk::PlayerInputs*>(Copy(true).inputs.Get()), nullptr) << "own touches by default";

  auto* record = engine::Object::Create<vesk::RecordObject>("Level 1");
  record->data = {vesk::RecordObject::RecordData(1, true, {}, {}, {}, {})};
  PlayerInputSource::Replay(record);
  // Two copies, each from its own template, must point at the same record object.
  for (int copy = 0; copy < 2; ++copy) {
    vesk::CharacterController& diver = Copy(true);
    auto* replay = dynamic_cast<vesk::ReplayInputs*>(diver.inputs.Get());
    ASSERT_NE(replay, nullptr) << "the controller takes the replay, no touch source beside it";
    EXPECT_EQ(replay->recordObject.Get(), record) << "the recording is shared, not copied with the diver";
    EXPECT_EQ(diver.GetGameObject().GetComponents<vesk::BaseInputs>().size(), 1u);
  }
  EXPECT_NE(dynamic_cast<vesk::BotInputs*>(Copy(false).inputs.Get()), nullptr) << "the opponent keeps its own";

  // A null recording withdraws the choice, so the next diver takes touches again.
  PlayerInputSource::Replay(nullptr);
  EXPECT_NE(dynamic_cast<vesk::PlayerInputs*>(Copy(true).inputs.Get()), nullptr);
}

TEST_F(PlayerInputSourceTest, TheChoiceBelongsToOneEngineContext) {
  PlayerInputSource::Replay(engine::Object::Create<vesk::RecordObject>("Level 1"));
  // Destroys the old engine before the new one is made. Assigning directly would construct the
  // second while the first still exists.
  engine.reset();
  engine = std::make_unique<engine::Engine>();
  // The replay chosen under the first engine must not carry over.
  EXPECT_NE(dynamic_cast<vesk::PlayerInputs*>(Copy(true).inputs.Get()), nullptr);
}

}  // namespace
}  // namespace content
