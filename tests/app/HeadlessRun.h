#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Runner.h"

namespace castle::testing {

// Runs the real game headless in a fresh data folder of its own, with a script, and reads back
// the JSON files the run wrote. The folder goes when the test ends.
class HeadlessRun : public ::testing::Test {
 protected:
  using json = nlohmann::json;

  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps runs of the same test in several checkouts at once apart.
    dir =
        std::filesystem::temp_directory_path() / ("castle-run-" + std::to_string(::getpid()) + "-" +
                                                  test->test_suite_name() + "-" + test->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    options.headless = true;
    options.dataDir = dir / "data";
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  static json Read(const std::filesystem::path& file) { return json::parse(std::ifstream(file)); }
  static void Write(const std::filesystem::path& file, const json& value) {
    std::ofstream(file) << value.dump(1);
  }

  // Plays from a copy of the game's content; `edit` changes the copy first (its folder given).
  void UseContentCopy(const std::function<void(const std::filesystem::path&)>& edit) {
    const std::filesystem::path content = dir / "content";
    std::filesystem::copy(std::filesystem::path(CASTLE_SOURCE_DIR) / "content", content,
                          std::filesystem::copy_options::recursive);
    edit(content);
    options.content = content;
  }
  // The same, changing only the new player's starting record.
  void UseStartRecord(const std::function<void(json&)>& edit) {
    UseContentCopy([&](const std::filesystem::path& content) {
      json record = Read(content / "start_record.json");
      edit(record);
      Write(content / "start_record.json", record);
    });
  }

  // Runs the script for `seconds` of game time (or until it quits), with a dump at the end.
  int Play(double seconds, const std::string& script) {
    std::ofstream(dir / "script.txt") << script;
    options.script = dir / "script.txt";
    options.seconds = seconds;
    options.dump = dir / "end.json";
    std::ostringstream out;
    return RunHeadless(options, out, err);
  }

  json Dump(const std::string& name) { return Read(dir / name); }
  // The path of a file in the run's folder, for script lines.
  std::string At(const std::string& name) { return (dir / name).string(); }

  std::filesystem::path dir;
  Options options;
  std::ostringstream err;
};

}  // namespace castle::testing
