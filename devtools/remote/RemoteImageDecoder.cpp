/*
 * Turns the bytes of a received picture into texture pixels. The leading bytes, not a file name or
 * type, choose between libpng and libjpeg, and both paths check the size from the header before
 * they fill a common RGBA buffer. DecodeInto then flips the rows, converts the channels to floats
 * and writes the texture. The texture is touched only after the whole picture has decoded, so a
 * bad file leaves the previous picture standing.
 */
#include "devtools/remote/RemoteImageDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "engine/math/Color.h"
#include "engine/rendering/Texture2D.h"

namespace vesk {
namespace {

bool LooksLikePng(std::span<const uint8_t> bytes) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The length is checked first, so a shorter input is refused without reading past its end.
  if (bytes.size() < sizeof kSignature) return false;
  for (std::size_t i = 0; i < sizeof kSignature; ++i)
    if (bytes[i] != kSignature[i]) return false;
  return true;
}

bool LooksLikeJpeg(std::span<const uint8_t> bytes) {
  // A JPEG opens with the marker FF D8, and the next FF begins the following marker.
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

bool SizeAllowed(uint64_t width, uint64_t height, std::string& error) {
  // The limit is 4,194,304 pixels and is itself allowed: 2048 x 2048 passes, while 4096 x 1025
  // gives 4,198,400 and is refused. The product is taken in 64 bits, so large header values cannot
  // wrap around to a small one.
  if (width == 0 || height == 0 || width * height > static_cast<uint64_t>(RemoteImageDecoder::kMaxPixels)) {
    error = "image size " + std::to_string(width) + " x " + std::to_string(height) + " out of range";
    return false;
  }
  return true;
}

// Decoded pixels: RGBA, top row first.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

bool DecodePng(std::span<const uint8_t> bytes, Picture& picture, std::string& error) {
  png_image image{};
  // libpng checks this field, so it must be set before the first call.
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
    error = std::string("unreadable PNG: ") + image.message;
    png_image_free(&image);
    return false;
  }
  // The header alone tells the size: a small file must not make the decoder
  // take memory for a huge picture.
  if (!SizeAllowed(image.width, image.height, error)) {
    png_image_free(&image);
    return false;
  }
  // Reading the header stored the file's own format here. The replacement must come before
  // PNG_IMAGE_SIZE, which depends on it: at four bytes per pixel, 100 x 50 needs 20,000 bytes.
  image.format = PNG_FORMAT_RGBA;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgba.assign(PNG_IMAGE_SIZE(image), 0);
  // The row stride of 0 asks for tightly packed rows. This call also releases libpng's state, so
  // the success path needs no png_image_free.
  if (png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr) == 0) {
    error = std::string("corrupt PNG: ") + image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

// The JPEG library reports errors by calling back; the callback jumps back
// into DecodeJpegRows, whose frame holds nothing that needs destroying.
struct JpegErrors {
  // Must stay the first member: the callbacks receive a pointer to it and cast that back to the
  // whole JpegErrors.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  bool corrupt;  // a warning about the data: the picture is not whole
};

[[noreturn]] void OnJpegError(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  (*info->err->format_message)(info, errors->message);
  // The library does not expect its error handler to return, and its default one ends the process.
  std::longjmp(errors->jump, 1);
}

void OnJpegMessage(j_common_ptr info, int level) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  // Negative levels are data warnings, the rest is trace output. Only the first warning is kept,
  // since later ones often follow from it; decoding goes on and DecodeJpeg refuses the result.
  if (level < 0 && !errors->corrupt) {
    errors->corrupt = true;
    (*info->err->format_message)(info, errors->message);
  }
}

// 0: decoded; 1: error (message in `errors`); 2: size refused.
int DecodeJpegRows(std::span<const uint8_t> bytes, JpegErrors& errors, jpeg_decompress_struct& info,
                   std::vector<uint8_t>& rgba, int& width, int& height) {
  // This call fills in the default handlers, so the two replacements have to come after it.
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = OnJpegError;
  errors.manager.emit_message = OnJpegMessage;
  errors.corrupt = false;
  errors.message[0] = '\0';
  // The jump target has to exist before any library call that may fail. An error later on arrives
  // here with a nonzero value.
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_decompress(&info);
    return 1;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  std::string unused;
  if (!SizeAllowed(info.image_width, info.image_height, unused)) {
    // The refused size goes back to the caller, which builds the error text from it.
    width = static_cast<int>(info.image_width);
    height = static_cast<int>(info.image_height);
    jpeg_destroy_decompress(&info);
    return 2;
  }
  // jpeg_read_header picks a default output format, so this choice must follow it and precede
  // jpeg_start_decompress.
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  width = static_cast<int>(info.output_width);
  height = static_cast<int>(info.output_height);
  rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  // The library advances output_scanline as it delivers rows, which moves the row pointer and ends
  // the loop.
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = rgba.data() + static_cast<std::size_t>(info.output_scanline) * static_cast<std::size_t>(width) * 4;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return 0;
}

bool DecodeJpeg(std::span<const uint8_t> bytes, Picture& picture, std::string& error) {
  JpegErrors errors{};
  jpeg_decompress_struct info{};
  const int result = DecodeJpegRows(bytes, errors, info, picture.rgba, picture.width, picture.height);
  // The same size fails the same check again, so this returns false and fills in the error text.
  if (result == 2) return SizeAllowed(static_cast<uint64_t>(picture.width), static_cast<uint64_t>(picture.height), error);
  if (result == 1) {
    error = std::string("unreadable JPEG: ") + errors.message;
    return false;
  }
  // A truncated file can reach this point, because the library pads the missing data and only
  // warns.
  if (errors.corrupt) {
    error = std::string("corrupt JPEG: ") + errors.message;
    return false;
  }
  return true;
}

}  // namespace

bool RemoteImageDecoder::DecodeInto(std::span<const uint8_t> bytes, engine::Texture2D& texture, std::string& error) {
  Picture picture;
  if (LooksLikePng(bytes)) {
    if (!DecodePng(bytes, picture, error)) return false;
  } else if (LooksLikeJpeg(bytes)) {
    if (!DecodeJpeg(bytes, picture, error)) return false;
  } else {
    error = "not a PNG or JPEG file";
    return false;
  }
  const auto width = static_cast<std::size_t>(picture.width);
  const auto height = static_cast<std::size_t>(picture.height);
  std::vector<engine::Color> pixels(width * height);
  // Files store the top row first; textures keep the bottom row first.
  for (std::size_t y = 0; y < height; ++y) {
    // With a height of 3, texture row 0 is read from file row 2 and texture row 2 from file row 0.
    const uint8_t* row = picture.rgba.data() + (height - 1 - y) * width * 4;
    for (std::size_t x = 0; x < width; ++x) {
      const uint8_t* p = row + x * 4;
      pixels[y * width + x] = engine::Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
    }
  }
  // SetPixels needs the texture to match the pixel count, so the resize comes first.
  if (!texture.Reinitialize(picture.width, picture.height)) {
    error = "texture refused the size";
    return false;
  }
  texture.SetPixels(pixels);
  texture.Apply();
  return true;
}

}  // namespace vesk
