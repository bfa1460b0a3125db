/*
 * Plays the online side of the game headless: cloud save and load, sign-in, the daily calendar and
 * codex claims, then the command line's save export and import. Most tests write services.json or
 * a start record into the run's folders, play a timed script and compare dumps taken before,
 * during and after the step in question. Consecutive Play calls with the same data folder continue
 * from the same save, and a different dataDir stands for another install. A new game starts with
 * 300 jewels (_jj), the base of the sums below.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/persistence/SaveSystem.h"
#include "tests/app/HeadlessRun.h"

namespace castle::testing {
namespace {

class ServicesScenario : public HeadlessRun {
 protected:
  // Points this run's data folder at a cloud folder shared with another install.
  void UseCloudFolder(const std::filesystem::path& data, const std::filesystem::path& cloud) {
    // The data folder does not exist before the first run, so it is made here; the settings must
    // be in place before Play starts.
    std::filesystem::create_directories(data);
    Write(data / "services.json", json{{"cloudFolder", cloud.string()}});
  }
  // Matches a whole log line, not a part of one: "login" does not match "login Fail".
  static bool Logged(const json& dump, const std::string& line) {
    for (const auto& l : dump["log"])
      if (l == line) return true;
    return false;
  }
};

// Script lines must be in time order, so what is put in front of this has to come before 1 s and
// what follows it no sooner than 1.3 s.
constexpr const char* kOpenServices =
    "1 click Canvas/OptionsButton\n"
    "1.3 click Overlay/OptionPanel/Window/ServicesButton\n";

// Two data folders share one cloud folder. The first install earns jewels and uploads them; the
// second, still at its starting 300, asks before it takes them over.
TEST_F(ServicesScenario, ProgressSavedToTheCloudInOneInstallLoadsInAnotherAfterTheChoice) {
  const auto cloud = dir / "cloud";
  UseCloudFolder(dir / "data", cloud);
  ASSERT_EQ(Play(6, std::string("0.5 click Canvas/Journal/DailyButton\n"
                                "0.7 click Overlay/DailyPanel/Window/Slot1\n"
                                "0.9 click Overlay/DailyPanel/Window/CloseButton\n") +
                        kOpenServices + "2 click Overlay/ServicePanel/Window/CloudSave\n"),
            0)
      << err.str();
  const json first = Dump("end.json");
  // The 300 of a new game plus 2000 for the first calendar day.
  EXPECT_EQ(first["record"]["_jj"], 2300);
  EXPECT_TRUE(first["live"]["services"]["signedIn"]);
  EXPECT_TRUE(first["live"]["desktopServices"]["cloudCopy"]);

  // From here on Play acts as a second install: it has no save of its own and shares nothing with
  // the first but the cloud folder.
  options.dataDir = dir / "data2";
  UseCloudFolder(dir / "data2", cloud);
  ASSERT_EQ(Play(6, std::string(kOpenServices) +
                        "2 click Overlay/ServicePanel/Window/CloudLoad\n"
                        "2.3 dump " +
                        At("asked.json") +
                        "\n"
                        "2.5 click Overlay/CloudPanel/Window/UseCloud\n"
                        "3.5 dump " +
                        At("waiting.json") + "\n"),
            0)
      << err.str();
  const json asked = Dump("asked.json");
  EXPECT_EQ(asked["record"]["_jj"], 300) << "nothing replaced before the choice";
  // The question is on screen at 2.3 s, before the answer at 2.5 s.
  EXPECT_NE(std::find(asked["live"]["panels"]["open"].begin(),
                      asked["live"]["panels"]["open"].end(), "CloudPanel"),
            asked["live"]["panels"]["open"].end());
  // The choice falls at 2.5 s and the reload at 4 s, so the dump at 3.5 s still sees the old
  // progress.
  EXPECT_EQ(Dump("waiting.json")["record"]["_jj"], 300) << "the reload comes 1.5 s later";
  const json end = Dump("end.json");
  EXPECT_EQ(end["record"]["_jj"], 2300);
  // The calendar's count came along with the jewels, so the whole record was taken over.
  EXPECT_EQ(end["record"]["_dailyNum"], 1);
}

// Between a cloud load and its restart nothing of the old progress is saved, but a language
// chosen meanwhile is the one the restart plays in.
TEST_F(ServicesScenario, ALanguageChosenWhileACloudLoadWaitsSurvivesTheRestart) {
  // The cloud gets 300 jewels at 2 s, and the claim at 2.4 s raises only the local progress to
  // 2300. The load is confirmed at 3.1 s and restarts the game at 4.6 s, so the language picked at
  // 3.5 s falls inside the wait.
  ASSERT_EQ(Play(8, std::string(kOpenServices) +
                        "2 click Overlay/ServicePanel/Window/CloudSave\n"
                        "2.2 click Canvas/Journal/DailyButton\n"
                        "2.4 click Overlay/DailyPanel/Window/Slot1\n"
                        "2.6 click Overlay/DailyPanel/Window/CloseButton\n"
                        "2.8 click Overlay/ServicePanel/Window/CloudLoad\n"
                        "3.1 click Overlay/CloudPanel/Window/UseCloud\n"
                        "3.3 click Overlay/OptionPanel/Window/LanguageButton\n"
                        "3.5 click Overlay/LangPanel/Window/Spanish\n"
                        "3.7 dump " +
                        At("waiting.json") + "\n"),
            0)
      << err.str();
  EXPECT_EQ(Dump("waiting.json")["record"]["_jj"], 2300) << "the daily claim, not in the cloud";
  const json end = Dump("end.json");
  // The jewels go back to the cloud's 300 while the language stays, so the two are carried over
  // separately.
  EXPECT_EQ(end["record"]["_jj"], 300);
  EXPECT_EQ(end["record"]["langCode"], "Spanish");
}

// A cloud save pressed while a cloud load waits for its restart would upload the progress
// being replaced, swapping the two copies.
TEST_F(ServicesScenario, NoCloudSaveWhileACloudLoadWaitsForItsRestart) {
  // The second CloudSave at 3.3 s falls between the confirmation at 3.1 s and the restart at 4.6
  // s, while the local progress still holds 2300 jewels.
  ASSERT_EQ(
      Play(8, std::string(kOpenServices) + "2 click Overlay/ServicePanel/Window/CloudSave\n"
                                           "2.2 click Canvas/Journal/DailyButton\n"
                                           "2.4 click Overlay/DailyPanel/Window/Slot1\n"
                                           "2.6 click Overlay/DailyPanel/Window/CloseButton\n"
                                           "2.8 click Overlay/ServicePanel/Window/CloudLoad\n"
                                           "3.1 click Overlay/CloudPanel/Window/UseCloud\n"
                                           "3.3 click Overlay/ServicePanel/Window/CloudSave\n"),
      0)
      << err.str();
  EXPECT_EQ(Dump("end.json")["record"]["_jj"], 300) << "the cloud's progress";
  // With no cloudFolder set, the cloud copy lies under the data folder itself. The file has to be
  // checked as well: after a swap the game would show 300 all the same, and only the copy would
  // hold 2300.
  const json cloud = json::parse(std::ifstream(dir / "data" / "cloud" / "varlansave"));
  EXPECT_EQ(cloud["_jj"], 300) << "the cloud copy is not the replaced progress";
}

// Closing the window or quitting reports the best day as going to the background does.
TEST_F(ServicesScenario, QuittingReportsTheBestDay) {
  ASSERT_EQ(Play(3, "0.5 click Canvas/StartPanel\n2.5 quit\n"), 0) << err.str();
  const json end = Dump("end.json");
  ASSERT_TRUE(end["live"]["services"]["signedIn"]);
  // level[99] holds the best day. It is followed through both stages: what the game reported, and
  // what the desktop services then stored.
  EXPECT_EQ(end["live"]["services"]["reportedDay"], end["record"]["level"][99]);
  EXPECT_EQ(end["live"]["desktopServices"]["bestDay"], end["record"]["level"][99]);
}

// The texts are an empty file, an object without a record's members, bytes that are no JSON, and
// JSON cut off before its closing brace.
TEST_F(ServicesScenario, ABrokenCloudCopyLeavesTheLocalSaveByteForByte) {
  const auto cloud = dir / "cloud";
  UseCloudFolder(dir / "data", cloud);
  for (const std::string text : {"", "{}", "garbage \x01\x02", R"({"_day": 9)"}) {
    ASSERT_EQ(Play(3, "0.5 quit\n"), 0) << err.str();  // a save file exists
    // Made by hand, since no cloud save has run that would have created the folder.
    std::filesystem::create_directories(cloud);
    std::ofstream(cloud / "varlansave", std::ios::binary) << text;
    const auto save = dir / "data" / "currentinfo.dat";
    std::ifstream before(save, std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(before)), {});
    ASSERT_EQ(Play(5, std::string(kOpenServices) +
                          "2 click Overlay/ServicePanel/Window/CloudLoad\n"
                          "2.2 dump " +
                          At("notice.json") + "\n3 quit\n"),
              0);
    std::ifstream after(save, std::ios::binary);
    // Compared after the quit at 3 s, so a write on the way out would be noticed as well as one
    // during the load.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), {}), bytes) << text;
    const json dump = Dump("notice.json");
    EXPECT_TRUE(dump["live"]["services"]["notice"] == "oploadcloudfail") << text;
  }
}

TEST_F(ServicesScenario, NoLogLineOrDumpHoldsTheIdentityTokenOrTheKeys) {
  std::filesystem::create_directories(dir / "data");
  // The id and key are distinctive strings, so a plain text search finds them wherever they might
  // turn up in the dump.
  Write(dir / "data" / "services.json", json{{"backend",
                                              {{"endpoint", "http://127.0.0.1:9/none"},
                                               {"appId", "app-id-x"},
                                               {"appKey", "app-key-secret-x"},
                                               {"totalTimeoutMs", 300}}}});
  ASSERT_EQ(Play(3, "2.5 pause\n"), 0) << err.str();
  // The token is made during the run, so it has to be read from the profile the run leaves behind.
  const json profile = Read(dir / "data" / "services" / "profile.json");
  const std::string token = profile["token"];
  // An empty token would be found at position 0 of any text, and the search below would say
  // nothing about a leak.
  ASSERT_FALSE(token.empty());
  // The whole dump is searched as one text, which covers the log, the live state and the save
  // record together.
  const std::string all = Dump("end.json").dump();
  EXPECT_EQ(all.find(token), std::string::npos);
  EXPECT_EQ(all.find("app-key-secret-x"), std::string::npos);
  EXPECT_EQ(all.find("app-id-x"), std::string::npos);
  const json end = Dump("end.json");
  // Shows that a sign-in took place, so the token had a chance to appear in the log.
  EXPECT_TRUE(Logged(end, "login"));
  EXPECT_EQ(end["live"]["services"]["reportedDay"], end["record"]["level"][99])
      << "going to the background reports the best day, changed or not";
}

TEST_F(ServicesScenario, AGuardedButtonWhileSignedOutOnlySaysSignInFirst) {
  std::filesystem::create_directories(dir / "data");
  // This setting makes the sign-in fail, as the "login Fail" line below confirms.
  Write(dir / "data" / "services.json", json{{"fail", true}});
  ASSERT_EQ(Play(3, std::string(kOpenServices) +
                        "2 click Overlay/ServicePanel/Window/Achievements\n"
                        "2.2 dump " +
                        At("guard.json") + "\n"),
            0);
  const json dump = Dump("guard.json");
  EXPECT_FALSE(dump["live"]["services"]["signedIn"]);
  EXPECT_TRUE(Logged(dump, "login Fail"));
  const auto& open = dump["live"]["panels"]["open"];
  // The click must not open the panel behind the button.
  EXPECT_EQ(std::find(open.begin(), open.end(), "AchievePanel"), open.end());
}

// A calendar day begins at 09:00, not at midnight. A claim at 23:30 on the 23rd therefore counts
// for the day that began at 09:00 on the 23rd, and 08:30 the next morning is still that same day.
TEST_F(ServicesScenario, TheCalendarClaimedOnThreeMornings) {
  options.clock = engine::LocalDateTime::FromFields(2026, 12, 23, 23, 30, 0);
  ASSERT_EQ(Play(6,
                 "0.5 click Canvas/Journal/DailyButton\n"
                 "0.7 click Overlay/DailyPanel/Window/Slot1\n"
                 "1 clock +9h\n"  // 08:30: not yet a new day
                 "1.2 click Overlay/DailyPanel/Window/Slot2\n"
                 "1.4 dump " +
                     At("early.json") +
                     "\n"
                     "2 clock +1h\n"                                // 09:30
                     "2.1 click Overlay/DailyPanel/Window/Slot3\n"  // out of order: refused
                     "2.2 click Overlay/DailyPanel/Window/Slot2\n"
                     "2.4 click Overlay/DailyPanel/Window/Slot3\n"
                     "3 clock +24h\n"
                     "3.2 click Overlay/DailyPanel/Window/Slot3\n"),
            0)
      << err.str();
  const json early = Dump("early.json");
  EXPECT_EQ(early["record"]["_dailyNum"], 1);
  // What is stored is the start of the calendar day, not the moment of the claim at 23:30.
  EXPECT_EQ(early["record"]["timeStr"][0], "2026-12-23 09:00:00");
  const json end = Dump("end.json");
  // Of the five clicks after the first claim's, three are refused: Slot2 at 08:30, Slot3 before
  // Slot2, and Slot3 on the same day as Slot2.
  EXPECT_EQ(end["record"]["_dailyNum"], 3);
  // The first day paid 2000 jewels; the second and third together add another 2000 and the 200 of
  // _jr.
  EXPECT_EQ(end["record"]["_jj"], 300 + 2000 + 2000);
  EXPECT_EQ(end["record"]["_jr"], 200);
  EXPECT_EQ(end["record"]["timeStr"][0], "2026-12-25 09:00:00");
  EXPECT_FALSE(end["live"]["daily"]["dayReceive"]);
}

TEST_F(ServicesScenario, TheTenthClaimHidesTheCalendarAtTheNextStart) {
  options.clock = engine::LocalDateTime::FromFields(2026, 12, 23, 10, 0, 0);
  // Nine days are claimed and the last belongs to the 22nd, so at 10:00 on the 23rd the tenth is
  // due.
  UseStartRecord([](json& r) {
    r["_dailyNum"] = 9;
    r["timeStr"][0] = "2026-12-22 09:00:00";
  });
  ASSERT_EQ(Play(2,
                 "0.5 click Canvas/Journal/DailyButton\n"
                 "0.8 click Overlay/DailyPanel/Window/Slot10\n"),
            0);
  EXPECT_EQ(Dump("end.json")["record"]["_jj"], 300 + 10000);
  // The second run loads the save with all ten claims; the calendar's button and its marker are
  // gone from the start.
  ASSERT_EQ(Play(1, ""), 0);
  const json end = Dump("end.json");
  EXPECT_FALSE(end["live"]["daily"]["entry"]);
  EXPECT_FALSE(end["live"]["daily"]["marker"]);
}

// Three entries cover three outcomes: codex1 has exactly the 20 kills it needs, codex2 is one
// short, and codex3 goes from rank 5 to rank 6, which completes it.
TEST_F(ServicesScenario, CodexClaimsPayAndMoveTheRankAndACompleteBossAddsCritical) {
  UseStartRecord([](json& r) {
    r["monsterReward"][1] = 20;
    r["monsterRank"][3] = 5;
    r["monsterReward"][3] = 5000;
    r["monsterReward"][2] = 19;
  });
  ASSERT_EQ(Play(3,
                 "0.5 click Canvas/Journal/CodexButton\n"
                 "0.8 dump " +
                     At("ready.json") +
                     "\n"
                     "1 click Overlay/CodexPanel/Window/All/codex1/Claim\n"
                     "1.2 click Overlay/CodexPanel/Window/All/codex2/Claim\n"
                     "1.4 click Overlay/CodexPanel/Window/All/codex3/Claim\n"),
            0)
      << err.str();
  const json ready = Dump("ready.json");
  // The dumped list starts at 0 while the record's arrays are used from 1, so codex[0] here is
  // monsterReward[1].
  EXPECT_TRUE(ready["live"]["codex"][0]["claimable"]);
  EXPECT_FALSE(ready["live"]["codex"][1]["claimable"]) << "19 kills of 20";
  const json end = Dump("end.json");
  EXPECT_EQ(end["record"]["monsterRank"][1], 1);
  EXPECT_EQ(end["record"]["monsterReward"][1], 0);
  // The click on codex2 changed nothing, since one kill was missing.
  EXPECT_EQ(end["record"]["monsterRank"][2], 0);
  EXPECT_EQ(end["record"]["monsterRank"][3], 6);
  // codex1 pays 10 and codex3 pays 2500.
  EXPECT_EQ(end["record"]["_jj"], 300 + 10 + 2500);
  // Completing codex3 raises the critical bonus by 0.5 and leaves the damage bonus alone.
  EXPECT_FLOAT_EQ(end["record"]["_monsterAddCri"].get<float>(), 0.5f);
  EXPECT_FLOAT_EQ(end["record"]["_monsterAddDamage"].get<float>(), 0.0f);
}

}  // namespace
}  // namespace castle::testing

namespace castle::testing {
namespace {

class SaveTransfer : public HeadlessRun {
 protected:
  // Reads the save as raw bytes, so that even a rewrite with the same content but different bytes
  // is noticed. A missing file gives an empty string.
  std::string SaveBytes() {
    std::ifstream in(dir / "data" / "currentinfo.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

TEST_F(SaveTransfer, AnExportedSaveImportsIntoAnotherDataFolder) {
  options.exportSave = dir / "export.json";
  // 4321 differs from the usual 300, so finding it later proves where the progress came from.
  UseStartRecord([](json& r) { r["_jj"] = 4321; });
  ASSERT_EQ(Play(0.2, ""), 0) << err.str();
  const json exported = Read(dir / "export.json");
  EXPECT_EQ(exported["_jj"], 4321);

  // Starts over from default options: this drops exportSave from the first run, and headless and
  // the data folder have to be set again.
  options = Options{};
  options.headless = true;
  options.dataDir = dir / "other";
  options.importSave = dir / "export.json";
  ASSERT_EQ(Play(0.2, ""), 0) << err.str();
  EXPECT_EQ(Dump("end.json")["record"]["_jj"], 4321);
  EXPECT_TRUE(std::filesystem::exists(dir / "other" / "currentinfo.dat.bak"))
      << "the save it replaced is kept";
}

TEST_F(SaveTransfer, ABadImportStopsWithTheReasonAndLeavesTheSave) {
  ASSERT_EQ(Play(0.2, ""), 0);
  const std::string before = SaveBytes();
  for (const std::string text : {"", "{}", "[1,2]", "{\"_day\": \"x\"}"}) {
    std::ofstream(dir / "import.json", std::ios::binary) << text;
    options.importSave = dir / "import.json";
    // The error text is emptied before each run, so the search below cannot match a message left
    // by an earlier case.
    err.str("");
    EXPECT_NE(Play(0.2, ""), 0) << text;
    // The message names the option at fault, so a failure for some other reason does not pass as a
    // refused import.
    EXPECT_NE(err.str().find("--import-save"), std::string::npos) << err.str();
    EXPECT_EQ(SaveBytes(), before) << text;
  }
}

// An import file that is a FIFO is refused at once instead of waiting for a writer for ever, and
// one past the size limit is told as too large; the save stays as it was.
TEST_F(SaveTransfer, AnImportThatIsAFifoOrTooLargeIsRefusedWithoutWaiting) {
  ASSERT_EQ(Play(0.2, ""), 0);
  const std::string before = SaveBytes();
  struct Case {
    const char* name;
    const char* reason;
  };
  const std::filesystem::path fifo = dir / "import.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // One byte over the limit, the smallest file that has to be refused for its size.
  std::ofstream(dir / "import.large", std::ios::binary)
      << std::string(game::SaveSystem::kMaxFileBytes + 1, ' ');
  for (const Case c :
       {Case{"import.fifo", "is not a regular file"}, Case{"import.large", "is too large"}}) {
    SCOPED_TRACE(c.name);
    options.importSave = dir / c.name;
    err.str("");
    EXPECT_NE(Play(0.2, ""), 0);
    // The option, the full path and the reason must appear together in this order.
    EXPECT_NE(err.str().find("--import-save: " + (dir / c.name).string() + " " + c.reason),
              std::string::npos)
        << err.str();
    EXPECT_EQ(SaveBytes(), before);
  }
}

// The export the player names may be a FIFO (a shell's "--export-save >(jq .)"): the record is
// written into it, and it is not replaced by a file.
TEST_F(SaveTransfer, AnExportToAFifoIsWrittenIntoIt) {
  const std::filesystem::path fifo = dir / "export.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The reader is there first; the record is a few kilobytes, well within what a pipe holds.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  // Opening without blocking succeeds though nobody writes yet; a blocking open would wait here
  // for ever, as the writer is started further down by this same thread.
  ASSERT_GE(reader, 0);
  options.exportSave = fifo;
  UseStartRecord([](json& r) { r["_jj"] = 4321; });
  // Nothing reads while this runs, so the record waits in the pipe until Play has returned.
  EXPECT_EQ(Play(0.2, ""), 0) << err.str();
  std::string text;
  char chunk[4096];
  // The read gives 0 once the writer has closed its end, or -1 if there is nothing to read; both
  // end the loop.
  for (ssize_t n; (n = ::read(reader, chunk, sizeof chunk)) > 0;)
    text.append(chunk, static_cast<std::size_t>(n));
  ::close(reader);
  // Writing through a temporary file and a rename would have put a regular file in the FIFO's
  // place.
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  // Parsed without exceptions: broken text gives a value that is no object, and the next check
  // then prints what was received.
  const json exported = json::parse(text, nullptr, false);
  ASSERT_TRUE(exported.is_object()) << text;
  EXPECT_EQ(exported["_jj"], 4321);
}

}  // namespace
}  // namespace castle::testing
