/*
 * Plays touch and mouse input against small UI scenes and compares the pointer events that objects
 * receive with an exact, ordered list. A typical test builds its targets, queues input on the
 * driver, lets Step or Tap run it, and reads the log with TakeEvents, which yields only what
 * arrived since the previous read. The order of the names is therefore part of what is checked, as
 * is the absence of further events. Other tests watch button clicks and the selection instead of
 * the log.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

using EventSystemTest = testing::UiFixture;
using testing::Lines;

TEST_F(EventSystemTest, ClickNeedsDownAndUpOnTheSameObject) {
  MakeTarget("a", {-100, 0}, {100, 100});
  MakeTarget("b", {100, 0}, {100, 100});
  Tap(At({-100, 0}));
  EXPECT_EQ(TakeEvents(), (Lines{"a.Enter", "a.Down", "a.Up", "a.Click", "a.Exit"}));

  // The three touch actions are queued together and then played out by the three steps below. The
  // move of 200 units is far enough to turn the press into a drag.
  driver->BeginTouch(0, At({-100, 0}));
  driver->MoveTouch(0, At({100, 0}));
  driver->EndTouch(0);
  Step(3);
  // The drag leaves a and reaches b; the release goes to a, and nobody clicks.
  EXPECT_EQ(TakeEvents(), (Lines{"a.Enter", "a.Down", "a.Exit", "b.Enter", "a.BeginDrag", "a.Drag", "a.Up",
                                 "a.EndDrag", "b.Exit"}));
}

TEST_F(EventSystemTest, CancelledTouchReleasesWithoutClick) {
  MakeTarget("a", {0, 0}, {100, 100});
  driver->BeginTouch(0, At({0, 0}));
  driver->CancelTouch(0);
  Step(2);
  EXPECT_EQ(TakeEvents(), (Lines{"a.Enter", "a.Down", "a.Up", "a.Exit"}));
}

TEST_F(EventSystemTest, TopmostTargetTakesThePress) {
  // Both targets share a centre, and the one created later is drawn on top and wins the press.
  MakeTarget("under", {0, 0}, {200, 200});
  MakeTarget("over", {0, 0}, {100, 100});
  Tap(At({0, 0}));
  EXPECT_EQ(TakeEvents(), (Lines{"over.Enter", "over.Down", "over.Up", "over.Click", "over.Exit"}));
  // The smaller target reaches 50 units from the centre and the larger one 100, so a press at 90,
  // 90 can only hit the larger.
  Tap(At({90, 90}));
  EXPECT_EQ(TakeEvents(), (Lines{"under.Enter", "under.Down", "under.Up", "under.Click", "under.Exit"}));

  // A canvas of higher sorting order is on top whatever the drawing order.
  GameObject* front = GameObject::Create("Front");
  front->AddComponent<Canvas>()->sortingOrder = 5;
  front->AddComponent<GraphicRaycaster>();
  RectTransform* frontRect = front->GetComponent<RectTransform>();
  MakeTarget("popup", {0, 0}, {50, 50}, frontRect);
  // Stays below the 5 of the other canvas, so the popup wins by sorting order and not by a tie.
  canvas->sortingOrder = 1;
  Tap(At({0, 0}));
  EXPECT_EQ(TakeEvents(), (Lines{"popup.Enter", "popup.Down", "popup.Up", "popup.Click", "popup.Exit"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheFirstHandlerAndReachAllItsComponents) {
  GameObject* parent = MakeTarget("parent", {0, 0}, {200, 200});
  // MakeTarget has already added one log component, so this second one makes every event appear
  // twice. Both get an event before the next kind is sent.
  parent->AddComponent<testing::PointerLog>();
  RectTransform* child = MakeRect("child", {0, 0}, {50, 50}, parent->GetComponent<RectTransform>());
  // The image makes the child the object that is hit, but it has no pointer handler, so the events
  // climb to the parent.
  child->GetGameObject().AddComponent<Image>();
  Tap(At({0, 0}));
  EXPECT_EQ(TakeEvents(), (Lines{"parent.Enter", "parent.Enter", "parent.Down", "parent.Down", "parent.Up",
                                 "parent.Up", "parent.Click", "parent.Click", "parent.Exit", "parent.Exit"}));
}

TEST_F(EventSystemTest, CanvasGroupsAndRaycasterGateHits) {
  GameObject* under = MakeTarget("under", {0, 0}, {200, 200});
  GameObject* over = MakeTarget("over", {0, 0}, {100, 100});
  auto* group = over->AddComponent<CanvasGroup>();
  // The upper target stops catching the pointer, and the press falls through to the one beneath
  // instead of being lost.
  group->blocksRaycasts = false;
  Tap(At({0, 0}));
  EXPECT_EQ(TakeEvents(), (Lines{"under.Enter", "under.Down", "under.Up", "under.Click", "under.Exit"}));

  // A group that ignores its parents is not blocked by them.
  group->blocksRaycasts = true;
  // Placed on the canvas object, this group governs both targets, so the next tap reaches neither
  // of them.
  auto* outer = canvas->GetGameObject().AddComponent<CanvasGroup>();
  outer->blocksRaycasts = false;
  Tap(At({0, 0}));
  EXPECT_EQ(TakeEvents(), Lines{});
  // Only the upper target has a group of its own to opt out with; the lower one stays blocked by
  // the canvas group.
  group->ignoreParentGroups = true;
  Tap(At({0, 0}));
  EXPECT_EQ(TakeEvents(), (Lines{"over.Enter", "over.Down", "over.Up", "over.Click", "over.Exit"}));

  outer->blocksRaycasts = true;
  raycaster->SetEnabled(false);
  Tap(At({0, 0}));
  EXPECT_EQ(TakeEvents(), Lines{});
  raycaster->SetEnabled(true);
  // With the raycaster back on, each target is now shut out in its own way: one by its flag, the
  // other by a disabled image.
  under->GetComponent<Image>()->raycastTarget = false;
  over->GetComponent<Image>()->SetEnabled(false);
  Tap(At({0, 0}));
  EXPECT_EQ(TakeEvents(), Lines{});
}

TEST_F(EventSystemTest, ButtonClickFollowsItsOwnFlagAndTheGroups) {
  RectTransform* rect = MakeRect("button", {0, 0}, {100, 100});
  rect->GetGameObject().AddComponent<Image>();
  auto* button = rect->GetGameObject().AddComponent<Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  Tap(At({0, 0}));
  EXPECT_EQ(clicks, 1);

  auto* group = canvas->GetGameObject().AddComponent<CanvasGroup>();
  group->interactable = false;
  // Interactable reports only the button's own flag, while IsInteractable also takes the groups
  // above it into account. Clicks need the combined answer.
  EXPECT_TRUE(button->Interactable());
  EXPECT_FALSE(button->IsInteractable());
  Tap(At({0, 0}));
  EXPECT_EQ(clicks, 1);

  group->interactable = true;
  // The reverse case: the group allows input again, and the button's own flag alone must stop the
  // click.
  button->SetInteractable(false);
  Tap(At({0, 0}));
  EXPECT_EQ(clicks, 1);
}

// Takes presses and clicks only, so drags go on to its parent.
class PressOnly : public Behaviour, public PointerHandler {
 public:
  // The kinds passed here decide which events the component accepts. Enter and the drag events are
  // not listed, so they pass to the list above it.
  PressOnly() : PointerHandler({PointerEventKind::Down, PointerEventKind::Up, PointerEventKind::Click}) {}
  Lines* lines = nullptr;
  void OnPointerDown(PointerEventData&) override { lines->push_back("item.Down"); }
  void OnPointerUp(PointerEventData&) override { lines->push_back("item.Up"); }
  void OnPointerClick(PointerEventData&) override { lines->push_back("item.Click"); }
};

TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndCancelsThePressOfAnotherObject) {
  GameObject* list = MakeTarget("list", {0, 0}, {400, 400});
  RectTransform* item = MakeRect("item", {0, 0}, {100, 100}, list->GetComponent<RectTransform>());
  item->GetGameObject().AddComponent<Image>();
  // Writes into the fixture's own log, so events of the item and of the list come out in one
  // sequence.
  item->GetGameObject().AddComponent<PressOnly>()->lines = &events;
  driver->BeginTouch(0, At({0, 0}));
  Step();
  EXPECT_EQ(TakeEvents(), (Lines{"list.Enter", "item.Down"}));
  driver->MoveTouch(0, At({0, 5}));
  Step();
  EXPECT_EQ(TakeEvents(), Lines{});  // below the threshold
  // Once the drag begins on the list, the item gets its Up at once and loses the press. That is
  // why the later release brings it neither a second Up nor a Click.
  driver->MoveTouch(0, At({0, 30}));
  Step();
  EXPECT_EQ(TakeEvents(), (Lines{"list.BeginDrag", "item.Up", "list.Drag"}));
  driver->MoveTouch(0, At({0, 40}));
  driver->EndTouch(0);
  Step(2);
  EXPECT_EQ(TakeEvents(), (Lines{"list.Drag", "list.EndDrag", "list.Exit"}));
}

TEST_F(EventSystemTest, MousePathHoversClicksAndScrolls) {
  MakeTarget("a", {0, 0}, {100, 100});
  driver->MoveMouse(At({0, 0}));
  Step();
  EXPECT_EQ(TakeEvents(), Lines{"a.Enter"});
  driver->PressMouse();
  driver->ReleaseMouse();
  // Scrolling needs no press; it goes to the object under the pointer. Unlike a lifted touch, the
  // released mouse keeps hovering, so no Exit follows until it moves away.
  driver->Scroll({0, 1});
  Step(2);
  EXPECT_EQ(TakeEvents(), (Lines{"a.Down", "a.Up", "a.Click", "a.Scroll"}));
  EXPECT_TRUE(eventSystem->IsPointerOverGameObject());
  driver->MoveMouse(At({300, 0}));
  Step();
  EXPECT_EQ(TakeEvents(), Lines{"a.Exit"});
  EXPECT_FALSE(eventSystem->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, PressSelectsAndEmptyPressDeselectsWithNotices) {
  RectTransform* rect = MakeRect("button", {0, 0}, {100, 100});
  rect->GetGameObject().AddComponent<Image>();
  auto* button = rect->GetGameObject().AddComponent<Button>();
  // Can be pressed but not selected, so pressing it clears the selection just as a press on empty
  // space would.
  MakeTarget("plain", {300, 0}, {100, 100});
  Lines changes;
  eventSystem->onSelectionChanged.Add([&](GameObject* previous, GameObject* current) {
    changes.push_back((previous ? previous->Name() : "none") + ">" + (current ? current->Name() : "none"));
  });
  Tap(At({0, 0}));
  EXPECT_TRUE(button->IsSelected());
  Tap(At({300, 0}));
  EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), nullptr);
  // The last selected object is still remembered after the selection has been cleared.
  EXPECT_EQ(eventSystem->LastSelectedGameObject(), &rect->GetGameObject());
  EXPECT_EQ(changes, (Lines{"none>button", "button>none"}));

  // A button without navigation is not selected by a press, so the selection stays empty.
  button->navigation = NavigationMode::None;
  Tap(At({0, 0}));
  EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), nullptr);
}

// Destroys its own object at once when pressed.
class SelfDestroyer : public Behaviour, public PointerHandler {
 public:
  SelfDestroyer() : PointerHandler({PointerEventKind::Down}) {}
  // The component goes down with its object, so nothing of it may be used after this call.
  void OnPointerDown(PointerEventData&) override { Object::DestroyImmediate(&GetGameObject()); }
};

TEST_F(EventSystemTest, HandlerThatDestroysItsObjectEndsTheGestureSafely) {
  GameObject* parent = MakeTarget("parent", {0, 0}, {200, 200});
  RectTransform* child = MakeRect("child", {0, 0}, {50, 50}, parent->GetComponent<RectTransform>());
  child->GetGameObject().AddComponent<Image>();
  // Handles Down only, so the Enter for the child is logged by the parent.
  child->GetGameObject().AddComponent<SelfDestroyer>();
  driver->BeginTouch(0, At({0, 0}));
  driver->MoveTouch(0, At({0, 50}));
  driver->EndTouch(0);
  Step(3);
  // The pressed object is gone: the pointer leaves what it was over, finds
  // the parent again when it moves, and the release clicks nothing.
  EXPECT_EQ(TakeEvents(), (Lines{"parent.Enter", "parent.Exit", "parent.Enter", "parent.Exit"}));
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(EventSystemTest, SelectingFromInsideASelectionChangeIsRefused) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  eventSystem->onSelectionChanged.Add([&](GameObject*, GameObject* current) {
    if (current == a) eventSystem->SetSelectedGameObject(b);
  });
  eventSystem->SetSelectedGameObject(a);
  EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), b);
  EXPECT_FALSE(log.Contains(LogLevel::Error, "Attempting to select while already selecting an object."));
}

}  // namespace
}  // namespace engine
