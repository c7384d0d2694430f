/*
 * Checks how objects are written as JSON and read back through the fields their types list in
 * DeclareFields. Plain structs are handed to FieldJson whole, while components are read through
 * their own Fields() list. Reading works over an existing object, so many cases start from
 * Sample() and look at what changed and what stayed. Object references are stored as ids and
 * looked up among live objects, so those tests create an Engine before any GameObject.
 */
#include "engine/services/FieldJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneEvent.h"

namespace engine {
namespace {

// The gap in the values tells a written value from a position in the list: Fifth is written as 5,
// not 1.
enum class Mode { First = 0, Fifth = 5 };

// Used both as a single member and as a list element. The comparison operator lets the tests
// compare whole lists of it.
struct Inner {
  int level = 0;
  std::string name;
  static void DeclareFields(FieldListBuilder& f) {
    f.Add("level", &Inner::level);
    f.Add("name", &Inner::name);
  }
  bool operator==(const Inner&) const = default;
};

struct Everything {
  bool flag = false;
  int32_t count = 0;
  int64_t big = 0;
  uint8_t small = 0;
  float speed = 0.0f;
  double precise = 0.0;
  std::string text;
  Vector2 v2;
  Vector3 v3;
  Quaternion rotation;
  Color color;
  Mode mode = Mode::First;
  std::vector<int> numbers;
  std::vector<Inner> inners;
  Inner inner;
  // The order of the Add calls is the order of the keys in the JSON, so moving a line here changes
  // the text that WritesDeclaredFieldsInOrder expects.
  static void DeclareFields(FieldListBuilder& f) {
    f.Add("flag", &Everything::flag);
    f.Add("count", &Everything::count);
    f.Add("big", &Everything::big);
    f.Add("small", &Everything::small);
    f.Add("speed", &Everything::speed);
    f.Add("precise", &Everything::precise);
    f.Add("text", &Everything::text);
    f.Add("v2", &Everything::v2);
    f.Add("v3", &Everything::v3);
    f.Add("rotation", &Everything::rotation);
    f.Add("color", &Everything::color);
    // The names serve reading only: the writer still puts out the number, while a read accepts
    // "First" or "Fifth" as text.
    f.Add("mode", &Everything::mode).Names({{"First", 0}, {"Fifth", 5}});
    f.Add("numbers", &Everything::numbers);
    f.Add("inners", &Everything::inners);
    f.Add("inner", &Everything::inner);
  }
};

// The starting point for the read cases, which recognise an untouched field by its value here,
// such as count -7, small 200 or speed 0.1. Changing a value means changing those expectations and
// the full text in the write test.
Everything Sample() {
  Everything e;
  e.flag = true;
  e.count = -7;
  // 1099511627776, which does not fit in 32 bits, so narrowing on the way would show.
  e.big = 1LL << 40;
  e.small = 200;
  // Must come out as 0.1. Widened to double first, it would print as 0.10000000149011612.
  e.speed = 0.1f;
  e.precise = 0.1;
  // The quote and the backslash need escapes in JSON; the two-byte UTF-8 character is written as
  // it stands.
  e.text = "quote \" slash \\ \xC3\xA9";
  e.v2 = {1.0f, -2.5f};
  e.v3 = {0.5f, 0.25f, 3.0f};
  e.rotation = {0.0f, 0.0f, 0.0f, 1.0f};
  e.color = {1.0f, 0.5f, 0.0f, 1.0f};
  e.mode = Mode::Fifth;
  e.numbers = {3, 1, 2};
  e.inners = {{1, "a"}, {2, "b"}};
  e.inner = {9, "nine"};
  return e;
}

TEST(FieldJsonTest, WritesDeclaredFieldsInOrder) {
  // Whole numbers in floating-point fields keep a decimal (1.0), while integer fields have none.
  EXPECT_EQ(FieldJson::Write(Sample()),
            "{\"flag\":true,\"count\":-7,\"big\":1099511627776,\"small\":200,\"speed\":0.1,\"precise\":0.1,"
            "\"text\":\"quote \\\" slash \\\\ \xC3\xA9\",\"v2\":{\"x\":1.0,\"y\":-2.5},"
            "\"v3\":{\"x\":0.5,\"y\":0.25,\"z\":3.0},\"rotation\":{\"x\":0.0,\"y\":0.0,\"z\":0.0,\"w\":1.0},"
            "\"color\":{\"r\":1.0,\"g\":0.5,\"b\":0.0,\"a\":1.0},\"mode\":5,\"numbers\":[3,1,2],"
            "\"inners\":[{\"level\":1,\"name\":\"a\"},{\"level\":2,\"name\":\"b\"}],"
            "\"inner\":{\"level\":9,\"name\":\"nine\"}}");
}

TEST(FieldJsonTest, ReadsBackWhatItWrites) {
  const Everything original = Sample();
  const std::optional<Everything> back = FieldJson::Read<Everything>(FieldJson::Write(original));
  ASSERT_TRUE(back.has_value());
  // Everything has no comparison operator, so the two objects are compared by their text.
  EXPECT_EQ(FieldJson::Write(*back), FieldJson::Write(original));
  EXPECT_EQ(back->speed, 0.1f);
  EXPECT_EQ(back->inners, original.inners);
  EXPECT_EQ(back->mode, Mode::Fifth);
}

TEST(FieldJsonTest, ReadOverKeepsWhatTheTextDoesNotSet) {
  struct Case {
    const char* json;
    bool ok;
    std::function<void(const Everything&)> check;
  };
  const Case cases[] = {
      {"{\"count\":12}", true, [](const Everything& e) {
         EXPECT_EQ(e.count, 12);
         EXPECT_EQ(e.text, Sample().text);
       }},
      {"{\"count\":\"12\",\"flag\":1,\"speed\":\"fast\"}", true, [](const Everything& e) {
         // The string "12" is not converted to a number, and the read as a whole still succeeds.
         EXPECT_EQ(e.count, -7) << "wrong JSON types leave the fields";
         EXPECT_TRUE(e.flag);
         EXPECT_EQ(e.speed, 0.1f);
       }},
      {"{\"small\":300,\"count\":4294967296,\"speed\":1e300}", true, [](const Everything& e) {
         // 300 is above 255, 4294967296 is 2^32 and would wrap to 0 in 32 bits, and 1e300 is
         // beyond a float. Each is dropped rather than clamped, wrapped or made infinite.
         EXPECT_EQ(e.small, 200) << "out of the field's range";
         EXPECT_EQ(e.count, -7);
         EXPECT_EQ(e.speed, 0.1f);
       }},
      {"{\"v3\":{\"y\":9},\"inner\":{\"name\":\"renamed\"},\"numbers\":[]}", true, [](const Everything& e) {
         // Nested objects are merged member by member: only y and the name change, while x keeps
         // 0.5 and the level keeps 9. A list is replaced as a whole, so [] empties it.
         EXPECT_EQ(e.v3.x, 0.5f);
         EXPECT_EQ(e.v3.y, 9.0f);
         EXPECT_EQ(e.inner, (Inner{9, "renamed"}));
         EXPECT_TRUE(e.numbers.empty());
       }},
      {"{\"inners\":[{\"level\":5},7]}", true, [](const Everything& e) {
         // Elements start from their defaults, not from the old entries: the first gets level 5
         // but loses the name "a", and 7, which is not an object, leaves a default element in its
         // place.
         EXPECT_EQ(e.inners, (std::vector<Inner>{{5, ""}, {0, ""}})) << "lists take the array's length";
       }},
      {"{\"mode\":\"First\"}", true, [](const Everything& e) {
         EXPECT_EQ(e.mode, Mode::First) << "an enumeration read by its member's name";
       }},
      {"{\"mode\":\"Third\",\"count\":3}", true, [](const Everything& e) {
         EXPECT_EQ(e.mode, Mode::Fifth) << "an unknown name leaves the value";
         EXPECT_EQ(e.count, 3);
       }},
      {"[1,2]", false, nullptr},
      {"{\"count\":", false, nullptr},
      {"", false, nullptr},
      {"\"text\"", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Everything e = Sample();
    EXPECT_EQ(FieldJson::ReadOver(c.json, e), c.ok);
    // The failing cases carry nullptr, which makes an empty std::function that must not be called.
    if (c.check) c.check(e);
    if (!c.ok) {
      EXPECT_EQ(FieldJson::Write(e), FieldJson::Write(Sample())) << "a failed read changes nothing";
    }
  }
}

// JSON has no form for NaN or infinity, so both become null. Each byte that is not valid UTF-8
// becomes one U+FFFD, the bytes EF BF BD, so the two bad bytes give two of them.
TEST(FieldJsonTest, NonFiniteFloatsAndBadTextAreWrittenSafely) {
  Everything e;
  e.speed = std::numeric_limits<float>::quiet_NaN();
  e.precise = std::numeric_limits<double>::infinity();
  e.text = std::string("\xff\xfe", 2);
  const std::string json = FieldJson::Write(e);
  EXPECT_NE(json.find("\"speed\":null,\"precise\":null"), std::string::npos) << json;
  EXPECT_NE(json.find("\"text\":\"\xEF\xBF\xBD\xEF\xBF\xBD\""), std::string::npos) << json;
  Everything back;
  // A value other than the default, to show that reading null leaves a number alone.
  back.speed = 2.0f;
  EXPECT_TRUE(FieldJson::ReadOver(json, back));
  EXPECT_EQ(back.speed, 2.0f);
}

// Declares nothing beyond its base; it serves as a component type that a GameObject's id must not
// resolve to.
struct Target : Behaviour {
  static void DeclareFields(FieldListBuilder& f) { Behaviour::DeclareFields(f); }
};

struct References {
  Handle<GameObject> object;
  Handle<Target> target;
  static void DeclareFields(FieldListBuilder& f) {
    f.Add("object", &References::object);
    f.Add("target", &References::target);
  }
};

TEST(FieldJsonTest, ObjectReferencesResolveWhileTheObjectLives) {
  Log::SetConsoleEnabled(false);
  Engine engine;
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  References refs;
  refs.object = a;
  const std::string json = FieldJson::Write(refs);
  // An unset handle is written as null rather than left out.
  EXPECT_EQ(json, "{\"object\":{\"objectId\":" + std::to_string(a->Id().Packed()) + "},\"target\":null}");

  References back;
  back.target = nullptr;
  ASSERT_TRUE(FieldJson::ReadOver(json, back));
  EXPECT_EQ(back.object.Get(), a);

  // A reference of the wrong type, or to a destroyed object, reads as none.
  References wrongType;
  const std::string objectAsTarget = "{\"target\":{\"objectId\":" + std::to_string(b->Id().Packed()) + "}}";
  ASSERT_TRUE(FieldJson::ReadOver(objectAsTarget, wrongType));
  EXPECT_TRUE(wrongType.target.IsNone());
  Object::DestroyImmediate(a);
  // The text still names the destroyed object. Setting the handle to b first shows that an id that
  // cannot be resolved clears the handle, unlike a number of the wrong type, which leaves its
  // field alone.
  References gone;
  gone.object = b;
  ASSERT_TRUE(FieldJson::ReadOver(json, gone));
  EXPECT_TRUE(gone.object.IsNone());
  ASSERT_TRUE(FieldJson::ReadOver("{\"object\":null}", back));
  EXPECT_TRUE(back.object.IsNone());
  Log::SetConsoleEnabled(true);
}

struct Mover : Behaviour {
  float speed = 1.5f;
  std::vector<Vector3> path;
  Handle<GameObject> target;
  // The base's fields are declared first, yet the expected text begins with speed, so the base
  // adds no keys.
  static void DeclareFields(FieldListBuilder& f) {
    Behaviour::DeclareFields(f);
    f.Add("speed", &Mover::speed);
    f.Add("path", &Mover::path);
    f.Add("target", &Mover::target);
  }
};

TEST(FieldJsonTest, ComponentsReadOverTheirOwnFields) {
  Log::SetConsoleEnabled(false);
  Engine engine;
  GameObject* object = GameObject::Create("mover");
  Mover* mover = object->AddComponent<Mover>();
  mover->path = {{1, 2, 3}};
  mover->target = object;
  const std::string json = FieldJson::Write(*mover);
  EXPECT_EQ(json, "{\"speed\":1.5,\"path\":[{\"x\":1.0,\"y\":2.0,\"z\":3.0}],\"target\":{\"objectId\":" +
                      std::to_string(object->Id().Packed()) + "}}");

  Mover* other = GameObject::Create("other")->AddComponent<Mover>();
  ASSERT_TRUE(FieldJson::ReadOver(json, other->Fields(), static_cast<Object*>(other)));
  EXPECT_EQ(other->speed, 1.5f);
  ASSERT_EQ(other->path.size(), 1u);
  EXPECT_EQ(other->path[0].z, 3.0f);
  EXPECT_EQ(other->target.Get(), object);
  Log::SetConsoleEnabled(true);
}

struct Announcer : Behaviour {
  SceneEvent onCall;
  static void DeclareFields(FieldListBuilder& f) {
    Behaviour::DeclareFields(f);
    f.Add("onCall", &Announcer::onCall);
  }
};

TEST(FieldJsonTest, BoundCallsAreAnArrayOfTargetAndHandler) {
  Log::SetConsoleEnabled(false);
  Engine engine;
  GameObject* stage = GameObject::Create("stage");
  Target* light = stage->AddComponent<Target>();
  Announcer* announcer = GameObject::Create("announcer")->AddComponent<Announcer>();
  announcer->onCall.AddPersistentCall(stage, "Open");
  announcer->onCall.AddPersistentCall(nullptr, "Close");
  // A callback added at run time has no place in the JSON: of the three additions only the two
  // persistent calls are written.
  announcer->onCall.Add([] {});
  const std::string json = FieldJson::Write(*announcer);
  EXPECT_EQ(json, "{\"onCall\":[{\"target\":{\"objectId\":" + std::to_string(stage->Id().Packed()) +
                      "},\"handler\":\"Open\"},{\"target\":null,\"handler\":\"Close\"}]}");

  // Designer data binds calls; the array replaces the calls, not the
  // callbacks added at run time.
  Announcer* loaded = GameObject::Create("loaded")->AddComponent<Announcer>();
  loaded->onCall.AddPersistentCall(stage, "Stale");
  loaded->onCall.Add([] {});
  GameObject* removed = GameObject::Create("removed");
  // The id is taken while the object is alive, since the pointer must not be used after
  // DestroyImmediate.
  const ObjectId removedId = removed->Id();
  Object::DestroyImmediate(removed);
  // Three calls: a live component as target, no target at all, and the id of the destroyed object
  // with no handler.
  const std::string designer = "{\"onCall\":[{\"target\":{\"objectId\":" + std::to_string(light->Id().Packed()) +
                               "},\"handler\":\"Dim\"},{\"handler\":\"Off\"},{\"target\":{\"objectId\":" +
                               std::to_string(removedId.Packed()) + "}}]}";
  ASSERT_TRUE(FieldJson::ReadOver(designer, loaded->Fields(), static_cast<Object*>(loaded)));
  const std::vector<PersistentCall>& calls = loaded->onCall.PersistentCalls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].target.Get(), light);
  EXPECT_EQ(calls[0].handler, "Dim");
  EXPECT_TRUE(calls[1].target.IsNone());
  EXPECT_EQ(calls[1].handler, "Off");
  EXPECT_TRUE(calls[2].target.IsNone()) << "an object that does not exist reads as none";
  // Count covers the run-time callback, which survived the read, and not the three persistent
  // calls.
  EXPECT_EQ(loaded->onCall.Count(), 1u);
  ASSERT_TRUE(
      FieldJson::ReadOver("{\"onCall\":{\"handler\":\"Dim\"}}", loaded->Fields(), static_cast<Object*>(loaded)));
  EXPECT_EQ(loaded->onCall.PersistentCount(), 3u) << "not an array: unchanged";
  Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace engine
