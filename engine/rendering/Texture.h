#pragma once
// Base of every image the rendering model knows: plain textures, render
// textures and the targets cameras draw into. A texture is an engine-owned
// asset (make it with Object::Create, keep a Handle across frames); its pixels
// live on the CPU so tests and the presenter read the same data.
//
// Thread: main thread only.

#include <string>

#include "engine/core/Object.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror };

class Texture : public Object {
 public:
  int Width() const { return _width; }
  int Height() const { return _height; }

  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;

  // Largest width or height a texture accepts; larger requests are refused
  // with a log line, so a bad size never allocates without bound.
  static constexpr int kMaxSize = 8192;

 protected:
  Texture(std::string name, int width, int height) : Object(std::move(name)), _width(width), _height(height) {}
  // Checks a requested size; logs `what` + " size must be between 1 and 8192"
  // and returns false when it is out of range.
  static bool CheckSize(int width, int height, const char* what);

  int _width = 0;
  int _height = 0;
};

}  // namespace engine
