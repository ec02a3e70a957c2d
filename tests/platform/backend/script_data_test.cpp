/*
 * Builds ScriptData from small JSON documents and checks what its readers return. A reader gives a
 * value only when the field is of the kind asked for and fits the result type; otherwise it gives
 * no value, and the list readers leave the element out. Tables of cases hold the number limits,
 * and the later tests cover documents that are not objects and text that is not valid UTF-8.
 */
#include "platform/backend/script_data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace tri {
namespace {

using Json = nlohmann::ordered_json;

// Wraps the value under the key "k", so each table row can go through a reader without spelling
// out a document.
ScriptData One(Json value) { return ScriptData(Json{{"k", std::move(value)}}); }

TEST(ScriptDataTest, IntReadsOnlyWholeNumbersThatFitThirtyTwoBits) {
  struct Case {
    const char* what;
    Json value;
    std::optional<int> expected;
  };
  // The limits are tried on both sides: 2147483647 fits and 2147483648 does not. Converting a
  // double that is out of range, infinite or NaN to int is undefined in C++, so a reader has to
  // check the range before it casts.
  const Case cases[] = {
      {"integer", 3, 3},
      {"negative", -12, -12},
      {"whole double", 3.0, 3},
      {"fractional double", 3.5, std::nullopt},
      {"2^40", std::int64_t{1} << 40, std::nullopt},
      {"int max", 2147483647, 2147483647},
      {"int max + 1", std::int64_t{2147483648}, std::nullopt},
      {"int min", std::numeric_limits<int>::min(), std::numeric_limits<int>::min()},
      {"int min - 1", std::int64_t{-2147483649}, std::nullopt},
      {"double just past int max", 2147483648.0, std::nullopt},
      {"huge unsigned", std::numeric_limits<std::uint64_t>::max(), std::nullopt},
      {"infinite double", std::numeric_limits<double>::infinity(), std::nullopt},
      {"not a number", std::numeric_limits<double>::quiet_NaN(), std::nullopt},
      {"numeric text", "3", std::nullopt},
      {"bool", true, std::nullopt},
      {"null", nullptr, std::nullopt},
      {"object", Json::object(), std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(One(c.value).GetInt("k"), c.expected) << c.what;
  }
}

TEST(ScriptDataTest, LongReadsSixtyFourBitWholeNumbers) {
  struct Case {
    const char* what;
    Json value;
    std::optional<std::int64_t> expected;
  };
  // The largest int64 is 2^63 - 1, which as a double rounds up to 2^63. A check for "not above the
  // maximum" made in doubles would therefore let 2^63 through; it has to be strictly below.
  const Case cases[] = {
      {"2^40", std::int64_t{1} << 40, std::int64_t{1} << 40},
      {"milliseconds as a double", 1767225600000.0, std::int64_t{1767225600000}},
      {"int64 max", std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max()},
      {"int64 min", std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::min()},
      {"2^63 unsigned", std::uint64_t{1} << 63, std::nullopt},
      {"2^63 as a double", 9223372036854775808.0, std::nullopt},
      {"fractional", 0.25, std::nullopt},
      {"text", "12", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(One(c.value).GetLong("k"), c.expected) << c.what;
  }
}

TEST(ScriptDataTest, EachReaderGivesNoValueForAnotherKind) {
  const ScriptData data(
      Json{{"text", "hi"}, {"int", 5}, {"real", 2.5}, {"flag", false}, {"doc", {{"inner", 1}}}, {"null", nullptr}});

  EXPECT_EQ(data.GetString("text"), "hi");
  EXPECT_EQ(data.GetString("int"), std::nullopt);
  EXPECT_EQ(data.GetString("null"), std::nullopt);

  EXPECT_EQ(data.GetNumber("real"), 2.5);
  // An integer is accepted where any number will do, so 5 reads as 5.0; the reverse holds only for
  // whole doubles.
  EXPECT_EQ(data.GetNumber("int"), 5.0);
  EXPECT_EQ(data.GetNumber("text"), std::nullopt);

  EXPECT_EQ(data.GetBool("flag"), false);
  EXPECT_EQ(data.GetBool("int"), std::nullopt);

  ASSERT_TRUE(data.GetObject("doc").has_value());
  EXPECT_EQ(data.GetObject("doc")->GetInt("inner"), 1);
  EXPECT_EQ(data.GetObject("text"), std::nullopt);

  // Has tells whether the key exists, so a null field is present although no reader gives a value
  // for it.
  EXPECT_TRUE(data.Has("null"));
  EXPECT_FALSE(data.Has("absent"));
  EXPECT_EQ(data.GetString("absent"), std::nullopt);
  EXPECT_EQ(data.GetInt("absent"), std::nullopt);
}

TEST(ScriptDataTest, ListsKeepTheElementsOfTheirKindInOrder) {
  // Elements of another kind are skipped without spoiling the list. For ints, 1 and the whole
  // double 2.0 stay while 2.5 goes, giving {1, 2}.
  const ScriptData data(
      Json{{"mixed", {"a", 1, {{"x", 1}}, 2.0, "b", 2.5, {{"x", 2}}, nullptr}}, {"text", "not a list"}});

  EXPECT_EQ(data.GetStringList("mixed"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(data.GetIntList("mixed"), (std::vector<int>{1, 2}));
  const auto objects = data.GetObjectList("mixed");
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0].GetInt("x"), 1);
  EXPECT_EQ(objects[1].GetInt("x"), 2);

  EXPECT_TRUE(data.GetStringList("text").empty());
  EXPECT_TRUE(data.GetIntList("absent").empty());
  EXPECT_TRUE(data.GetObjectList("absent").empty());
}

TEST(ScriptDataTest, DocumentThatIsNotAnObjectReadsAsEmpty) {
  for (const Json& doc : {Json::array({1, 2}), Json("text"), Json(nullptr), Json(42)}) {
    const ScriptData data(doc);
    EXPECT_TRUE(data.empty()) << doc.dump();
    // An array has an element 0, but the text "0" must not reach it: lookups work on object keys
    // only.
    EXPECT_FALSE(data.Has("0"));
    EXPECT_EQ(data.GetInt("0"), std::nullopt);
    EXPECT_EQ(data.GetString("0"), std::nullopt);
    EXPECT_TRUE(data.GetObjectList("0").empty());
    // The document itself is kept: it reads as empty, yet its text is still the original one,
    // which is useful in logs.
    EXPECT_EQ(data.JSON(), doc.dump());
  }
  EXPECT_TRUE(ScriptData().empty());
  EXPECT_EQ(ScriptData().JSON(), "{}");
}

TEST(ScriptDataTest, JsonTextKeepsKeyOrderAndSurvivesInvalidUtf8) {
  EXPECT_EQ(ScriptData(Json{{"b", 1}, {"a", "x\"y"}}).JSON(), R"({"b":1,"a":"x\"y"})");

  // The byte C3 opens a two-byte UTF-8 sequence that never ends. By default nlohmann's dump throws
  // on such text, so JSON() has to write it in a way that tolerates bad bytes.
  const ScriptData broken(Json{{"name", std::string("caf\xC3", 4)}});
  std::string text;
  EXPECT_NO_THROW(text = broken.JSON());
  EXPECT_NE(text.find("name"), std::string::npos);
}

}  // namespace
}  // namespace tri
