#pragma once
// The rectangle of a UI object, kept beside its Transform (every UI object
// has both; the Transform still holds the pose). Anchors are fractions of the
// parent's rectangle (min and max corner), the pivot a fraction of this
// rectangle; the anchored position is where the pivot sits relative to the
// anchors' reference point, and the size delta is how much larger the
// rectangle is than the span of its anchors. Units are canvas units (pixels
// on an overlay canvas at scale 1), y up.
//
// The anchored position is read from and written to the Transform's local
// position, so moving the Transform moves the rectangle. Everything else is
// stored here. Changing this rectangle's shape keeps the anchored positions
// of the child rectangles, as they are stored relative to this one. When the
// parent rectangle changes under a Transform that did not move (a copy
// placed under another parent, SetParent without keeping the world
// placement), the anchored position is kept and the Transform follows, at
// the next use of this rectangle or the next Layout phase; a Transform moved
// directly (or re-parented keeping its world placement) keeps its place.
//
// Offsets are the corners relative to the anchors:
//   offsetMin = anchoredPosition - sizeDelta * pivot
//   offsetMax = anchoredPosition + sizeDelta * (1 - pivot)
// Setting one keeps the other (the size and anchored position change);
// setting the anchored position moves both.
//
// Thread: main thread only.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/FieldList.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectEdge.h"

namespace engine {

class RectTransform final : public Component {
 public:
  RectTransform() = default;

  const Vector2& AnchorMin() const { return _anchorMin; }
  const Vector2& AnchorMax() const { return _anchorMax; }
  const Vector2& Pivot() const { return _pivot; }
  const Vector2& SizeDelta() const { return _sizeDelta; }
  // These keep the anchored position (the rectangle moves with its anchors).
  void SetAnchorMin(const Vector2& anchor);
  void SetAnchorMax(const Vector2& anchor);
  void SetAnchors(const Vector2& min, const Vector2& max);
  void SetPivot(const Vector2& pivot);
  void SetSizeDelta(const Vector2& sizeDelta);

  Vector2 AnchoredPosition() const { return Vector2(AnchoredPosition3D()); }
  void SetAnchoredPosition(const Vector2& position);
  // z is the Transform's local z.
  Vector3 AnchoredPosition3D() const;
  void SetAnchoredPosition3D(const Vector3& position);

  Vector2 OffsetMin() const { return AnchoredPosition() - _sizeDelta * _pivot; }
  Vector2 OffsetMax() const { return AnchoredPosition() + _sizeDelta * (Vector2::one - _pivot); }
  void SetOffsetMin(const Vector2& offset);
  void SetOffsetMax(const Vector2& offset);

  // The rectangle in local space: its origin is the pivot.
  Rect GetRect() const;
  // Corners in world space: lower-left, upper-left, upper-right, lower-right.
  std::array<Vector3, 4> WorldCorners() const;
  std::array<Vector3, 4> LocalCorners() const;

  // Size along one axis (0 x, 1 y), whatever the anchors span.
  void SetSizeWithCurrentAnchors(int axis, float size);
  // Anchors this rectangle to one parent edge, `inset` from it, `size` long.
  void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

  // The rectangle of the parent object, or null at a root or under a plain transform.
  RectTransform* ParentRect() const;
  // Applies the placement rule above now (the Layout phase does it for
  // every rectangle under an enabled canvas).
  void RefreshPlacement() const;

  // A screen point (pixels) in `rect`'s local space, for overlay canvases
  // (world = screen pixels). False when the rectangle is edge-on to the screen.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                 Vector2& localPoint);
  // Whether the screen point lies in the rectangle, edges included.
  static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint);

  static void DeclareFields(FieldListBuilder& f);

 private:
  // The parent's rectangle in the parent's local space (empty at the origin without one).
  Rect ParentLocalRect() const;
  // Where the pivot sits, in the parent's space, at anchored position zero.
  Vector2 AnchorReference() const;
  void WriteAnchored(const Vector3& anchored);
  // Runs `change` and then puts every child rectangle back at its anchored position.
  template <class Change>
  void Reshape(Change&& change);
  void MarkLayoutDirty();
  // Entering or leaving the active hierarchy changes the parent's layout.
  void OnHierarchyActivated() override { MarkLayoutDirty(); }
  void OnHierarchyDeactivated() override { MarkLayoutDirty(); }

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _sizeDelta{100.0f, 100.0f};
  // The Transform's local position as last written or seen here, and the
  // anchor reference it was relative to then.
  mutable Vector3 _placedLocal;
  mutable Vector2 _placedReference;
};

}  // namespace engine
