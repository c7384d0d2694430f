#pragma once
// The pieces the shipped screens are built from: rect-transform children,
// plain panels, labels, screens (UIView) and captioned buttons, in the
// interface's fixed palette. Sizes and positions are canvas units; anchors
// are fractions of the parent.
//
// Thread: main thread only.

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "ui/UIButton.h"
#include "variables/MenuState.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class TextLabel;
class Transform;
}  // namespace engine

namespace vesk {
class GameData;
class UIView;
}  // namespace vesk

namespace content::screenkit {

// The interface's fixed palette.
inline constexpr engine::Color kTitle(1.0f, 0.84f, 0.2f);
inline constexpr engine::Color kText(1.0f, 1.0f, 1.0f);
inline constexpr engine::Color kBand(0.02f, 0.06f, 0.14f, 0.55f);
inline constexpr engine::Color kDim(0.02f, 0.04f, 0.1f, 0.6f);
inline constexpr engine::Color kBack(0.45f, 0.5f, 0.6f);
inline constexpr engine::Color kDiamond(0.3f, 0.95f, 0.95f);

// The loaded game data, or null.
vesk::GameData* Data();

engine::GameObject* Child(const std::string& name, engine::Transform& parent);
// Places `object`'s rect transform (see RectLayout).
engine::RectTransform& Place(engine::GameObject& object, engine::Vector2 min, engine::Vector2 max,
                             engine::Vector2 size, engine::Vector2 position = engine::Vector2::zero,
                             engine::Vector2 pivot = engine::Vector2(0.5f, 0.5f));
// Spans the whole parent.
engine::RectTransform& Stretch(engine::GameObject& object);
// A plain rectangle of `color` that lets pointer presses through.
engine::Image& Panel(const std::string& name, engine::Transform& parent, const engine::Color& color);
// A centred label; it takes no pointer presses.
engine::TextLabel& Label(const std::string& name, engine::Transform& parent, const std::string& text, float size,
                         const engine::Color& color);
// A screen over the whole canvas, shown for `state`.
vesk::UIView& Screen(const std::string& name, vesk::MenuState state, engine::Transform& canvas);
// A button of `color` with its caption, `size` canvas units, its centre at
// `position` from the point `anchor` of `parent`. Its image is what a press
// hits; a click shows `menu` (None: `action` decides).
vesk::UIButton& Button(const std::string& name, engine::Transform& parent, vesk::MenuState menu,
                       vesk::UIButton::Action action, const std::string& caption, const engine::Color& color,
                       engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 position = engine::Vector2::zero);
// A band across `parent` between the heights `bottom` and `top`.
engine::Image& Band(const std::string& name, engine::Transform& parent, float bottom, float top);
engine::TextLabel& BandTitle(const std::string& name, engine::Image& band, const std::string& text, float size,
                             const engine::Color& color);

}  // namespace content::screenkit
