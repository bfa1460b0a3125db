/*
 * Runs the headless program straight from an Options value and checks its exit status, its error
 * text and the files it leaves behind. Wrong paths on the command line end with kExitUsage, while
 * a missing save or broken content ends with kExitFailure. Options and the error stream belong to
 * the fixture and carry over from one Run to the next, so a test resets what the next step must
 * not inherit. Snapshots of the data folder, taken before and after a run, show whether a file was
 * touched.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/platform/Files.h"
#include "tests/app/HeadlessRun.h"

namespace castle::testing {
namespace {

namespace fs = std::filesystem;

// What the command line names, checked before the run writes anything.
class CommandLine : public HeadlessRun {
 protected:
  // Normal output is collected and dropped, while errors add up in `err`. A test that runs more
  // than once clears `err` in between, or an older message could satisfy a later check.
  int Run() {
    std::ostringstream out;
    return RunHeadless(options, out, err);
  }

  struct FileState {
    std::string bytes;
    fs::file_time_type written;
    // Compares bytes and time of writing, so a file rewritten with the same content still counts
    // as changed.
    bool operator==(const FileState&) const = default;
  };
  // Every file under `folder`, by its path there, with its bytes and its time of writing.
  static std::map<std::string, FileState> Files(const fs::path& folder) {
    // The iterator throws if `folder` does not exist, so a caller that is not sure of it has to
    // check first.
    std::map<std::string, FileState> out;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      // An unreadable file keeps an entry with a marker text instead of dropping out of the
      // comparison.
      out[fs::relative(entry.path(), folder).string()] = {
          engine::files::ReadAll(entry.path()).value_or("<unreadable>"), entry.last_write_time()};
    }
    return out;
  }
};

TEST_F(CommandLine, ABadFileOrFolderStopsWithStatusTwoBeforeAnythingIsWritten) {
  std::ofstream(dir / "a-file") << "not a folder";
  fs::create_directories(dir / "a-folder");
  std::ofstream(dir / "script-bad-dump.txt")
      << "0.5 dump " << (dir / "none" / "d.json").string() << "\n";
  struct Case {
    const char* name;
    // A plain function pointer is enough, as the lambdas below capture nothing and get the test
    // folder as an argument.
    void (*set)(Options& o, const fs::path& dir);
    const char* message;
  };
  const Case cases[] = {
      {"data dir is a file", [](Options& o, const fs::path& d) { o.dataDir = d / "a-file"; },
       "--data-dir: not a folder: "},
      {"no content folder", [](Options& o, const fs::path& d) { o.content = d / "none"; },
       "--content: no such folder: "},
      {"no import file", [](Options& o, const fs::path& d) { o.importSave = d / "none.json"; },
       "--import-save: no such file: "},
      {"import of a folder", [](Options& o, const fs::path& d) { o.importSave = d / "a-folder"; },
       "--import-save: a folder, not a file: "},
      {"no script", [](Options& o, const fs::path& d) { o.script = d / "none.txt"; },
       "--script: no such file: "},
      {"dump in no folder", [](Options& o, const fs::path& d) { o.dump = d / "none" / "d.json"; },
       "--dump: no such folder: "},
      {"dump onto a folder", [](Options& o, const fs::path& d) { o.dump = d / "a-folder"; },
       "--dump: a folder, not a file: "},
      {"screenshot in no folder",
       [](Options& o, const fs::path& d) { o.screenshot = d / "none" / "s.png"; },
       "--screenshot: no such folder: "},
      {"export in no folder",
       [](Options& o, const fs::path& d) { o.exportSave = d / "none" / "e.json"; },
       "--export-save: no such folder: "},
      {"script dump in no folder",
       [](Options& o, const fs::path& d) { o.script = d / "script-bad-dump.txt"; },
       "script line 1: dump: no such folder: "},
  };
  for (const Case& c : cases) {
    // Starts from default options so that each case has just one bad path. This also drops what
    // the fixture had set, which is why the lines below fill in the basics again before `set`
    // spoils one of them.
    options = {};
    options.headless = true;
    options.seconds = 1;
    options.dataDir = dir / "data";
    c.set(options, dir);
    err.str("");
    EXPECT_EQ(Run(), kExitUsage) << c.name << ": " << err.str();
    // Searches for the start of the message, since the path that follows it differs from run to
    // run.
    EXPECT_NE(err.str().find(c.message), std::string::npos) << c.name << ": " << err.str();
    EXPECT_FALSE(fs::exists(dir / "data")) << c.name << ": nothing written, not even a log";
    EXPECT_EQ(engine::files::ReadAll(dir / "a-file"), "not a folder") << c.name;
  }
}

TEST_F(CommandLine, AGivenDataFolderLeavesTheDefaultOneUnmade) {
  // The value is copied into a string because setenv may invalidate the pointer that getenv
  // returned. The optional keeps an unset variable apart from an empty one.
  const char* before = std::getenv("XDG_DATA_HOME");
  const std::optional<std::string> saved =
      before ? std::optional<std::string>(before) : std::nullopt;
  setenv("XDG_DATA_HOME", (dir / "home").c_str(), 1);
  options.seconds = 0.1;
  const int status = Run();
  // The environment is put back before the first ASSERT. A failed ASSERT leaves the test at once,
  // and later tests in the same process would otherwise run with the changed variable.
  if (saved) {
    setenv("XDG_DATA_HOME", saved->c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  ASSERT_EQ(status, kExitOk) << err.str();
  EXPECT_TRUE(fs::exists(dir / "data" / "currentinfo.dat"));
  EXPECT_FALSE(fs::exists(dir / "home")) << "the default data folder was made";
}

// `--headless --seconds 0` with an export or an import does only that: no quit save, no log
// file, no other file touched.
TEST_F(CommandLine, AOneShotExportOrImportChangesNoOtherFile) {
  // A folder with no save has nothing to export, and stays as it was.
  options.seconds = 0;
  options.exportSave = dir / "export.json";
  ASSERT_EQ(Run(), kExitFailure);
  EXPECT_NE(err.str().find("--export-save: there is no save in"), std::string::npos) << err.str();
  // The folder may be absent or empty. The existence check comes first because Files throws on a
  // missing folder.
  EXPECT_TRUE(!fs::exists(dir / "data") || Files(dir / "data").empty()) << "an export made a save";
  EXPECT_FALSE(fs::exists(dir / "export.json"));
  options.exportSave.reset();
  err.str("");

  options.seconds = 1;
  ASSERT_EQ(Run(), kExitOk) << err.str();  // a save, its backup and a log exist
  const auto before = Files(dir / "data");
  ASSERT_TRUE(before.contains("currentinfo.dat"));
  ASSERT_TRUE(before.contains("log.txt"));

  options.seconds = 0;
  options.exportSave = dir / "export.json";
  ASSERT_EQ(Run(), kExitOk) << err.str();
  EXPECT_TRUE(fs::exists(dir / "export.json"));
  EXPECT_TRUE(Files(dir / "data") == before) << "an export changed the data folder";

  // The export doubles as the import: with its day changed to 17 it can be told from the save
  // already in the folder.
  json record = Read(dir / "export.json");
  record["_day"] = 17;
  Write(dir / "day17.json", record);
  options.exportSave.reset();
  options.importSave = dir / "day17.json";
  ASSERT_EQ(Run(), kExitOk) << err.str();
  // Not const, because operator[] is used below. A file that has gone missing yields an empty
  // state there and fails the comparison.
  auto after = Files(dir / "data");
  // A quit save after the import would have pushed the imported record into the backup, and these
  // bytes would differ.
  EXPECT_EQ(after["currentinfo.dat.bak"].bytes, before.at("currentinfo.dat").bytes)
      << "the save before the import is the backup, not rotated by a quit save";
  for (const auto& [name, state] : before) {
    // An import replaces the save and its backup, so these two may change; log.txt is among the
    // files that may not.
    if (name == "currentinfo.dat" || name == "currentinfo.dat.bak") continue;
    EXPECT_TRUE(after[name] == state) << name << " changed by an import";
  }

  // With the import switched off, day 17 can only come from the save on disk.
  options.importSave.reset();
  options.seconds = 0.1;
  options.dump = dir / "end.json";
  ASSERT_EQ(Run(), kExitOk) << err.str();
  EXPECT_EQ(Dump("end.json")["record"]["_day"], 17);
}

// Content files that a mod may break stop the start, naming the file and the entry.
TEST_F(CommandLine, ABrokenContentFileStopsTheStartNamingWhereTheValueCameFrom) {
  struct Case {
    const char* name;
    void (*edit)(const fs::path& content);
    const char* message;
    const char* notIn;  // a file the message must not blame
  };
  const Case cases[] = {
      {"missing language file", [](const fs::path& c) { fs::remove(c / "lang" / "Spanish.json"); },
       "lang/Spanish.json is missing", nullptr},
      {"broken language entry",
       [](const fs::path& c) {
         json lang = Read(c / "lang" / "Japanese.json");
         // Items count from 0 in the message too, so damaging index 3 is reported as item 3.
         lang["items"][3].erase("value");
         Write(c / "lang" / "Japanese.json", lang);
       },
       "lang/Japanese.json: item 3: needs the strings \"key\" and \"value\"", nullptr},
      {"language file not JSON",
       [](const fs::path& c) { std::ofstream(c / "lang" / "English.json") << "{\"items\": ["; },
       "lang/English.json: not valid JSON", nullptr},
      {"bad default setting",
       [](const fs::path& c) {
         json settings = Read(c / "settings.json");
         settings["uiManger"]["coinDrop"] = "two";
         Write(c / "settings.json", settings);
       },
       "settings.json: \"uiManger\": \"coinDrop\" must be a whole number", "scenes/"},
  };
  for (const Case& c : cases) {
    // Removes the previous case's damaged copy, so that its fault cannot be reported in place of
    // this one's.
    fs::remove_all(dir / "content");
    UseContentCopy(c.edit);
    // A data folder per case keeps the runs from sharing a save.
    options.dataDir = dir / c.name;
    options.seconds = 0.5;
    err.str("");
    EXPECT_EQ(Run(), kExitFailure) << c.name;
    EXPECT_NE(err.str().find(c.message), std::string::npos) << c.name << ": " << err.str();
    // Cases without a file to rule out hold a null pointer, which must not reach find.
    if (c.notIn) {
      EXPECT_EQ(err.str().find(c.notIn), std::string::npos) << c.name << ": " << err.str();
    }
  }
}

}  // namespace
}  // namespace castle::testing
