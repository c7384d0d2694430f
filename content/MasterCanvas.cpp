#include "content/MasterCanvas.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "game/BaseGameData.h"
#include "game/GameData.h"
#include "ui/UIButton.h"
#include "ui/UICanvas.h"
#include "ui/UIView.h"
#include "variables/VeskEvent.h"

namespace content {

namespace {

using vesk::MenuState;
using vesk::UIButton;
using vesk::UIView;

engine::GameObject* Child(const std::string& name, engine::Transform& parent) {
  engine::GameObject* object = engine::GameObject::Create(name);
  object->GetTransform().SetParent(&parent, false);
  object->AddComponent<engine::RectTransform>();
  return object;
}

UIView& Screen(const std::string& name, MenuState state, engine::Transform& canvas) {
  engine::GameObject* object = Child(name, canvas);
  object->AddComponent<engine::Canvas>();
  object->AddComponent<engine::CanvasGroup>();
  object->AddComponent<engine::GraphicRaycaster>();
  auto* view = object->AddComponent<UIView>();
  view->viewName = state;
  return *view;
}

UIButton& Button(const std::string& name, UIView& screen, MenuState menu, UIButton::Action action) {
  engine::GameObject* object = Child(name, screen.GetTransform());
  object->AddComponent<engine::Button>();
  auto* button = object->AddComponent<UIButton>();
  button->menu = menu;
  button->action = action;
  return *button;
}

}  // namespace

void MasterCanvas::Build(engine::Scene& scene) {
  engine::GameObject* canvas = engine::GameObject::Create("Master Canvas", scene);
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<vesk::UICanvas>();
  engine::Transform& screens = canvas->GetTransform();

  UIView& mainScreen = Screen("Main", MenuState::Main, screens);
  mainScreen.showAnimation = UIView::AnimationType::Fade;
  // Play: the screen change first, then the contest's matchmaking.
  UIButton& play = Button("Play", mainScreen, MenuState::Matchmaking, UIButton::Action::None);
  play.GetGameObject().GetComponent<engine::Button>()->onClick.Add(
      [] {
        auto* data = dynamic_cast<vesk::GameData*>(vesk::BaseGameData::Instance());
        if (data != nullptr && data->startMatchmaking.Exists()) data->startMatchmaking->Dispatch();
      },
      &play);

  Screen("Matchmaking", MenuState::Matchmaking, screens);
  Screen("Game", MenuState::Game, screens);
  UIView& loadingScreen = Screen("Loading", MenuState::Loading, screens);
  loadingScreen.overlay = true;
  UIView& complete = Screen("EndComplete", MenuState::EndComplete, screens);
  complete.showAnimation = UIView::AnimationType::Scale;
  Button("Continue", complete, MenuState::None, UIButton::Action::Main);
  UIView& fail = Screen("EndFail", MenuState::EndFail, screens);
  fail.showAnimation = UIView::AnimationType::Scale;
  Button("Retry", fail, MenuState::None, UIButton::Action::Main);
}

}  // namespace content
