#include "content/SplashScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/Splash.h"

namespace content {

namespace {

constexpr float kBarWidth = 600.0f;
constexpr float kBarHeight = 40.0f;

engine::Image* Bar(const char* name, engine::Transform& parent) {
  engine::GameObject* object = engine::GameObject::Create(name);
  object->GetTransform().SetParent(&parent, false);
  object->AddComponent<engine::RectTransform>()->SetSizeDelta(engine::Vector2(kBarWidth, kBarHeight));
  return object->AddComponent<engine::Image>();
}

}  // namespace

void SplashScene::Build(engine::Scene& scene) {
  engine::GameObject* root = engine::GameObject::Create("Splash", scene);
  root->AddComponent<engine::RectTransform>();
  root->AddComponent<engine::Canvas>();
  root->AddComponent<engine::CanvasGroup>();
  auto* splash = root->AddComponent<vesk::Splash>();
  splash->progressBackground = Bar("Progress Background", root->GetTransform());
  splash->progressBar = Bar("Progress Bar", root->GetTransform());
}

}  // namespace content
