#include "app/BootScene.h"

namespace app {

namespace {

// Empty for now: the game's scenes replace it.
void BuildEmptyScene(engine::Scene&) {}

}  // namespace

const BootScene& BootScene::Registered() {
  static const BootScene scene{"Empty", "app/Empty", &BuildEmptyScene};
  return scene;
}

}  // namespace app
