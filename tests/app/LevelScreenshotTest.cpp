// What a player sees of a level in a window: the shipped game started from
// the main menu's Play button, the player's diver aiming through the "Aim"
// camera, and the pool, the goal target and the diver drawn where the main
// camera projects them.

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "GameWindowFixture.h"
#include "characters/CharacterController.h"
#include "characters/camera/BaseCameraManager.h"
#include "characters/camera/BaseVirtualCamera.h"
#include "content/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/physics/BoxCollider.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/Button.h"
#include "game/DivingPlatform.h"
#include "game/GoalTarget.h"
#include "game/Water.h"

namespace vesk::testing {
namespace {

using testsupport::Pixel;
using testsupport::Png;

// Whether `p` is `base` lit by some amount: the pixel is close to a multiple
// of the colour, so the hue survives whatever light falls on the face.
bool ShadeOf(const Pixel& p, const engine::Color& base) {
  const float b[3] = {base.r * 255.0f, base.g * 255.0f, base.b * 255.0f};
  const float q[3] = {static_cast<float>(p.r), static_cast<float>(p.g), static_cast<float>(p.b)};
  const float k = (q[0] * b[0] + q[1] * b[1] + q[2] * b[2]) / (b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
  if (k < 0.3f || k > 1.6f) return false;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(q[i] - std::min(255.0f, k * b[i])) > 24.0f) return false;
  }
  return true;
}

// Whether a shade of `base` lies within `reach` pixels of the screen point.
bool ShadeNear(const Png& png, const engine::Vector3& screen, const engine::Color& base, int reach) {
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      const int x = static_cast<int>(screen.x) + dx;
      const int y = static_cast<int>(screen.y) + dy;
      if (x >= 0 && y >= 0 && x < png.width && y < png.height && ShadeOf(png.At(x, y), base)) return true;
    }
  }
  return false;
}

bool OnScreen(const engine::Vector3& screen, int width, int height) {
  return screen.z > 0 && screen.x >= 0 && screen.y >= 0 && screen.x < width && screen.y < height;
}

class LevelScreenshot : public GameWindowFixture {
 protected:
  static DivingPlatform* PlayerPlatform() {
    for (DivingPlatform* platform : engine::FindObjectsOfType<DivingPlatform>()) {
      if (platform->playerIndex == 0) return platform;
    }
    return nullptr;
  }
  static BaseCameraManager* CameraManager() {
    const std::vector<BaseCameraManager*> managers = engine::FindObjectsOfType<BaseCameraManager>();
    return managers.empty() ? nullptr : managers.front();
  }
};

TEST_F(LevelScreenshot, TheAimingPlayerSeesThePoolTheGoalAndTheirDiver) {
  ASSERT_TRUE(StepUntil([&] {
    return ScreenShown(MenuState::Main) && !ScreenShown(MenuState::Loading) && PlayerPlatform() != nullptr;
  }));
  engine::GameObject* play = engine::GameObject::Find("Play");
  ASSERT_NE(play, nullptr);
  play->GetComponent<engine::Button>()->onClick.Invoke();

  // The diver aims, and the rig has blended onto the "Aim" camera.
  ASSERT_TRUE(StepUntil([&] {
    const DivingPlatform* platform = PlayerPlatform();
    const CharacterController* diver = platform != nullptr ? platform->character.Get() : nullptr;
    const BaseCameraManager* manager = CameraManager();
    const BaseVirtualCamera* active = manager != nullptr ? manager->activeVirtualCamera.Get() : nullptr;
    return ScreenShown(MenuState::Game) && diver != nullptr && diver->gameplayState == GameplayState::Aim &&
           active != nullptr && active->GetGameObject().Name() == "Aim" && !manager->IsBlending();
  }));
  // A few frames more for the rig's late tracking to settle.
  for (int i = 0; i < 10; ++i) Step();
  Png png;
  ASSERT_NO_FATAL_FAILURE(Screenshot(png));
  const engine::Camera* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);

  std::set<int> colours;
  for (int y = 0; y < png.height; y += png.height / 24) {
    for (int x = 0; x < png.width; x += png.width / 16) {
      const Pixel p = png.At(x, y);
      colours.insert(((p.r / 16) << 8) | ((p.g / 16) << 4) | (p.b / 16));
    }
  }
  EXPECT_GE(colours.size(), 8u) << "the frame is nearly blank";

  // The water: a grid over the top of its trigger, the points the camera
  // sees; most of them show the water (platforms, divers, the target and
  // the interface hide the rest).
  const std::vector<Water*> waters = engine::FindObjectsOfType<Water>();
  ASSERT_EQ(waters.size(), 1u);
  const engine::Bounds pool = waters.front()->GetComponent<engine::BoxCollider>()->GetBounds();
  const float surface = pool.max().y;
  int seen = 0;
  int wet = 0;
  for (float u = 0.05f; u < 1.0f; u += 0.05f) {
    for (float v = 0.05f; v < 1.0f; v += 0.05f) {
      const engine::Vector3 world{pool.min().x + u * pool.size().x, surface, pool.min().z + v * pool.size().z};
      const engine::Vector3 screen = camera->WorldToScreenPoint(world);
      if (!OnScreen(screen, png.width, png.height)) continue;
      ++seen;
      wet += ShadeOf(png.At(screen), content::Palette::kWater);
    }
  }
  EXPECT_GT(seen, 100) << "the pool fills much of the view";
  EXPECT_GT(wet, seen * 6 / 10) << wet << " of " << seen << " surface points show the water";

  // The goal target's centre, the player's diver and its platform are in the
  // frame, each drawn in its own colour.
  const std::vector<GoalTarget*> goals = engine::FindObjectsOfType<GoalTarget>();
  ASSERT_EQ(goals.size(), 1u);
  const engine::Vector3 goalTop{goals.front()->GetTransform().Position().x, surface,
                                goals.front()->GetTransform().Position().z};
  const engine::Vector3 goal = camera->WorldToScreenPoint(goalTop);
  ASSERT_TRUE(OnScreen(goal, png.width, png.height));
  EXPECT_TRUE(ShadeNear(png, goal, content::Palette::kGoal, 2)) << "the goal target at " << goal.x << ", " << goal.y;
  EXPECT_FALSE(ShadeOf(png.At(goal), content::Palette::kWater)) << "the target covers the water at its centre";

  const CharacterController* diver = PlayerPlatform()->character.Get();
  const engine::Vector3 torso = camera->WorldToScreenPoint(diver->GetTransform().TransformPoint({0, 0.7f, 0}));
  ASSERT_TRUE(OnScreen(torso, png.width, png.height));
  EXPECT_TRUE(ShadeNear(png, torso, content::Palette::kPlayerDiver, 2))
      << "the player's diver (a copy of its template) at " << torso.x << ", " << torso.y;
  EXPECT_TRUE(OnScreen(camera->WorldToScreenPoint(PlayerPlatform()->GetTransform().Position()), png.width,
                       png.height));
}

}  // namespace
}  // namespace vesk::testing
