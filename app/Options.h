#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Culture.h"

namespace castle {

// The program's name: its command and its data folder's.
inline constexpr const char* kProgramName = "castle-defence";

// The command line of castle-defence.
struct Options {
  bool headless = false;
  bool help = false;
  bool version = false;
  std::optional<double> seconds;
  int fps = 60;
  std::uint64_t seed = 1;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> content;
  std::optional<engine::LocalDateTime> clock;
  std::optional<std::string> lang;
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> dump;
  std::optional<std::filesystem::path> screenshot;
  // The save record's JSON text written to a file at start, or a file's checked and installed
  // as the save before the game starts.
  std::optional<std::filesystem::path> exportSave;
  std::optional<std::filesystem::path> importSave;
};

// A run that only exports or imports the save (`--headless --seconds 0` with --export-save or
// --import-save): it writes that file and nothing else, no quit save and no log file.
bool IsOneShot(const Options& options);

// Checks the files and folders the options name before anything is read or written: the data
// folder and --content must be folders, --import-save and --script readable files, and the
// outputs (--dump, --screenshot, --export-save) writable files. Returns the problem, or "".
std::string CheckOptionFiles(const Options& options);

// The same check for an output file that a script line names.
std::string CheckOutputFile(const std::string& what, const std::filesystem::path& file);

struct OptionsResult {
  Options options;
  std::string error;  // empty when the command line is good
};

OptionsResult ParseOptions(const std::vector<std::string>& args);

// The text of --help.
std::string UsageText();

// "YYYY-MM-DD HH:MM:SS"
std::optional<engine::LocalDateTime> ParseClockText(const std::string& text);

}  // namespace castle
