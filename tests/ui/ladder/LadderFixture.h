/*
 * Gives ladder tests a complete LeaguesBehavior to run against, with no scene file. A test first
 * puts the stored state, game variables and wall clock in place, then calls MakeLadder, since the
 * ladder reads them as it wakes. After that it changes variables, moves the clock or plays frames,
 * and reads the result through helpers that look rows up by display position. Those helpers work
 * on the ladder made last.
 */
#pragma once
// A fresh engine with a manual clock, an en-US culture, a settable wall
// clock for the ladder, a game-data asset with the variables the ladder
// reads, a names-and-flags asset, and a ladder scene built in code: rows
// (100 units apart, the first at the top), tiles (200 units apart) and the
// reward panel, buttons and texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/rendering/Sprite.h"
#include "engine/rendering/Texture2D.h"
#include "engine/services/Culture.h"
#include "engine/services/DateTime.h"
#include "engine/services/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "feedback/sequence/TweenSequence.h"
#include "game/GameData.h"
#include "ui/LeaguesBehavior.h"
#include "ui/UsernamesAndFlags.h"
#include "variables/VeskAssets.h"
#include "variables/VeskEvent.h"
#include "variables/VeskInt.h"
#include "variables/VeskMenuState.h"

namespace vesk::testing {

class LadderFixture : public ::testing::Test {
 protected:
  LadderFixture() {
    engine::Log::SetConsoleEnabled(false);
    engine = std::make_unique<engine::Engine>();
    // The reward time is stored as text in the current culture's format, so a fixed culture keeps
    // that text the same on any machine.
    engine::Services::Current().Culture().SetCurrent(*engine::Culture::FromName("en-US"));
    engine::Screen::SetResolution(1000, 2000);
    // A reward 24 hours later falls on a Monday, which the title test relies on.
    now = *engine::DateTime::FromCivil(2026, 12, 27, 12, 0, 0);  // a Sunday
    data = engine::Object::Create<GameData>("GameData");
    // Starts at 1 because a game win count of 0 makes the ladder start again and drop the stored
    // count that many tests set.
    wins = Var<VeskInt>(data->winCount, "winCount", 1);
    Var<VeskInt>(data->failCount, "failCount", 0);
    level = Var<VeskInt>(data->levelNumber, "levelNumber", 5);
    balance = Var<VeskInt>(data->diamondsOverallCount, "diamondsOverallCount", 0);
    menu = Var<VeskMenuState>(data->menuState, "menuState", MenuState::Main);
    onLevelLoaded = VeskAssets::Create<VeskEvent>("onLevelLoaded");
    data->onLevelLoaded = onLevelLoaded;
    names = engine::Object::Create<UsernamesAndFlags>("UsernamesAndFlags");
    // Twelve names are enough for the four distinct opponents of a five-row ladder, with others
    // left for a new draw.
    names->userNames = {"Ada", "Bo", "Cy", "Di", "Ed", "Flo", "Gus", "Hal", "Ivy", "Jo", "Kai", "Lu"};
    for (const char* country : {"France", "Japan", "Peru", "United States"}) {
      auto* texture = engine::Object::Create<engine::Texture2D>(2, 2);
      // The key is "Peru" but the sprite is named "Peru flag", so tests can tell a lookup by key
      // from one by image name.
      names->flagsCountries.Add(country, engine::Object::Create<engine::Sprite>(texture, std::string(country) + " flag"));
    }
    data->usernamesAndFlags = names;
    // A won multiplayer level at level 5 is not skipped, so a test has to change one of these
    // values to reach the skip rule.
    data->gameInstance->isMultiplayerLevel = true;
    data->gameInstance->isLevelWon = true;
    canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
  }
  ~LadderFixture() override {
    // Members die in reverse order of declaration, so now would go before the engine. Resetting
    // here ends the engine while the clock callback can still read now, and before console logging
    // is back on.
    engine.reset();
    engine::Log::SetConsoleEnabled(true);
  }

  // Moves engine time only: 20 default frames make one second, while now stays put until a test
  // assigns it.
  void Step(int frames = 1, double seconds = 0.05) {
    for (int i = 0; i < frames; ++i) engine->StepFrame(seconds);
  }
  static engine::SettingsStore& Store() { return engine::Services::Current().Settings(); }
  // Writes the same text form the ladder stores itself. Call it before MakeLadder for the ladder
  // to find the time at start-up.
  void StoreRewardTime(const engine::DateTime& time) {
    Store().SetString(LeaguesBehavior::kNextRewardTimeKey,
                      engine::Services::Current().Culture().Current().ToString(time));
  }

  engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent,
                                  const engine::Vector2& position = {0, 0}) {
    engine::GameObject* object = engine::GameObject::Create(name);
    auto* rect = object->AddComponent<engine::RectTransform>();
    // A null parent means the canvas. The position is set after parenting, so it counts from the
    // parent.
    object->GetTransform().SetParent(parent != nullptr ? parent : &canvas->GetTransform(), false);
    rect->SetSizeDelta({100, 80});
    rect->SetAnchoredPosition(position);
    return rect;
  }
  engine::TextLabel* MakeText(const std::string& name, engine::Transform* parent) {
    return MakeRect(name, parent)->GetGameObject().AddComponent<engine::TextLabel>();
  }
  engine::Image* MakeImage(const std::string& name, engine::Transform* parent, const engine::Vector2& position = {}) {
    return MakeRect(name, parent, position)->GetGameObject().AddComponent<engine::Image>();
  }

  // A ladder of `rows` rows and `tiles` tiles, woken when `activate`.
  LeaguesBehavior& MakeLadder(int rows = 5, int tiles = 10, bool activate = true) {
    engine::RectTransform* root = MakeRect("Leagues", nullptr);
    // The root is inactive before the component is added, so the ladder does not wake until its
    // references below are filled in.
    root->GetGameObject().SetActive(false);
    // Replaces the previous pointer without destroying that ladder. A test that makes a second one
    // destroys or deactivates the first itself.
    ladder = root->GetGameObject().AddComponent<LeaguesBehavior>();
    ladder->leaguesEnabled = true;
    // The callback reads now at each call, so assigning now is enough to move the ladder's time.
    ladder->SetClock([this] { return now; });
    engine::Transform& top = root->GetTransform();

    engine::RectTransform* board = MakeRect("Leaderboard", &top);
    ladder->leaderboardPanel = &board->GetGameObject();
    engine::RectTransform* ranks = MakeRect("Ranks", &board->GetTransform());
    ranks->GetGameObject().AddComponent<engine::VerticalLayoutGroup>();
    ladder->ranksPanel = ranks;
    for (int i = 0; i < rows; ++i) {
      engine::RectTransform* rowRect = MakeRect("Row " + std::to_string(i), &ranks->GetTransform());
      auto* row = rowRect->GetGameObject().AddComponent<RankItem>();
      // The row's height is carried by its background, not by the row object: row 0 sits at 0, row
      // 4 at -400. RowY reads the same place.
      row->background = MakeImage("Background", &rowRect->GetTransform(), {0, -100.0f * static_cast<float>(i)});
      row->background->SetEnabled(i != 0);
      engine::Transform* on = &row->background->GetTransform();
      row->playerName = MakeText("Name", on);
      row->playerRank = MakeText("Rank", on);
      row->flag = MakeImage("Flag", on);
    }

    engine::RectTransform* leagues = MakeRect("LeaguesPanel", &top, {0, 300});
    ladder->leaguesPanel = leagues;
    engine::RectTransform* strip = MakeRect("Tiles", &leagues->GetTransform());
    for (int i = 0; i < tiles; ++i) {
      // Tile i sits at x = 200 * i, so centring tile 1 takes a shift of -200.
      engine::RectTransform* tileRect = MakeRect("Tile " + std::to_string(i), &strip->GetTransform(),
                                                 {200.0f * static_cast<float>(i), 0});
      auto* tile = tileRect->GetGameObject().AddComponent<LeagueItem>();
      engine::Transform* on = &tileRect->GetTransform();
      tile->rankNumber = MakeText("Number", on);
      tile->background = MakeImage("Background", on);
      tile->foreground = MakeImage("Foreground", on);
      tile->hiddenFront = MakeImage("Hidden", on);
      tile->completed = MakeImage("Completed", on);
      tile->completed->GetGameObject().SetActive(false);
      tile->rewardText = MakeText("Reward", on);
    }

    engine::RectTransform* reward = MakeRect("RewardPanel", &top, {0, 600});
    ladder->rewardPanel = reward;
    ladder->rewardTitle = MakeText("Title", &reward->GetTransform());
    ladder->rewardText = MakeText("Pot", &reward->GetTransform());
    engine::RectTransform* timer = MakeRect("Timer", &reward->GetTransform());
    timerTick = timer->GetGameObject().AddComponent<TweenSequence>();
    timerTick->autoPlay = false;
    ladder->rewardRemainingText = MakeText("Remaining", &timer->GetTransform());
    ladder->rewardRemainingCircle = MakeImage("Ring", &timer->GetTransform());
    ladder->rewardUnlockingText = MakeText("Unlocking", &reward->GetTransform());
    ladder->collectRewardText = MakeText("CollectPot", &top);
    // This text and the collect button start hidden, so finding them active shows that the ladder
    // opened the collect view.
    ladder->collectRewardText->GetGameObject().SetActive(false);
    ladder->nextButton = &MakeRect("Next", &top)->GetGameObject();
    ladder->collectButton = &MakeRect("Collect", &top)->GetGameObject();
    ladder->collectButton->SetActive(false);
    // Not hidden here, unlike the collect button: the league-up test expects the ladder to have
    // hidden it before the tiles move.
    ladder->leagueUpText = &MakeRect("LeagueUp", &top)->GetGameObject();
    // In the collect view the reward panel goes from 600 to 550 and the leagues panel from 300 to
    // 250.
    ladder->collectHeightChange = -50.0f;
    // Waking comes last. A test that passes false can still change fields, such as the titles or
    // the enabled flag, and then activates the root itself.
    if (activate) root->GetGameObject().SetActive(true);
    return *ladder;
  }

  // The row at display position p and its name, flag and rank.
  RankItem& RowAt(std::size_t p) const { return *ladder->RankItems()[p].Get(); }
  // Position 0 is the top row. There is no bounds check, so p must be below the row count.
  std::string NameAt(std::size_t p) const { return RowAt(p).playerName->GetText(); }
  float RowY(const RankItem& row) const { return row.background->GetRectTransform()->AnchoredPosition().y; }
  std::size_t PlayerPosition() const {
    const auto& rows = ladder->RankItems();
    for (std::size_t p = 0; p < rows.size(); ++p) {
      if (rows[p].Get() == ladder->Player()) return p;
    }
    // With no player among the rows the result is the row count, which fails a comparison with a
    // real position and must not be passed to RowAt.
    return rows.size();
  }
  LeagueItem& Tile(std::size_t i) const { return *ladder->LeagueItems()[i].Get(); }
  // One entry per row position, separated by commas, with an empty one where the player stands.
  std::string StoredNames() const { return Store().GetString(LeaguesBehavior::kStoredUsernamesKey); }

  engine::LogCapture log;
  std::unique_ptr<engine::Engine> engine;
  engine::DateTime now;
  GameData* data = nullptr;
  VeskInt* wins = nullptr;
  VeskInt* level = nullptr;
  VeskInt* balance = nullptr;
  VeskMenuState* menu = nullptr;
  VeskEvent* onLevelLoaded = nullptr;
  UsernamesAndFlags* names = nullptr;
  engine::Canvas* canvas = nullptr;
  // Set by MakeLadder and not cleared when a test destroys the ladder, so the helpers need a new
  // MakeLadder after that.
  LeaguesBehavior* ladder = nullptr;
  TweenSequence* timerTick = nullptr;

 private:
  template <class V, class H, class T>
  static V* Var(H& field, const std::string& name, T initial) {
    V* variable = VeskAssets::Create<V>(name);
    // The default is set before the reset, because the reset is what carries it into the runtime
    // value.
    variable->_defaultValue = initial;
    variable->ResetRuntimeToDefault();
    field = variable;
    return variable;
  }
};

}  // namespace vesk::testing
