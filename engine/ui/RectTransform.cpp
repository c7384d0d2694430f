/*
 * Derives a UI rectangle from its parent's rectangle, its anchors, pivot and size delta, and keeps
 * the Transform in step. Sizes are worked out afresh up the chain of parents, while positions live
 * in the Transform and become anchored ones by subtracting AnchorReference. Shape setters go
 * through Reshape, which saves the anchored positions below, applies the change and writes them
 * back. RefreshPlacement relies on _placedLocal and _placedReference to tell a moved Transform
 * from a changed parent.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void RectTransform::DeclareFields(FieldListBuilder& f) {
  Component::DeclareFields(f);
  f.Add("anchorMin", &RectTransform::_anchorMin);
  f.Add("anchorMax", &RectTransform::_anchorMax);
  f.Add("pivot", &RectTransform::_pivot);
  f.Add("sizeDelta", &RectTransform::_sizeDelta);
  // The remembered placement is listed with the shape, since RefreshPlacement recognises a changed
  // parent only when both values belong to the Transform's present pose.
  f.Add("_placedLocal", &RectTransform::_placedLocal);
  f.Add("_placedReference", &RectTransform::_placedReference);
}

void RectTransform::RefreshPlacement() const {
  Transform& transform = GetTransform();
  const Vector3 local = transform.LocalPosition();
  const Vector2 reference = AnchorReference();
  // An unmoved Transform with a new reference means the parent changed, so the distance to the
  // reference is kept: local x 10 at reference 0 becomes 60 at reference 50. A Transform that was
  // moved keeps its place and only the memory is updated.
  if (local == _placedLocal && reference != _placedReference) {
    const Vector3 placed{reference.x + (local.x - _placedReference.x), reference.y + (local.y - _placedReference.y),
                         local.z};
    transform.SetLocalPosition(placed);
    _placedLocal = placed;
  } else {
    _placedLocal = local;
  }
  _placedReference = reference;
}

RectTransform* RectTransform::ParentRect() const {
  Transform* parent = GetTransform().Parent();
  return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentLocalRect() const {
  const RectTransform* parent = ParentRect();
  return parent ? parent->GetRect() : Rect{};
}

Vector2 RectTransform::AnchorReference() const {
  const Rect parent = ParentLocalRect();
  const Vector2 low = parent.min() + parent.size() * _anchorMin;
  const Vector2 high = parent.min() + parent.size() * _anchorMax;
  // The pivot picks a point between the anchors: a parent from -50 to 50 with anchors 0 and 1 and
  // pivot 0.25 gives -25.
  return low + (high - low) * _pivot;
}

Rect RectTransform::GetRect() const {
  // Parent width 200, anchors 0 to 1 and a delta of -20 give width 180, from -90 to 90 at pivot
  // 0.5.
  const Vector2 size = ParentLocalRect().size() * (_anchorMax - _anchorMin) + _sizeDelta;
  return Rect(-(size * _pivot), size);
}

Vector3 RectTransform::AnchoredPosition3D() const {
  // This can move the Transform although the method is const, so it has to come before the local
  // position is read.
  RefreshPlacement();
  const Vector3& local = GetTransform().LocalPosition();
  const Vector2 reference = AnchorReference();
  return {local.x - reference.x, local.y - reference.y, local.z};
}

void RectTransform::WriteAnchored(const Vector3& anchored) {
  const Vector2 reference = AnchorReference();
  // Both remembered values change together with the Transform; with a stale reference the next
  // RefreshPlacement would take this for a changed parent and shift the rectangle again.
  _placedLocal = {reference.x + anchored.x, reference.y + anchored.y, anchored.z};
  _placedReference = reference;
  GetTransform().SetLocalPosition(_placedLocal);
}

namespace {

// Every rectangle below `rect` (through rectangles only) with its anchored position, parents first.
void CollectAnchored(const RectTransform& rect, std::vector<std::pair<RectTransform*, Vector3>>& out) {
  for (Transform* child : rect.GetTransform().Children()) {
    if (auto* childRect = child->GetGameObject().GetComponent<RectTransform>()) {
      out.emplace_back(childRect, childRect->AnchoredPosition3D());
      CollectAnchored(*childRect, out);
    }
  }
}

}  // namespace

template <class Change>
void RectTransform::Reshape(Change&& change) {
  std::vector<std::pair<RectTransform*, Vector3>> saved;
  // Has to precede the change, as anchored positions are measured against the old references. The
  // saved pointers are raw, so `change` must not destroy a rectangle below this one.
  CollectAnchored(*this, saved);
  const Rect before = GetRect();
  std::forward<Change>(change)();
  for (auto& [rect, anchored] : saved) rect->WriteAnchored(anchored);
  if (GetRect() != before) MarkLayoutDirty();
}

void RectTransform::MarkLayoutDirty() { LayoutRebuilder::MarkLayoutForRebuild(*this); }

void RectTransform::SetAnchorMin(const Vector2& anchor) { SetAnchors(anchor, _anchorMax); }
void RectTransform::SetAnchorMax(const Vector2& anchor) { SetAnchors(_anchorMin, anchor); }

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
  // Read under the old anchors, because the reference has already changed by the time the lambda
  // writes it back.
  const Vector3 anchored = AnchoredPosition3D();
  Reshape([&] {
    _anchorMin = min;
    _anchorMax = max;
    WriteAnchored(anchored);
  });
}

void RectTransform::SetPivot(const Vector2& pivot) {
  const Vector3 anchored = AnchoredPosition3D();
  Reshape([&] {
    _pivot = pivot;
    WriteAnchored(anchored);
  });
}

void RectTransform::SetSizeDelta(const Vector2& sizeDelta) {
  // The size delta plays no part in this rectangle's own reference, so only the rectangles below
  // need writing back.
  Reshape([&] { _sizeDelta = sizeDelta; });
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
  WriteAnchored({position.x, position.y, GetTransform().LocalPosition().z});
}

void RectTransform::SetAnchoredPosition3D(const Vector3& position) { WriteAnchored(position); }

void RectTransform::SetOffsetMin(const Vector2& offset) {
  const Vector2 max = OffsetMax();
  // With pivot 0.5, an upper offset of 60 and a new lower one of -40 give size 100 and anchored
  // position 10.
  const Vector2 size = max - offset;
  const Vector2 anchored = offset + size * _pivot;
  Reshape([&] {
    _sizeDelta = size;
    SetAnchoredPosition(anchored);
  });
}

void RectTransform::SetOffsetMax(const Vector2& offset) {
  const Vector2 min = OffsetMin();
  const Vector2 size = offset - min;
  const Vector2 anchored = min + size * _pivot;
  Reshape([&] {
    _sizeDelta = size;
    SetAnchoredPosition(anchored);
  });
}

std::array<Vector3, 4> RectTransform::LocalCorners() const {
  const Rect r = GetRect();
  return {Vector3{r.xMin(), r.yMin(), 0.0f}, Vector3{r.xMin(), r.yMax(), 0.0f}, Vector3{r.xMax(), r.yMax(), 0.0f},
          Vector3{r.xMax(), r.yMin(), 0.0f}};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
  RefreshPlacement();
  std::array<Vector3, 4> corners = LocalCorners();
  for (Vector3& corner : corners) corner = GetTransform().TransformPoint(corner);
  return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  if (axis != 0 && axis != 1) return;
  const float span = ParentLocalRect().size()[axis] * (_anchorMax[axis] - _anchorMin[axis]);
  Vector2 sizeDelta = _sizeDelta;
  sizeDelta[axis] = size - span;
  SetSizeDelta(sizeDelta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
  const int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
  const bool fromEnd = edge == RectEdge::Top || edge == RectEdge::Right;
  const float anchor = fromEnd ? 1.0f : 0.0f;
  Vector2 min = _anchorMin;
  Vector2 max = _anchorMax;
  min[axis] = anchor;
  max[axis] = anchor;
  Vector2 sizeDelta = _sizeDelta;
  sizeDelta[axis] = size;
  Vector2 anchored = AnchoredPosition();
  // The distance from the edge to the pivot: inset 10, size 100 and pivot 0.5 give 60 from the
  // left but -60 from the right.
  anchored[axis] = fromEnd ? -inset - size * (1.0f - _pivot[axis]) : inset + size * _pivot[axis];
  Reshape([&] {
    _anchorMin = min;
    _anchorMax = max;
    _sizeDelta = sizeDelta;
    SetAnchoredPosition(anchored);
  });
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                       Vector2& localPoint) {
  rect.RefreshPlacement();
  const Transform& transform = rect.GetTransform();
  const Vector3 normal = transform.Rotation() * Vector3::forward;
  const Vector3 origin{screenPoint.x, screenPoint.y, 0.0f};
  const float facing = normal.z;  // dot(normal, view direction +z)
  if (std::fabs(facing) < 1e-6f) return false;
  // Distance along z from the screen point to the rectangle's plane, negative when the plane lies
  // at negative z there. The edge-on test above avoids dividing by nearly zero and leaves
  // `localPoint` unwritten.
  const float t = Vector3::Dot(normal, transform.Position() - origin) / facing;
  const Vector3 hit{origin.x, origin.y, origin.z + t};
  localPoint = Vector2(transform.InverseTransformPoint(hit));
  return true;
}

bool RectTransform::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
  const Rect r = rect.GetRect();
  // A negative size puts the maximum below the minimum, so the bounds are put in order first.
  const float xMin = std::fmin(r.xMin(), r.xMax());
  const float xMax = std::fmax(r.xMin(), r.xMax());
  const float yMin = std::fmin(r.yMin(), r.yMax());
  const float yMax = std::fmax(r.yMin(), r.yMax());
  return local.x >= xMin && local.x <= xMax && local.y >= yMin && local.y <= yMax;
}

}  // namespace engine
