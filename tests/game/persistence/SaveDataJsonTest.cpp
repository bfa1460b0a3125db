/*
 * Checks how a save record becomes JSON text and comes back. Some tests start from a SaveData in
 * memory, write it through ToJsonText or ToFileBytes and look at the text and at the record read
 * back. The others feed hand-written JSON to FromJsonText and check the values, or the SaveError
 * kind and message of a refusal. EveryFieldSet supplies the record for the full round trip. The
 * tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "game/persistence/SaveSystem.h"

namespace {

using game::SaveData;
using game::SaveError;
using game::SaveSystem;

// A record in which every field differs from its constructed value, with the awkward values
// of each type: the int32 limits, floats that print short only as floats, strings with escapes
// and non-ASCII text, and the "null" slot text.
SaveData EveryFieldSet() {
  // n counts the fields in the order ForEachField visits them, starting at 1, and picks among the
  // variants of a type. Among the int32 fields, number 1 gets the upper limit, number 3 the lower
  // one and number 4 would get 44, so two swapped int32 fields break the comparison.
  SaveData record;
  int n = 0;
  SaveData::ForEachField([&](std::string_view, auto member) {
    auto& field = record.*member;
    using T = std::remove_cvref_t<decltype(field)>;
    ++n;
    // T has its reference stripped, since decltype(field) is a reference type and would match none
    // of these branches.
    if constexpr (std::is_same_v<T, std::int32_t>) {
      field = n == 1 ? INT32_MAX : n == 3 ? INT32_MIN : n * 11;
    } else if constexpr (std::is_same_v<T, double>) {
      field = 1234567.891;
    } else if constexpr (std::is_same_v<T, float>) {
      // 0.7f has no exact binary form and FLT_MAX sits at the edge of the range, so too few digits
      // or a range check that is too tight would show.
      field = n % 2 ? 0.7f : FLT_MAX;
    } else if constexpr (std::is_same_v<T, bool>) {
      field = true;
    } else if constexpr (std::is_same_v<T, std::string>) {
      // Even positions take the text "null", which must stay a string and not turn into a JSON
      // null. Odd ones mix a quote, a backslash and control characters, which JSON must escape,
      // with UTF-8 sequences of two, three and four bytes.
      field = n % 2 == 0
                  ? "null"
                  : "\"quoted\\\" \n\t\x01 \xC3\xA9 \xE6\xBC\xA2\xE5\xAD\x97 \xF0\x9F\x8F\xB0";
    } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
      field = {true, false, true};
    } else if constexpr (std::is_same_v<T, std::vector<std::int32_t>>) {
      field = {n, -1, INT32_MAX, INT32_MIN};
    } else if constexpr (std::is_same_v<T, std::vector<float>>) {
      // 1e-45f is the smallest positive float, and -5e-324 in the doubles below is the smallest
      // step from zero there; a conversion that flushed such values to zero would lose them.
      field = {0.1f, 1e-45f, -3.5f};
    } else if constexpr (std::is_same_v<T, std::vector<double>>) {
      field = {0.1, 1e300, -5e-324, 900.0};
    } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
      field = {"null", "", "12/23/2026 10:26:43 AM"};
    }
  });
  return record;
}

TEST(SaveDataJson, RoundTripThroughTheFileKeepsEveryField) {
  const SaveData record = EveryFieldSet();
  // Guards the test itself: if the filler changed nothing, the comparison below would pass on
  // constructed values alone.
  ASSERT_NE(record, SaveData{});
  SaveError error;
  const auto back = SaveSystem::FromFileBytes(SaveSystem::ToFileBytes(record), &error);
  ASSERT_TRUE(back) << error.message;
  EXPECT_EQ(*back, record);
  EXPECT_EQ(back->soldierName, "null");
  EXPECT_EQ(back->timeStr[0], "null");
}

TEST(SaveDataJson, NumbersTakeTheirShortestFormThatReadsBack) {
  struct Case {
    double jc;
    float cri;
    const char* jcText;
    const char* criText;
  };
  const std::vector<Case> cases = {
      {0.0, 0.0f, "0", "0"},
      {0.1, 0.7f, "0.1", "0.7"},
      {100.0, 0.1f, "100", "0.1"},
      {1e21, 1e-45f, "1e+21", "1e-45"},
      {123.456, FLT_MAX, "123.456", "3.4028235e+38"},
  };
  for (const Case& c : cases) {
    SaveData record;
    record._jc = c.jc;
    record._monsterAddCri = c.cri;
    const std::string text = SaveSystem::ToJsonText(record);
    // The comma closes the number in the search, so "0.1" cannot match the start of a longer form
    // such as 0.10000000000000001. A float needs float precision here: 0.7f widened to a double
    // would print as 0.699999988079071.
    EXPECT_NE(text.find(std::string("\"_jc\":") + c.jcText + ","), std::string::npos) << text;
    EXPECT_NE(text.find(std::string("\"_monsterAddCri\":") + c.criText + ","), std::string::npos)
        << text;
    const auto back = SaveSystem::FromJsonText(text);
    ASSERT_TRUE(back);
    // Compared exactly and not within a tolerance, because the short text must still give back the
    // same value.
    EXPECT_EQ(back->_jc, c.jc);
    EXPECT_EQ(back->_monsterAddCri, c.cri);
  }
}

TEST(SaveDataJson, MissingMembersKeepConstructedValuesAndUnknownOnesAreIgnored) {
  // The unknown key holds a nested null, which a known string member would be refused for, and the
  // whole number 5 is given for the double _jc.
  const auto back = SaveSystem::FromJsonText(R"({"_day":3,"someday":[{"x":null}],"_jc":5})");
  ASSERT_TRUE(back);
  SaveData expected;
  expected._day = 3;
  expected._jc = 5.0;
  EXPECT_EQ(*back, expected);
  // Spelled out because the comparison with a constructed record would not notice a change in the
  // constructor itself.
  EXPECT_EQ(back->monsterReward, std::vector<std::int32_t>(100, 0));
  EXPECT_EQ(back->monsterRank, std::vector<std::int32_t>(100, 0));
  EXPECT_TRUE(back->level.empty());
}

TEST(SaveDataJson, LenientNumberFormsReadAsTheirValues) {
  // 3.0 and 1e2 are whole in value, so an int32 member takes them despite their form. As a double,
  // 3.4028235e38 lies slightly above FLT_MAX, yet it is the shortest text for FLT_MAX, so the
  // range check has to accept what rounds to it.
  const auto back = SaveSystem::FromJsonText(
      R"({"_day":3.0,"_jj":-0,"_jr":1e2,"_monsterAddDamage":3.4028235e38,"timerNum":[5]})");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->_day, 3);
  EXPECT_EQ(back->_jj, 0);
  EXPECT_EQ(back->_jr, 100);
  EXPECT_EQ(back->_monsterAddDamage, FLT_MAX);
  EXPECT_EQ(back->timerNum, std::vector<double>{5.0});
}

TEST(SaveDataJson, WrongTypeOrOutOfRangeMemberFailsTheLoadNamingIt) {
  using Kind = SaveError::Kind;
  struct Case {
    const char* json;
    Kind kind;
    const char* named;  // text the message must contain
  };
  // 2147483648 and -2147483649 are one step past the int32 limits, and 18446744073709551615 would
  // become -1 if it were merely cast. 1e400 overflows a double and already fails as JSON, while
  // 1e39 fits a double and is refused by the float member. For a bad list entry the message adds
  // its zero-based index, as in [2] for the "3" in level.
  const std::vector<Case> cases = {
      {R"({"_day":"3"})", Kind::kBadMember, R"(member "_day")"},
      {R"({"_day":2147483648})", Kind::kBadMember, R"(member "_day")"},
      {R"({"_day":-2147483649})", Kind::kBadMember, R"(member "_day")"},
      {R"({"_day":18446744073709551615})", Kind::kBadMember, R"(member "_day")"},
      {R"({"_jj":1.5})", Kind::kBadMember, R"(member "_jj")"},
      {R"({"_jc":true})", Kind::kBadMember, R"(member "_jc")"},
      {R"({"_jc":1e400})", Kind::kBadJson, "does not parse"},
      {R"({"_jc":NaN})", Kind::kBadJson, "does not parse"},
      {R"({"_monsterAddCri":1e39})", Kind::kBadMember, R"(member "_monsterAddCri")"},
      {R"({"autoCheck":1})", Kind::kBadMember, R"(member "autoCheck")"},
      {R"({"soldierName":null})", Kind::kBadMember, R"(member "soldierName")"},
      {R"({"level":[1,2,"3"]})", Kind::kBadMember, R"(member "level"[2])"},
      {R"({"level":5})", Kind::kBadMember, R"(member "level")"},
      {R"({"soundVolum":[0.5,-1e39]})", Kind::kBadMember, R"(member "soundVolum"[1])"},
      {R"({"timeStr":["null",null]})", Kind::kBadMember, R"(member "timeStr"[1])"},
      {R"({"buffToggle":[true,0]})", Kind::kBadMember, R"(member "buffToggle"[1])"},
      {R"({"skillName":"a"})", Kind::kBadMember, R"(member "skillName")"},
      {R"([{"_day":3}])", Kind::kBadJson, "not an object"},
      {R"("text")", Kind::kBadJson, "not an object"},
      {R"({"_day":3)", Kind::kBadJson, "does not parse"},
      {"", Kind::kBadJson, "does not parse"},
  };
  for (const Case& c : cases) {
    // A new error for each case, so a kind left over from the case before cannot satisfy the
    // checks.
    SaveError error;
    EXPECT_FALSE(SaveSystem::FromJsonText(c.json, &error)) << c.json;
    EXPECT_EQ(error.kind, c.kind) << c.json << ": " << error.message;
    EXPECT_NE(error.message.find(c.named), std::string::npos) << c.json << ": " << error.message;
  }
}

TEST(SaveDataJson, TextIsAlwaysValidJsonEvenFromBrokenStrings) {
  SaveData record;
  record.playerName = "bad \xFF byte";                   // as a careless caller could leave it
  record._jc = std::numeric_limits<double>::infinity();  // the save refuses such a record
  const std::string text = SaveSystem::ToJsonText(record);
  // The stray byte is replaced by U+FFFD, which is EF BF BD in UTF-8, and infinity, which JSON
  // cannot express, is written as null.
  EXPECT_NE(text.find("\"playerName\":\"bad \xEF\xBF\xBD byte\""), std::string::npos);
  EXPECT_NE(text.find("\"_jc\":null"), std::string::npos);
  SaveError error;
  // The text parses, but null is no value for the double _jc, so the load fails at that member.
  EXPECT_FALSE(SaveSystem::FromJsonText(text, &error));
  EXPECT_EQ(error.kind, SaveError::Kind::kBadMember);
}

TEST(SaveDataJson, DeepNestingIsRefusedBeforeParsing) {
  // Each bracket is properly closed, so the depth is the reason for the refusal and not the
  // syntax. A recursive reader could run out of stack on such a text.
  const std::string deep = "{\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  SaveError error;
  EXPECT_FALSE(SaveSystem::FromJsonText(deep, &error));
  EXPECT_EQ(error.kind, SaveError::Kind::kBadJson);
  // Brackets inside a string are not nesting: the closing ones in the string outnumber the four
  // open lists, and counting them would throw the depth off.
  EXPECT_TRUE(SaveSystem::FromJsonText(R"({"x":[[[["]]]]]]]"]]]],"_day":2})"));
}

}  // namespace
