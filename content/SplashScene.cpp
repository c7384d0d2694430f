#include "content/SplashScene.h"

#include "content/MasterCanvas.h"
#include "content/RectLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "ui/Splash.h"
#include "variables/RemoteVariablesManager.h"

namespace content {

namespace {

using engine::Color;
using engine::Vector2;

constexpr float kBarWidth = 600.0f;
constexpr float kBarHeight = 40.0f;
// The bar sits this far up the screen (fraction of its height).
constexpr float kBarHeightFraction = 0.3f;
// Drawn over every other canvas until the boot scene goes.
constexpr int kSortingOrder = 100;

constexpr Color kBackdrop(0.05f, 0.11f, 0.22f);
constexpr Color kTitle(1.0f, 0.84f, 0.2f);
constexpr Color kTrack(0.16f, 0.22f, 0.34f);
constexpr Color kFill(0.3f, 0.85f, 1.0f);

engine::RectTransform& Rect(engine::GameObject& object, Vector2 min, Vector2 max, Vector2 size, Vector2 position,
                            Vector2 pivot) {
  return Place(*object.AddComponent<engine::RectTransform>(), min, max, size, position, pivot);
}

engine::GameObject* Child(const char* name, engine::Transform& parent) {
  engine::GameObject* object = engine::GameObject::Create(name);
  object->GetTransform().SetParent(&parent, false);
  return object;
}

// One of the loader's two bars: both start at the same left edge, so the
// bar grows rightwards over its background as its width follows progress.
engine::Image* Bar(const char* name, engine::Transform& parent, const Color& color) {
  engine::GameObject* object = Child(name, parent);
  const Vector2 anchor(0.5f, kBarHeightFraction);
  Rect(*object, anchor, anchor, Vector2(kBarWidth, kBarHeight), Vector2(-kBarWidth * 0.5f, 0.0f), Vector2(0.0f, 0.5f));
  auto* image = object->AddComponent<engine::Image>();
  image->color = color;
  image->raycastTarget = false;
  return image;
}

}  // namespace

void SplashScene::Build(engine::Scene& scene) {
  // Built first so that it wakes, and starts the remote values, before the
  // loader looks for it. The shipped game names no remote-values server:
  // the values come from the copy a server sent earlier, if any, or from
  // the built-in "config".
  engine::GameObject::Create("Remote Variables", scene)->AddComponent<vesk::RemoteVariablesManager>();

  engine::GameObject* root = engine::GameObject::Create("Splash", scene);
  root->AddComponent<engine::RectTransform>();
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->scaleFactor = MasterCanvas::CanvasScale();
  canvas->sortingOrder = kSortingOrder;
  root->AddComponent<engine::CanvasGroup>();

  engine::GameObject* backdrop = Child("Backdrop", root->GetTransform());
  Rect(*backdrop, Vector2::zero, Vector2::one, Vector2::zero, Vector2::zero, Vector2(0.5f, 0.5f));
  auto* fill = backdrop->AddComponent<engine::Image>();
  fill->color = kBackdrop;
  fill->raycastTarget = false;

  engine::GameObject* title = Child("Splash Title", root->GetTransform());
  Rect(*title, Vector2(0.0f, 0.55f), Vector2(1.0f, 0.55f), Vector2(0.0f, 260.0f), Vector2::zero, Vector2(0.5f, 0.5f));
  auto* label = title->AddComponent<engine::TextLabel>();
  label->SetText("VESK DIVE");
  label->SetFontSize(170.0f);
  label->color = kTitle;
  label->horizontalAlignment = engine::HorizontalTextAlignment::Center;
  label->verticalAlignment = engine::VerticalTextAlignment::Middle;
  label->raycastTarget = false;

  auto* splash = root->AddComponent<vesk::Splash>();
  splash->progressBackground = Bar("Progress Background", root->GetTransform(), kTrack);
  splash->progressBar = Bar("Progress Bar", root->GetTransform(), kFill);
}

}  // namespace content
