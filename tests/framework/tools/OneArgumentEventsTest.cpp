/*
 * Checks three small building blocks: events that take one argument, enumeration values that
 * remember their type, and markers attached to listed fields. A single template drives every event
 * class through the same steps of bind, invoke and compare. The marker test looks fields up by
 * name, then copies an object through the same field list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FieldList.h"
#include "framework/attributes/GetAttribute.h"
#include "framework/attributes/ReadOnlyAttribute.h"
#include "framework/events/BoolEvent.h"
#include "framework/events/EnumEvent.h"
#include "framework/events/FloatEvent.h"
#include "framework/events/IntEvent.h"
#include "framework/events/StringEvent.h"
#include "framework/events/Vector2Event.h"
#include "framework/events/Vector3Event.h"

namespace vesk::testing {
namespace {

enum class Mood : std::int32_t { Calm = 0, Angry = 7 };
// Shares the number 7 with Mood::Angry, so a comparison by number alone would take the two for
// equal.
enum class Colour : std::int32_t { Red = 7 };

// Event is named by the caller while Value is deduced from the argument. This is why the string
// case passes a std::string: a bare literal would deduce a char array.
template <class Event, class Value>
void ExpectCarried(const Value& value) {
  Event event;
  std::vector<Value> seen;
  // Bound twice so that an event keeping just its latest call would leave one entry in seen
  // instead of two.
  event.Add([&](const Value& v) { seen.push_back(v); });
  event.Add([&](const Value& v) { seen.push_back(v); });
  event.Invoke(value);
  EXPECT_EQ(seen, (std::vector<Value>{value, value}));
}

TEST(OneArgumentEvents, EachCarriesItsArgumentToEveryBoundCall) {
  ExpectCarried<BoolEvent>(true);
  ExpectCarried<IntEvent>(std::int32_t{-42});
  ExpectCarried<StringEvent>(std::string("Angry"));
  ExpectCarried<FloatEvent>(2.5f);
  ExpectCarried<Vector2Event>(engine::Vector2(1, 2));
  ExpectCarried<Vector3Event>(engine::Vector3(1, 2, 3));
  ExpectCarried<EnumEvent>(EnumValue::Of(Mood::Angry));
}

TEST(OneArgumentEvents, AnEnumValueReadsBackOnlyAsItsOwnEnumeration) {
  const EnumValue value = EnumValue::Of(Mood::Angry);
  EXPECT_EQ(value.As<Mood>(), Mood::Angry);
  EXPECT_EQ(value.As<Colour>(), std::nullopt);  // same number, other enumeration
  EXPECT_EQ(value.Number(), 7);
  EXPECT_NE(value, EnumValue::Of(Colour::Red));
}

struct Marked {
  int plain = 0;
  int shown = 0;
  int fetched = 0;
  static void DeclareFields(engine::FieldListBuilder& f) {
    f.Add("plain", &Marked::plain);
    f.Add("shown", &Marked::shown).Mark(ReadOnlyAttribute{});
    f.Add("fetched", &Marked::fetched).Mark(GetAttribute{GetStrategy::ChildrenNotSelf}).Mark(ReadOnlyAttribute{});
  }
};

TEST(FieldMarkers, FieldsCarryTheirMarkersAndCopiesIgnoreThem) {
  const engine::FieldList& fields = engine::FieldListOf<Marked>();
  EXPECT_EQ(fields.Find("plain")->Marker<ReadOnlyAttribute>(), nullptr);
  EXPECT_EQ(fields.Find("plain")->Marker<GetAttribute>(), nullptr);
  EXPECT_NE(fields.Find("shown")->Marker<ReadOnlyAttribute>(), nullptr);
  EXPECT_EQ(fields.Find("shown")->Marker<GetAttribute>(), nullptr);
  // Asserted rather than expected, because the next check dereferences the marker.
  ASSERT_NE(fields.Find("fetched")->Marker<GetAttribute>(), nullptr);
  EXPECT_EQ(fields.Find("fetched")->Marker<GetAttribute>()->strategy, GetStrategy::ChildrenNotSelf);
  EXPECT_NE(fields.Find("fetched")->Marker<ReadOnlyAttribute>(), nullptr);
  EXPECT_EQ(GetAttribute{}.strategy, GetStrategy::Self);

  Marked from{1, 2, 3};
  Marked to;
  // The destination comes first. Marked fields are copied like plain ones, so the 2 and 3 arrive
  // despite the read-only marker.
  fields.CopyAll(&to, &from);
  EXPECT_EQ(to.shown, 2);
  EXPECT_EQ(to.fetched, 3);
}

}  // namespace
}  // namespace vesk::testing
