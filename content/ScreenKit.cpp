/*
 * Builds interface objects in layers: Child makes a named object with a rect transform, and the
 * other builders add graphics or behaviour to it and lay it out through Place. Panel and Label
 * turn raycasting off so that decoration does not take presses meant for a button beneath. Panel,
 * Label and Child leave the rectangle unplaced, so their callers follow with Place or Stretch. The
 * builders return the new piece so that callers can adjust it further.
 */
#include "content/ScreenKit.h"

#include "content/RectLayout.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/BaseGameData.h"
#include "game/GameData.h"
#include "ui/UIView.h"

namespace content::screenkit {

using engine::Color;
using engine::Vector2;

// The cast gives null both when there is no instance and when the instance is of another type, so
// callers check the result.
vesk::GameData* Data() { return dynamic_cast<vesk::GameData*>(vesk::BaseGameData::Instance()); }

engine::GameObject* Child(const std::string& name, engine::Transform& parent) {
  engine::GameObject* object = engine::GameObject::Create(name);
  object->GetTransform().SetParent(&parent, false);
  object->AddComponent<engine::RectTransform>();
  return object;
}

engine::RectTransform& Place(engine::GameObject& object, Vector2 min, Vector2 max, Vector2 size, Vector2 position,
                             Vector2 pivot) {
  // The object must already have a rect transform, as those from Child do, because the result is
  // dereferenced unchecked. The content:: prefix is needed: this namespace's own Place hides the
  // overload that takes a RectTransform.
  return content::Place(*object.GetComponent<engine::RectTransform>(), min, max, size, position, pivot);
}

engine::RectTransform& Stretch(engine::GameObject& object) {
  // Anchors at 0 and 1 with nothing added give the parent's exact size: 1125 by 2436 units under a
  // parent of that size.
  return Place(object, Vector2::zero, Vector2::one, Vector2::zero);
}

engine::Image& Panel(const std::string& name, engine::Transform& parent, const Color& color) {
  engine::GameObject* object = Child(name, parent);
  auto* image = object->AddComponent<engine::Image>();
  image->color = color;
  image->raycastTarget = false;
  return *image;
}

engine::TextLabel& Label(const std::string& name, engine::Transform& parent, const std::string& text, float size,
                         const Color& color) {
  engine::GameObject* object = Child(name, parent);
  auto* label = object->AddComponent<engine::TextLabel>();
  label->SetText(text);
  label->SetFontSize(size);
  label->color = color;
  label->horizontalAlignment = engine::HorizontalTextAlignment::Center;
  label->verticalAlignment = engine::VerticalTextAlignment::Middle;
  label->raycastTarget = false;
  return *label;
}

vesk::UIView& Screen(const std::string& name, vesk::MenuState state, engine::Transform& canvas) {
  engine::GameObject* object = Child(name, canvas);
  Stretch(*object);
  object->AddComponent<engine::Canvas>();
  object->AddComponent<engine::CanvasGroup>();
  object->AddComponent<engine::GraphicRaycaster>();
  auto* view = object->AddComponent<vesk::UIView>();
  view->viewName = state;
  return *view;
}

vesk::UIButton& Button(const std::string& name, engine::Transform& parent, vesk::MenuState menu,
                       vesk::UIButton::Action action, const std::string& caption, const Color& color, Vector2 anchor,
                       Vector2 size, Vector2 position) {
  engine::GameObject* object = Child(name, parent);
  Place(*object, anchor, anchor, size, position);
  // Unlike Panel, this leaves raycastTarget at its default, since the image has to receive the
  // press.
  object->AddComponent<engine::Image>()->color = color;
  object->AddComponent<engine::Button>();
  auto* button = object->AddComponent<vesk::UIButton>();
  button->menu = menu;
  button->action = action;
  // The font size is half the button's height, so a button 160 units high gets an 80 unit caption.
  Stretch(Label(name + " Caption", object->GetTransform(), caption, size.y * 0.5f, kText).GetGameObject());
  return *button;
}

engine::Image& Band(const std::string& name, engine::Transform& parent, float bottom, float top) {
  engine::Image& band = Panel(name, parent, kBand);
  // Height comes from the anchors alone: 0.8 to 0.9 of a parent 2436 units high is a band of 243.6
  // units.
  Place(band.GetGameObject(), Vector2(0.0f, bottom), Vector2(1.0f, top), Vector2::zero);
  return band;
}

engine::TextLabel& BandTitle(const std::string& name, engine::Image& band, const std::string& text, float size,
                             const Color& color) {
  engine::TextLabel& title = Label(name, band.GetTransform(), text, size, color);
  Stretch(title.GetGameObject());
  return title;
}

}  // namespace content::screenkit
