#pragma once
// Lays out a level track when the level scene wakes. The sections
// (BaseLevelChunk) of the loaded scenes, in sibling order, are placed one
// after the other from the world origin: with bending on (the `bend` flag
// and the game data's canBendLevel) a left or right quarter-turn piece, and
// a straight spacer when turnSpace is not 0, goes between consecutive
// sections, chosen at random but never three turns the same way in a row;
// otherwise sections are joined in a straight line with a straight piece
// stretched to turnSpace between each pair. The finish-line piece follows
// the last section.
//
// Along the way it writes the track's path as control points ("Point N"
// children) under the level's spline, which becomes the per-run record's
// levelSpline; finally every active spline rebuilds its curve.
//
// Piece templates are designer assets: a straight piece is one unit long
// along its local z at scale 1 with its origin at its near end; a turn piece
// of local x scale k is a quarter circle of radius 0.636625 * k starting at
// its origin along its local +z; a section's far edge is where the box of
// its grounds ends. Pieces come from VeskBehavior's Instantiate (pooled
// templates from the pool).
//
// Thread: main thread, inside the level scene's wake.

#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "framework/VeskBehavior.h"
#include "game/BaseLevelChunk.h"

namespace vesk {

class BaseLevelBender : public VeskBehavior {
 public:
  static constexpr float kTurnOffset = 0.636625f;

  bool bend = true;
  // Straight spacer after a turn (bending) or between sections (joining).
  float turnSpace = 0.0f;
  engine::Handle<engine::GameObject> groundStraight;
  // Its local x scale also sets the turn radius.
  engine::Handle<engine::GameObject> groundLeft;
  engine::Handle<engine::GameObject> groundRight;
  engine::Handle<engine::GameObject> finishLine;
  std::vector<engine::Handle<BaseLevelChunk>> chunks;

  static void DeclareFields(engine::FieldListBuilder& f);

  virtual void Bend();
  virtual void Join();
  virtual void FinishLine();
  // The middle of the chunk's far edge: its position plus its forward times
  // the depth of its grounds' box; the origin for none.
  virtual engine::Vector3 GetChunkEnd(BaseLevelChunk* chunk);
  // The same over the whole spacer object.
  virtual engine::Vector3 GetSpaceEnd(engine::GameObject* space);
  // Straight layout without pieces (an editor operation).
  virtual void Place();
  // Moves every section's content so that its near edge and horizontal
  // middle sit at the section's origin, by the section's stored bounds.
  virtual void CenterChunks();
  // Appends a control point at `position` under the level spline, if any.
  virtual void AddPoint(const engine::Vector3& position);

  // The turn templates chosen so far, in order.
  const std::vector<engine::Handle<engine::GameObject>>& Turns() const { return _turns; }

 protected:
  void Wake() override;

 private:
  static std::vector<BaseLevelChunk*> ChunksInSiblingOrder();
  float TurnRadius() const;
  engine::GameObject* Spawn(engine::GameObject* original, const engine::Vector3& position,
                            const engine::Quaternion& rotation, engine::Transform* parent);

  float _turnOffset = kTurnOffset;
  std::vector<engine::Handle<engine::GameObject>> _turns;
};

}  // namespace vesk
