#pragma once
// One dispatch's private copies of its asset's records, shared by the
// raiser (which may change them until the frame ends) and the dispatch's
// end-of-frame step (which lets go of it once it has played them).
//
// Thread: main thread only.

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "feedback/FeedbackData.h"

namespace vesk {

class FeedbackObject;
class FOVData;
class ScreenshakeData;
class SlowMotionData;
class VibrationData;
class ParticleEffectsData;
class TextEffectsData;

class FeedbackRuntimeObject {
 public:
  // One Clone of every record of the asset, enabled or not, in its order;
  // no asset leaves both collections empty.
  explicit FeedbackRuntimeObject(const FeedbackObject* feedbackObject);

  std::vector<std::shared_ptr<FeedbackData>> feedbacks;

  // This dispatch's copy of that exact class, or else a new default record
  // that belongs to no dispatch (changing it has no effect); the
  // field-of-view accessor gives null instead.
  std::shared_ptr<FOVData> GetFOVData() const;
  std::shared_ptr<ScreenshakeData> GetScreenshakeData() const;
  std::shared_ptr<SlowMotionData> GetSlowMotionData() const;
  std::shared_ptr<VibrationData> GetVibrationData() const;
  std::shared_ptr<ParticleEffectsData> GetParticleData() const;
  std::shared_ptr<TextEffectsData> GetTextEffectsData() const;

  // The copy of exactly class T, or null.
  template <class T>
  std::shared_ptr<T> Find() const {
    const auto found = _feedbackDataTable.find(std::type_index(typeid(T)));
    return found == _feedbackDataTable.end() ? nullptr : std::static_pointer_cast<T>(found->second);
  }

 private:
  template <class T>
  std::shared_ptr<T> FindOrDefault() const {
    if (auto copy = Find<T>()) return copy;
    return std::make_shared<T>();
  }

  std::unordered_map<std::type_index, std::shared_ptr<FeedbackData>> _feedbackDataTable;
};

}  // namespace vesk
