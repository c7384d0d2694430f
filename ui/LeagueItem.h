#pragma once
// One league tile of the ladder: its number (the first tile shows the
// highest), its diamond reward, its colour by division and whether it was
// completed and its reward put into the pot.
//
// Tweens run on scaled game time. Thread: main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/rendering/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace vesk {

class LeagueItem : public engine::Component {
 public:
  // Colour property of the tile materials that the background takes.
  static constexpr const char* kColorBottomProperty = "_ColorBottom";

  std::int32_t reward = 0;
  bool hasInit = false;
  bool isCompleted = false;
  bool isRewardCollected = false;
  engine::Handle<engine::TextLabel> rankNumber;
  engine::Handle<engine::Image> background;
  engine::Handle<engine::Image> foreground;
  engine::Handle<engine::Image> hiddenFront;
  engine::Handle<engine::Image> completed;
  engine::Handle<engine::TextLabel> rewardText;
  // Consecutive tiles sharing one material.
  std::int32_t divisionPerColor = 3;
  std::vector<engine::Handle<engine::Material>> materials;
  // The material the foreground shows, chosen by SetRank. Interface images
  // carry no material of their own, so the tile keeps it.
  engine::Handle<engine::Material> foregroundMaterial;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Shows tile `index` of `totalRank` for the current league
  // `divisionIndex`; `reward` -1 keeps the stored reward. Tiles below the
  // current league become completed.
  void SetRank(std::int32_t index, std::int32_t totalRank, std::int32_t divisionIndex, std::int32_t reward);
  // Marks the tile completed once, with its animation. `giveReward` is not
  // used: the ladder collects the reward itself.
  void SetCompleted(bool giveReward);
  // Back to not completed, reward not collected, number and reward shown.
  void Reset();
};

}  // namespace vesk
