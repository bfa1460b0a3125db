/*
 * Plays the headless game several times over in one test and checks the save files and dumps that
 * are left between the runs. The runs share the data folder on disk and the fixture's options, so
 * each one continues from the last, and an option set for one run applies to the next until it is
 * reset or overwritten. The tests first put day-17 progress in the folder, then replace it, and
 * look for it in a numbered file beside the save.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "game/persistence/SaveSystem.h"
#include "tests/app/HeadlessRun.h"

namespace castle::testing {
namespace {

namespace fs = std::filesystem;

// Progress that an import, a cloud copy or a restore replaced stays on disk under a name of its
// own, told in the log, and comes back by an import of that file or from the services panel.
class KeptProgress : public HeadlessRun {
 protected:
  // The kept files' names end in the date and minute, here 20270103-2112, so the tests can spell
  // them out in full only with the clock set.
  void SetUp() override {
    HeadlessRun::SetUp();
    options.clock = engine::LocalDateTime::FromFields(2027, 1, 3, 21, 12, 0);
  }

  // The day-17 progress of a player, saved in the run's data folder.
  void PlayToDay17() {
    // Call this once in a test: the content is copied without an overwrite option, and a second
    // copy onto the same files would throw.
    UseStartRecord([](json& r) {
      r["_day"] = 17;
      r["_jj"] = 1717;
    });
    ASSERT_EQ(Play(0.2, ""), 0) << err.str();
    // Later runs go back to the usual content, so day 17 reaches them through the save alone.
    options.content.reset();
  }

  // A day-3 record to import, written as an export writes it.
  fs::path Day3Export() {
    // The export comes from a run on the current data folder, so the record has that player's
    // other fields and differs only in the two set below.
    options.exportSave = dir / "export.json";
    // EXPECT rather than ASSERT, because ASSERT returns no value and so does not compile in a
    // function that returns a path.
    EXPECT_EQ(Play(0.2, ""), 0) << err.str();
    options.exportSave.reset();
    json record = Read(dir / "export.json");
    record["_day"] = 3;
    record["_jj"] = 33;
    Write(dir / "day3.json", record);
    return dir / "day3.json";
  }

  static std::vector<std::string> LogLinesStartingWith(const json& dump, const std::string& start) {
    std::vector<std::string> found;
    // With position 0, rfind matches only at the start of the line. Callers compare the whole
    // list, so a message logged twice fails too.
    for (const auto& line : dump["log"])
      if (line.get<std::string>().rfind(start, 0) == 0) found.push_back(line);
    return found;
  }

  static std::optional<game::SaveData> SaveIn(const fs::path& file) {
    // Binary mode and the stream-buffer iterator pass on each byte as stored, whitespace included.
    // A file that cannot be opened gives an empty string.
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    return game::SaveSystem::FromFileBytes(bytes);
  }

  fs::path Data(const std::string& name) const { return dir / "data" / name; }
};

TEST_F(KeptProgress, ImportOverDay17KeepsDay17UnderItsAnnouncedNameAndItImportsBack) {
  PlayToDay17();
  const fs::path day3 = Day3Export();

  options.importSave = day3;
  ASSERT_EQ(Play(8,
                 "1.5 click Canvas/StartPanel\n"
                 "2 toggle Canvas/AutoAttack on\n"
                 "7.9 quit\n"),
            0)
      << err.str();
  const json played = Dump("end.json");
  EXPECT_EQ(played["record"]["_day"], 3);
  const fs::path kept = Data("currentinfo.dat.replaced-1-20270103-2112");
  EXPECT_EQ(LogLinesStartingWith(played, "Previous progress kept as "),
            std::vector<std::string>{"Previous progress kept as " + kept.string()});
  // Neither the save nor its backup holds day 17 after a few saves of play; the kept file does.
  EXPECT_EQ(SaveIn(Data("currentinfo.dat"))->_day, 3);
  EXPECT_EQ(SaveIn(Data("currentinfo.dat.bak"))->_day, 3);
  const auto day17 = SaveIn(kept);
  ASSERT_TRUE(day17);
  EXPECT_EQ(day17->_day, 17);
  EXPECT_EQ(day17->_jj, 1717);

  // The kept file goes in as it is, in the save's own format, where the first import was plain
  // JSON.
  options.importSave = kept;
  ASSERT_EQ(Play(0.5, ""), 0) << err.str();
  const json back = Dump("end.json");
  EXPECT_EQ(back["record"]["_day"], 17);
  EXPECT_EQ(back["record"]["_jj"], 1717);
  // Bringing day 17 back kept the day-3 progress in turn.
  const auto day3Kept = SaveIn(Data("currentinfo.dat.replaced-2-20270103-2112"));
  ASSERT_TRUE(day3Kept);
  EXPECT_EQ(day3Kept->_day, 3);
}

TEST_F(KeptProgress, TheNewestFiveReplacedProgressesAreKept) {
  PlayToDay17();
  const fs::path day3 = Day3Export();
  options.importSave = day3;
  // The import stays set, so each run replaces what the one before left: run 1 sets day 17 aside
  // as number 1, runs 2 to 7 set day 3 aside as numbers 2 to 7. Five remain, 3 to 7, so day 17 is
  // among those dropped.
  for (int run = 0; run < 7; ++run)
    ASSERT_EQ(Play(0.1, ""), 0) << err.str();
  std::vector<std::string> kept;
  for (const auto& entry : fs::directory_iterator(dir / "data")) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("currentinfo.dat.replaced-", 0) == 0) kept.push_back(name);
  }
  // Directory order is unspecified. Sorting by name matches the numeric order here, as the numbers
  // have one digit.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"currentinfo.dat.replaced-3-20270103-2112",
                                            "currentinfo.dat.replaced-4-20270103-2112",
                                            "currentinfo.dat.replaced-5-20270103-2112",
                                            "currentinfo.dat.replaced-6-20270103-2112",
                                            "currentinfo.dat.replaced-7-20270103-2112"}));
  EXPECT_EQ(SaveIn(Data("currentinfo.dat.replaced-3-20270103-2112"))->_day, 3);
}

TEST_F(KeptProgress, UseCloudKeepsTheLocalProgressItReplaces) {
  const fs::path cloud = dir / "cloud";
  // Both players' folders name the same cloud folder, which is how one finds the other's copy. The
  // data folder is created first because writing a file does not create its parent.
  const auto useCloudFolder = [&](const fs::path& data) {
    fs::create_directories(data);
    Write(data / "services.json", json{{"cloudFolder", cloud.string()}});
  };
  constexpr const char* kOpenServices =
      "1 click Canvas/OptionsButton\n"
      "1.3 click Overlay/OptionPanel/Window/ServicesButton\n";
  // Another player, still on day 1, fills the cloud; the day 1 expected at the end comes from this
  // copy.
  options.dataDir = dir / "other";
  useCloudFolder(dir / "other");
  ASSERT_EQ(Play(3, std::string(kOpenServices) + "2 click Overlay/ServicePanel/Window/CloudSave\n"),
            0)
      << err.str();

  options.dataDir = dir / "data";
  useCloudFolder(dir / "data");
  PlayToDay17();
  ASSERT_EQ(Play(8, std::string(kOpenServices) + "2 click Overlay/ServicePanel/Window/CloudLoad\n"
                                                 "2.5 click Overlay/CloudPanel/Window/UseCloud\n"),
            0)
      << err.str();
  const json end = Dump("end.json");
  EXPECT_EQ(end["record"]["_day"], 1);
  const fs::path kept = Data("currentinfo.dat.replaced-1-20270103-2112");
  EXPECT_EQ(LogLinesStartingWith(end, "Previous progress kept as "),
            std::vector<std::string>{"Previous progress kept as " + kept.string()});
  ASSERT_TRUE(SaveIn(kept));
  EXPECT_EQ(SaveIn(kept)->_day, 17);
}

constexpr const char* kOpenRestore =
    "1 click Canvas/OptionsButton\n"
    "1.3 click Overlay/OptionPanel/Window/ServicesButton\n"
    "1.6 click Overlay/ServicePanel/Window/Restore\n";

TEST_F(KeptProgress, TheServicesPanelListsTheKeptProgressAndRestoresIt) {
  PlayToDay17();
  ASSERT_EQ(Play(3, std::string(kOpenRestore) + "2 dump " + At("none.json") + "\n"), 0)
      << err.str();
  const json none = Dump("none.json");
  EXPECT_TRUE(none["live"]["restore"]["open"]);
  EXPECT_EQ(none["live"]["restore"]["listed"], json::array());

  options.importSave = Day3Export();
  ASSERT_EQ(Play(0.2, ""), 0) << err.str();
  // Left set, the import would run again at the next start and set a second file aside, and the
  // list below expects just one.
  options.importSave.reset();

  ASSERT_EQ(Play(5, std::string(kOpenRestore) + "2 dump " + At("listed.json") +
                        "\n"
                        "2.2 click Overlay/RestorePanel/Window/Entry1\n"
                        "2.5 dump " +
                        At("restoring.json") + "\n"),
            0)
      << err.str();
  const json listed = Dump("listed.json");
  EXPECT_EQ(listed["live"]["restore"]["listed"],
            json::array({"currentinfo.dat.replaced-1-20270103-2112"}));
  const json end = Dump("end.json");
  EXPECT_EQ(end["record"]["_day"], 17) << "the game restarted from the kept progress";
  EXPECT_EQ(end["record"]["_jj"], 1717);
  // This dump is taken 0.3 s after the click on the entry, to catch the notice; the restored
  // record is read from the end of the run.
  EXPECT_EQ(Dump("restoring.json")["live"]["services"]["notice"], "restoredone");
  const auto day3Kept = SaveIn(Data("currentinfo.dat.replaced-2-20270103-2112"));
  ASSERT_TRUE(day3Kept) << "the restore kept the progress it replaced";
  EXPECT_EQ(day3Kept->_day, 3);
}

}  // namespace
}  // namespace castle::testing
