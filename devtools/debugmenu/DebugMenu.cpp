/*
 * Runs the debug menu: its switches, its sliding pages and its shortcuts into the game. Wake finds
 * the helper objects, binds the switches and lays the pages out in a row; after that everything is
 * driven by switch changes, button clicks and drags. Helpers are held by handle and tested at each
 * use, so a scene may lack any of them. The level shortcuts go through FindManager to the game
 * manager, while the diamond ones write the game data directly.
 */
#include "devtools/debugmenu/DebugMenu.h"

#include <algorithm>
#include <string>

#include "devtools/debugmenu/FrameRateMonitor.h"
#include "devtools/debugmenu/LogConsole.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/EngineTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformTweens.h"
#include "framework/VeskUtilities.h"
#include "framework/quality/DynamicQuality.h"
#include "game/BaseGameManager.h"
#include "game/ColorModified.h"
#include "game/ColorsManager.h"
#include "game/GameData.h"
#include "variables/VeskBool.h"
#include "variables/VeskInt.h"

namespace vesk {

void DebugMenu::Category::DeclareFields(engine::FieldListBuilder& f) {
  f.Add("categoryParent", &Category::categoryParent);
  f.Add("categoryButton", &Category::categoryButton);
}

void DebugMenu::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("categoryParent", &DebugMenu::categoryParent);
  f.Add("categories", &DebugMenu::categories);
  f.Add("dragLimit", &DebugMenu::dragLimit);
  f.Add("showFPSDebug", &DebugMenu::showFPSDebug);
  f.Add("showFullDebug", &DebugMenu::showFullDebug);
  f.Add("showConsoleDebug", &DebugMenu::showConsoleDebug);
}

void DebugMenu::Wake() {
  _rectTransform = GetComponent<engine::RectTransform>();
  // The starting height is also the upper end of the drag range in OnDrag.
  _initialPosition = _rectTransform ? _rectTransform->AnchoredPosition().y : 0.0f;

  // The switches act on their next change only: binding applies nothing.
  if (VeskBool* fps = showFPSDebug.Get()) fps->BindListener(this, &DebugMenu::OnFPSDebug);
  if (VeskBool* full = showFullDebug.Get()) full->BindListener(this, &DebugMenu::OnFullDebug);
  if (VeskBool* console = showConsoleDebug.Get()) console->BindListener(this, &DebugMenu::OnConsoleDebug);

  // Looked up once: an object that is loaded after this menu wakes is not picked up.
  _monitorManager = VeskUtilities::FindLoadedObjectOfType<FrameRateMonitor>(true);
  _dynamicQuality = VeskUtilities::FindLoadedObjectOfType<DynamicQuality>(true);
  _logConsole = VeskUtilities::FindLoadedObjectOfType<LogConsole>(true);
  _colorsManager = VeskUtilities::FindLoadedObjectOfType<ColorsManager>(true);

  if (FrameRateMonitor* monitor = _monitorManager.Get()) {
    for (engine::Transform* transform : monitor->GetGameObject().GetComponentsInChildren<engine::Transform>()) {
      // The part is known by its name alone, and the search ends at the first match. If that
      // object has no CanvasGroup the handle stays empty and OnFullDebug does nothing.
      if (transform->GetGameObject().Name().find("ADVANCED") == std::string::npos) continue;
      _monitorAdvancedModule = transform->GetComponent<engine::CanvasGroup>();
      break;
    }
    if (engine::CanvasGroup* advanced = _monitorAdvancedModule.Get()) advanced->SetAlpha(0.0f);
  }

  for (std::size_t i = 0; i < categories.size(); ++i) {
    const Category& category = categories[i];
    if (engine::RectTransform* page = category.categoryParent.Get()) {
      // Pages stand side by side, page 0 at x 0, page 1 one spacing to the right, page 2 two.
      // SetCategory relies on this when it slides their common parent.
      page->SetAnchoredPosition({static_cast<float>(i) * kPageSpacing, page->AnchoredPosition().y});
    }
    if (engine::Button* button = category.categoryButton.Get()) {
      button->onClick.Add(
          [this, i] {
            // The click looks the category up again by index instead of holding a reference, which
            // a change to the vector could leave dangling; the bounds check covers a list that has
            // since become shorter.
            if (i < categories.size()) SetCategory(categories[i]);
          },
          this);
    }
  }
}

void DebugMenu::OnFPSDebug(bool enabled) {
  FrameRateMonitor* monitor = _monitorManager.Get();
  if (monitor == nullptr) return;
  monitor->GetGameObject().SetActive(enabled);
  // The full display is part of the monitor, so it cannot stay on without it. This write calls
  // OnFullDebug(false), which writes no switch in turn, so the two handlers do not chase each
  // other.
  if (!enabled && showFullDebug && showFullDebug->value()) showFullDebug->value(false);
}

void DebugMenu::OnFullDebug(bool enabled) {
  engine::CanvasGroup* advanced = _monitorAdvancedModule.Get();
  if (!_monitorManager || advanced == nullptr) return;
  // The reverse link: full display needs the monitor's object active, so its switch is turned on
  // first. OnFPSDebug(true) only activates the object and does not come back here.
  if (enabled && showFPSDebug && !showFPSDebug->value()) showFPSDebug->value(true);
  advanced->SetAlpha(enabled ? 1.0f : 0.0f);
  if (DynamicQuality* quality = _dynamicQuality.Get()) quality->SetDebugState(enabled);
}

void DebugMenu::OnConsoleDebug(bool enable) {
  LogConsole* console = _logConsole.Get();
  if (console == nullptr) return;
  console->GetGameObject().SetActive(enable);
  if (enable) console->Open();
}

void DebugMenu::SetCategory(Category category) {
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  // Stops the slide and the delayed clean-up of an earlier choice. Left running, that clean-up
  // would switch off the page chosen now.
  tweens.KillById(kTweenId, false);

  float target = 0.0f;
  for (const Category& each : categories) {
    // Entries are matched by their page, so two entries with the same page count as chosen
    // together.
    const bool chosen = each.categoryParent == category.categoryParent;
    if (chosen) {
      if (engine::RectTransform* page = each.categoryParent.Get()) {
        page->GetGameObject().SetActive(true);
        // Moving the parent by the opposite of the page's x brings that page to the origin: a page
        // at x 800 needs the parent at -800. With no matching page the target stays 0, the place
        // of the first page.
        target = -page->AnchoredPosition().x;
      }
    }
    if (engine::Button* button = each.categoryButton.Get()) button->SetInteractable(!chosen);
  }

  // Only the chosen page stays active once the slide is over.
  const engine::Handle<engine::RectTransform> chosenPage = category.categoryParent;
  // Waits as long as the slide takes, so the page being left stays visible while it moves out. It
  // goes over all pages, because a clean-up killed above may have left several active.
  tweens
      .DelayedCall(
          _animationDuration,
          [this, chosenPage] {
            for (const Category& each : categories) {
              if (engine::RectTransform* page = each.categoryParent.Get()) {
                page->GetGameObject().SetActive(each.categoryParent == chosenPage);
              }
            }
          },
          true, engine::TweenTarget::Of(*this))
      .SetId(kTweenId);
  if (engine::RectTransform* parent = categoryParent.Get()) {
    engine::RectTransformTweens::AnchorPosX(tweens, *parent, target, _animationDuration).SetId(kTweenId);
  }

  // Comes after the page is activated and the buttons are switched, so the colours are refreshed
  // against the new state.
  for (ColorModified* colors : GetGameObject().GetComponentsInChildren<ColorModified>()) colors->Refresh();
}

void DebugMenu::OnDrag(engine::Vector2 delta) {
  engine::RectTransform* rect = _rectTransform.Get();
  if (rect == nullptr) return;
  engine::Vector2 position = rect->AnchoredPosition();
  // Only y moves. From a start of 0 with a limit of -300, a drag of -400 stops at -300 and an
  // upward drag stops at 0. The inner min keeps the lower bound from passing the upper one, which
  // std::clamp does not allow; a limit above the start therefore pins the menu in place.
  position.y = std::clamp(position.y + delta.y, std::min(dragLimit, _initialPosition), _initialPosition);
  rect->SetAnchoredPosition(position);
}

namespace {

// Folds missing game data and a missing manager into one null, so each caller needs a single test.
BaseGameManager* FindManager(GameData* data) {
  BaseGameManager* manager = nullptr;
  if (data == nullptr || !data->TryGetManager(manager)) return nullptr;
  return manager;
}

}  // namespace

void DebugMenu::Home() {
  if (BaseGameManager* manager = FindManager(gameData())) manager->MainMenu();
}

void DebugMenu::NextLevelNumber() {
  GameData* data = gameData();
  // The number is written before Home, so the main menu is entered with the new level already set.
  // Home runs even if there is no number to change.
  if (data != nullptr && data->levelNumber) data->levelNumber->value(data->levelNumber->value() + 1);
  Home();
}

void DebugMenu::PreviousLevelNumber() {
  GameData* data = gameData();
  if (data != nullptr && data->levelNumber) {
    const int previous = data->levelNumber->value() - 1;
    // Level numbers start at 1: from 5 this gives 4, from 1 it stays at 1.
    data->levelNumber->value(previous <= 0 ? 1 : previous);
  }
  Home();
}

void DebugMenu::LevelComplete() {
  if (BaseGameManager* manager = FindManager(gameData())) manager->LevelComplete(true);
}

void DebugMenu::LevelFail() {
  if (BaseGameManager* manager = FindManager(gameData())) manager->LevelFail(true);
}

void DebugMenu::LevelReload() {
  if (BaseGameManager* manager = FindManager(gameData())) manager->ReloadLevel();
}

void DebugMenu::ResetData() {
  if (BaseGameManager* manager = FindManager(gameData())) manager->ResetData();
}

// Clears the total and the current level's count, whereas Rich sets the total only and leaves the
// level's count alone.
void DebugMenu::Poor() {
  GameData* data = gameData();
  if (data == nullptr) return;
  if (data->diamondsOverallCount) data->diamondsOverallCount->value(0);
  if (data->diamondsLevelCount) data->diamondsLevelCount->value(0);
}

void DebugMenu::Rich() {
  GameData* data = gameData();
  if (data != nullptr && data->diamondsOverallCount) data->diamondsOverallCount->value(kRichDiamonds);
}

void DebugMenu::DefaultColors() {
  if (ColorsManager* colors = _colorsManager.Get()) colors->DefaultColors();
}

void DebugMenu::RandomColors() {
  if (ColorsManager* colors = _colorsManager.Get()) colors->RandomColors();
}

}  // namespace vesk
