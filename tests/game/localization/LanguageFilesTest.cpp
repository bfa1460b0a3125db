/*
 * Compares the language files with one another and with the keys that the sources ask for, without
 * running the game. KeysOf parses one file into its list of keys; the second test collects keys by
 * pattern from the code and the scene files and looks them up in the English list. One language is
 * enough there, because the first test holds all of them to the same keys.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "game/localization/LocalizationManager.h"

namespace {

namespace fs = std::filesystem;

// Reads the bytes unchanged. A file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Keeps the order of the file, which the comparison of the languages relies on, and reports empty
// values on the way.
std::vector<std::string> KeysOf(const std::string& code) {
  const fs::path file = fs::path(CASTLE_SOURCE_DIR) / "content" / "lang" / (code + ".json");
  game::LocalizationData data;
  const std::string error = game::ParseLocalizationData(ReadFile(file), data);
  EXPECT_EQ(error, "") << file;
  std::vector<std::string> keys;
  for (const auto& item : data.items) {
    EXPECT_FALSE(item.value.empty()) << code << ": " << item.key;
    keys.push_back(item.key);
  }
  return keys;
}

TEST(LanguageFiles, TheFiveLanguagesHoldTheSameKeysInTheSameOrder) {
  const std::vector<std::string> korean = KeysOf("Korean");
  // If no file could be read, the empty lists would all be equal and the test would pass.
  ASSERT_FALSE(korean.empty());
  for (const auto code : game::LocalizationManager::kCodes) {
    EXPECT_EQ(KeysOf(std::string(code)), korean) << code;
  }
}

// Every key that the game's code or its scene content looks up must be in the files.
TEST(LanguageFiles, EveryKeyTheGameLooksUpExists) {
  const std::vector<std::string> list = KeysOf("English");
  const std::set<std::string> keys(list.begin(), list.end());
  // Each pattern captures the key as its first group. Only keys written as string literals are
  // found, not those put together at run time. The re delimiter is needed because the patterns
  // contain a bracket followed by a quote.
  const std::regex lookups[] = {
      std::regex(R"re(Localized\(\s*[^,()]+(?:\(\))?\s*,\s*"([^"]+)"\s*\))re"),
      std::regex(R"re(GetLocalizedValue\(\s*"([^"]+)"\s*\))re"),
      std::regex(R"re(ThomasTextChange\(\s*"[^"]*"\s*,\s*"([^"]+)"\s*\))re"),
      std::regex(R"re(StoreTextChange\(\s*"([^"]+)"\s*\))re"),
      std::regex(R"re(DrawTextChange\(\s*"([^"]+)"\s*\))re"),
  };
  const std::regex contentKey(R"re("key"\s*:\s*"([^"]+)")re");
  // A set, so that a key used in many places is reported once.
  std::set<std::string> used;
  const fs::path root(CASTLE_SOURCE_DIR);
  for (const auto& entry : fs::recursive_directory_iterator(root / "game")) {
    if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
    const std::string text = ReadFile(entry.path());
    for (const auto& pattern : lookups) {
      for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
           it != std::sregex_iterator(); ++it)
        used.insert((*it)[1]);
    }
  }
  for (const auto& entry : fs::recursive_directory_iterator(root / "content" / "scenes")) {
    const std::string text = ReadFile(entry.path());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), contentKey);
         it != std::sregex_iterator(); ++it)
      used.insert((*it)[1]);
  }
  EXPECT_TRUE(used.count("daycheck")) << "the scan finds the day banner's lookup";
  for (const std::string& key : used)
    EXPECT_TRUE(keys.count(key)) << "missing key \"" << key << "\"";
}

}  // namespace
