#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// All progress of the player in one record. The fields, in this order, are the members of the
// record's JSON form; every other part of the game reads and writes them in place through
// CurrentInfo::data. A constructed record has every list empty except monsterReward and
// monsterRank (100 zeros each); the record a new player starts with is the starting record of
// the content (start_record.json), not a constructed one.
struct SaveData {
  std::int32_t _day = 0;  // highest day reached, the day play resumes from
  double _jc = 0.0;       // gold
  std::int32_t _jj = 0;   // jewels
  std::int32_t _jr = 0;   // runes
  std::int32_t _js = 0;   // clovers (dungeon tickets)
  std::int32_t _dailyNum = 0;
  bool autoCheck = false;
  bool autoReplay = false;
  std::vector<bool> buffToggle;  // by buff index 0-7
  std::string soldierName;       // equipped item names, "null" when the slot is empty
  std::string petUpName;
  std::string petDownName;
  std::string varlanCoustumeName;  // worn costumes
  std::string thomsCoustumeName;
  std::string swordName;  // reserved: no game logic uses it
  std::string bowName;    // reserved
  std::string accesName;
  std::vector<std::string> skillName;  // reserved
  std::string playerName;              // reserved
  std::int32_t storeNoticNum = 0;
  std::int32_t tutoNum = 0;              // 0 not started, 1 under way, 2 finished
  std::vector<float> soundVolum;         // [0] music, [1] effects, 0 to 1
  std::string langCode;                  // "null" before the first choice
  std::vector<double> timerNum;          // seconds left per buff and box timer
  std::vector<std::string> timeStr;      // date-time texts, "null" when unset
  std::vector<std::int32_t> nowAchieve;  // [0] active quest kind, [1] its level or -1
  std::vector<std::int32_t> AchievePoint;
  std::vector<bool> AchieveDone;
  std::vector<bool> soldierBuy;
  std::vector<std::int32_t> soldierLevel;
  std::vector<std::int32_t> soldierLevelCost;
  std::vector<std::int32_t> soldierMerge;
  std::vector<bool> petUp_Buy;  // sky pets
  std::vector<std::int32_t> petUp_Level;
  std::vector<std::int32_t> petUp_LevelCost;
  std::vector<std::int32_t> petUp_Merge;
  std::vector<bool> petDown_Buy;  // ground pets
  std::vector<std::int32_t> petDown_Level;
  std::vector<std::int32_t> petDown_LevelCost;
  std::vector<std::int32_t> petDown_Merge;
  std::vector<bool> swordBuy;  // reserved, as are the sword and bow lists below
  std::vector<std::int32_t> swordLevel;
  std::vector<std::int32_t> swordLevelCost;
  std::vector<std::int32_t> swordMerge;
  std::vector<bool> bowBuy;
  std::vector<std::int32_t> bowLevel;
  std::vector<std::int32_t> bowLevelCost;
  std::vector<std::int32_t> bowMerge;
  std::vector<bool> accesBuy;
  std::vector<std::int32_t> accesLevel;
  std::vector<std::int32_t> accesLevelCost;
  std::vector<std::int32_t> accesMerge;
  std::vector<bool> relicsBuy;  // reserved
  std::vector<std::int32_t> relicsLevel;
  std::vector<std::int32_t> relicsLevelCost;
  std::vector<bool> skillBuy;  // reserved, as are the skill lists below
  std::vector<std::int32_t> skillLevel;
  std::vector<std::int32_t> skillLevelCost;
  std::vector<std::int32_t> skillMerge;
  std::vector<bool> varlanCostumeBuy;
  std::vector<bool> thomasCostumeBuy;
  // Upgrade levels 0-6; [98] the one-time clover grant (1 due, 2 done); [99] the best day.
  std::vector<std::int32_t> level;
  std::vector<std::int32_t> levelCost;
  std::vector<std::int32_t> monsterReward = std::vector<std::int32_t>(100, 0);
  std::vector<std::int32_t> monsterRank = std::vector<std::int32_t>(100, 0);
  float _monsterAddCri = 0.0f;     // codex bonus to critical hits, percent
  float _monsterAddDamage = 0.0f;  // codex bonus to damage, percent

  // The accessors of the underscore fields, readable and writable like the fields.
  std::int32_t& Day() { return _day; }
  std::int32_t Day() const { return _day; }
  double& Jc() { return _jc; }
  double Jc() const { return _jc; }
  std::int32_t& Jj() { return _jj; }
  std::int32_t Jj() const { return _jj; }
  std::int32_t& Jr() { return _jr; }
  std::int32_t Jr() const { return _jr; }
  std::int32_t& Js() { return _js; }
  std::int32_t Js() const { return _js; }
  std::int32_t& DailyNum() { return _dailyNum; }
  std::int32_t DailyNum() const { return _dailyNum; }
  float& MonsterAddCri() { return _monsterAddCri; }
  float MonsterAddCri() const { return _monsterAddCri; }
  float& MonsterAddDamage() { return _monsterAddDamage; }
  float MonsterAddDamage() const { return _monsterAddDamage; }

  // Lengthens every list shorter than the same list of `start` with start's values for the
  // missing entries, so a record from an older or hand-edited file keeps its progress and the
  // game never indexes past a list's end. Returns the keys of the lists it lengthened.
  std::vector<std::string_view> FillShortLists(const SaveData& start);

  bool operator==(const SaveData&) const = default;

  // Calls visit(key, &SaveData::field) for every field, in the order of the JSON form.
  template <class Visitor>
  static void ForEachField(Visitor&& visit);
};

template <class Visitor>
void SaveData::ForEachField(Visitor&& visit) {
  visit("_day", &SaveData::_day);
  visit("_jc", &SaveData::_jc);
  visit("_jj", &SaveData::_jj);
  visit("_jr", &SaveData::_jr);
  visit("_js", &SaveData::_js);
  visit("_dailyNum", &SaveData::_dailyNum);
  visit("autoCheck", &SaveData::autoCheck);
  visit("autoReplay", &SaveData::autoReplay);
  visit("buffToggle", &SaveData::buffToggle);
  visit("soldierName", &SaveData::soldierName);
  visit("petUpName", &SaveData::petUpName);
  visit("petDownName", &SaveData::petDownName);
  visit("varlanCoustumeName", &SaveData::varlanCoustumeName);
  visit("thomsCoustumeName", &SaveData::thomsCoustumeName);
  visit("swordName", &SaveData::swordName);
  visit("bowName", &SaveData::bowName);
  visit("accesName", &SaveData::accesName);
  visit("skillName", &SaveData::skillName);
  visit("playerName", &SaveData::playerName);
  visit("storeNoticNum", &SaveData::storeNoticNum);
  visit("tutoNum", &SaveData::tutoNum);
  visit("soundVolum", &SaveData::soundVolum);
  visit("langCode", &SaveData::langCode);
  visit("timerNum", &SaveData::timerNum);
  visit("timeStr", &SaveData::timeStr);
  visit("nowAchieve", &SaveData::nowAchieve);
  visit("AchievePoint", &SaveData::AchievePoint);
  visit("AchieveDone", &SaveData::AchieveDone);
  visit("soldierBuy", &SaveData::soldierBuy);
  visit("soldierLevel", &SaveData::soldierLevel);
  visit("soldierLevelCost", &SaveData::soldierLevelCost);
  visit("soldierMerge", &SaveData::soldierMerge);
  visit("petUp_Buy", &SaveData::petUp_Buy);
  visit("petUp_Level", &SaveData::petUp_Level);
  visit("petUp_LevelCost", &SaveData::petUp_LevelCost);
  visit("petUp_Merge", &SaveData::petUp_Merge);
  visit("petDown_Buy", &SaveData::petDown_Buy);
  visit("petDown_Level", &SaveData::petDown_Level);
  visit("petDown_LevelCost", &SaveData::petDown_LevelCost);
  visit("petDown_Merge", &SaveData::petDown_Merge);
  visit("swordBuy", &SaveData::swordBuy);
  visit("swordLevel", &SaveData::swordLevel);
  visit("swordLevelCost", &SaveData::swordLevelCost);
  visit("swordMerge", &SaveData::swordMerge);
  visit("bowBuy", &SaveData::bowBuy);
  visit("bowLevel", &SaveData::bowLevel);
  visit("bowLevelCost", &SaveData::bowLevelCost);
  visit("bowMerge", &SaveData::bowMerge);
  visit("accesBuy", &SaveData::accesBuy);
  visit("accesLevel", &SaveData::accesLevel);
  visit("accesLevelCost", &SaveData::accesLevelCost);
  visit("accesMerge", &SaveData::accesMerge);
  visit("relicsBuy", &SaveData::relicsBuy);
  visit("relicsLevel", &SaveData::relicsLevel);
  visit("relicsLevelCost", &SaveData::relicsLevelCost);
  visit("skillBuy", &SaveData::skillBuy);
  visit("skillLevel", &SaveData::skillLevel);
  visit("skillLevelCost", &SaveData::skillLevelCost);
  visit("skillMerge", &SaveData::skillMerge);
  visit("varlanCostumeBuy", &SaveData::varlanCostumeBuy);
  visit("thomasCostumeBuy", &SaveData::thomasCostumeBuy);
  visit("level", &SaveData::level);
  visit("levelCost", &SaveData::levelCost);
  visit("monsterReward", &SaveData::monsterReward);
  visit("monsterRank", &SaveData::monsterRank);
  visit("_monsterAddCri", &SaveData::_monsterAddCri);
  visit("_monsterAddDamage", &SaveData::_monsterAddDamage);
}

}  // namespace game
