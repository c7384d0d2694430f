/*
 * Turns a frame's time into a short title with at most two decimals: 3.14159 becomes "3.14".
 */
#include "characters/RecordObject.h"

#include "engine/services/Culture.h"
#include "engine/services/NumberFormatter.h"

namespace vesk {

std::string RecordObject::RecordData::groupTitle() const {
  return engine::NumberFormatter::Format(time, engine::NumberFormatter::kFloatDigits, "#.##",
                                         engine::Culture::Invariant().NumberFormat());
}

}  // namespace vesk
