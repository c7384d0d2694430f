/*
 * Turns the scene's separate track sections into one continuous run and records its path as spline
 * points. Wake lists the sections, hands the level's spline to the game instance, shifts each
 * section's content by its stored box, lays the row out with Bend or Join, then adds the finish
 * line and rebuilds the splines. Both layouts call each section's Init before measuring it, since
 * the end positions need sorted grounds and current box sizes. AddPoint fetches the spline back
 * from the game instance, so it has to be set before the layout, and the rebuild has to follow the
 * last point.
 */
#include "game/BaseLevelBender.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GuardedCall.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/services/Random.h"
#include "framework/VeskExtensions.h"
#include "framework/VeskUtilities.h"
#include "game/GameData.h"
#include "game/GameInstance.h"
#include "game/Spline.h"
#include "variables/VeskBool.h"
#include "variables/VeskLayerMask.h"

namespace vesk {

namespace {

std::vector<engine::GameObject*> Objects(const std::vector<engine::Handle<engine::GameObject>>& handles) {
  std::vector<engine::GameObject*> objects;
  for (const engine::Handle<engine::GameObject>& handle : handles) {
    // Objects destroyed since they were listed resolve to null and are dropped, so the bounds
    // helper receives live objects.
    if (engine::GameObject* object = handle.Get()) objects.push_back(object);
  }
  return objects;
}

// The depth along `transform`'s forward of a world box: the box's size
// turned by the transform's rotation, z taken unsigned.
float Depth(const engine::Transform& transform, const engine::Bounds& box) {
  // Turning a size can make it negative, hence the absolute value: a box of size (4, 2, 10) under
  // a 90 degree yaw gives z = -4, so the depth is 4, its world x size. This relies on headings in
  // quarter turns; at 45 degrees x and z would mix.
  return std::fabs((transform.Rotation() * box.size()).z);
}

}  // namespace

void BaseLevelBender::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("bend", &BaseLevelBender::bend);
  f.Add("turnSpace", &BaseLevelBender::turnSpace);
  f.Add("groundStraight", &BaseLevelBender::groundStraight);
  f.Add("groundLeft", &BaseLevelBender::groundLeft);
  f.Add("groundRight", &BaseLevelBender::groundRight);
  f.Add("finishLine", &BaseLevelBender::finishLine);
  f.Add("chunks", &BaseLevelBender::chunks);
}

std::vector<BaseLevelChunk*> BaseLevelBender::ChunksInSiblingOrder() {
  std::vector<BaseLevelChunk*> found = engine::FindObjectsOfType<BaseLevelChunk>(false);
  // A sibling index counts within one parent, so sections under different parents can tie; the
  // stable sort leaves those in the order they were found.
  std::stable_sort(found.begin(), found.end(), [](const BaseLevelChunk* a, const BaseLevelChunk* b) {
    return a->GetTransform().GetSiblingIndex() < b->GetTransform().GetSiblingIndex();
  });
  return found;
}

void BaseLevelBender::Wake() {
  chunks.clear();
  for (BaseLevelChunk* chunk : ChunksInSiblingOrder()) chunks.emplace_back(chunk);
  if (const auto instance = gameInstance()) {
    // Null when no child carries a spline; AddPoint then adds nothing while the layout still runs.
    instance->levelSpline = GetGameObject().GetComponentInChildren<Spline>();
  }
  CenterChunks();
  const GameData* data = gameData();
  // Missing game data or a missing canBendLevel variable counts as no bending, so the track falls
  // back to the straight layout.
  const bool canBend = data != nullptr && data->canBendLevel.Exists() && data->canBendLevel->value();
  if (bend && canBend) {
    Bend();
  } else {
    Join();
  }
  FinishLine();
  // One spline's sampler error must not keep the others from rebuilding.
  for (Spline* spline : engine::FindObjectsOfType<Spline>(false)) {
    engine::GuardedCall(spline, [spline] { spline->UpdateSpline(); });
  }
}

void BaseLevelBender::CenterChunks() {
  for (BaseLevelChunk* chunk : engine::FindObjectsOfType<BaseLevelChunk>(false)) {
    const engine::Vector3 c = chunk->bounds.center;
    const engine::Vector3 e = chunk->bounds.extents;
    const engine::Vector3 p = chunk->GetTransform().Position();
    // The near edge is taken as the box's lowest z, and height is left alone. A section at the
    // origin with centre (3, 1, 12) and extents (2, 1, 5) gets the shift (-3, 0, -7). Neither the
    // stored box nor the section's own position changes here, so a second call before Init would
    // shift the content again.
    const engine::Vector3 d(p.x - c.x, 0.0f, p.z - (c.z - e.z));
    // Copy: moving children does not change the list, but stay independent of it.
    const std::vector<engine::Transform*> children = chunk->GetTransform().Children();
    for (engine::Transform* child : children) child->SetPosition(child->Position() + d);
  }
}

float BaseLevelBender::TurnRadius() const {
  // Both turn directions use the left template's scale, so the right template has to match it. A
  // scale of 10 gives a radius of 6.36625; without a left template the radius is 0.
  const engine::GameObject* left = groundLeft.Get();
  return left != nullptr ? _turnOffset * left->GetTransform().LocalScale().x : 0.0f;
}

engine::GameObject* BaseLevelBender::Spawn(engine::GameObject* original, const engine::Vector3& position,
                                           const engine::Quaternion& rotation, engine::Transform* parent) {
  return Instantiate<engine::GameObject>(original, position, rotation, parent);
}

engine::Vector3 BaseLevelBender::GetChunkEnd(BaseLevelChunk* chunk) {
  if (chunk == nullptr) return engine::Vector3::zero;
  const engine::Transform& transform = chunk->GetTransform();
  // Measured afresh at the section's present heading, because its stored bounds date from before
  // it was placed. The grounds must already be sorted, and the origin must sit at the near edge,
  // as CenterChunks leaves it.
  const engine::Bounds box = VeskUtilities::GetChildrenBounds(Objects(chunk->grounds));
  return transform.Position() + transform.Forward() * Depth(transform, box);
}

engine::Vector3 BaseLevelBender::GetSpaceEnd(engine::GameObject* space) {
  if (space == nullptr) return engine::Vector3::zero;
  const engine::Transform& transform = space->GetTransform();
  const engine::Bounds box = VeskUtilities::GetChildrenBounds(space);
  return transform.Position() + transform.Forward() * Depth(transform, box);
}

void BaseLevelBender::Bend() {
  std::vector<BaseLevelChunk*> row;
  for (const engine::Handle<BaseLevelChunk>& chunk : chunks) {
    if (BaseLevelChunk* present = chunk.Get()) row.push_back(present);
  }
  if (row.empty()) return;
  for (BaseLevelChunk* chunk : row) chunk->Init();

  BaseLevelChunk* previous = row.front();
  engine::Transform* parent = previous->GetTransform().Parent();
  previous->GetTransform().SetPosition(engine::Vector3::zero);
  int s = previous->GetTransform().GetSiblingIndex();
  const float r = TurnRadius();
  engine::Random& random = engine::Random::Current();

  for (std::size_t i = 1; i < row.size(); ++i) {
    BaseLevelChunk* chunk = row[i];
    const float u = random.Range(0.0f, 1.0f);
    engine::GameObject* turn = u > 0.5f ? groundLeft.Get() : groundRight.Get();
    const std::size_t count = _turns.size();
    // After two lefts, a third draw of 0.8 (left) becomes a right. The random number is drawn
    // before this check, so each section after the first uses up exactly one, even when the draw
    // is overruled.
    if (count >= 2 && _turns[count - 1].Id() == _turns[count - 2].Id()) {
      turn = _turns[count - 1].Get() == groundLeft.Get() ? groundRight.Get() : groundLeft.Get();
    }
    _turns.emplace_back(turn);
    // A missing template counts as a right turn: the heading still changes by +90 degrees.
    const bool left = turn != nullptr && turn == groundLeft.Get();

    const engine::Vector3 start = GetChunkEnd(previous);
    const engine::Quaternion previousRotation = previous->GetTransform().Rotation();
    engine::GameObject* piece = Spawn(turn, start, previousRotation, parent);
    if (piece != nullptr) piece->GetTransform().SetSiblingIndex(s + 2);
    AddPoint(start);

    engine::Quaternion rotation = engine::Quaternion::Euler(0.0f, left ? -90.0f : 90.0f, 0.0f) * previousRotation;
    const engine::Vector3 pieceAt = piece != nullptr ? piece->GetTransform().Position() : start;
    // Seen from the new heading, the old forward is local +x after a left turn and -x after a
    // right one, so this moves one radius along the old heading and one along the new. With r =
    // 6.36625 and a piece at (0, 0, 20) facing +z, a left turn ends at (-6.36625, 0, 26.36625).
    engine::Vector3 position = pieceAt + rotation * engine::Vector3(left ? r : -r, 0.0f, r);

    int index = s + 3;
    if (turnSpace != 0.0f) {
      engine::GameObject* spacer = Spawn(groundStraight.Get(), position, rotation, parent);
      // Marks the turn's exit, before `position` moves on to the spacer's far end. If no spacer
      // was made, the section is placed at this exit.
      AddPoint(position);
      if (spacer != nullptr) {
        engine::Transform& spacerTransform = spacer->GetTransform();
        engine::Vector3 scale = spacerTransform.LocalScale();
        scale.z = turnSpace;
        spacerTransform.SetLocalScale(scale);
        spacerTransform.SetSiblingIndex(s + 3);
        // The stretch has to be applied first, since the end is measured from the spacer's own
        // box.
        position = GetSpaceEnd(spacer);
        rotation = spacerTransform.Rotation();
      }
      index = s + 4;
    }

    engine::Transform& placed = chunk->GetTransform();
    placed.SetPosition(position);
    placed.SetRotation(rotation);
    placed.SetSiblingIndex(index);
    // With a spline present, three sections give five layout points without spacers (two per turn
    // and the closing one) and seven with them.
    AddPoint(placed.Position());
    s = index;
    previous = chunk;
  }
  AddPoint(GetChunkEnd(previous));
}

void BaseLevelBender::Join() {
  std::vector<BaseLevelChunk*> row;
  for (const engine::Handle<BaseLevelChunk>& chunk : chunks) {
    if (BaseLevelChunk* present = chunk.Get()) row.push_back(present);
  }
  if (row.empty()) return;
  engine::Transform* parent = row.front()->GetTransform().Parent();
  int index = 0;
  for (std::size_t i = 0; i < row.size(); ++i) {
    BaseLevelChunk* chunk = row[i];
    chunk->Init();
    engine::Transform& transform = chunk->GetTransform();
    if (i == 0) {
      index = transform.GetSiblingIndex() + 1;
      transform.SetPosition(engine::Vector3::zero);
      continue;
    }
    const BaseLevelChunk* prev = row[i - 1];
    // The previous section's size comes from its Init one pass earlier; moving it since has not
    // changed that. With a depth of 20 and turnSpace 5, the straight piece starts at z = 20 and
    // this section at z = 25. The stored size is along world z, so sections are expected to face
    // that way.
    const engine::Vector3 start = prev->GetTransform().Position() + transform.Forward() * prev->bounds.size().z;
    engine::GameObject* straight = Spawn(groundStraight.Get(), start, engine::Quaternion::identity, parent);
    engine::Vector3 next = start;
    // Without a straight piece there is no gap either: the section starts right at the previous
    // one's far edge.
    if (straight != nullptr) {
      engine::Transform& piece = straight->GetTransform();
      engine::Vector3 scale = piece.LocalScale();
      scale.z = turnSpace;
      piece.SetLocalScale(scale);
      piece.SetSiblingIndex(index);
      next = piece.Position() + piece.Forward() * turnSpace;
    }
    AddPoint(start);
    transform.SetPosition(next);
    transform.SetSiblingIndex(index + 1);
    // Each pair takes two slots: with the first section at index 0, straight pieces land on 1 and
    // 3, sections on 2 and 4.
    index += 2;
  }
  const engine::Transform& last = row.back()->GetTransform();
  AddPoint(last.Position() + last.Forward() * row.back()->bounds.size().z);
}

void BaseLevelBender::FinishLine() {
  engine::GameObject* original = finishLine.Get();
  BaseLevelChunk* last = nullptr;
  BaseLevelChunk* first = nullptr;
  for (const engine::Handle<BaseLevelChunk>& chunk : chunks) {
    if (BaseLevelChunk* present = chunk.Get()) {
      if (first == nullptr) first = present;
      last = present;
    }
  }
  if (original == nullptr || last == nullptr) return;
  engine::GameObject* piece =
      Spawn(original, GetChunkEnd(last), last->GetTransform().Rotation(), first->GetTransform().Parent());
  if (piece == nullptr) return;
  const GameData* data = gameData();
  // The piece stays in place on this and the later return; what is skipped is the path's extra
  // point.
  if (data == nullptr || !data->groundLayerMask.Exists()) return;
  std::vector<engine::GameObject*> grounds;
  // Direct children alone are tested, so ground objects nested deeper do not count towards the
  // depth.
  for (engine::Transform* child : piece->GetTransform().Children()) {
    if (VeskExtensions::IsInLayerMask(child->GetGameObject(), data->groundLayerMask->value())) {
      grounds.push_back(&child->GetGameObject());
    }
  }
  if (grounds.empty()) return;
  const engine::Transform& transform = piece->GetTransform();
  // Half the piece's depth along its own forward, measured as GetChunkEnd
  // does, so that a finish line after a quarter turn is not measured across.
  const float halfDepth = Depth(transform, VeskUtilities::GetChildrenBounds(grounds)) * 0.5f;
  // The layout has already put a point at the last section's far edge; a finish ground 8 deep
  // extends the path 4 units beyond it.
  AddPoint(transform.Position() + transform.Forward() * halfDepth);
}

void BaseLevelBender::AddPoint(const engine::Vector3& position) {
  const auto instance = gameInstance();
  Spline* spline = instance ? instance->levelSpline.Get() : nullptr;
  if (spline == nullptr) return;
  engine::Transform& splineTransform = spline->GetTransform();
  // Numbering continues from the children already there, so a spline with three children gets
  // "Point 4". Callers add points in travel order.
  engine::GameObject* point = engine::GameObject::Create("Point " + std::to_string(splineTransform.ChildCount() + 1));
  point->GetTransform().SetParent(&splineTransform, true);
  point->GetTransform().SetPosition(position);
}

void BaseLevelBender::Place() {
  CenterChunks();
  std::vector<BaseLevelChunk*> row = ChunksInSiblingOrder();
  if (row.empty()) return;
  for (BaseLevelChunk* chunk : row) chunk->Init();
  engine::Transform& first = row.front()->GetTransform();
  first.SetPosition(engine::Vector3::zero);
  const int s = first.GetSiblingIndex();
  for (std::size_t i = 1; i < row.size(); ++i) {
    engine::Transform& transform = row[i]->GetTransform();
    const BaseLevelChunk* prev = row[i - 1];
    // Depths of 20 and 15 put the first three sections at z = 0, 20 and 35. The sizes come from
    // the Init pass above and stay valid as the sections move.
    transform.SetPosition(prev->GetTransform().Position() + transform.Forward() * prev->bounds.size().z);
    transform.SetSiblingIndex(s + static_cast<int>(i));
  }
}

}  // namespace vesk
