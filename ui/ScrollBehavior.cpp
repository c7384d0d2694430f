/*
 * Scrolls a content rectangle inside its parent by moving its anchored position: freely, settling
 * on an item, or paging by swipes. RefreshNow() measures the children into item positions and
 * limits. Each frame Update() chooses the nearest item, except in Swipe mode, and Move() turns the
 * touch into a decaying velocity. The end of a touch or a GoToIndex() starts SnapRoutine(), which
 * takes over the position while _isSnapping is set; Move() stands back for that time and the index
 * is not chosen anew. World measures of the items are divided by the canvas scale before they are
 * compared with the anchored position.
 */
#include "ui/ScrollBehavior.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/VeskExtensions.h"
#include "framework/debug/DebugDraw.h"
#include "framework/VeskUtilities.h"
#include "game/GameData.h"
#include "variables/VeskBool.h"
#include "variables/VeskEvent.h"
#include "variables/VeskVector2.h"

namespace vesk {

namespace {

// The two limits are not kept in order; (300, -50) becomes (-50, 300), so callers can test and
// clamp without caring which came first.
engine::Vector2 Range(const engine::Vector2& limits) {
  return engine::Vector2(std::min(limits.x, limits.y), std::max(limits.x, limits.y));
}

bool Outside(float value, const engine::Vector2& limits) {
  const engine::Vector2 range = Range(limits);
  return value < range.x || value > range.y;
}

engine::Vector2 Read(const engine::Handle<VeskVector2>& variable) {
  return variable.Exists() ? variable->value() : engine::Vector2::zero;
}

}  // namespace

void ScrollBehavior::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("orientation", &ScrollBehavior::orientation).Names({{"Horizontal", 0}, {"Vertical", 1}});
  f.Add("scrollType", &ScrollBehavior::scrollType).Names({{"Free", 0}, {"Snap", 1}, {"Swipe", 2}});
  f.Add("edgeType", &ScrollBehavior::edgeType).Names({{"Clamp", 0}, {"Elastic", 1}});
  f.Add("deceleration", &ScrollBehavior::deceleration);
  f.Add("snapVelocityThreshold", &ScrollBehavior::snapVelocityThreshold);
  f.Add("touchBoundsOffset", &ScrollBehavior::touchBoundsOffset);
  f.Add("touchSensitivity", &ScrollBehavior::touchSensitivity);
  f.Add("touchThreshold", &ScrollBehavior::touchThreshold);
  f.Add("horizontalLimitsOffset", &ScrollBehavior::horizontalLimitsOffset);
  f.Add("horizontalLimitLastItem", &ScrollBehavior::horizontalLimitLastItem);
  f.Add("verticalLimitsOffset", &ScrollBehavior::verticalLimitsOffset);
  f.Add("verticalLimitLastItem", &ScrollBehavior::verticalLimitLastItem);
  f.Add("drawBounds", &ScrollBehavior::drawBounds);
  f.Add("drawItemsBounds", &ScrollBehavior::drawItemsBounds);
  f.Add("itemIndex", &ScrollBehavior::itemIndex);
  f.Add("_snapLerp", &ScrollBehavior::_snapLerp);
  f.Add("_swipeThreshold", &ScrollBehavior::_swipeThreshold);
}

// --- Touch state -------------------------------------------------------------

bool ScrollBehavior::TouchDown() const {
  const GameData* data = gameData();
  return data != nullptr && data->touchDown.Exists() && data->touchDown->value();
}

// Judges the touch by where it began, so a drag that leaves the area stays valid. gameData() needs
// no check here, since TouchDown() is true only when it exists.
bool ScrollBehavior::IsTouchInBounds() const {
  if (!TouchDown()) return false;
  const engine::Vector2 start = Read(gameData()->touchInitialPositionScreen);
  return _touchBounds.Contains(engine::Vector3(start.x, start.y, 0.0f));
}

// Separates a drag from a tap: with touchThreshold 10, a move of (6, 8) has length 10 and is not
// past it, because the comparison is strict.
bool ScrollBehavior::IsTouchPastThreshold() const {
  if (!IsTouchInBounds()) return false;
  const GameData* data = gameData();
  const engine::Vector2 start = Read(data->touchInitialPositionScreen);
  const engine::Vector2 now = Read(data->touchPositionScreen);
  return engine::Vector2::Distance(start, now) > touchThreshold;
}

// --- Geometry ----------------------------------------------------------------

engine::Vector2 ScrollBehavior::AnchoredPosition() const {
  const engine::RectTransform* rect = _rectTransform.Get();
  return rect != nullptr ? rect->AnchoredPosition() : engine::Vector2::zero;
}

void ScrollBehavior::SetAnchoredPosition(const engine::Vector2& position) {
  if (engine::RectTransform* rect = _rectTransform.Get()) rect->SetAnchoredPosition(position);
}

// Never returns 0, because the measuring code divides by it; a missing canvas counts as unscaled.
float ScrollBehavior::CanvasScale() const {
  const engine::Canvas* canvas = _masterCanvas.Get();
  const float scale = canvas != nullptr ? canvas->GetTransform().LocalScale().x : 1.0f;
  return scale != 0.0f ? scale : 1.0f;
}

bool ScrollBehavior::IsOutOfLimits() const {
  const engine::Vector2 position = AnchoredPosition();
  return Outside(position.x, _horizontalLimits) || Outside(position.y, _verticalLimits);
}

engine::Vector2 ScrollBehavior::ClampToLimits(const engine::Vector2& position) const {
  const engine::Vector2 h = Range(_horizontalLimits);
  const engine::Vector2 v = Range(_verticalLimits);
  return engine::Vector2(engine::Mathf::Clamp(position.x, h.x, h.y), engine::Mathf::Clamp(position.y, v.x, v.y));
}

// --- Lifecycle ---------------------------------------------------------------

void ScrollBehavior::Start() {
  _rectTransform = GetComponent<engine::RectTransform>();
  _parentRectTransform = _rectTransform.Exists() ? _rectTransform->ParentRect() : nullptr;
  _canvasGroup = GetComponent<engine::CanvasGroup>();
  _masterCanvas = VeskUtilities::GetMasterCanvas();
  _initialPosition = AnchoredPosition();
  if (GameData* data = gameData()) {
    if (data->onTouchBegan.Exists()) data->onTouchBegan->BindListener(this, &ScrollBehavior::OnTouchBegan);
    if (data->onTouchEnded.Exists()) data->onTouchEnded->BindListener(this, &ScrollBehavior::OnTouchEnded);
  }
  RefreshNow();
}

void ScrollBehavior::OnEnable() {
  // Update() counts this down and measures again on the fifth frame, then reports the result
  // through _hasRefreshed.
  _refreshFramesCount = 5;
  // A snap whose routine stopped with the object finishes as a manual one.
  if (_isSnapping) {
    _isSnapping = false;
    Snap(true);
  }
  RefreshNow();
}

void ScrollBehavior::OnChildrenChanged() { RefreshNow(); }

// The engine hooks call the measuring itself rather than the virtual entry,
// which stays the framework's way in.
void ScrollBehavior::Refresh() { RefreshNow(); }

void ScrollBehavior::RefreshNow() {
  // Until Start() has found the canvas and the rectangle nothing is measured, and earlier values
  // stay.
  if (!_masterCanvas.Exists()) return;
  engine::RectTransform* rect = _rectTransform.Get();
  if (rect == nullptr) return;
  const engine::RectTransform* parent = _parentRectTransform.Get();
  const float s = CanvasScale();

  const engine::Bounds content = VeskUtilities::CalculateRectBounds(rect, false);
  _contentSize = engine::Vector2(content.size());
  if (parent != nullptr) {
    const engine::Rect area = parent->GetRect();
    _parentSize = engine::Vector2(area.width, area.height);
  } else {
    _parentSize = engine::Vector2::zero;
  }

  _items.clear();
  _itemsPositions.clear();
  const engine::Vector2 contentPosition(rect->GetTransform().Position());
  for (engine::Transform* child : rect->GetTransform().Children()) {
    engine::RectTransform* item = child->GetComponent<engine::RectTransform>();
    if (item == nullptr) continue;
    _items.emplace_back(item);
    const engine::Vector2 centre(VeskUtilities::CalculateRectBounds(item, true).center);
    // The anchored position at which the content brings this item into place: with the content at
    // x 500, the item centre at 800 and a scale of 2, it is -150. ChooseItem() and SnapRoutine()
    // compare it directly with AnchoredPosition().
    _itemsPositions.push_back((contentPosition - centre) / s);
  }
  itemsCount = static_cast<int>(_items.size());
  if (!_isSnapping && _hasRefreshed && scrollType != ScrollType::Swipe) ChooseItem();

  _bounds = VeskExtensions::GetBounds(parent);
  // Held while a finger is down, so the area a touch is judged by does not change under it. One
  // unit of touchBoundsOffset adds 100 to the full size: 0.5 gives 50, or 25 on each side.
  if (!TouchDown()) {
    const engine::Vector3 size = _bounds.size();
    _touchBounds = engine::Bounds(_bounds.center, engine::Vector3(size.x + 100.0f * touchBoundsOffset.x,
                                                                  size.y + 100.0f * touchBoundsOffset.y, 0.0f));
  }
  RefreshLimits();
}

// Computes one pair per axis, its x and y being the two ends in no fixed order, which Range()
// sorts later. With a last-item limit only the first end is computed and the second stays 0.
void ScrollBehavior::RefreshLimits() {
  const float s = CanvasScale();
  const engine::Vector2& p0 = _initialPosition;
  const bool hasItems = !_items.empty();
  const engine::Bounds last = hasItems ? VeskExtensions::GetBounds(_items.back().Get()) : engine::Bounds{};

  engine::Vector2 h(p0.x + horizontalLimitsOffset.x, 0.0f);
  if (horizontalLimitLastItem) {
    // The spread of the item positions is read on y for this axis too:
    // scenes tune horizontalLimitsOffset against this measure.
    const float spread = _items.size() < 3 ? last.size().x
                                           : std::fabs(_itemsPositions.back().y - _itemsPositions.front().y);
    h.x = spread + p0.y + horizontalLimitsOffset.x;
  } else {
    const engine::RectTransform* rect = _rectTransform.Get();
    const float contentX = rect != nullptr ? rect->GetTransform().Position().x : 0.0f;
    h.y = horizontalLimitsOffset.y + 2.0f * (contentX - _bounds.min().x) - _bounds.size().x;
  }
  _horizontalLimits = h / s;

  engine::Vector2 v(p0.y + verticalLimitsOffset.x, 0.0f);
  const float lastHeight = hasItems ? last.size().y : 0.0f;
  if (verticalLimitLastItem) {
    v.x = p0.y + _contentSize.y + verticalLimitsOffset.y - lastHeight;
  } else {
    // With a last item 100 high, a parent of 600, content of 1000 and no offset or start height,
    // this end lies at 100 + 400 = 500 before scaling.
    v.y = lastHeight + p0.y + verticalLimitsOffset.y - (_parentSize.y - _contentSize.y);
  }
  _verticalLimits = v / s;
}

// --- Touch events ------------------------------------------------------------

void ScrollBehavior::OnTouchBegan() {
  if (!GetGameObject().ActiveInHierarchy() || !IsTouchInBounds()) return;
  _isSnapping = false;
  _hasSwiped = false;
  _velocity = engine::Vector2::zero;
  // A touch that never passes the threshold must not page with the
  // movement of an earlier touch.
  _delta = engine::Vector2::zero;
  _touchBeganInBounds = true;
}

void ScrollBehavior::OnTouchEnded() {
  if (!GetGameObject().ActiveInHierarchy()) return;
  // Paging comes first: it needs _touchBeganInBounds before that is cleared, and the snap has to
  // head for the new index.
  SwipeStep();
  _touchBeganInBounds = false;
  Snap(false);
}

// A positive movement pages back and a negative one forward: from index 2 with a threshold of 5,
// +12 leads to 1 and -12 to 3. The clamp holds the index at the first and last item, where
// listeners then hear nothing.
void ScrollBehavior::SwipeAxis(float delta, int startIndex) {
  if (std::fabs(delta) <= _swipeThreshold) return;
  _hasSwiped = true;
  itemIndex = engine::Mathf::Clamp(itemIndex + (delta > 0.0f ? -1 : 1), 0, itemsCount - 1);
  if (itemIndex != startIndex) OnItemIndexChange.Invoke(itemIndex);
}

void ScrollBehavior::SwipeStep() {
  if (scrollType != ScrollType::Swipe || _hasSwiped || itemsCount == 0) return;
  // A touch qualifies when it began inside the touch bounds: the touch
  // manager marks touch 0 up before it announces the end, so the end of a
  // single finger is judged by where it began.
  if (!_touchBeganInBounds && !IsTouchInBounds()) return;
  const int startIndex = itemIndex;
  SwipeAxis(_delta.x, startIndex);
  SwipeAxis(_delta.y, startIndex);
}

// --- Frame -------------------------------------------------------------------

void ScrollBehavior::Update() {
  if (const engine::RectTransform* parent = _parentRectTransform.Get()) {
    const engine::Vector3 centre = parent->GetTransform().Position();
    _bounds.center = centre;
    if (!TouchDown()) _touchBounds.center = centre;
  }
  if (_refreshFramesCount > 0) {
    --_refreshFramesCount;
    if (_refreshFramesCount == 0) {
      // False during this measurement, true after it: a snap started earlier waits for that
      // change. The -1 parks the counter until the next enable.
      _hasRefreshed = false;
      RefreshNow();
      _refreshFramesCount = -1;
      _hasRefreshed = true;
    }
  }
  // Keeps the last movement of the drag, which SwipeStep() reads after the finger has gone.
  if (IsTouchPastThreshold()) _delta = Read(gameData()->touchDeltaPosition);
  // While a snap runs its target stands: choosing again from the content's
  // position would undo a GoToIndex one frame later.
  if (scrollType != ScrollType::Swipe && !_isSnapping) ChooseItem();
  Move();
  UpdateCanvasGroup();
}

// Picks the item nearest to where the content will be one step ahead. With items at 0 and -300, a
// position of -140 and a velocity of -20 the reference is -160, so item 1 wins. On a tie the lower
// index is taken.
void ScrollBehavior::ChooseItem() {
  if (_itemsPositions.empty()) {
    itemIndex = 0;
    return;
  }
  engine::Vector2 reference = AnchoredPosition();
  if (scrollType != ScrollType::Swipe) reference = reference + _velocity;
  int nearest = 0;
  float best = (reference - _itemsPositions[0]).sqrMagnitude();
  for (std::size_t i = 1; i < _itemsPositions.size(); ++i) {
    const float distance = (reference - _itemsPositions[i]).sqrMagnitude();
    if (distance < best) {
      best = distance;
      nearest = static_cast<int>(i);
    }
  }
  if (nearest == itemIndex) return;
  itemIndex = nearest;
  OnItemIndexChange.Invoke(itemIndex);
}

// While dragging, the velocity is set anew from the touch; afterwards deceleration shrinks it each
// frame, so with 0.9 a velocity of 10 goes on as 9, 8.1 and 7.29.
void ScrollBehavior::Move() {
  if (_isSnapping || !_rectTransform.Exists()) return;
  const bool dragging = IsTouchPastThreshold();
  if (dragging) {
    const GameData* data = gameData();
    _velocity = Read(data->touchDeltaPositionScreen) * touchSensitivity;
  }
  _velocity = _velocity * deceleration;
  const engine::Vector2 current = AnchoredPosition();
  engine::Vector2 target = current;
  if (orientation == Orientation::Horizontal) {
    target.x += _velocity.x;
  } else {
    target.y += _velocity.y;
  }
  if (edgeType == EdgeType::Clamp) target = ClampToLimits(target);
  // The pull back replaces the velocity step and waits while a touch that began in bounds is down.
  // With _snapLerp 0.2 an overshoot of 50 shrinks to 40 in one frame. Once a step is shorter than
  // 0.1 the limit is taken exactly, since the lerp alone would only creep towards it.
  if (edgeType == EdgeType::Elastic && IsOutOfLimits() && !IsTouchInBounds()) {
    const engine::Vector2 clamped = ClampToLimits(current);
    const engine::Vector2 step = engine::Vector2::Lerp(current, clamped, engine::Mathf::Clamp01(_snapLerp));
    target = engine::Vector2::Distance(current, step) < 0.1f ? clamped : step;
  }
  SetAnchoredPosition(target);
}

void ScrollBehavior::UpdateCanvasGroup() {
  engine::CanvasGroup* group = _canvasGroup.Get();
  if (group == nullptr) return;
  // A flick does not press the items it passes under the finger.
  if (_velocity.magnitude() > 5.0f && group->interactable) {
    group->interactable = false;
    group->blocksRaycasts = false;
  } else if (!TouchDown() && !group->interactable) {
    group->interactable = true;
    group->blocksRaycasts = true;
  }
}

// --- Snapping ----------------------------------------------------------------

void ScrollBehavior::GoToIndex(int index) {
  const int previous = itemIndex;
  itemIndex = itemsCount == 0 ? -1 : engine::Mathf::Clamp(index, 0, itemsCount - 1);
  Snap(true);
  if (itemIndex != previous) OnItemIndexChange.Invoke(itemIndex);
}

void ScrollBehavior::Snap(bool manual) {
  if (scrollType == ScrollType::Free) return;
  if (!GetGameObject().ActiveInHierarchy()) {
    // No routine runs on an inactive object: the next enable finishes the
    // snap as a manual one.
    _isSnapping = true;
    return;
  }
  StartRoutine(SnapRoutine(manual));
}

// Glides the content onto the item at itemIndex. A manual snap ignores touches during the glide,
// while one started by the end of a touch gives way to the next touch. A second routine leaves at
// once when one is running.
engine::Routine ScrollBehavior::SnapRoutine(bool manual) {
  if (scrollType == ScrollType::Free || _isSnapping) co_return;
  if (!_hasRefreshed) {
    // Set during the wait so that Update() does not choose another item before the positions are
    // measured.
    _isSnapping = true;
    auto refreshed = [this] { return _hasRefreshed; };
    co_await engine::WaitUntil(refreshed);
  }
  // Every way out from here leaves no snap under way, so Move resumes.
  if (scrollType == ScrollType::Snap) {
    // With _isSnapping still clear, Move() and ChooseItem() go on during this wait, so the index
    // follows the coasting content. Content beyond an elastic limit does not wait for the speed to
    // drop.
    auto settled = [this] {
      return _velocity.magnitude() < snapVelocityThreshold || (edgeType == EdgeType::Elastic && IsOutOfLimits());
    };
    co_await engine::WaitUntil(settled);
    if (TouchDown()) {
      _isSnapping = false;
      co_return;
    }
  }
  if (itemIndex < 0 || itemIndex >= static_cast<int>(_itemsPositions.size())) {
    engine::Log::Warning("Item index " + std::to_string(itemIndex) + " out of range!", this);
    _isSnapping = false;
    co_return;
  }
  if ((AnchoredPosition() - _itemsPositions[static_cast<std::size_t>(itemIndex)]).sqrMagnitude() < 1e-10f) {
    _isSnapping = false;
    co_return;
  }
  _isSnapping = true;
  // Without this the old glide would resume when the snap ends.
  _velocity = engine::Vector2::zero;
  while (true) {
    co_await engine::WaitForEndOfFrame{};
    if (!manual && TouchDown()) break;
    // GoToIndex during the snap redirects it: the index is read every frame.
    if (itemIndex < 0 || itemIndex >= static_cast<int>(_itemsPositions.size())) break;
    const engine::Vector2 target = _itemsPositions[static_cast<std::size_t>(itemIndex)];
    // Each frame covers the same share of what is left: with _snapLerp 0.2 a distance of 100 goes
    // to 80, then 64, and on frame 31 less than 0.1 is left and the target is taken exactly.
    const engine::Vector2 next =
        engine::Vector2::Lerp(AnchoredPosition(), target, engine::Mathf::Clamp01(_snapLerp));
    if (engine::Vector2::Distance(next, target) < 0.1f) {
      SetAnchoredPosition(target);
      break;
    }
    SetAnchoredPosition(next);
  }
  _isSnapping = false;
}

// --- Editor ------------------------------------------------------------------

void ScrollBehavior::OnDrawGizmos() {
  if (!engine::Application::Current().IsEditor()) return;
  if (drawBounds) {
    DebugDraw::SetGizmoColor(engine::Color::blue);
    DebugDraw::DrawGizmoWireCube(_bounds.center, _bounds.size());
    if (touchBoundsOffset != engine::Vector2::zero) {
      DebugDraw::SetGizmoColor(engine::Color::green);
      DebugDraw::DrawGizmoWireCube(_touchBounds.center, _touchBounds.size());
    }
  }
  const engine::RectTransform* rect = _rectTransform.Get();
  if (!drawItemsBounds || rect == nullptr) return;
  DebugDraw::SetGizmoColor(engine::Color::white);
  // Measured straight from the children, since _items holds no bounds.
  for (engine::Transform* child : rect->GetTransform().Children()) {
    const engine::RectTransform* item = child->GetComponent<engine::RectTransform>();
    if (item == nullptr) continue;
    const engine::Bounds box = VeskUtilities::CalculateRectBounds(item, true);
    DebugDraw::DrawGizmoWireCube(box.center, box.size());
  }
}

}  // namespace vesk
