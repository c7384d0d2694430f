#pragma once
// The score row of one contestant: its username and one circle per point,
// bound anew to the platform of `playerIndex` in each loaded level (looked
// up every frame while it holds no live platform).
//
// Thread: main thread only.

#include <vector>

#include "engine/core/Handle.h"
#include "framework/VeskBehavior.h"

namespace engine {
class TextLabel;
}

namespace vesk {

class DivingPlatform;
class UIProgressionCircle;

class UIScore : public VeskBehavior {
 public:
  engine::Handle<engine::TextLabel> usernameTextMesh;
  // The contestant's platform index, 0 the player.
  int playerIndex = 0;
  std::vector<engine::Handle<UIProgressionCircle>> circles;
  engine::Handle<DivingPlatform> platform;

  static void DeclareFields(engine::FieldListBuilder& f);

  // The username, every circle off.
  void ResetRow();
  // Circle i is on exactly when i is below the platform's score.
  void OnScoreChange();

 protected:
  void Update() override;
};

}  // namespace vesk
