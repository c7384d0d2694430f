// The decoder of the remote-values file and the stricter check a download
// must pass before it replaces the stored copy.

#include "variables/RemoteValuesFile.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace vesk {
namespace {

// One input text and the verdict expected from each check. Validate is the stricter one: no case
// here passes it without also passing Parse.
struct FileCase {
  const char* label;
  std::string text;
  bool parses;     // Parse accepts it
  bool validates;  // Validate accepts it
};

class RemoteValuesFileCases : public ::testing::TestWithParam<FileCase> {};

TEST_P(RemoteValuesFileCases, AcceptsOnlyTheFileForm) {
  const FileCase& c = GetParam();
  // The map starts with an entry so that a refused text that cleared or partly filled it would
  // show up in the comparison with before.
  RemoteValuesFile::Map values{{"kept", "{\"values\":[]}"}};
  const RemoteValuesFile::Map before = values;
  std::string error;
  EXPECT_EQ(RemoteValuesFile::Parse(c.text, values, error), c.parses);
  if (!c.parses) {
    EXPECT_EQ(values, before) << "a refused text must leave the map";
    EXPECT_FALSE(error.empty());
  }
  // Validate gets a fresh copy of the starting map, because a successful Parse may have changed
  // values. The error text may still be Parse's here, so it is not checked again.
  RemoteValuesFile::Map validated = before;
  EXPECT_EQ(RemoteValuesFile::Validate(c.text, validated, error), c.validates);
  if (!c.validates) {
    EXPECT_EQ(validated, before);
  }
}

// GoogleTest finds this by argument-dependent lookup and prints the label instead of the raw bytes
// of the case.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.label; }

// The labels become test names, so they must be unique and hold only letters, digits and
// underscores. In text_not_list the member is a text, which is enough for Parse, but Validate also
// looks inside it for a values array. The too_long text is kMaxBytes plus 8 characters of JSON
// around it.
INSTANTIATE_TEST_SUITE_P(
    Texts, RemoteValuesFileCases,
    ::testing::Values(
        FileCase{"empty_object", "{}", true, true},
        FileCase{"lists", R"({"speed":"{\"values\":[1,2]}","name":"{\"values\":[\"a\"]}"})", true, true},
        FileCase{"empty_list", R"({"speed":"{\"values\":[]}"})", true, true},
        FileCase{"member_not_text", R"({"speed":{"values":[1]}})", false, false},
        FileCase{"member_number", R"({"speed":3})", false, false},
        FileCase{"text_not_list", R"({"speed":"fast"})", true, false},
        FileCase{"values_not_array", R"({"speed":"{\"values\":3}"})", true, false},
        FileCase{"no_values_member", R"({"speed":"{\"other\":[1]}"})", true, false},
        FileCase{"array_top", "[1,2]", false, false},
        FileCase{"html_page", "<html><body>Sign in</body></html>", false, false},
        FileCase{"cut_off", R"({"speed":"{\"values\":[1,)", false, false},
        FileCase{"empty", "", false, false},
        FileCase{"bad_utf8", "{\"s\":\"\xff\xfe\"}", false, false},
        FileCase{"too_long", "{\"a\":\"" + std::string(RemoteValuesFile::kMaxBytes, 'x') + "\"}", false, false}),
    [](const ::testing::TestParamInfo<FileCase>& param) { return std::string(param.param.label); });

// Parse undoes only the outer level of JSON escaping: each member arrives as the inner JSON text,
// with its numbers and spelling untouched.
TEST(RemoteValuesFile, ReadsTheMemberTextsVerbatim) {
  RemoteValuesFile::Map values;
  std::string error;
  ASSERT_TRUE(RemoteValuesFile::Parse(R"({"pos":"{\"values\":[{\"x\":1.5,\"y\":-2}]}","b":"{\"values\":[true]}"})",
                                      values, error))
      << error;
  EXPECT_EQ(values.size(), 2u);
  EXPECT_EQ(values["pos"], R"({"values":[{"x":1.5,"y":-2}]})");
  EXPECT_EQ(values["b"], R"({"values":[true]})");
}

}  // namespace
}  // namespace vesk
