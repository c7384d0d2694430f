/*
 * Builds FlagSwatch values by hand, turns them into sprites and reads single pixels back from the
 * generated textures. The first test covers both stripe directions, and the second pushes the
 * stripe count to both ends of its accepted range.
 */
#include "ui/FlagSwatch.h"

#include <gtest/gtest.h>

#include "engine/rendering/Sprite.h"
#include "engine/rendering/Texture2D.h"
#include "tests/ui/matchmaking/MatchmakingFixture.h"

namespace vesk::testing {
namespace {

using engine::Color;

TEST_F(MatchmakingFixture, SwatchesPaintTheirStripesInOrder) {
  const Color red(1, 0, 0, 1);
  const Color white(1, 1, 1, 1);
  const Color blue(0, 0, 1, 1);
  FlagSwatch sideBySide{"France", "FlagFrance", {blue, white, red}, false};
  engine::Sprite* flag = sideBySide.MakeSprite();
  ASSERT_NE(flag, nullptr);
  EXPECT_EQ(flag->Name(), "FlagFrance");
  auto* pixels = dynamic_cast<engine::Texture2D*>(flag->GetTexture());
  ASSERT_NE(pixels, nullptr);
  // Three side-by-side stripes make the texture three stripe widths wide, so x = 0, width / 2 and
  // width - 1 each fall in a different color.
  const int width = 3 * FlagSwatch::kStripePixels;
  EXPECT_EQ(pixels->Width(), width);
  EXPECT_EQ(pixels->GetPixel(0, 0), blue);
  EXPECT_EQ(pixels->GetPixel(width / 2, 5), white);
  EXPECT_EQ(pixels->GetPixel(width - 1, 11), red);

  FlagSwatch stacked{"Poland", "FlagPoland", {white, red}, true};
  auto* bands = dynamic_cast<engine::Texture2D*>(stacked.MakeSprite()->GetTexture());
  EXPECT_EQ(bands->GetPixel(0, bands->Height() - 1), white) << "the first band is the top one";
  EXPECT_EQ(bands->GetPixel(0, 0), red);
}

TEST_F(MatchmakingFixture, ASwatchWithoutStripesOrWithTooManyMakesNoImage) {
  EXPECT_EQ((FlagSwatch{"Nowhere", "FlagNowhere", {}, false}.MakeSprite()), nullptr);
  FlagSwatch huge{"Stripeland", "FlagStripeland", {}, false};
  huge.colors.assign(FlagSwatch::kMaxStripes + 1, Color(1, 1, 1, 1));
  EXPECT_EQ(huge.MakeSprite(), nullptr);
  // Dropping one color leaves exactly kMaxStripes, which is still accepted.
  huge.colors.pop_back();
  EXPECT_NE(huge.MakeSprite(), nullptr);
}

}  // namespace
}  // namespace vesk::testing
