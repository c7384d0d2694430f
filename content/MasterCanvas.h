#pragma once
// The main scene's master canvas and the event system that carries pointer
// presses to it: the Main, Shop, Leagues, Matchmaking, Game, Loading,
// EndComplete and EndFail screens, drawn in fixed colours. The Play button
// of the Main screen raises startMatchmaking; its SHOP and LEAGUES buttons
// open the Shop and Leagues screens (ShopScreen, LeaguesScreen), whose own
// buttons lead back; Continue and Retry go back to the main menu. The Game
// screen's score row follows the platforms' points from each level start on.
// Diamond counters: the balance on the Main screen (hidden until the first
// diamond) and on the end screens, the level's count on the Game screen, and
// the level's diamonds, bonus and multiplier on the end screens; the diamond
// manager (DiamondsRig) sits on the canvas itself. The first level's
// tutorial hints (InstructionsOverlay) lie over all the screens.
//
// Units: canvas units; the canvas is laid out for the reference phone
// (kReferenceWidth x kReferenceHeight) and scaled to fit the screen it is
// built on (CanvasScale), every screen stretching over the whole canvas.

namespace engine {
class Scene;
}

namespace content {

class MasterCanvas {
 public:
  static constexpr float kReferenceWidth = 1125.0f;
  static constexpr float kReferenceHeight = 2436.0f;

  static void Build(engine::Scene& scene);
  // Pixels per canvas unit that fit the reference size into the current
  // screen (the smaller of the two axes' ratios). Needs a current context.
  static float CanvasScale();
};

}  // namespace content
