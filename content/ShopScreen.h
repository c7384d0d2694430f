#pragma once
// The Shop screen of the main scene: the skins of asset "shopSkins" as
// colour swatches on one page, an unlock button that buys the next locked
// skin with diamonds at the shop's price, and a back button to the main
// menu. The first skin is owned from the start. A click on an owned skin
// selects it; the player's diver of every level started afterwards wears
// the selected skin's colour (the owned first skin keeps the diver's
// built-in colour).
//
// Thread: main thread only.

namespace vesk {
class UIView;
}

namespace content {

class ShopScreen {
 public:
  static void Build(vesk::UIView& screen);
};

}  // namespace content
