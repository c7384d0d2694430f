/*
 * Tests screen navigation, where assigning a menu state makes the matching UIView queue shows and
 * hides that are carried out at the end of the frame. The views share static state: a registry by
 * menu state, a history of visited states, and the show and hide queues. Assign goes through that
 * history and those queues, while Show, Hide and the VeskUtilities calls act on a view directly. A
 * finished transition needs at least two frames, because touches are enabled one frame after an
 * instant show, so many tests step twice before using Shown or Hidden.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/VeskUtilities.h"
#include "tests/ui/screens/ScreensFixture.h"

namespace vesk::testing {
namespace {

using States = std::vector<MenuState>;

class Navigation : public ScreensFixture {
 protected:
  // Main (current at start) and Game, both plain hiding screens, settled.
  void MainAndGame() {
    // The state is assigned before the screens exist, so Main finds itself current when it starts
    // and Game begins hidden.
    Assign(MenuState::Main);
    mainView = &View(MenuState::Main);
    gameView = &View(MenuState::Game);
    Step(2);
  }
  UIView* mainView = nullptr;
  UIView* gameView = nullptr;
};

TEST_F(Navigation, ScreenOfTheStartStateShowsAtStart) {
  MainAndGame();
  EXPECT_TRUE(Shown(*mainView));
  EXPECT_TRUE(Hidden(*gameView));
  EXPECT_EQ(UIView::PreviousUIView(), States{MenuState::Main});
}

TEST_F(Navigation, NewStateHidesTheOldScreenAndShowsItsOwnAtTheEndOfTheFrame) {
  MainAndGame();
  Assign(MenuState::Game);
  EXPECT_TRUE(Shown(*mainView)) << "nothing changes before the end of the frame";
  EXPECT_TRUE(gameView->IsInTransition());
  Step();
  // After one frame the visible flags have swapped, but neither screen has settled. The next frame
  // finishes hiding Main and turns on Game's raycaster.
  EXPECT_FALSE(mainView->IsVisible());
  EXPECT_FALSE(RaycasterOn(*mainView));
  EXPECT_TRUE(gameView->IsVisible());
  EXPECT_FALSE(RaycasterOn(*gameView)) << "touches only after the show routine's wait";
  Step();
  EXPECT_TRUE(Hidden(*mainView));
  EXPECT_TRUE(Shown(*gameView));
  EXPECT_EQ(UIView::PreviousUIView(), (States{MenuState::Main, MenuState::Game}));
  EXPECT_TRUE(UIView::UIViewToShow().empty());
  EXPECT_TRUE(UIView::UIViewToHide().empty());
}

TEST_F(Navigation, SameStateTwiceInOneFrameStartsOneTransition) {
  MainAndGame();
  Assign(MenuState::Game);
  Assign(MenuState::Game);
  // The history is updated during the assignment itself, and the repeat adds no second Game entry.
  EXPECT_EQ(UIView::PreviousUIView(), (States{MenuState::Main, MenuState::Game}));
  Step(2);
  EXPECT_TRUE(Hidden(*mainView));
  EXPECT_TRUE(Shown(*gameView));
}

TEST_F(Navigation, BackGoesOneStepAndThenNowhere) {
  MainAndGame();
  Assign(MenuState::Game);
  Step(2);
  Assign(MenuState::Back);
  // The state is replaced while Back is still being assigned, so it already reads Main before a
  // frame has run.
  EXPECT_EQ(menu->value(), MenuState::Main) << "the Game screen sends the state back";
  Step(2);
  EXPECT_TRUE(Shown(*mainView));
  EXPECT_TRUE(Hidden(*gameView));
  EXPECT_EQ(UIView::PreviousUIView(), States{MenuState::Main});

  // The history now holds only Main, so there is no earlier state to return to and the value stays
  // at Back.
  Assign(MenuState::Back);
  Step(2);
  EXPECT_EQ(menu->value(), MenuState::Back);
  EXPECT_TRUE(Shown(*mainView)) << "a Back nobody handles changes no screen";
  EXPECT_EQ(UIView::UIViewToHide(), States{MenuState::Main}) << "its hide waits for the next transition";
}

TEST_F(Navigation, ShowDelayCountsRealSecondsAtTimeScaleZero) {
  Assign(MenuState::Main);
  UIView& mainScreen = View(MenuState::Main);
  UIView& game = View(MenuState::Game, [](UIView& v) { v.showDelay = 0.5f; });
  Step(2);
  engine->GetTime().SetTimeScale(0.0f);
  Assign(MenuState::Game);
  // 20 steps of 0.02 s stay below the 0.5 s delay, and the 10 below bring the total to 0.6 s. The
  // old screen stays up while the delay runs.
  Step(20, 0.02);  // 0.4 s
  EXPECT_TRUE(Shown(mainScreen));
  EXPECT_FALSE(game.IsVisible());
  Step(10, 0.02);
  EXPECT_TRUE(Hidden(mainScreen));
  EXPECT_TRUE(game.IsVisible());
}

TEST_F(Navigation, StateReplacedInTheSameFrameCancelsThePendingTransition) {
  MainAndGame();
  UIView& shop = View(MenuState::Shop);
  Step();
  Assign(MenuState::Shop);
  // Main replaces Shop before the end of the frame, so Shop never appears, although the history
  // still records both assignments.
  Assign(MenuState::Main);
  EXPECT_FALSE(shop.IsInTransition());
  Step(2);
  EXPECT_TRUE(Shown(*mainView)) << "queued to show in its own transition, so not hidden";
  EXPECT_TRUE(Hidden(shop));
  EXPECT_EQ(UIView::PreviousUIView(), (States{MenuState::Main, MenuState::Shop, MenuState::Main}));
}

TEST_F(Navigation, ReassigningTheCurrentStateReappliesItsListsWithoutAnimatingAgain) {
  Assign(MenuState::Main);
  UIView& mainScreen = View(MenuState::Main, [](UIView& v) {
    v.showAnimation = UIView::AnimationType::Scale;
    v.onShowHideUIViews = {MenuState::Debug};
  });
  UIView& debug = View(MenuState::Debug);
  Step(30);
  ASSERT_TRUE(Shown(mainScreen));
  // Debug is opened directly, without a state change, so that Main's hide list has something to
  // close when Main is assigned again.
  VeskUtilities::ShowUIView(MenuState::Debug);
  Step(2);
  ASSERT_TRUE(Shown(debug));
  Assign(MenuState::Main);
  Step(1);
  // A restarted scale-in would begin again at 0 and still be below 1 after this single frame.
  EXPECT_FLOAT_EQ(mainScreen.GetTransform().LocalScale().x, 1.0f) << "no second scale-in";
  Step(1);
  EXPECT_TRUE(Hidden(debug));
  EXPECT_TRUE(Shown(mainScreen));
  EXPECT_EQ(UIView::PreviousUIView(), (States{MenuState::Main, MenuState::Main}));
}

TEST_F(Navigation, OverlayHidesOnlyWhatItListsAndStaysWhenLeft) {
  MainAndGame();
  UIView& debug = View(MenuState::Debug);
  UIView& settings = View(MenuState::Settings, [](UIView& v) {
    v.overlay = true;
    v.onShowHideUIViews = {MenuState::Debug};
    // These two lists would hide Main and show Game if leaving the overlay applied them. The
    // checks at the end show that neither happens.
    v.onHideHideUIViews = {MenuState::Main};
    v.onHideShowUIViews = {MenuState::Game};
  });
  Step();
  VeskUtilities::ShowUIView(MenuState::Debug);
  Step(2);
  Assign(MenuState::Settings);
  Step(2);
  EXPECT_TRUE(Shown(*mainView));
  EXPECT_TRUE(Hidden(debug));
  EXPECT_TRUE(Shown(settings));

  Assign(MenuState::Main);
  Step(2);
  EXPECT_TRUE(Shown(settings)) << "an overlay queues nothing when left";
  EXPECT_TRUE(Shown(*mainView));
  EXPECT_TRUE(Hidden(*gameView));
}

TEST_F(Navigation, DirectCallsLeaveHistoryAndQueuesAlone) {
  MainAndGame();
  VeskUtilities::ShowUIView(MenuState::Game);
  // Both calls bypass the menu state, so the screens swap while the history still ends at Main.
  VeskUtilities::HideUIView(MenuState::Main);
  Step(2);
  EXPECT_TRUE(Shown(*gameView));
  EXPECT_TRUE(Hidden(*mainView));
  EXPECT_EQ(UIView::PreviousUIView(), States{MenuState::Main});
  EXPECT_TRUE(UIView::UIViewToShow().empty());
}

TEST_F(Navigation, HideThenShowWithinTheHideAnimationEndsShown) {
  Assign(MenuState::Main);
  UIView& view = View(MenuState::Main, [](UIView& v) {
    v.showAnimation = UIView::AnimationType::Fade;
    v.hideAnimation = UIView::AnimationType::Fade;
  });
  Step(30);
  ASSERT_TRUE(Shown(view));
  view.Hide();
  // Touches stop as soon as Hide is called, before the fade has run.
  EXPECT_FALSE(RaycasterOn(view));
  Step(5);
  // Only five frames of the fade-out have passed, so this show has to take over from a hide that
  // is still running.
  view.Show();
  Step(5);
  EXPECT_FALSE(RaycasterOn(view)) << "still fading in";
  Step(30);
  EXPECT_TRUE(Shown(view));
  EXPECT_FLOAT_EQ(view.GetGameObject().GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
}

TEST_F(Navigation, InstantShowIsFullAtOnceAndTakesTouchesAfterTheWait) {
  UIView& view = View(MenuState::Game);
  Step();
  // Scale and alpha are set to wrong values first, so the checks prove that an instant show
  // restores both.
  view.GetTransform().SetLocalScale(engine::Vector3(0.2f, 0.2f, 0.2f));
  view.GetGameObject().GetComponent<engine::CanvasGroup>()->SetAlpha(0.0f);
  view.Show();
  EXPECT_FLOAT_EQ(view.GetTransform().LocalScale().x, 1.0f);
  EXPECT_FLOAT_EQ(view.GetGameObject().GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
  EXPECT_FALSE(RaycasterOn(view));
  Step();
  EXPECT_TRUE(RaycasterOn(view));
}

TEST_F(Navigation, ScaleAnimationsRunOnUnscaledTime) {
  UIView& view = View(MenuState::Game, [](UIView& v) {
    v.showAnimation = UIView::AnimationType::Scale;
    v.overrideShowDuration = true;
    v.showDuration = 0.5f;
  });
  Step();
  engine->GetTime().SetTimeScale(0.0f);
  view.Show();
  EXPECT_FLOAT_EQ(view.GetTransform().LocalScale().x, 0.0f);
  // With game time frozen, 10 steps of 0.02 s reach 0.2 s of the 0.5 s animation. The 25 steps
  // after that bring it to 0.7 s, past the end.
  Step(10, 0.02);
  EXPECT_GT(view.GetTransform().LocalScale().x, 0.0f);
  EXPECT_FALSE(RaycasterOn(view));
  Step(25, 0.02);
  EXPECT_FLOAT_EQ(view.GetTransform().LocalScale().x, 1.0f);
  EXPECT_TRUE(RaycasterOn(view));
}

TEST_F(Navigation, SecondViewForAStateIsRefusedAndItsRemovalKeepsTheRegistry) {
  MainAndGame();
  UIView& second = View(MenuState::Main);
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
  EXPECT_FALSE(second.IsRegistered());
  // The first view keeps its place, and the later one logs an error and stays unregistered.
  EXPECT_EQ(UIView::UIViewTable()[MenuState::Main].Get(), mainView);
  engine::Object::Destroy(&second.GetGameObject());
  Step();
  // Destroying the refused view must not remove the entry it shares a state with, so Main and Game
  // both remain.
  EXPECT_EQ(UIView::UIViewTable().size(), 2u);

  // Destroying one registered screen empties the whole registry and the history, even though the
  // Main screen was not destroyed.
  engine::Object::Destroy(&gameView->GetGameObject());
  Step();
  EXPECT_TRUE(UIView::UIViewTable().empty()) << "the registry lives and dies with its set of screens";
  EXPECT_TRUE(UIView::PreviousUIView().empty());
}

// Looks for state names inside an object name and returns the given default when none matches.
// This needs no engine, so it runs without the fixture.
TEST(UIViewNames, ObjectNamePicksTheFirstMemberInValueOrder) {
  struct Case {
    const char* objectName;
    MenuState expected;
  };
  const Case cases[] = {
      {"EndFail Screen", MenuState::End},
      {"Main Menu", MenuState::Main},
      {"MatchmakingView", MenuState::Matchmaking},
      {"main", MenuState::Shop},  // case-sensitive: unchanged
      {"Screen", MenuState::Shop},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UIView::ViewNameForObjectName(c.objectName, MenuState::Shop), c.expected) << c.objectName;
  }
}

}  // namespace
}  // namespace vesk::testing
