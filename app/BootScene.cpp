/*
 * Supplies the boot scene's name, path and builder as one shared constant, built on the first
 * call.
 */
#include "app/BootScene.h"

#include "content/GameContent.h"
#include "content/SplashScene.h"

namespace app {

const BootScene& BootScene::Registered() {
  static const BootScene scene{content::GameContent::kBootSceneName, content::GameContent::kBootScenePath,
                               &content::SplashScene::Build};
  return scene;
}

}  // namespace app
