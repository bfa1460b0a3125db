#include <unistd.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/platform/Log.h"
#include "game/persistence/SaveSystem.h"
#include "game/persistence/StartRecord.h"

namespace {

namespace fs = std::filesystem;

// The starting record of the repository's content (found from this source file), or nothing.
std::optional<game::SaveData> StartRecord() {
  const fs::path file = fs::path(__FILE__).parent_path().parent_path().parent_path() / "content" /
                        std::string(game::kStartRecordFile);
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return game::ReadStartRecord(text.str());
}

// A data folder of its own for one benchmark, removed afterwards.
struct Folder {
  fs::path path = fs::temp_directory_path() / ("persistence-bench-" + std::to_string(::getpid()));
  Folder() { fs::create_directories(path); }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// A whole save: encoding, the atomic replace with its flushes to disk, and the backup.
void SaveWriteStartRecord(benchmark::State& state) {
  const auto record = StartRecord();
  if (!record) return state.SkipWithError("no starting record");
  Folder folder;
  engine::Log log;
  log.SetEchoToStderr(false);
  const fs::path file = folder.path / "currentinfo.dat";
  for (auto _ : state)
    benchmark::DoNotOptimize(game::SaveSystem::SaveGame(file, *record, log));
}
BENCHMARK(SaveWriteStartRecord)->Unit(benchmark::kMicrosecond);

void SaveLoadStartRecord(benchmark::State& state) {
  const auto record = StartRecord();
  if (!record) return state.SkipWithError("no starting record");
  Folder folder;
  engine::Log log;
  log.SetEchoToStderr(false);
  const fs::path file = folder.path / "currentinfo.dat";
  game::SaveSystem::SaveGame(file, *record, log);
  for (auto _ : state) {
    benchmark::DoNotOptimize(game::SaveSystem::LoadGame(file, log));
    log.ClearMemory();
  }
}
BENCHMARK(SaveLoadStartRecord)->Unit(benchmark::kMicrosecond);

// The pure halves without the disk: record to file bytes and back.
void EncodeStartRecord(benchmark::State& state) {
  const auto record = StartRecord();
  if (!record) return state.SkipWithError("no starting record");
  for (auto _ : state)
    benchmark::DoNotOptimize(game::SaveSystem::ToFileBytes(*record));
  state.counters["bytes"] = static_cast<double>(game::SaveSystem::ToFileBytes(*record).size());
}
BENCHMARK(EncodeStartRecord)->Unit(benchmark::kMicrosecond);

void DecodeStartRecord(benchmark::State& state) {
  const auto record = StartRecord();
  if (!record) return state.SkipWithError("no starting record");
  const std::string bytes = game::SaveSystem::ToFileBytes(*record);
  for (auto _ : state)
    benchmark::DoNotOptimize(game::SaveSystem::FromFileBytes(bytes));
}
BENCHMARK(DecodeStartRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
