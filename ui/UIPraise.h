#pragma once
// The praise text of one contestant: on every point of its platform it
// shows a random praise, tilted by up to 45 degrees, popping in and fading
// out after 1 s. Runs on scaled game time.
//
// Thread: main thread only.

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "framework/VeskBehavior.h"

namespace engine {
class CanvasGroup;
class TextLabel;
}  // namespace engine

namespace vesk {

class DivingPlatform;

class UIPraise : public VeskBehavior {
 public:
  std::vector<std::string> praises;
  int playerIndex = 0;
  engine::Handle<DivingPlatform> platform;
  engine::Handle<engine::TextLabel> textMesh;
  engine::Handle<engine::CanvasGroup> canvasGroup;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Nothing while the platform's score is 0 or less.
  void OnScoreChange();

 protected:
  void Wake() override;
  void Update() override;
};

}  // namespace vesk
