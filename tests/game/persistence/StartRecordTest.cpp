/*
 * Checks the record a new player starts with, taken from the content folder of the source tree.
 * ContentText reads the file, and ReadStartRecord turns its text into a SaveData or an error
 * message. The first test looks at single values of the real content; the second breaks one member
 * at a time in a copy of it and expects the exact message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "game/persistence/StartRecord.h"

namespace {

using game::ReadStartRecord;
using game::SaveData;

std::string ContentText() {
  const auto text = engine::ContentSource::Folder(std::string(CASTLE_SOURCE_DIR) + "/content")
                        .Read(game::kStartRecordFile);
  // EXPECT is used because ASSERT cannot stand in a function that returns a value; an unreadable
  // file then yields an empty text.
  EXPECT_TRUE(text);
  return text.value_or("");
}

TEST(StartRecord, ContentHoldsANewPlayersRecord) {
  std::string error;
  const auto record = ReadStartRecord(ContentText(), &error);
  ASSERT_TRUE(record) << error;
  EXPECT_EQ(record->Day(), 1);
  EXPECT_EQ(record->level[98], 1);  // the one-time clover grant is due
  for (const std::string& slot : {record->soldierName, record->petUpName, record->petDownName,
                                  record->accesName, record->langCode}) {
    EXPECT_EQ(slot, "null");
  }
  EXPECT_EQ(record->timeStr, std::vector<std::string>(8, "null"));
  // The inner parentheses keep the macro from splitting the braced list at its comma.
  EXPECT_EQ(record->nowAchieve, (std::vector<std::int32_t>{0, -1}));  // no quest drawn yet
  EXPECT_EQ(record->monsterReward, std::vector<std::int32_t>(100, 0));
}

TEST(StartRecord, ErrorsNameTheFileAndTheMember) {
  const auto content = nlohmann::ordered_json::parse(ContentText());
  struct Case {
    const char* key;
    nlohmann::ordered_json value;  // null: the member is left out
    const char* expected;
  };
  // Each list is one entry short, 99 of 100, 20 of 21 and 5 of 6, so a check that is off by one
  // would let it through.
  const std::vector<Case> cases = {
      {"_monsterAddDamage", nullptr, R"(start_record.json: member "_monsterAddDamage": missing)"},
      {"level", std::vector<int>(99, 1),
       R"(start_record.json: member "level" has 99 entries, the game reads 100)"},
      {"soldierBuy", std::vector<bool>(20, false),
       R"(start_record.json: member "soldierBuy" has 20 entries, the game reads 21)"},
      {"thomasCostumeBuy", std::vector<bool>(5, false),
       R"(start_record.json: member "thomasCostumeBuy" has 5 entries, the game reads 6)"},
      {"_day", "1", R"(start_record.json: member "_day": expected an int32, found string)"},
  };
  for (const Case& c : cases) {
    nlohmann::ordered_json edited = content;
    if (c.value.is_null()) {
      edited.erase(c.key);
    } else {
      edited[c.key] = c.value;
    }
    std::string error;
    EXPECT_FALSE(ReadStartRecord(edited.dump(), &error)) << c.key;
    EXPECT_EQ(error, c.expected);
  }
  std::string error;
  EXPECT_FALSE(ReadStartRecord("{", &error));
  // Finding the text at position 0 means the message starts with it; the parser's own details
  // after it are left open.
  EXPECT_EQ(error.rfind("start_record.json: the JSON text does not parse", 0), 0u) << error;
}

}  // namespace
