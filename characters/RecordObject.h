#pragma once
// One recorded input sequence (designer data): the level it was recorded
// in, when, and its frames in time order. Owned by the engine context like
// every asset.
//
// Thread: main thread only.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace vesk {

class RecordObject : public engine::Object {
 public:
  // One recorded frame.
  struct RecordData {
    // Seconds of level play time at which the frame applies.
    float time = 0;
    bool touchDown = false;
    // Screen widths.
    engine::Vector2 touchDeltaPosition;
    // The character's world pose and velocity.
    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Vector3 velocity;

    RecordData() = default;
    RecordData(float time_, bool touchDown_, const engine::Vector2& touchDeltaPosition_,
               const engine::Vector3& position_, const engine::Quaternion& rotation_,
               const engine::Vector3& velocity_)
        : time(time_),
          touchDown(touchDown_),
          touchDeltaPosition(touchDeltaPosition_),
          position(position_),
          rotation(rotation_),
          velocity(velocity_) {}

    // `time` with the pattern "#.##" in the invariant culture.
    std::string groupTitle() const;

    static void DeclareFields(engine::FieldListBuilder& f) {
      f.Add("time", &RecordData::time);
      f.Add("touchDown", &RecordData::touchDown);
      f.Add("touchDeltaPosition", &RecordData::touchDeltaPosition);
      f.Add("position", &RecordData::position);
      f.Add("rotation", &RecordData::rotation);
      f.Add("velocity", &RecordData::velocity);
    }
  };

  explicit RecordObject(std::string name = {}) : engine::Object(std::move(name)) {}

  std::string levelName;
  std::string dateTime;
  std::vector<RecordData> data;

  static void DeclareFields(engine::FieldListBuilder& f) {
    f.Add("levelName", &RecordObject::levelName);
    f.Add("dateTime", &RecordObject::dateTime);
    f.Add("data", &RecordObject::data);
  }
};

}  // namespace vesk
