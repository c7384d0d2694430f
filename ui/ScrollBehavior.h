#pragma once
// The touch scroller: moves its own content rect over its parent rect (the
// viewport) along one axis by touch, with per-frame inertia, optional
// snapping to its direct children (the items), swipe paging, and clamped or
// elastic edges. It reads the game data's touch variables and touch events,
// not the pointer events, and only reacts to touches that began inside its
// touch bounds (the parent's screen rectangle, optionally enlarged; frozen
// while a touch is down).
//
// All motion is per frame: the velocity is added to the anchored position
// every frame, the deceleration is a factor per frame, and snaps and elastic
// returns cover a share of the remaining way per frame. Positions are
// anchored positions (canvas units); bounds are world boxes (screen pixels
// on an overlay canvas).
//
// Snaps wait for the delayed refresh five frames after each enable, so they
// use item positions measured after layout. While a snap runs, Move pauses
// and the current item is not chosen again, so GoToIndex is not undone by
// the content's own position.
//
// Thread: main thread only.

#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "framework/VeskBehavior.h"

namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace vesk {

class ScrollBehavior : public VeskBehavior {
 public:
  enum class Orientation : int { Horizontal = 0, Vertical = 1 };
  enum class ScrollType : int { Free = 0, Snap = 1, Swipe = 2 };
  enum class EdgeType : int { Clamp = 0, Elastic = 1 };

  // Raised with the new current item index whenever it changes.
  engine::CallbackList<int> OnItemIndexChange;

  Orientation orientation = Orientation::Horizontal;
  ScrollType scrollType = ScrollType::Free;
  EdgeType edgeType = EdgeType::Elastic;
  // Factor applied to the velocity every frame.
  float deceleration = 0.95f;
  // A snap starts once the velocity's length (units per frame) falls below this.
  float snapVelocityThreshold = 15.0f;
  // Enlarges the touch bounds by 100 screen units per unit on each axis.
  engine::Vector2 touchBoundsOffset{0.0f, 0.0f};
  // Factor from the touch's screen delta to the velocity.
  float touchSensitivity = 1.0f;
  // Screen distance a touch must travel from its start before it scrolls.
  float touchThreshold = 0.0f;
  engine::Vector2 horizontalLimitsOffset{0.0f, 0.0f};
  bool horizontalLimitLastItem = true;
  engine::Vector2 verticalLimitsOffset{0.0f, 0.0f};
  bool verticalLimitLastItem = true;
  bool drawBounds = false;
  bool drawItemsBounds = false;
  int itemIndex = 0;
  int itemsCount = 0;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Re-measures content and parent, rebuilds the items and their positions,
  // the bounds and the limits; nothing without a master canvas. Called by
  // the framework's layout rebuild.
  virtual void Refresh();
  // Sends the content to the item `index` (clamped to the items; -1 without
  // any) with a manual snap; raises OnItemIndexChange when the index changed.
  void GoToIndex(int index);

  // Starts the snap routine on this component (see the type's comment).
  void Snap(bool manual);

  // The editor's gizmo hook (nothing outside the editor): with drawBounds
  // the viewport's bounds in blue and, when enlarged, the touch bounds in
  // green; with drawItemsBounds every item's bounds in white.
  void OnDrawGizmos();

  bool IsSnapping() const { return _isSnapping; }
  bool HasRefreshed() const { return _hasRefreshed; }
  const engine::Vector2& Velocity() const { return _velocity; }
  const std::vector<engine::Vector2>& ItemsPositions() const { return _itemsPositions; }
  const engine::Vector2& HorizontalLimits() const { return _horizontalLimits; }
  const engine::Vector2& VerticalLimits() const { return _verticalLimits; }
  const engine::Bounds& TouchBounds() const { return _touchBounds; }
  // The anchored position lies outside the limits on either axis.
  bool IsOutOfLimits() const;

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnChildrenChanged() override;

 private:
  void RefreshNow();
  void RefreshLimits();
  void OnTouchBegan();
  void OnTouchEnded();
  void SwipeStep();
  void ChooseItem();
  void Move();
  void UpdateCanvasGroup();
  engine::Routine SnapRoutine(bool manual);

  bool TouchDown() const;
  bool IsTouchInBounds() const;
  bool IsTouchPastThreshold() const;
  engine::Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(const engine::Vector2& position);
  engine::Vector2 ClampToLimits(const engine::Vector2& position) const;
  float CanvasScale() const;
  // Moves the index by one step of a swipe along one axis component.
  void SwipeAxis(float delta, int startIndex);

  engine::Vector2 _contentSize;
  engine::Vector2 _parentSize;
  engine::Vector2 _horizontalLimits;
  engine::Vector2 _verticalLimits;
  engine::Bounds _bounds;
  engine::Bounds _touchBounds;
  engine::Handle<engine::RectTransform> _rectTransform;
  engine::Handle<engine::RectTransform> _parentRectTransform;
  int _refreshFramesCount = 5;
  engine::Vector2 _initialPosition;
  engine::Vector2 _velocity;
  std::vector<engine::Handle<engine::RectTransform>> _items;
  std::vector<engine::Vector2> _itemsPositions;
  engine::Handle<engine::CanvasGroup> _canvasGroup;
  float _snapLerp = 0.2f;
  bool _isSnapping = false;
  bool _hasSwiped = false;
  bool _hasRefreshed = false;
  // The last touch movement (normalised viewport units) that counts as a swipe.
  float _swipeThreshold = 0.02f;
  engine::Vector2 _delta;
  // The touch now down began inside the touch bounds: its end may page.
  bool _touchBeganInBounds = false;
  engine::Handle<engine::Canvas> _masterCanvas;
};

}  // namespace vesk
