/*
 * The tests check small display components that turn game state into text, colours, fades and
 * scales. Each test builds its component on an inactive object, fills in the references, activates
 * it, and then changes a shared variable, raises an event or scores on a platform. Some reactions
 * come inside that call, while others need a Step, such as binding to a platform or finishing a
 * fade. Several tests set the time scale to 0 to show that an animation keeps running while the
 * game is paused.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "characters/PlayerController.h"
#include "engine/core/Time.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/DivingPlatform.h"
#include "game/GameInstance.h"
#include "tests/ui/widgets/WidgetsFixture.h"
#include "ui/GetIconSprite.h"
#include "ui/LevelNumberText.h"
#include "ui/UIInstructions.h"
#include "ui/UIPraise.h"
#include "ui/UIProgressionCircle.h"
#include "ui/UIScore.h"
#include "ui/UIStage.h"
#include "variables/VeskEvent.h"
#include "variables/VeskInt.h"

namespace vesk::testing {
namespace {

using engine::GameObject;

class Labels : public WidgetsFixture {
 protected:
  Labels() {
    data->firstTo = VeskAssets::Create<VeskInt>("firstTo");
    data->levelNumber = VeskAssets::Create<VeskInt>("levelNumber");
    data->instructions = VeskAssets::Create<VeskInt>("instructions");
    data->onLevelStart = VeskAssets::Create<VeskEvent>("onLevelStart");
    data->onLevelLoaded = VeskAssets::Create<VeskEvent>("onLevelLoaded");
    data->onPlayerRespawn = VeskAssets::Create<VeskEvent>("onPlayerRespawn");
  }
  // Registers the platform under its index in the game instance, where the score row and the
  // praise look for it. It may be created after them; they bind on a later frame.
  DivingPlatform& Platform(int index, const std::string& username) {
    auto* platform = Rect("Platform")->AddComponent<DivingPlatform>();
    platform->username = username;
    data->gameInstance->platforms[index] = platform;
    return *platform;
  }
  // The score rises before the event is raised, so listeners that read it see the new value.
  void Score(DivingPlatform& platform) {
    ++platform.score;
    platform.onScoreChange.Invoke();
  }
  engine::TextLabel* Label(GameObject* parent) { return Rect("Label", parent)->AddComponent<engine::TextLabel>(); }
};

TEST_F(Labels, StageBannerAnnouncesEachNewScoreOnceAndTheFinalStage) {
  DivingPlatform& platform = Platform(0, "You");
  auto* player = Rect("Diver")->AddComponent<PlayerController>();
  data->player = player;
  GameObject* object = Rect("Stage");
  object->SetActive(false);
  auto* banner = object->AddComponent<UIStage>();
  banner->stageTitleTextMesh = Label(object);
  banner->stageNumberTextMesh = Label(object);
  banner->canvasGroup = object->AddComponent<engine::CanvasGroup>();
  object->SetActive(true);
  EXPECT_EQ(banner->canvasGroup->Alpha(), 0.0f);
  Step();
  data->firstTo->value(3);

  // The player has no platform yet, so there is no score to read. The banner keeps its request and
  // shows on a frame after the platform is set, with no second respawn event.
  data->onPlayerRespawn->Dispatch();
  Step();
  EXPECT_EQ(banner->stage, -1) << "waits for the diver's platform";
  player->platform = &platform;
  Step();
  struct Shown {
    std::string title, number;
  };
  const auto shown = [&] { return Shown{banner->stageTitleTextMesh->GetText(), banner->stageNumberTextMesh->GetText()}; };
  EXPECT_EQ(shown().title, "STAGE");
  // The number is the score plus one over the points needed: 0 points of 3 gives "1/3".
  EXPECT_EQ(shown().number, "1/3");
  EXPECT_EQ(banner->canvasGroup->Alpha(), 1.0f);
  Step(60 * 3);
  EXPECT_EQ(banner->canvasGroup->Alpha(), 0.0f) << "fades out after 2 s";

  // The emptied title serves as a probe: any new showing would write "STAGE" into it again.
  banner->stageTitleTextMesh->SetText("");
  data->onPlayerRespawn->Dispatch();
  Step();
  EXPECT_EQ(shown().title, "") << "an unchanged score shows nothing";

  // The last stage comes at one point short of the target: with 3 to win, score 2 gives the final
  // title and no number. The score is set without its event, because the banner reads it on
  // respawn.
  for (const auto& [score, title, number] : {std::tuple{1, "STAGE", "2/3"}, std::tuple{2, "FINAL STAGE", ""}}) {
    platform.score = score;
    data->onPlayerRespawn->Dispatch();
    Step();
    EXPECT_EQ(shown().title, title) << score;
    EXPECT_EQ(shown().number, number) << score;
  }

  // Back at -1, the stage differs from any score, so a new level starting at 0 counts as a change.
  data->onLevelLoaded->Dispatch();
  EXPECT_EQ(banner->stage, -1) << "every loaded level shows the banner again";
}

TEST_F(Labels, StageBannerWithoutAPlayerControllerWarns) {
  GameObject* object = Rect("Stage");
  object->AddComponent<UIStage>();
  Step();
  data->onPlayerRespawn->Dispatch();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, UIStage::kNoPlayerText));
}

TEST_F(Labels, ScoreRowBindsToItsPlatformAndBumpsOnlyCirclesSwitchingOn) {
  GameObject* object = Rect("Score");
  object->SetActive(false);
  auto* row = object->AddComponent<UIScore>();
  row->playerIndex = 1;
  row->usernameTextMesh = Label(object);
  std::vector<UIProgressionCircle*> circles;
  for (int i = 0; i < 3; ++i) {
    GameObject* dot = Rect("Circle", object);
    auto* circle = dot->AddComponent<UIProgressionCircle>();
    circle->image = dot->AddComponent<engine::Image>();
    circle->ps = dot->AddComponent<engine::ParticleSystem>();
    // With automatic play off, a particle system that plays was started by its circle.
    circle->ps->Main().playOnAwake = false;
    circle->colorOn = engine::Color::green;
    circle->colorOff = engine::Color::black;
    // The order of the circles matters: a score of n switches on the first n.
    row->circles.emplace_back(circle);
    circles.push_back(circle);
  }
  object->SetActive(true);
  Step();
  EXPECT_FALSE(row->platform.Exists()) << "silent until the platform of its index exists";

  DivingPlatform& platform = Platform(1, "Opponent");
  Step();
  EXPECT_EQ(row->usernameTextMesh->GetText(), "Opponent");
  // Stops game time, so the bump can finish only on unscaled time.
  engine->GetTime().SetTimeScale(0.0);
  // Two points light circles 0 and 1 and leave circle 2 dark.
  Score(platform);
  Score(platform);
  Step(2);
  // The bump starts at scale 3 and shrinks to 1, so two frames in it is still well above 1.5. The
  // check after 30 more frames finds it back at 1.
  EXPECT_GT(circles[1]->GetTransform().LocalScale().x, 1.5f) << "bumping from 3 on unscaled time";
  Step(30);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(circles[i]->state, i < 2) << i;
    if (i < 2) {
      EXPECT_EQ(circles[i]->image->color, engine::Color::green) << i;
    }
    EXPECT_EQ(circles[i]->ps->IsPlaying(), i < 2) << i;
    EXPECT_FLOAT_EQ(circles[i]->GetTransform().LocalScale().x, 1.0f);
  }

  // The row has to notice that its platform is gone before it can take the next one at the same
  // index. The new platform has no points, so the circles lit earlier go off.
  engine::Object::Destroy(&platform.GetGameObject());
  Step();
  DivingPlatform& next = Platform(1, "Rematch");
  Step();
  EXPECT_EQ(row->platform.Get(), &next) << "binds anew in the next level";
  EXPECT_FALSE(circles[0]->state) << "reset switches every circle off";
}

TEST_F(Labels, PraiseShowsANewTextAndTiltOnEveryPoint) {
  DivingPlatform& platform = Platform(0, "You");
  GameObject* object = Rect("Praise");
  object->SetActive(false);
  auto* praise = object->AddComponent<UIPraise>();
  praise->praises = {"Great!", "Superb!", "Wow!", "Nice!"};
  praise->textMesh = Label(object);
  praise->canvasGroup = object->AddComponent<engine::CanvasGroup>();
  object->SetActive(true);
  EXPECT_EQ(praise->canvasGroup->Alpha(), 0.0f);
  Step();

  std::set<std::string> texts;
  std::set<float> tilts;
  // Text and tilt are picked at random, so single repeats are allowed. Over eight points the sets
  // need more than one entry each, which rules out a fixed text or angle.
  for (int i = 0; i < 8; ++i) {
    Score(platform);
    texts.insert(praise->textMesh->GetText());
    float tilt = object->GetTransform().LocalEulerAngles().z;
    // Euler angles are read as 0 to 360, so a tilt of -30 arrives as 330 and is turned back before
    // the limit of 45 is checked.
    if (tilt > 180.0f) tilt -= 360.0f;
    EXPECT_LE(std::abs(tilt), 45.0f + 1e-3f);
    tilts.insert(tilt);
    EXPECT_EQ(praise->canvasGroup->Alpha(), 1.0f);
    Step(60 * 2);
    EXPECT_EQ(praise->canvasGroup->Alpha(), 0.0f) << "back to hidden after 1.25 s";
  }
  EXPECT_GT(texts.size(), 1u);
  EXPECT_GT(tilts.size(), 1u);

  // A second point while the first praise still shows (held, then fading)
  // starts the same show: it ends hidden, not at the alpha it came at.
  for (const int frames : {30, 66}) {
    SCOPED_TRACE(frames);
    Score(platform);
    Step(frames);
    ASSERT_GT(praise->canvasGroup->Alpha(), 0.0f);
    Score(platform);
    Step(60 * 2);
    EXPECT_EQ(praise->canvasGroup->Alpha(), 0.0f);
  }
}

TEST_F(Labels, InstructionsFadeInTheHintAndOutAtMinusOne) {
  Step();
  data->instructions->value(-1);
  GameObject* object = Rect("Hints");
  object->SetActive(false);
  auto* hints = object->AddComponent<UIInstructions>();
  hints->textMesh = Label(object);
  hints->canvasGroup = object->AddComponent<engine::CanvasGroup>();
  GameObject* hand = Rect("Hand", object);
  hints->instructions = {{UIInstructions::Instructions::ReleaseToJump, hand, "Release to jump"}};
  hand->SetActive(false);
  object->SetActive(true);
  // The component deactivates its own object, yet the next change of the variable brings it back,
  // so its subscription has to outlive the deactivation.
  EXPECT_FALSE(object->ActiveSelf()) << "hidden while no hint shows";

  engine->GetTime().SetTimeScale(0.0);
  data->instructions->value(1);
  EXPECT_TRUE(object->ActiveSelf());
  EXPECT_TRUE(hand->ActiveSelf());
  EXPECT_EQ(hints->textMesh->GetText(), "Release to jump");
  Step(40);
  EXPECT_EQ(hints->canvasGroup->Alpha(), 1.0f) << "fades on unscaled time";

  data->instructions->value(-1);
  // The hand goes at once, but the object must stay active until the text has faded, since the
  // fade runs on it.
  EXPECT_FALSE(hand->ActiveSelf());
  EXPECT_TRUE(object->ActiveSelf()) << "deactivated once the fade ends";
  Step(40);
  EXPECT_FALSE(object->ActiveSelf());

  // No entry exists for 2, so the warning names the value. Setting -1 afterwards shows that the
  // unknown hint did not leave the object stuck on screen.
  data->instructions->value(2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string(UIInstructions::kMissingInstructionText) + "2"));
  data->instructions->value(-1);
  Step(40);
  EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(Labels, LevelNumberFollowsItsUpdateType) {
  data->levelNumber->value(4);
  struct Case {
    LevelNumberText::UpdateType type;
    const char* afterAssignment;
  };
  for (const Case c : {Case{LevelNumberText::UpdateType::OnLevelStart, "Level 4"},
                       Case{LevelNumberText::UpdateType::Always, "Level 5"}}) {
    // The previous round leaves the number at 5, so it is put back before the new label reads it
    // on activation.
    data->levelNumber->value(4);
    GameObject* object = Rect("Level");
    object->SetActive(false);
    auto* text = object->AddComponent<engine::TextLabel>();
    object->AddComponent<LevelNumberText>()->updateType = c.type;
    object->SetActive(true);
    EXPECT_EQ(text->GetText(), "Level 4");
    data->levelNumber->value(5);
    // A label that updates on level start keeps its old text after the assignment and catches up
    // with the event; the other kind follows the variable directly.
    EXPECT_EQ(text->GetText(), c.afterAssignment);
    data->onLevelStart->Dispatch();
    EXPECT_EQ(text->GetText(), "Level 5");
    engine::Object::Destroy(object);
    Step();
  }
}

TEST_F(Labels, IconImageWithoutASpriteIsDisabledInPlayOnly) {
  GameObject* object = Rect("Icon");
  object->SetActive(false);
  auto* image = object->AddComponent<engine::Image>();
  auto* icon = object->AddComponent<GetIconSprite>();
  object->SetActive(true);
  EXPECT_FALSE(image->Enabled());

  // The same missing sprite is judged again outside play mode, where the image must be switched
  // back on. OnValidate applies the rule at once, so no frame is needed.
  engine->App().SetPlaying(false);
  icon->OnValidate();
  EXPECT_TRUE(image->Enabled()) << "stays enabled in the editor";
  engine->App().SetPlaying(true);

  // The sprite needs no texture, because the test compares just the sprite object the image holds.
  data->icon = engine::Object::Create<engine::Sprite>(static_cast<engine::Texture*>(nullptr), std::string("AppIcon"));
  icon->OnValidate();
  EXPECT_TRUE(image->Enabled());
  EXPECT_EQ(image->GetSprite(), data->icon.Get());
}

}  // namespace
}  // namespace vesk::testing
