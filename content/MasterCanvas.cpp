/*
 * Builds the whole menu and in-game interface as one canvas: an event system, then a view per menu
 * state, each filled by its own helper. Views are laid out in reference units, and one scale
 * factor fits them to the screen. After building, the interface runs on callbacks: buttons carry
 * either a state to show or an action, while labels listen to the shared game data for the level
 * number, level start and scores. Those listeners hold handles to their labels, so they outlive a
 * destroyed label harmlessly. Where the game data or one of its variables is absent, the
 * placeholder texts remain.
 */
#include "content/MasterCanvas.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "content/DiamondsRig.h"
#include "content/InstructionsOverlay.h"
#include "content/LeaguesScreen.h"
#include "content/ProgressRow.h"
#include "content/RectLayout.h"
#include "content/ScreenKit.h"
#include "content/ShopScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Screen.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "ui/EventSystemTAB.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/BaseGameData.h"
#include "game/DiamondsCount.h"
#include "game/DivingPlatform.h"
#include "game/HideNoDiamonds.h"
#include "game/GameData.h"
#include "ui/UIButton.h"
#include "ui/UICanvas.h"
#include "ui/UILoadingText.h"
#include "ui/UIMatchmaking.h"
#include "ui/UIView.h"
#include "variables/VeskEvent.h"
#include "variables/VeskInt.h"

namespace content {

namespace {

using engine::Color;
using engine::Vector2;
using vesk::MenuState;
using vesk::UIButton;
using vesk::UIView;
using namespace screenkit;

// The interface's fixed palette (the shared colours are in ScreenKit).
constexpr Color kLoadingBackdrop(0.05f, 0.11f, 0.22f);
constexpr Color kPlay(0.16f, 0.75f, 0.33f);
constexpr Color kContinue(0.16f, 0.62f, 0.9f);
constexpr Color kRetry(0.93f, 0.45f, 0.15f);
// Text tints rather than button fills: kWin and kFail colour the result titles, kPlayer and kRival
// the two halves of the score row.
constexpr Color kWin(0.45f, 0.95f, 0.4f);
constexpr Color kFail(1.0f, 0.35f, 0.3f);
constexpr Color kPlayer(0.45f, 0.8f, 1.0f);
constexpr Color kRival(1.0f, 0.55f, 0.45f);
constexpr Color kShop(0.72f, 0.38f, 0.95f);
constexpr Color kLeagues(0.95f, 0.7f, 0.15f);

using Kind = vesk::DiamondsCount::DiamondsCountType;

// A diamond count: a diamond swatch beside its number, placed at `anchor`
// with `offset` (canvas units); `the kind picks the number.
engine::GameObject& DiamondCounter(const std::string& name, engine::Transform& parent, Kind kind, Vector2 anchor,
                                   Vector2 offset, Vector2 pivot, float size = 72.0f) {
  engine::GameObject* counter = Child(name, parent);
  // The same point serves as both anchors, so the size is absolute: 300 wide and, at the default
  // size of 72, 108 high. `pivot` decides which part of that box lands on the offset; a corner
  // counter passes the corner itself, so the box grows inwards from the screen edge.
  Place(*counter, anchor, anchor, Vector2(300.0f, size * 1.5f), offset, pivot);
  engine::Image& swatch = Panel("Diamond Icon", counter->GetTransform(), kDiamond);
  // The swatch and the number's margin both scale from this side. At size 72 it is 64.8, which
  // puts the swatch 38.9 from the box's left edge.
  const float side = size * 0.9f;
  Place(swatch.GetGameObject(), Vector2(0.0f, 0.5f), Vector2(0.0f, 0.5f), Vector2(side, side),
        Vector2(side * 0.6f, 0.0f));
  engine::TextLabel& count = Label(name + " Text", counter->GetTransform(), "0", size, kText);
  count.horizontalAlignment = engine::HorizontalTextAlignment::Left;
  // Stretched over the box but narrower by 1.5 sides and shifted right by half of that, so the
  // whole margin falls on the left, under the swatch. At size 72 that leaves 97.2 free on the left
  // and 202.8 for the digits; the shift must stay half the shrink or the text leaves the box on
  // the right.
  Place(count.GetGameObject(), Vector2::zero, Vector2::one, Vector2(-side * 1.5f, 0.0f), Vector2(side * 0.75f, 0.0f));
  // The component sits on the counter object, with the number label as its child; the multiplier
  // on the end screens is arranged the same way.
  counter->AddComponent<vesk::DiamondsCount>()->diamondsNumberType = kind;
  return *counter;
}

// "LEVEL n", kept in step with the level number.
void FollowLevelNumber(engine::TextLabel& label) {
  vesk::GameData* data = Data();
  if (data == nullptr || !data->levelNumber.Exists()) return;
  // The listener keeps a handle instead of the reference, so a level change that arrives after the
  // label is destroyed finds null and does nothing.
  const engine::Handle<engine::TextLabel> kept(&label);
  const auto show = [kept](std::int32_t level) {
    if (engine::TextLabel* live = kept.Get()) live->SetText("LEVEL " + std::to_string(level));
  };
  // Shown once by hand, so the label is right from the start and does not wait for the first
  // change to replace "LEVEL 1".
  show(data->levelNumber->value());
  data->levelNumber->BindListener(vesk::VeskInt::CallbackT(&label, show));
}

// The score row of the Game screen: from each level start on, every point of
// a platform rewrites "YOU n" (the player's platform) and "<name> n" (the
// opponent's), and the middle shows the points needed to win.
void FollowScores(engine::TextLabel& player, engine::TextLabel& rival, engine::TextLabel& goal) {
  vesk::GameData* data = Data();
  if (data == nullptr || !data->onLevelStart.Exists()) return;
  const engine::Handle<engine::TextLabel> playerLabel(&player);
  const engine::Handle<engine::TextLabel> rivalLabel(&rival);
  const engine::Handle<engine::TextLabel> goalLabel(&goal);
  // Rewrites both sides on every call, whichever platform scored. The platforms are searched for
  // each time rather than stored, so no pointer to one is carried from one level into the next.
  const auto refresh = [playerLabel, rivalLabel] {
    for (vesk::DivingPlatform* platform : engine::FindObjectsOfType<vesk::DivingPlatform>()) {
      const std::string points = std::to_string(platform->score);
      // Index 0 is the player; a platform with any other index writes to the rival's label.
      if (platform->playerIndex == 0) {
        if (engine::TextLabel* live = playerLabel.Get()) live->SetText("YOU  " + points);
      } else if (engine::TextLabel* live = rivalLabel.Get()) {
        // An unnamed opponent shows as "RIVAL", the same word as the placeholder, so 3 points read
        // "3  RIVAL".
        live->SetText(points + "  " + (platform->username.empty() ? std::string("RIVAL") : platform->username));
      }
    }
  };
  // The platforms belong to the level, not to this canvas, so their score events can only be
  // hooked once a level has started.
  data->onLevelStart->BindListener(vesk::VeskEvent::Callback(&player, [refresh, playerLabel, goalLabel] {
    // Run before any point is scored, so the row shows the new platforms' scores instead of what
    // the last level left there.
    refresh();
    vesk::GameData* current = Data();
    // The data is fetched again at each level start, not captured when the canvas is built;
    // without it or the variable, the label keeps its former text.
    if (engine::TextLabel* live = goalLabel.Get(); live != nullptr && current != nullptr && current->firstTo.Exists()) {
      live->SetText("FIRST TO " + std::to_string(current->firstTo->value()));
    }
    for (vesk::DivingPlatform* platform : engine::FindObjectsOfType<vesk::DivingPlatform>()) {
      platform->onScoreChange.Add(refresh, playerLabel.Get());
    }
  }));
}

void BuildMain(UIView& screen) {
  engine::Transform& root = screen.GetTransform();
  engine::Image& band = Band("Title Band", screen.GetTransform(), 0.7f, 0.9f);
  engine::TextLabel& title = Label("Title", band.GetTransform(), "VESK DIVE", 170.0f, kTitle);
  // The title takes the band from 30% of its height upwards and the tagline the lowest 35%, so
  // their boxes share a thin strip.
  Place(title.GetGameObject(), Vector2(0.0f, 0.3f), Vector2::one, Vector2::zero);
  engine::TextLabel& tagline =
      Label("Tagline", band.GetTransform(), "Dive to the target before your rival does", 60.0f, kText);
  Place(tagline.GetGameObject(), Vector2::zero, Vector2(1.0f, 0.35f), Vector2(-80.0f, 0.0f));

  engine::Image& plate = Panel("Level Plate", root, kBand);
  // Half of this height, 65, is written out in the progress row's offset below, so the two must
  // change together or the row will overlap the plate or drift away from it.
  Place(plate.GetGameObject(), Vector2(0.5f, 0.3f), Vector2(0.5f, 0.3f), Vector2(520.0f, 130.0f));
  engine::TextLabel& level = Label("Level Number", plate.GetTransform(), "LEVEL 1", 80.0f, kText);
  Stretch(level.GetGameObject());
  FollowLevelNumber(level);
  // The zone's levels, just above the plate (below it the Play button leaves
  // no room for a row).
  ProgressRow::Build(root, Vector2(0.5f, 0.3f), Vector2(0.0f, 65.0f + 30.0f + ProgressRow::kSquareSize * 0.5f));

  // The balance, top right: the flying icons' destination, hidden until
  // the first diamond.
  DiamondCounter("Diamonds Count", root, Kind::Main, Vector2::one, Vector2(-40.0f, -40.0f), Vector2::one)
      .AddComponent<vesk::HideNoDiamonds>();

  // Play: the screen change first, then the contest's matchmaking.
  UIButton& play = Button("Play", screen.GetTransform(), MenuState::Matchmaking, UIButton::Action::None, "PLAY", kPlay,
                          Vector2(0.5f, 0.2f), Vector2(640.0f, 220.0f));
  play.GetGameObject().GetComponent<engine::Button>()->onClick.Add(
      [] {
        // Looked up at the press, so the button can be built before the data exists; a press
        // without the data or the event still changes the screen but starts no matchmaking.
        vesk::GameData* data = Data();
        if (data != nullptr && data->startMatchmaking.Exists()) data->startMatchmaking->Dispatch();
      },
      &play);

  Button("Shop Open", screen.GetTransform(), MenuState::Shop, UIButton::Action::None, "SHOP", kShop,
         Vector2(0.27f, 0.08f), Vector2(440.0f, 160.0f));
  Button("Leagues Open", screen.GetTransform(), MenuState::Leagues, UIButton::Action::None, "LEAGUES", kLeagues,
         Vector2(0.73f, 0.08f), Vector2(440.0f, 160.0f));
}

void BuildMatchmaking(UIView& screen) {
  Stretch(Panel("Dim", screen.GetTransform(), kDim).GetGameObject());
  engine::Image& band = Band("Search Band", screen.GetTransform(), 0.45f, 0.6f);
  engine::TextLabel& search = BandTitle("Search Text", band, "Searching for an opponent...", 70.0f, kText);
  search.GetGameObject().AddComponent<vesk::UILoadingText>();
  auto* matchmaking = screen.GetGameObject().AddComponent<vesk::UIMatchmaking>();
  // Without the game data the component keeps its own default for the names and flags.
  if (vesk::GameData* data = Data()) matchmaking->usernamesAndFlags = data->usernamesAndFlags;
}

void BuildGame(UIView& screen) {
  engine::Image& band = Band("Score Band", screen.GetTransform(), 0.9f, 0.97f);
  engine::Transform& row = band.GetTransform();
  engine::TextLabel& player = Label("Player Score", row, "YOU  0", 64.0f, kPlayer);
  player.horizontalAlignment = engine::HorizontalTextAlignment::Left;
  // Each score label fills half of the band, less 40 units. Shifting it by 20 towards the middle
  // puts the full 40 at the outer screen edge and none at the centre; the rival's label mirrors
  // this with -20.
  Place(player.GetGameObject(), Vector2::zero, Vector2(0.5f, 1.0f), Vector2(-40.0f, 0.0f), Vector2(20.0f, 0.0f));
  engine::TextLabel& rival = Label("Rival Score", row, "0  RIVAL", 64.0f, kRival);
  rival.horizontalAlignment = engine::HorizontalTextAlignment::Right;
  Place(rival.GetGameObject(), Vector2(0.5f, 0.0f), Vector2::one, Vector2(-40.0f, 0.0f), Vector2(-20.0f, 0.0f));
  engine::TextLabel& goal = Label("First To", screen.GetTransform(), "", 56.0f, kText);
  // Hangs from the score band's lower edge, 0.9 of the screen height: 70 high and centred 45 below
  // it, it spans 10 to 80 units down. The level diamonds start at 100, just clear of it.
  Place(goal.GetGameObject(), Vector2(0.0f, 0.9f), Vector2(1.0f, 0.9f), Vector2(0.0f, 70.0f), Vector2(0.0f, -45.0f));
  FollowScores(player, rival, goal);
  // The diamonds collected in this level, below the score row.
  DiamondCounter("Level Diamonds", screen.GetTransform(), Kind::Level, Vector2(0.0f, 0.9f), Vector2(40.0f, -100.0f),
                 Vector2(0.0f, 1.0f), 60.0f);

  engine::TextLabel& hint = Label("Hint", screen.GetTransform(), "Press, hold and release to dive", 58.0f, kText);
  Place(hint.GetGameObject(), Vector2(0.0f, 0.06f), Vector2(1.0f, 0.06f), Vector2(-80.0f, 90.0f));
}

void BuildLoading(UIView& screen) {
  Stretch(Panel("Backdrop", screen.GetTransform(), kLoadingBackdrop).GetGameObject());
  engine::TextLabel& text = Label("Loading Text", screen.GetTransform(), "Loading...", 80.0f, kText);
  Place(text.GetGameObject(), Vector2(0.0f, 0.5f), Vector2(1.0f, 0.5f), Vector2(0.0f, 140.0f));
  text.GetGameObject().AddComponent<vesk::UILoadingText>();
}

// An end screen: the level dimmed, a result title, what the level paid and
// the balance it went to, and one button. The level's diamonds, the bonus
// the multiplier added and the multiplier sit in a row under the title; the
// balance stays top right where the icons fly.
void BuildEnd(UIView& screen, const std::string& title, const Color& titleColor) {
  engine::Transform& root = screen.GetTransform();
  Stretch(Panel("Dim", root, kDim).GetGameObject());
  engine::Image& band = Band("Result Band", root, 0.6f, 0.74f);
  BandTitle("Result Title", band, title, 120.0f, titleColor);
  // The row is spaced by hand around the screen's centre: this counter spans -450 to -150, the
  // bonus -120 to 180 and the multiplier 230 to 430. Widening one means moving its neighbours.
  DiamondCounter("End Level Diamonds", root, Kind::LevelNoBonus, Vector2(0.5f, 0.52f), Vector2(-300.0f, 0.0f),
                 Vector2(0.5f, 0.5f));
  DiamondCounter("End Bonus Diamonds", root, Kind::Bonus, Vector2(0.5f, 0.52f), Vector2(30.0f, 0.0f),
                 Vector2(0.5f, 0.5f));
  // Built by hand because it shows a factor, not an amount, and so has no diamond swatch.
  engine::GameObject& multiplier = *Child("End Multiplicator", root);
  Place(multiplier, Vector2(0.5f, 0.52f), Vector2(0.5f, 0.52f), Vector2(200.0f, 110.0f), Vector2(330.0f, 0.0f));
  Stretch(Label("End Multiplicator Text", multiplier.GetTransform(), "x1", 72.0f, kTitle).GetGameObject());
  multiplier.AddComponent<vesk::DiamondsCount>()->diamondsNumberType = Kind::Multiplicator;
  DiamondCounter("End Balance", root, Kind::Overall, Vector2::one, Vector2(-40.0f, -40.0f), Vector2::one);
}

}  // namespace

float MasterCanvas::CanvasScale() {
  const float width = static_cast<float>(engine::Screen::Width()) / kReferenceWidth;
  const float height = static_cast<float>(engine::Screen::Height()) / kReferenceHeight;
  // The smaller ratio wins, so the reference layout fits in both directions. A screen with half
  // the reference width and 0.8 of its height gives 0.5, leaving spare height rather than cutting
  // off the sides.
  return std::min(width, height);
}

void MasterCanvas::Build(engine::Scene& scene) {
  // Presses reach the buttons through the scene's one event system; in
  // developer mode the Tab key also moves its selection.
  engine::GameObject* events = engine::GameObject::Create("EventSystem", scene);
  events->AddComponent<engine::EventSystem>();
  events->AddComponent<vesk::EventSystemTAB>();

  engine::GameObject* canvas = engine::GameObject::Create("Master Canvas", scene);
  canvas->AddComponent<engine::RectTransform>();
  // The scale is set here once, from the screen size at build time.
  canvas->AddComponent<engine::Canvas>()->scaleFactor = CanvasScale();
  canvas->AddComponent<vesk::UICanvas>();
  engine::Transform& screens = canvas->GetTransform();

  UIView& mainScreen = Screen("Main", MenuState::Main, screens);
  mainScreen.showAnimation = UIView::AnimationType::Fade;
  BuildMain(mainScreen);

  ShopScreen::Build(Screen("Shop", MenuState::Shop, screens));
  LeaguesScreen::Build(Screen("Leagues", MenuState::Leagues, screens));

  BuildMatchmaking(Screen("Matchmaking", MenuState::Matchmaking, screens));
  BuildGame(Screen("Game", MenuState::Game, screens));

  // Over the others while a level loads.
  UIView& loadingScreen = Screen("Loading", MenuState::Loading, screens);
  loadingScreen.overlay = true;
  BuildLoading(loadingScreen);

  UIView& complete = Screen("EndComplete", MenuState::EndComplete, screens);
  complete.showAnimation = UIView::AnimationType::Scale;
  BuildEnd(complete, "LEVEL COMPLETE!", kWin);
  // Names no target state: unlike the menu's buttons, this one and Retry leave the way back to the
  // Main action.
  Button("Continue", complete.GetTransform(), MenuState::None, UIButton::Action::Main, "CONTINUE", kContinue, Vector2(0.5f, 0.3f),
         Vector2(640.0f, 200.0f));

  UIView& fail = Screen("EndFail", MenuState::EndFail, screens);
  fail.showAnimation = UIView::AnimationType::Scale;
  BuildEnd(fail, "LEVEL FAILED", kFail);
  Button("Retry", fail.GetTransform(), MenuState::None, UIButton::Action::Main, "RETRY", kRetry, Vector2(0.5f, 0.3f),
         Vector2(640.0f, 200.0f));

  // The first level's tutorial hints, over every screen: the level plays
  // from the Play press on, under the matchmaking screen too.
  InstructionsOverlay::Build(screens);

  // Last: the manager keeps the balance counters that exist when it wakes.
  DiamondsRig::Build(screens);
}

}  // namespace content
