/*
 * Runs small in-memory PNG and JPEG files through the decoder and inspects the texture they were
 * meant for. Accepted files must set pixels, size and version; refused files must give an error
 * text and leave size and version as they were. The fixture makes a fresh 2 x 2 texture for each
 * test.
 */
#include "devtools/remote/RemoteImageDecoder.h"

#include "TestImages.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/rendering/Texture2D.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vesk {
namespace {

class RemoteImageDecoderTest : public ::testing::Test {
 protected:
  std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
  engine::Texture2D* texture = engine::Object::Create<engine::Texture2D>(2, 2);
};

TEST_F(RemoteImageDecoderTest, PngAndJpegDecodeWithTheTopRowOfTheFileOnTop) {
  // 2 x 2: top row red, green; bottom row blue, half-transparent white.
  const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
  std::string error;
  ASSERT_TRUE(RemoteImageDecoder::DecodeInto(test::MakePng(2, 2, rgba), *texture, error)) << error;
  // Texture row 0 is the bottom one, so red, first in the file, is read at y = 1 and blue at y =
  // 0.
  EXPECT_EQ(texture->GetPixel(0, 1), engine::Color(1, 0, 0, 1));
  EXPECT_EQ(texture->GetPixel(1, 1), engine::Color(0, 1, 0, 1));
  EXPECT_EQ(texture->GetPixel(0, 0), engine::Color(0, 0, 1, 1));
  EXPECT_NEAR(texture->GetPixel(1, 0).a, 128.0f / 255.0f, 1e-6f);
  const int version = texture->Version();

  ASSERT_TRUE(RemoteImageDecoder::DecodeInto(test::MakeJpeg(5, 3), *texture, error)) << error;
  EXPECT_EQ(texture->Width(), 5);
  EXPECT_EQ(texture->Height(), 3);
  EXPECT_GT(texture->Version(), version);
}

TEST_F(RemoteImageDecoderTest, MalformedFilesAreRefusedAndLeaveTheTextureAlone) {
  const std::vector<uint8_t> png = test::MakeFlatPng(3, 3, 10, 20, 30);
  // Guards the fixed offsets below: the 8-byte signature and the 25-byte IHDR chunk fill the first
  // 33 bytes.
  ASSERT_GT(png.size(), 33u);
  // IHDR width and height sit at bytes 16..23; the decoder must refuse a
  // huge size from the header alone.
  std::vector<uint8_t> huge = png;
  for (int i = 16; i < 24; ++i) huge[i] = 0;
  // PNG sizes are big-endian, so bytes 16..19 become 00 01 00 00, which is 65536.
  huge[17] = 0x01;  // width 65536
  huge[21] = 0x01;  // height 65536
  std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
  std::vector<uint8_t> jpegHead = test::MakeJpeg(4, 4);
  jpegHead.resize(20);
  const std::vector<std::vector<uint8_t>> bad = {
      {}, {0x89, 'P', 'N', 'G'}, {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}, huge, truncated, jpegHead,
  };
  for (std::size_t i = 0; i < bad.size(); ++i) {
    // A fresh string per case keeps an earlier message from satisfying the check for this one.
    std::string error;
    EXPECT_FALSE(RemoteImageDecoder::DecodeInto(bad[i], *texture, error)) << i;
    EXPECT_FALSE(error.empty()) << i;
    EXPECT_EQ(texture->Width(), 2) << i;
    EXPECT_EQ(texture->Version(), 0) << i;
  }
}

}  // namespace
}  // namespace vesk
