#pragma once
// The stage banner: at each respawn of the player's diver it announces the
// stage its platform's score has reached ("STAGE" with s + 1 "/" firstTo,
// or "FINAL STAGE" before the deciding point), once per score, with a scale
// punch, and fades out 2 s later. Runs on scaled game time.
//
// Thread: main thread only.

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "framework/VeskBehavior.h"

namespace engine {
class CanvasGroup;
class TextLabel;
}  // namespace engine

namespace vesk {

class UIStage : public VeskBehavior {
 public:
  static constexpr const char* kNoPlayerText = "The stage banner needs the player's PlayerController";

  engine::Handle<engine::TextLabel> stageTitleTextMesh;
  engine::Handle<engine::TextLabel> stageNumberTextMesh;
  engine::Handle<engine::CanvasGroup> canvasGroup;
  // The score the banner last announced; -1 at every loaded level.
  int stage = -1;

  static void DeclareFields(engine::FieldListBuilder& f);

 protected:
  void Wake() override;
  void Start() override;

 private:
  void OnLevelLoaded();
  void OnPlayerRespawn();
  engine::Routine Banner();
  void Show(int score, int firstTo);
};

}  // namespace vesk
