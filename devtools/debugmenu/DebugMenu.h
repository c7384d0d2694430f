#pragma once
// The in-game panel for developers and testers, on the debug screen: a
// vertical slide under a drag handle, a row of tab buttons over side-by-side
// pages, cheat actions bound to buttons in the scene, and three switch
// variables for the frame-rate monitor, its advanced view (with the
// adaptive-quality debug texts) and the log console. Every collaborator is
// optional; a missing one makes its operation do nothing.
//
// Thread: main thread only (hooks, button and drag events, variable and
// tween callbacks).

#include <string_view>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "framework/VeskBehavior.h"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace vesk {

class ColorsManager;
class DynamicQuality;
class FrameRateMonitor;
class LogConsole;
class VeskBool;

class DebugMenu : public VeskBehavior {
 public:
  // One page and its tab button.
  struct Category {
    engine::Handle<engine::RectTransform> categoryParent;
    engine::Handle<engine::Button> categoryButton;
    static void DeclareFields(engine::FieldListBuilder& f);
  };

  static constexpr std::string_view kTweenId = "DebugCategory";
  // Horizontal distance between two pages, in canvas units.
  static constexpr float kPageSpacing = 2000.0f;

  // The container of every page; slid horizontally to show one.
  engine::Handle<engine::RectTransform> categoryParent;
  std::vector<Category> categories;
  // The lowest vertical anchored position of the panel.
  float dragLimit = -500.0f;
  engine::Handle<VeskBool> showFPSDebug;
  engine::Handle<VeskBool> showFullDebug;
  engine::Handle<VeskBool> showConsoleDebug;

  static void DeclareFields(engine::FieldListBuilder& f);

  virtual void OnFPSDebug(bool enabled);
  virtual void OnFullDebug(bool enabled);
  virtual void OnConsoleDebug(bool enable);
  // Shows one page: the tabs and pages switch at once, the slide takes
  // `_animationDuration` seconds; a new choice replaces a slide under way.
  virtual void SetCategory(Category category);
  // Moves the panel vertically by delta.y within [dragLimit, start position].
  virtual void OnDrag(engine::Vector2 delta);
  virtual void Home();
  virtual void NextLevelNumber();
  virtual void PreviousLevelNumber();
  virtual void LevelComplete();
  virtual void LevelFail();
  virtual void LevelReload();
  virtual void Poor();
  virtual void Rich();
  virtual void DefaultColors();
  virtual void RandomColors();
  virtual void ResetData();

  float InitialPosition() const { return _initialPosition; }

 protected:
  void Wake() override;

 private:
  static constexpr int kRichDiamonds = 100000;

  float _animationDuration = 0.3f;
  engine::Handle<engine::RectTransform> _rectTransform;
  float _initialPosition = 0.0f;
  engine::Handle<FrameRateMonitor> _monitorManager;
  engine::Handle<engine::CanvasGroup> _monitorAdvancedModule;
  engine::Handle<DynamicQuality> _dynamicQuality;
  engine::Handle<LogConsole> _logConsole;
  engine::Handle<ColorsManager> _colorsManager;
};

}  // namespace vesk
