/*
 * Tops up the list fields of a record from a starting record, visiting every field and passing
 * over those that are not vectors.
 */
#include "game/persistence/SaveData.h"

#include <type_traits>

namespace game {

namespace {

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};

}  // namespace

std::vector<std::string_view> SaveData::FillShortLists(const SaveData& start) {
  std::vector<std::string_view> lengthened;
  ForEachField([&](std::string_view key, auto member) {
    auto& mine = this->*member;
    if constexpr (IsList<std::remove_cvref_t<decltype(mine)>>::value) {
      const auto& theirs = start.*member;
      if (mine.size() >= theirs.size()) return;
      // With 3 entries here and 5 in `start`, entries 3 and 4 are appended and the first 3 stay.
      mine.insert(mine.end(), theirs.begin() + static_cast<std::ptrdiff_t>(mine.size()),
                  theirs.end());
      lengthened.push_back(key);
    }
  });
  return lengthened;
}

}  // namespace game
