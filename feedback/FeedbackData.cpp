/*
 * Works out a record's label from its runtime class, so derived records need no code of their own.
 */
#include "feedback/FeedbackData.h"

#include <string_view>
#include <typeinfo>

#include "engine/core/TypeName.h"

namespace vesk {

namespace {
void RemoveAll(std::string& text, std::string_view part) {
  // Resumes at the cut, so adjacent occurrences both go.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}
}  // namespace

std::string FeedbackData::myName() const {
  std::string name = engine::TypeNameOf(typeid(*this));
  RemoveAll(name, "Data");
  RemoveAll(name, "Feedback");
  return name;
}

}  // namespace vesk
