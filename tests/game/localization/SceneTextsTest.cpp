#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/TextLayout.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// A label a player reads the same in every language: numbers and signs ("+0.5%", "?", "→"),
// a speed or count ("x1", "x11"), a level ("Lv 3", the game's own abbreviation, written over by
// the level's owner), or a single letter used as a sign (the close button's "X").
bool IsLanguageFree(const std::string& text) {
  static const std::regex kLetter("[A-Za-z]");
  static const std::regex kLabel(R"(x\d+|Lv \d+|[A-Za-z])");
  if (std::regex_match(text, kLabel)) return true;
  if (std::regex_search(text, kLetter)) return false;
  // Beyond ASCII, signs, arrows and shapes are free; any other character is a letter of some
  // script.
  for (const char32_t ch : engine::DecodeUtf8(text)) {
    const bool sign = ch < 0x80 || (ch >= 0xA0 && ch <= 0xBF) || ch == 0xD7 || ch == 0xF7 ||
                      (ch >= 0x2000 && ch <= 0x2BFF);
    if (!sign) return false;
  }
  return true;
}

bool HasKey(const json& components) {
  for (const json& c : components) {
    if (c.is_object() && c.contains("type") && c["type"].is_string() &&
        c["type"].get<std::string>().rfind("Localized", 0) == 0 && c.contains("key"))
      return true;
  }
  return false;
}

// Every Text component of an object file whose written text is a word of some language without a
// key that replaces it: "file: object: text".
void CollectLiterals(const json& node, const std::string& file, const std::string& path,
                     std::vector<std::string>& found) {
  if (node.is_array()) {
    for (const json& item : node)
      CollectLiterals(item, file, path, found);
    return;
  }
  if (!node.is_object()) return;
  const std::string here = node.contains("name") && node["name"].is_string()
                               ? path + "/" + node["name"].get<std::string>()
                               : path;
  if (node.contains("components") && node["components"].is_array()) {
    const json& components = node["components"];
    for (const json& c : components) {
      if (!c.is_object() || c.value("type", json()) != "Text" || !c.contains("text") ||
          !c["text"].is_string())
        continue;
      const std::string text = c["text"].get<std::string>();
      if (!HasKey(components) && !IsLanguageFree(text))
        found.push_back(file + ": " + here + ": \"" + text + "\"");
    }
  }
  for (const auto& [member, value] : node.items()) {
    if (member != "components") CollectLiterals(value, file, here, found);
  }
}

TEST(SceneTexts, EveryWordAPlayerReadsComesFromTheLanguageFiles) {
  const fs::path content = fs::path(CASTLE_SOURCE_DIR) / "content";
  std::vector<fs::path> files = {content / "monsters.json", content / "effects.json"};
  for (const auto& entry : fs::directory_iterator(content / "scenes"))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  std::vector<std::string> found;
  for (const fs::path& file : files) {
    std::ifstream in(file);
    const json doc = json::parse(in, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << file;
    CollectLiterals(doc, file.filename().string(), "", found);
  }
  for (const std::string& literal : found)
    ADD_FAILURE() << literal << " is written in the scene, not looked up by key";
}

TEST(SceneTexts, LabelsWithoutWordsNeedNoKey) {
  for (const char* free : {"", "x1", "x11", "Lv 1", "X", "?", "+0.5%", "50 / 50", "1 → 2", "▲"})
    EXPECT_TRUE(IsLanguageFree(free)) << free;
  for (const char* word : {"Equip", "MAX", "Lv Max", "Día", "장착", "装備"})
    EXPECT_FALSE(IsLanguageFree(word)) << word;
}

}  // namespace
