/*
 * Holds the source tree to its layering by reading the quoted includes of the .h and .cpp files
 * under engine, game and app. The includes are gathered once for the suite and shared by both
 * tests. Each end of an include is mapped to a room, a pair of layer and floor, and the two are
 * compared. One test fails on an include that climbs without an entry in the exception table; the
 * other fails on an entry that no source uses, so the table cannot outlive its reasons.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Rooms have floors: app above game above engine, and inside each layer the rooms from bottom
// to top. A file includes only its own room and the rooms below it, so a helper that several
// rooms use lives in the lowest of them.
constexpr std::array<std::string_view, 3> kLayers = {"engine", "game", "app"};
// The position in the list is the floor: "core" is 1 and "ui" is 5, so ui may include core but not
// the reverse. Moving a name changes what is allowed, and a new name needs the array size raised
// with it.
constexpr std::array<std::string_view, 8> kEngineRooms = {
    "platform", "core", "physics", "anim", "render", "ui", "audio", "services"};
// "services" is also an engine room; RoomOf picks the list by layer and keeps the layer in the
// room's name, so the two stay apart.
constexpr std::array<std::string_view, 10> kGameRooms = {
    "persistence", "common",  "localization", "flow",         "monsters",
    "defenders",   "economy", "services",     "presentation", "scene"};

// The managers of the game call each other across rooms: the game controller shows the chosen
// pets and ends a dungeon run at the castle, the day's clock holds the releases, and whoever
// changes what the interface shows tells its manager. Their headers forward-declare; only the
// sources listed here include upward.
struct ReachUp {
  // Compared as a whole with the text between the include's quotes, so it must be written from the
  // source root.
  std::string_view header;
  // Spelled as Room::name has them, layer included.
  std::vector<std::string_view> fromRooms;
  std::string_view why;
};
const std::vector<ReachUp> kReachesUp = {
    {"game/economy/uiManger.h",
     {"game/localization", "game/flow", "game/monsters", "game/defenders"},
     "the interface manager redraws the panels that battles, equipment and the language change"},
    {"game/economy/Achieve.h",
     {"game/flow", "game/monsters", "game/defenders"},
     "achievements are counted where they happen: a day cleared, a monster killed, a skill used"},
    {"game/economy/ItemStats.h",
     {"game/flow"},
     "the game controller sums the equipped items' stats when the equipment changes"},
    {"game/services/gpgManger.h",
     {"game/flow", "game/economy"},
     "the game controller unlocks milestones and the shop reports the best day"},
    {"game/monsters/spawnManger.h",
     {"game/flow"},
     "the day's clock holds the releases near its end"},
    {"game/monsters/castle.h",
     {"game/flow"},
     "a dungeon run ends at the castle as a lost day does"},
    {"game/defenders/pet.h", {"game/flow"}, "the shown pet's strength and kind feed the bonuses"},
    {"game/flow/LiveRecord.h",
     {"game/localization"},
     "the chosen language is kept in the game controller's live save record"},
};

struct Room {
  std::size_t layer = 0;
  // Comparable only between rooms of the same layer, since both lists count from 0.
  std::size_t floor = 0;
  std::string name;  // "game/flow", "app"
};

template <std::size_t N>
std::optional<std::size_t> IndexOf(const std::array<std::string_view, N>& list,
                                   std::string_view name) {
  const auto it = std::find(list.begin(), list.end(), name);
  if (it == list.end()) return std::nullopt;
  return static_cast<std::size_t>(it - list.begin());
}

// The room of a path from the source root, or nothing for a path outside the rooms.
std::optional<Room> RoomOf(std::string_view path) {
  const std::size_t slash = path.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const auto layer = IndexOf(kLayers, path.substr(0, slash));
  if (!layer) return std::nullopt;
  // The app layer is not divided: whatever lies below app/ shares one room on floor 0.
  if (*layer == 2) return Room{*layer, 0, "app"};
  const std::size_t next = path.find('/', slash + 1);
  // A file placed directly in engine/ or game/ belongs to no room.
  if (next == std::string_view::npos) return std::nullopt;
  const std::string_view name = path.substr(slash + 1, next - slash - 1);
  const auto floor = *layer == 0 ? IndexOf(kEngineRooms, name) : IndexOf(kGameRooms, name);
  if (!floor) return std::nullopt;
  // For "game/flow/timer.h" the slashes are at 4 and 9, the name is "flow", and the result is
  // layer 1, floor 3, "game/flow".
  return Room{*layer, *floor, std::string(path.substr(0, next))};
}

// The layer decides first and the floor only breaks ties. From game/flow (1, 3), game/monsters (1,
// 4) is above, while engine/services (0, 7) is not. A room is not above itself.
bool Above(const Room& to, const Room& from) {
  return to.layer > from.layer || (to.layer == from.layer && to.floor > from.floor);
}

struct Include {
  std::string file;  // from the source root
  int line = 0;
  std::string header;
};

std::vector<Include> ReadIncludes(const fs::path& root) {
  // Anchored at the start of the line, so an include behind // is not counted, nor is one in angle
  // brackets.
  static const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<Include> includes;
  for (std::string_view layer : kLayers) {
    for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      std::ifstream in(entry.path());
      std::string text;
      for (int line = 1; std::getline(in, text); ++line) {
        std::smatch match;
        if (std::regex_search(text, match, quoted))
          includes.push_back({fs::relative(entry.path(), root).generic_string(), line, match[1]});
      }
    }
  }
  // Directory iteration has no specified order; sorting keeps the failure list the same from run
  // to run.
  std::sort(includes.begin(), includes.end(), [](const Include& a, const Include& b) {
    return a.file != b.file ? a.file < b.file : a.line < b.line;
  });
  return includes;
}

// Only sources may reach up: a header gets no exception even when its room is listed. The returned
// pointer refers into kReachesUp.
const ReachUp* AllowedReach(const Include& include, const Room& from) {
  if (!include.file.ends_with(".cpp")) return nullptr;
  for (const ReachUp& reach : kReachesUp) {
    if (reach.header != include.header) continue;
    if (std::find(reach.fromRooms.begin(), reach.fromRooms.end(), from.name) !=
        reach.fromRooms.end())
      return &reach;
  }
  return nullptr;
}

class IncludeOrderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { includes_ = ReadIncludes(CASTLE_SOURCE_DIR); }
  static inline std::vector<Include> includes_;
};

TEST_F(IncludeOrderTest, EveryIncludePointsToItsOwnRoomOrOneBelow) {
  // With nothing read, the loop below would pass without having checked a single include.
  ASSERT_FALSE(includes_.empty()) << "no include read under " << CASTLE_SOURCE_DIR;
  for (const Include& include : includes_) {
    const auto from = RoomOf(include.file);
    const auto to = RoomOf(include.header);
    const std::string where = include.file + ":" + std::to_string(include.line) + ": ";
    if (!from) {
      ADD_FAILURE() << where << "this folder has no place in the order of rooms";
      continue;
    }
    if (!to) {
      // A header with no folder, or whose first folder is not a layer, is outside the order and
      // ignored. "engine/newroom/X.h" does start with a layer, so its unknown room is reported.
      const bool outside = include.header.find('/') == std::string::npos ||
                           !IndexOf(kLayers, include.header.substr(0, include.header.find('/')));
      if (!outside)
        ADD_FAILURE() << where << include.header << " is in a folder with no place in the order";
      continue;
    }
    if (Above(*to, *from) && !AllowedReach(include, *from))
      ADD_FAILURE() << where << "includes " << include.header << " from " << to->name << ", above "
                    << from->name;
  }
}

TEST_F(IncludeOrderTest, EveryReachUpInTheTableIsStillTaken) {
  // Several sources of a room may include the same header; the set keeps one pair of header and
  // room for them.
  std::set<std::pair<std::string, std::string>> taken;
  for (const Include& include : includes_) {
    const auto from = RoomOf(include.file);
    const auto to = RoomOf(include.header);
    // The same conditions as in the first test, so an entry counts as used only where it really
    // excuses an upward include.
    if (from && to && Above(*to, *from) && AllowedReach(include, *from))
      taken.emplace(include.header, from->name);
  }
  for (const ReachUp& reach : kReachesUp) {
    for (std::string_view room : reach.fromRooms)
      EXPECT_TRUE(taken.contains({std::string(reach.header), std::string(room)}))
          << reach.header << " is no longer included from " << room << ": drop it from the table";
  }
}

}  // namespace
