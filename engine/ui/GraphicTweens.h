#pragma once
// Shortcut tweens of graphics (images and text labels): colour, alpha and
// the text reveal of labels. Each tween's target is the graphic component
// (its key for queries and kills); it stops silently once the graphic is
// destroyed. Main thread only.

#include <string>

#include "engine/math/Color.h"
#include "engine/tween/ScrambleKind.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

class Graphic;
class TextGraphic;
class TweenManager;

class GraphicTweens {
 public:
  static TweenTarget TargetOf(Graphic& graphic);

  static Tween Color(TweenManager& tweens, Graphic& graphic, const engine::Color& end, float duration);
  // The alpha channel only.
  static Tween Fade(TweenManager& tweens, Graphic& graphic, float endAlpha, float duration);
  // Reveals `endValue` over the label's current text (see TextTween).
  static Tween Text(TweenManager& tweens, TextGraphic& label, std::string endValue, float duration,
                    bool richText = true, ScrambleKind scramble = ScrambleKind::None, std::string scrambleChars = {});
};

}  // namespace engine
