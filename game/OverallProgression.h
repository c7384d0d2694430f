#pragma once
// Progress through the current zone: a row of level squares, one per level
// of the zone (the game data's zoningLevelsCount), numbered with the zone's
// level numbers. Passed levels carry a tick and a background, the current
// one is enlarged, coming ones are greyed; a fill bar grows from the row's
// start to the current square and the zone's last square may carry a gift.
//
// The squares' backgrounds and ticks are the row's memory: they stay active
// once shown, so each showing pops only the levels passed since the last
// one, while every passed square and the current one punch each time.
// Square and fill tweens run on scaled game time.
//
// Thread: main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/VeskBehavior.h"
#include "game/LevelSquare.h"

namespace vesk {

class OverallProgression : public VeskBehavior {
 public:
  static constexpr const char* kNoLayoutText = "No HorizontalLayoutGroup found!";

  bool giftIcon = true;
  // Width of the row for 2 and for 7 squares, in canvas units.
  engine::Vector2 widthRange{200.0f, 950.0f};
  // Seconds before the first square's animation and before the fill grows.
  float startDelay = 0.2f;
  // Seconds between consecutive squares' animations; also the fill bar's
  // time per square.
  float delay = 0.2f;
  // Seconds of a square's punch and background pop.
  float animationDuration = 0.5f;
  engine::Handle<engine::RectTransform> fillRect;
  engine::Handle<engine::GameObject> levelSquarePrefab;
  engine::Handle<engine::RectTransform> _rectTransform;
  engine::Handle<engine::HorizontalLayoutGroup> _horizontalLayout;
  std::vector<LevelSquare> _levels;
  bool _init = false;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Rebuilds the squares from the template (while the game runs) and sets
  // the row's width. Outside play it spawns and removes nothing and marks
  // the squares already there for level 3 without animation.
  void SpawnLevels();
  // Reads the layout's children into `_levels`, numbers them 1..n and shows
  // the gift on the zone's last square when asked for.
  void GetLevelSquares();
  // A routine of this component: at the end of the current frame (the
  // layout has placed the squares) marks and animates them for `levelNumber`.
  engine::Routine SetupLevels(std::int32_t levelNumber);
  // The marking itself; `animate` false skips every tween.
  void MarkLevels(std::int32_t levelNumber, bool animate);

 protected:
  void Wake() override;
  void Start() override;
  void OnEnable() override;

 private:
  std::int32_t ZoneSize() const;
  std::int32_t LevelNumber() const;
};

}  // namespace vesk
