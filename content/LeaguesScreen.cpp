/*
 * Assembles the league ladder's object tree under a screen and then connects it to the behaviour
 * that runs it. Rows and tiles are made by two helpers that each attach their own item component
 * and fill its references; the reward panel, texts and buttons are built in place. The ladder
 * component is added last, on an object that is still inactive, so its references are set before
 * it can wake. A separate waker on the screen then holds the handle through which that object is
 * activated.
 */
#include "content/LeaguesScreen.h"

#include <string>

#include "content/LadderWaker.h"
#include "content/ScreenKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "ui/LeagueItem.h"
#include "ui/LeaguesBehavior.h"
#include "ui/RankItem.h"
#include "ui/UIView.h"

namespace content {

namespace {

using engine::Vector2;
using namespace screenkit;

constexpr engine::Color kRow(0.12f, 0.2f, 0.36f, 0.85f);
constexpr engine::Color kTile(0.22f, 0.35f, 0.62f);
constexpr engine::Color kTileFront(0.32f, 0.5f, 0.85f);
constexpr engine::Color kHidden(0.1f, 0.12f, 0.18f);
// Partly transparent, so a completed tile still shows its content through the cover.
constexpr engine::Color kDone(0.45f, 0.95f, 0.4f, 0.8f);
constexpr engine::Color kCollect(0.16f, 0.75f, 0.33f);
constexpr engine::Color kContinue(0.16f, 0.62f, 0.9f);
constexpr float kRowHeight = 130.0f;
// The step exceeds the row height by 20 units, which is the gap between rows; tiles are spaced the
// same way, with a gap of 40.
constexpr float kRowStep = 150.0f;
constexpr float kTileSize = 200.0f;
constexpr float kTileStep = 240.0f;

// `min` and `max` are anchors, as fractions of the parent. Along an axis where they differ, `size`
// is added to the anchored span, so a negative value makes the label smaller than that span; where
// they are equal, it is the full extent.
engine::TextLabel& LeftLabel(const std::string& name, engine::Transform& parent, const std::string& text,
                             Vector2 min, Vector2 max, Vector2 size, Vector2 position) {
  engine::TextLabel& label = Label(name, parent, text, 60.0f, kText);
  label.horizontalAlignment = engine::HorizontalTextAlignment::Left;
  Place(label.GetGameObject(), min, max, size, position);
  return label;
}

// Row `index` of the column, the first at the top. The ladder moves a row
// by its background, so the background carries the row's height.
void AddRow(engine::Transform& column, int index) {
  engine::GameObject* object = Child("Rank " + std::to_string(index), column);
  Place(*object, Vector2(0.5f, 1.0f), Vector2(0.5f, 1.0f), Vector2(900.0f, kRowHeight));
  auto* row = object->AddComponent<vesk::RankItem>();
  engine::Image& background = Panel("Background", object->GetTransform(), kRow);
  // The row objects share one place in the column, and only the background is offset: index 2 lies
  // at -300. Moving the row object instead would add a second offset to the one the ladder works
  // with.
  Place(background.GetGameObject(), Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(900.0f, kRowHeight),
        Vector2(0.0f, -kRowStep * static_cast<float>(index)));
  row->background = &background;
  engine::Transform& on = background.GetTransform();
  row->playerRank = &LeftLabel("Rank", on, "", Vector2::zero, Vector2(0.0f, 1.0f), Vector2(120.0f, 0.0f),
                               Vector2(80.0f, 0.0f));
  engine::Image& flag = Panel("Flag", on, kText);
  Place(flag.GetGameObject(), Vector2(0.0f, 0.5f), Vector2(0.0f, 0.5f), Vector2(90.0f, 60.0f), Vector2(210.0f, 0.0f));
  row->flag = &flag;
  // With centred pivots the name spans 300 to 900 on the 900-unit row: 900 - 300 = 600 wide,
  // shifted right by 150. That leaves room for the rank, from 20 to 140, and the flag, from 165 to
  // 255.
  row->playerName = &LeftLabel("Name", on, "", Vector2::zero, Vector2::one, Vector2(-300.0f, 0.0f),
                               Vector2(150.0f, 0.0f));
}

// Tile `index` of the strip, left to right.
void AddTile(engine::Transform& strip, int index) {
  engine::GameObject* object = Child("League " + std::to_string(index), strip);
  // Half a tile is added because the position is that of the tile's centre: index 0 lies at 100,
  // with its left edge on the strip's edge, and index 4 at 1060.
  Place(*object, Vector2(0.0f, 0.5f), Vector2(0.0f, 0.5f), Vector2(kTileSize, kTileSize),
        Vector2(kTileSize * 0.5f + kTileStep * static_cast<float>(index), 0.0f));
  auto* tile = object->AddComponent<vesk::LeagueItem>();
  engine::Transform& on = object->GetTransform();
  tile->background = &Panel("Background", on, kTile);
  Stretch(tile->background->GetGameObject());
  tile->foreground = &Panel("Foreground", on, kTileFront);
  // Foreground and hidden front fill the same rectangle, 170 units a side, leaving a 15-unit
  // border of the background visible around them.
  Place(tile->foreground->GetGameObject(), Vector2::zero, Vector2::one, Vector2(-30.0f, -30.0f));
  tile->hiddenFront = &Panel("Hidden", on, kHidden);
  Place(tile->hiddenFront->GetGameObject(), Vector2::zero, Vector2::one, Vector2(-30.0f, -30.0f));
  tile->rankNumber = &Label("Number", on, "", 90.0f, kText);
  // The number and the reward split the tile at 35% of its height, so changing one anchor means
  // changing the other.
  Place(tile->rankNumber->GetGameObject(), Vector2(0.0f, 0.35f), Vector2::one, Vector2::zero);
  tile->rewardText = &Label("Reward", on, "", 44.0f, kDiamond);
  Place(tile->rewardText->GetGameObject(), Vector2::zero, Vector2(1.0f, 0.35f), Vector2::zero);
  tile->completed = &Panel("Completed", on, kDone);
  Stretch(tile->completed->GetGameObject());
  tile->completed->GetGameObject().SetActive(false);
}

}  // namespace

void LeaguesScreen::Build(vesk::UIView& screen) {
  engine::Transform& root = screen.GetTransform();
  // The dimming panel belongs to the screen and not to the ladder, so it does not depend on the
  // ladder's object being active.
  Stretch(Panel("Dim", root, kDim).GetGameObject());

  // Built inactive: the ladder gathers its rows and tiles when it first
  // wakes, so everything below it must exist by then.
  engine::GameObject* ladderObject = Child("Ladder", root);
  Stretch(*ladderObject);
  ladderObject->SetActive(false);
  engine::Transform& ladderRoot = ladderObject->GetTransform();

  engine::GameObject* board = Child("Leaderboard", ladderRoot);
  Place(*board, Vector2(0.0f, 0.3f), Vector2(1.0f, 0.62f), Vector2::zero);
  engine::GameObject* ranks = Child("Ranks", board->GetTransform());
  // The column hangs from the board's top edge by its top pivot, and its height follows the row
  // count: 5 * 150 = 750. More rows extend it downwards.
  Place(*ranks, Vector2(0.5f, 1.0f), Vector2(0.5f, 1.0f), Vector2(900.0f, kRowStep * kRowCount), Vector2::zero,
        Vector2(0.5f, 1.0f));
  for (int i = 0; i < kRowCount; ++i) AddRow(ranks->GetTransform(), i);

  engine::GameObject* leagues = Child("Leagues Panel", ladderRoot);
  // The width counts one full step per tile, 5 * 240 = 1200, so 40 units stay free after the last
  // tile, which ends at 1160.
  Place(*leagues, Vector2(0.5f, 0.68f), Vector2(0.5f, 0.68f), Vector2(kTileStep * kTileCount, kTileSize));
  engine::GameObject* strip = Child("Tiles", leagues->GetTransform());
  Stretch(*strip);
  for (int i = 0; i < kTileCount; ++i) AddTile(strip->GetTransform(), i);

  engine::GameObject* reward = Child("Reward Panel", ladderRoot);
  // Inside this panel the title takes the top 40%, the pot the left 60% of the middle, the timer
  // sits to the pot's right, and the unlocking text lies at the bottom.
  Place(*reward, Vector2(0.0f, 0.78f), Vector2(1.0f, 0.94f), Vector2::zero);
  engine::TextLabel& title = Label("Reward Title", reward->GetTransform(), "", 80.0f, kTitle);
  Place(title.GetGameObject(), Vector2(0.0f, 0.6f), Vector2::one, Vector2::zero);
  engine::TextLabel& pot = Label("Pot", reward->GetTransform(), "", 90.0f, kDiamond);
  Place(pot.GetGameObject(), Vector2(0.0f, 0.1f), Vector2(0.6f, 0.6f), Vector2::zero);
  engine::GameObject* timer = Child("Timer", reward->GetTransform());
  Place(*timer, Vector2(0.8f, 0.35f), Vector2(0.8f, 0.35f), Vector2(180.0f, 180.0f));
  engine::Image& ring = Panel("Ring", timer->GetTransform(), kBand);
  Stretch(ring.GetGameObject());
  engine::TextLabel& remaining = Label("Remaining", timer->GetTransform(), "", 44.0f, kText);
  Stretch(remaining.GetGameObject());
  engine::TextLabel& unlocking = Label("Unlocking", reward->GetTransform(), "", 44.0f, kText);
  Place(unlocking.GetGameObject(), Vector2::zero, Vector2(1.0f, 0.1f), Vector2(0.0f, 60.0f));

  engine::TextLabel& collectPot = Label("Collect Pot", ladderRoot, "", 110.0f, kDiamond);
  // The vertical anchors are equal, so the height is exactly 160 units whatever the screen's
  // height. The label hangs on the ladder's root and not on the reward panel, so it does not move
  // or hide with that panel.
  Place(collectPot.GetGameObject(), Vector2(0.0f, 0.45f), Vector2(1.0f, 0.45f), Vector2(0.0f, 160.0f));
  collectPot.GetGameObject().SetActive(false);
  engine::TextLabel& leagueUp = Label("League Up", ladderRoot, "LEAGUE UP!", 100.0f, kTitle);
  Place(leagueUp.GetGameObject(), Vector2(0.0f, 0.74f), Vector2(1.0f, 0.74f), Vector2(0.0f, 120.0f));

  // The button names neither a menu state nor an action; collecting is done by the click listener
  // added once the ladder exists.
  vesk::UIButton& collect = Button("Collect", ladderRoot, vesk::MenuState::None, vesk::UIButton::Action::None,
                                   "COLLECT", kCollect, Vector2(0.5f, 0.2f), Vector2(640.0f, 200.0f));
  collect.GetGameObject().SetActive(false);
  // The continue button leaves for the main menu; the ladder hides it while
  // a reward waits to be collected.
  vesk::UIButton& next = Button("Leagues Back", ladderRoot, vesk::MenuState::Main, vesk::UIButton::Action::None,
                                "CONTINUE", kContinue, Vector2(0.5f, 0.12f), Vector2(640.0f, 180.0f));

  auto* ladder = ladderObject->AddComponent<vesk::LeaguesBehavior>();
  ladder->leaguesEnabled = true;
  ladder->leaderboardPanel = board;
  ladder->ranksPanel = ranks->GetComponent<engine::RectTransform>();
  // This is the strip, the direct parent of the tiles, and not the object named "Leagues Panel"
  // around it. In the same way `ranksPanel` is the direct parent of the rows, while
  // `leaderboardPanel` is the board that holds them.
  ladder->leaguesPanel = strip->GetComponent<engine::RectTransform>();
  ladder->rewardPanel = reward->GetComponent<engine::RectTransform>();
  ladder->rewardTitle = &title;
  ladder->rewardText = &pot;
  ladder->rewardRemainingText = &remaining;
  ladder->rewardRemainingCircle = &ring;
  ladder->rewardUnlockingText = &unlocking;
  ladder->collectRewardText = &collectPot;
  ladder->collectButton = &collect.GetGameObject();
  ladder->nextButton = &next.GetGameObject();
  ladder->leagueUpText = &leagueUp.GetGameObject();
  ladder->collectHeightChange = -120.0f;
  // Sunday is index 0 and Saturday index 6; reordering the list changes which title an index
  // gives.
  ladder->rewardTitles = {"SUNDAY CHEST", "MONDAY CHEST", "TUESDAY CHEST", "WEDNESDAY CHEST", "THURSDAY CHEST",
                          "FRIDAY CHEST", "SATURDAY CHEST"};
  // The listener holds a plain pointer to the ladder, whose object is the button's parent. It can
  // only be added here, after the component has been created.
  collect.GetGameObject().GetComponent<engine::Button>()->onClick.Add([ladder] { ladder->CollectReward(); }, ladder);
  // Woken with the scene by a waker on the screen, which hides itself only
  // at its start.
  Child("Ladder Waker", root)->AddComponent<LadderWaker>()->ladder = ladderObject;
}

}  // namespace content
