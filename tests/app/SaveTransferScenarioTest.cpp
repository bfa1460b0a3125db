#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/persistence/SaveSystem.h"
#include "tests/app/HeadlessRun.h"

namespace castle::testing {
namespace {

namespace fs = std::filesystem;

// The options panel's Export and Import: the same text and checks as --export-save and
// --import-save, through the file in the player's folder (the data folder of a headless run).
class OptionsSaveTransfer : public HeadlessRun {
 protected:
  fs::path ExportFile() const { return dir / "data" / "castle-defence-save.json"; }
  std::string SaveBytes() const {
    std::ifstream in(dir / "data" / "currentinfo.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static constexpr const char* kOpenOptions = "1.6 click Canvas/OptionsButton\n";
};

TEST_F(OptionsSaveTransfer, AnExportImportedAfterPlayBringsTheExportedProgressBack) {
  UseStartRecord([](json& r) { r["_jj"] = 4321; });
  const std::string script = std::string(kOpenOptions) +
                             "1.7 click Overlay/OptionPanel/Window/ExportButton\n"
                             "1.8 dump " +
                             At("exported.json") +
                             "\n"
                             "1.9 click Overlay/OptionPanel/Window/CloseButton\n"
                             // A summon spends jewels: the progress moves on from the export.
                             "2.0 click Canvas/Store/StoreButton\n"
                             "2.2 click Canvas/Store/StorePanel/Window/SummonPage/Soldier/Summon1\n"
                             "2.9 dump " +
                             At("changed.json") +
                             "\n"
                             "3.0 click Canvas/OptionsButton\n"
                             "3.1 click Overlay/OptionPanel/Window/ImportButton\n"
                             "3.2 dump " +
                             At("asked.json") +
                             "\n"
                             "3.3 click Overlay/ImportPanel/Window/Import\n"
                             "3.4 dump " +
                             At("imported.json") + "\n";
  ASSERT_EQ(Play(6.0, script), 0) << err.str();

  const json exported = Read(ExportFile());
  const json atExport = Dump("exported.json");
  EXPECT_EQ(exported, atExport["record"]) << "the export is the save record's JSON text";
  EXPECT_EQ(atExport["live"]["saveTransfer"]["notice"], "exportdone");
  EXPECT_EQ(atExport["live"]["saveTransfer"]["where"], ExportFile().string());

  const json changed = Dump("changed.json");
  ASSERT_LT(changed["record"]["_jj"], 4321) << "the summon spent jewels";

  const json asked = Dump("asked.json");
  EXPECT_TRUE(asked["live"]["saveTransfer"]["importAsked"]);
  EXPECT_EQ(asked["record"], changed["record"]) << "nothing is replaced before the answer";
  EXPECT_EQ(Dump("imported.json")["live"]["saveTransfer"]["notice"], "importdone");

  const json end = Dump("end.json");
  EXPECT_EQ(end["record"], exported) << "the game restarted from the exported progress";
  EXPECT_EQ(game::SaveSystem::FromFileBytes(SaveBytes())->Jj(), 4321);
  // The progress replaced is kept, as the command line's import keeps it.
  std::vector<fs::path> kept;
  for (const auto& entry : fs::directory_iterator(dir / "data"))
    if (entry.path().filename().string().rfind("currentinfo.dat.replaced-", 0) == 0)
      kept.push_back(entry.path());
  ASSERT_EQ(kept.size(), 1u);
  std::ifstream in(kept[0], std::ios::binary);
  const std::string replacedBytes{std::istreambuf_iterator<char>(in), {}};
  const auto replaced = game::SaveSystem::FromFileBytes(replacedBytes);
  ASSERT_TRUE(replaced);
  EXPECT_EQ(replaced->Jj(), changed["record"]["_jj"]);
}

// A file that is no save is refused with the reason the player is told, and nothing is asked or
// replaced; one that is missing is told with where it is looked for.
TEST_F(OptionsSaveTransfer, ARefusedImportTellsWhyAndLeavesTheSave) {
  ASSERT_EQ(Play(0.2, ""), 0) << err.str();
  const std::string before = SaveBytes();
  struct Case {
    const char* what;
    std::string bytes;  // the file's bytes; none for no file, "/" for a folder in its place
    const char* notice;
  };
  const std::vector<Case> cases = {
      {"no file", "", "importmissing"},
      {"a folder", "/", "importunreadable"},
      {"an empty file", "\x01", "importnotjson"},
      {"not JSON", "castle", "importnotjson"},
      {"not UTF-8", "{\"_day\": \"\xff\"}", "importnotjson"},
      {"cut short", "{\"_day\": 3", "importnotjson"},
      {"a JSON list", "[1, 2]", "importnotrecord"},
      {"an empty object", "{}", "importnotrecord"},
      {"a member of the wrong type", "{\"_day\": \"x\"}", "importnotrecord"},
      {"a damaged save file", std::string("\0\x01\x02", 3), "importdamaged"},
      {"too large", std::string(game::SaveSystem::kMaxFileBytes + 1, ' '), "importtoolarge"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(ExportFile());
    if (c.bytes == "/") {
      fs::create_directory(ExportFile());
    } else if (!c.bytes.empty()) {
      std::ofstream(ExportFile(), std::ios::binary) << (c.bytes == "\x01" ? "" : c.bytes);
    }
    err.str("");
    ASSERT_EQ(Play(2.0, std::string(kOpenOptions) +
                            "1.7 click Overlay/OptionPanel/Window/ImportButton\n"),
              0)
        << err.str();
    const json transfer = Dump("end.json")["live"]["saveTransfer"];
    EXPECT_EQ(transfer["notice"], c.notice);
    EXPECT_FALSE(transfer["importAsked"]);
    EXPECT_NE(transfer["problem"], "");
    EXPECT_EQ(transfer["where"], ExportFile().string());
    EXPECT_EQ(SaveBytes(), before);
  }
}

// An export that cannot be written (a folder in the file's place) is told with the path, and
// the folder is left as it is.
TEST_F(OptionsSaveTransfer, AnExportThatCannotBeWrittenIsToldWithThePath) {
  ASSERT_EQ(Play(0.2, ""), 0) << err.str();
  fs::create_directory(ExportFile());
  ASSERT_EQ(
      Play(2.0, std::string(kOpenOptions) + "1.7 click Overlay/OptionPanel/Window/ExportButton\n"),
      0)
      << err.str();
  const json transfer = Dump("end.json")["live"]["saveTransfer"];
  EXPECT_EQ(transfer["notice"], "exportfail");
  EXPECT_EQ(transfer["where"], ExportFile().string());
  EXPECT_NE(transfer["problem"], "");
  EXPECT_TRUE(fs::is_directory(ExportFile()));
}

// Asked, the player may keep this progress: the panel closes and nothing is replaced.
TEST_F(OptionsSaveTransfer, KeepingThisProgressLeavesTheSave) {
  UseStartRecord([](json& r) { r["_jj"] = 4321; });
  ASSERT_EQ(
      Play(2.0, std::string(kOpenOptions) + "1.7 click Overlay/OptionPanel/Window/ExportButton\n"),
      0)
      << err.str();
  json other = Read(ExportFile());
  other["_jj"] = 99;
  Write(ExportFile(), other);
  const std::string before = SaveBytes();
  ASSERT_EQ(
      Play(3.0, std::string(kOpenOptions) + "1.7 click Overlay/OptionPanel/Window/ImportButton\n"
                                            "1.8 key back\n"),
      0)
      << err.str();
  const json end = Dump("end.json");
  EXPECT_FALSE(end["live"]["saveTransfer"]["importAsked"]);
  EXPECT_EQ(end["record"]["_jj"], 4321);
  EXPECT_EQ(SaveBytes(), before);
}

}  // namespace
}  // namespace castle::testing
