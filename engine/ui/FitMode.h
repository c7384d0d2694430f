#pragma once
// What a content size fitter sizes its rectangle to on one axis.

namespace engine {

enum class FitMode : int { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

}  // namespace engine
