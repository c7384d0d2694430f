/*
 * Builds tweens that read and write a graphic through handles captured by value in the callbacks.
 * No callback keeps a raw pointer, so one that runs after the graphic is destroyed reads a default
 * value or writes nothing.
 */
#include "engine/ui/GraphicTweens.h"

#include "engine/core/Handle.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextGraphic.h"

namespace engine {

TweenTarget GraphicTweens::TargetOf(Graphic& graphic) {
  Handle<Graphic> handle(&graphic);
  return TweenTarget(&graphic, [handle] { return handle.Exists(); });
}

// Inside this class the plain name Color means this method, so the colour type has to be written
// engine::Color.
Tween GraphicTweens::Color(TweenManager& tweens, Graphic& graphic, const engine::Color& end, float duration) {
  Handle<Graphic> h(&graphic);
  return tweens.To<engine::Color>(
      TargetOf(graphic), [h] { return h ? h->color : engine::Color{}; },
      [h](const engine::Color& c) {
        if (Graphic* g = h.Get()) g->color = c;
      },
      end, duration);
}

Tween GraphicTweens::Fade(TweenManager& tweens, Graphic& graphic, float endAlpha, float duration) {
  Handle<Graphic> h(&graphic);
  return tweens.To<float>(
      TargetOf(graphic), [h] { return h ? h->color.a : 0.0f; },
      [h](const float& a) {
        // Writes alpha alone, so changes made to red, green and blue during the fade are kept.
        if (Graphic* g = h.Get()) g->color.a = a;
      },
      endAlpha, duration);
}

Tween GraphicTweens::Text(TweenManager& tweens, TextGraphic& label, std::string endValue, float duration,
                          bool richText, ScrambleKind scramble, std::string scrambleChars) {
  Handle<TextGraphic> h(&label);
  // TargetOf takes the label as a Graphic, so its text, colour and fade tweens share one target
  // key.
  return tweens.Text(
      TargetOf(label), [h] { return h ? h->GetText() : std::string(); },
      [h](const std::string& text) {
        if (TextGraphic* t = h.Get()) t->SetText(text);
      },
      std::move(endValue), duration, richText, scramble, std::move(scrambleChars));
}

}  // namespace engine
