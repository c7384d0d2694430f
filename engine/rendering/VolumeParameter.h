#pragma once
// One parameter of a post-processing effect: its value and its override
// flag (only overriding parameters take effect over the pipeline's
// defaults). Float parameters may carry a range; values set are clamped into
// it, so the effect never sees a value the pipeline cannot use.
//
// Thread: main thread only.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace engine {

class VolumeParameterBase {
 public:
  virtual ~VolumeParameterBase() = default;
  const std::string& Name() const { return _name; }
  bool overrideState = false;

 protected:
  explicit VolumeParameterBase(std::string_view name) : _name(name) {}
  VolumeParameterBase(const VolumeParameterBase&) = default;
  VolumeParameterBase& operator=(const VolumeParameterBase&) = default;

 private:
  std::string _name;
};

template <class T>
class VolumeParameter final : public VolumeParameterBase {
 public:
  VolumeParameter(std::string_view name, const T& value) : VolumeParameterBase(name), _value(value) {}
  // Floats only: a range [min, max].
  VolumeParameter(std::string_view name, const T& value, float min, float max)
      : VolumeParameterBase(name), _value(value), _min(min), _max(max) {
    _value = Limit(value);
  }

  const T& Value() const { return _value; }
  void SetValue(const T& value) { _value = Limit(value); }
  // Sets the value and marks the parameter as overriding.
  void Override(const T& value) {
    SetValue(value);
    overrideState = true;
  }
  float Min() const { return _min; }
  float Max() const { return _max; }

 private:
  T Limit(const T& value) const {
    if constexpr (std::is_same_v<T, float>) {
      if (std::isnan(value)) return std::clamp(0.0f, _min, _max);
      return std::clamp(value, _min, _max);
    } else {
      return value;
    }
  }

  T _value;
  float _min = -std::numeric_limits<float>::infinity();
  float _max = std::numeric_limits<float>::infinity();
};

}  // namespace engine
