/*
 * Converts colours between RGB and HSV, and holds channel access and the clamped blend. Both
 * conversions split the hue circle into six sectors, so a hue from RGBToHSV feeds straight into
 * HSVToRGB. Alpha does not survive the round trip, since HSVToRGB writes 1.
 */
#include "engine/math/Color.h"

#include <cassert>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

float& Color::operator[](int index) {
  assert(index >= 0 && index < 4 && "Color index out of range");
  return index == 0 ? r : (index == 1 ? g : (index == 2 ? b : a));
}

float Color::operator[](int index) const {
  assert(index >= 0 && index < 4 && "Color index out of range");
  return index == 0 ? r : (index == 1 ? g : (index == 2 ? b : a));
}

float Color::maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
  const float max = rgb.maxColorComponent();
  const float min = Mathf::Min(Mathf::Min(rgb.r, rgb.g), rgb.b);
  const float delta = max - min;
  v = max;
  // Greys and black leave before the divisions by max and delta, which could be zero.
  if (max <= 0.0f || delta <= 0.0f) {
    h = 0.0f;
    s = 0.0f;
    return;
  }
  s = delta / max;
  float sector;  // 0..6, one unit per sixth of the hue circle
  if (rgb.r >= max)
    sector = (rgb.g - rgb.b) / delta;
  else if (rgb.g >= max)
    sector = 2.0f + (rgb.b - rgb.r) / delta;
  else
    sector = 4.0f + (rgb.r - rgb.g) / delta;
  h = sector / 6.0f;
  // Reds leaning to blue come out negative: (1, 0, 0.5) gives sector -0.5 and hue -0.083, wrapped
  // to 0.917.
  if (h < 0.0f) h += 1.0f;
  if (h >= 1.0f) h -= 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
  h = h - std::floor(h);
  if (!(h < 1.0f)) h = 0.0f;  // rounding up from just below 0, or NaN
  const float scaled = h * 6.0f;
  const int sector = static_cast<int>(scaled) % 6;
  const float f = scaled - static_cast<float>(static_cast<int>(scaled));
  // In each sector one channel holds v, one the floor p, and the third falls (q) or rises (t) with
  // f. Hue 0.25 at full s and v gives sector 1, f 0.5 and (0.5, 1, 0).
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  Color c;
  switch (sector) {
    case 0: c = {v, t, p, 1.0f}; break;
    case 1: c = {q, v, p, 1.0f}; break;
    case 2: c = {p, v, t, 1.0f}; break;
    case 3: c = {p, q, v, 1.0f}; break;
    case 4: c = {t, p, v, 1.0f}; break;
    default: c = {v, p, q, 1.0f}; break;
  }
  if (!hdr) {
    c.r = Mathf::Clamp01(c.r);
    c.g = Mathf::Clamp01(c.g);
    c.b = Mathf::Clamp01(c.b);
  }
  return c;
}

Color Color::Lerp(const Color& from, const Color& to, float t) { return LerpUnclamped(from, to, Mathf::Clamp01(t)); }

}  // namespace engine
