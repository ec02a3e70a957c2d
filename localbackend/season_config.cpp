/*
 * Turns the backend's configuration document into a SeasonConfig, checking each value before it is
 * copied. Reading starts from the struct's defaults: an absent key is skipped, and the first one
 * that fails its check ends the read with an error text. The first three keys have code of their
 * own; the others are driven by two tables that pair a key with the member it fills, so another
 * plain list or document needs only a row there.
 */
#include "localbackend/season_config.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>

namespace tri {
namespace {

// Every element of a list, or every value of an object, passes `test`.
bool AllOf(const BackendJson& list, bool (BackendJson::*test)() const noexcept) {
  // An empty container passes, so {} and [] are accepted unless the caller tests for emptiness
  // itself.
  for (const BackendJson& item : list) {
    if (!(item.*test)()) return false;
  }
  return true;
}

// AllOf looks only at what is inside a value, so each of these checks tests the container's kind
// first.
bool TextObject(const BackendJson& v) { return v.is_object() && AllOf(v, &BackendJson::is_string); }
bool DocumentObject(const BackendJson& v) { return v.is_object() && AllOf(v, &BackendJson::is_object); }
bool WholeNumberObject(const BackendJson& v) { return v.is_object() && AllOf(v, &BackendJson::is_number_integer); }
bool TextList(const BackendJson& v) { return v.is_array() && AllOf(v, &BackendJson::is_string); }
bool WholeNumberList(const BackendJson& v) { return v.is_array() && AllOf(v, &BackendJson::is_number_integer); }

// A list of objects whose `keys` are each a whole number above 0.
bool PositiveRows(const BackendJson& rows, std::initializer_list<const char*> keys) {
  if (!rows.is_array()) return false;
  for (const BackendJson& row : rows) {
    if (!row.is_object()) return false;
    for (const char* key : keys) {
      const auto it = row.find(key);
      // The order matters: a missing key must be caught before the iterator is read, and the kind
      // before the number is taken. A Level of 0, 3.5 or 2147483648 is refused, so what passes
      // fits an int. Further keys in a row are let through.
      if (it == row.end() || !it->is_number_integer() || it->get<std::int64_t>() < 1 ||
          it->get<std::int64_t>() > std::numeric_limits<int>::max()) {
        return false;
      }
    }
  }
  return true;
}

// Pieces of equipment by catalogue id, level and days of use.
bool PieceRows(const BackendJson& rows) { return PositiveRows(rows, {"IDEquip", "Level", "Time"}); }
// The shop's equipment packs: how many pieces and the range of their levels.
bool PackRows(const BackendJson& rows) { return PositiveRows(rows, {"pieces", "minLevel", "maxLevel"}); }

bool StoreRows(const BackendJson& rows) {
  if (!rows.is_array()) return false;
  for (const BackendJson& row : rows) {
    // The row is const, so the brackets cannot add a missing key and must not be used on one;
    // contains has to come first. The order may be zero or negative.
    if (!row.is_object() || !row.contains("order") || !row["order"].is_number_integer()) return false;
  }
  return true;
}

}  // namespace

SeasonConfigLoad ReadSeasonConfig(const BackendJson& doc, const std::string& where) {
  SeasonConfigLoad load;
  SeasonConfig& c = load.config;
  // Returns a copy of load that still holds the keys read before the bad one, so callers must test
  // ok() before using the config. With `where` as "cfg" and a notice of 5, the error reads: cfg:
  // "notice" is not a text.
  auto fail = [&](std::string_view key, std::string_view what) {
    load.error = where + ": \"" + std::string(key) + "\" " + std::string(what);
    return load;
  };

  if (auto it = doc.find("firstSeason"); it != doc.end()) {
    // A value that is not a text becomes an empty one, fails the length test and gets the same
    // error as a malformed month.
    const std::string text = it->is_string() ? it->get<std::string>() : std::string();
    // The length is tested first, which keeps index 4 and both digit ranges inside the text.
    const bool digits = text.size() == 7 && text[4] == '-' &&
                        std::all_of(text.begin(), text.begin() + 4, [](char d) { return d >= '0' && d <= '9'; }) &&
                        std::all_of(text.begin() + 5, text.end(), [](char d) { return d >= '0' && d <= '9'; });
    // "2026-03" gives 0 * 10 + 3 = 3. A malformed text gives 0, which the range test refuses just
    // as it does 13.
    const int month = digits ? (text[5] - '0') * 10 + (text[6] - '0') : 0;
    if (month < 1 || month > 12) return fail("firstSeason", "is not a month written as YYYY-MM");
    c.firstSeasonYear = std::stoi(text.substr(0, 4));
    c.firstSeasonMonth = static_cast<unsigned>(month);
  }
  if (auto it = doc.find("notice"); it != doc.end()) {
    if (!it->is_string()) return fail("notice", "is not a text");
    c.notice = it->get<std::string>();
  }
  if (auto it = doc.find("leagueTrials"); it != doc.end()) {
    if (!it->is_array() || it->empty() || !AllOf(*it, &BackendJson::is_number_integer)) {
      return fail("leagueTrials", "is not a non-empty list of trial ids");
    }
    c.leagueTrials = it->get<std::vector<int>>();
  }
  // Lists of whole numbers of 0 or more, of a given length (any length for none).
  struct LevelList {
    const char* key;
    std::vector<int> SeasonConfig::*field;
    std::optional<std::size_t> size;
  };
  static constexpr LevelList kLevelLists[] = {
      {"improvementStart", &SeasonConfig::improvementStart, kImprovementCount},
      {"improvementMax", &SeasonConfig::improvementMax, kImprovementCount},
      {"equipmentKinds", &SeasonConfig::equipmentKinds, std::nullopt},
      {"equipmentMinLevels", &SeasonConfig::equipmentMinLevels, std::nullopt},
      {"equipmentMaxLevels", &SeasonConfig::equipmentMaxLevels, std::nullopt},
  };
  for (const LevelList& list : kLevelLists) {
    auto it = doc.find(list.key);
    if (it == doc.end()) continue;
    // The length counts only where the table gives one: improvementStart with 22 entries is
    // refused, while equipmentKinds may even be empty.
    const bool levels = it->is_array() && (!list.size || it->size() == *list.size) &&
                        std::all_of(it->begin(), it->end(), [](const BackendJson& level) {
                          // Compared as 64 bits before the list is read as int, so 3000000000 is
                          // refused rather than cut down.
                          return level.is_number_integer() && level.get<std::int64_t>() >= 0 &&
                                 level.get<std::int64_t>() <= std::numeric_limits<int>::max();
                        });
    if (!levels) {
      return fail(list.key, list.size ? "is not a list of " + std::to_string(*list.size) + " whole numbers of 0 or more"
                                      : std::string("is not a list of whole numbers of 0 or more"));
    }
    c.*list.field = it->get<std::vector<int>>();
  }

  struct Part {
    const char* key;
    BackendJson SeasonConfig::*field;
    bool (*valid)(const BackendJson&);
    const char* what;
  };
  static constexpr Part kParts[] = {
      {"perks", &SeasonConfig::perks, TextObject, "is not an object of texts"},
      {"giftCode", &SeasonConfig::giftCode, TextObject, "is not an object of texts"},
      {"staff", &SeasonConfig::staff, TextList, "is not a list of texts"},
      {"info1", &SeasonConfig::info1, WholeNumberList, "is not a list of whole numbers"},
      {"info2", &SeasonConfig::info2, WholeNumberList, "is not a list of whole numbers"},
      {"exclusiveClubs", &SeasonConfig::exclusiveClubs, TextList, "is not a list of texts"},
      {"ownAdverts", &SeasonConfig::ownAdverts, DocumentObject, "is not an object of documents"},
      {"market", &SeasonConfig::market, WholeNumberObject, "is not an object of whole numbers"},
      {"store", &SeasonConfig::store, StoreRows, "is not a list of shop rows, each with a whole \"order\""},
      {"newPlayer", &SeasonConfig::newPlayer, TextObject, "is not an object of texts"},
      {"newPlayerEquipment", &SeasonConfig::newPlayerEquipment, PieceRows,
       "is not a list of pieces, each with a whole \"IDEquip\", \"Level\" and \"Time\" above 0"},
      {"flags", &SeasonConfig::flags, TextList, "is not a list of texts"},
      {"equipmentPacks", &SeasonConfig::equipmentPacks, PackRows,
       "is not a list of packs, each with a whole \"pieces\", \"minLevel\" and \"maxLevel\" above 0"},
  };
  for (const Part& part : kParts) {
    auto it = doc.find(part.key);
    if (it == doc.end()) continue;
    if (!part.valid(*it)) return fail(part.key, part.what);
    // The document is copied whole, so whatever its check does not look at, such as a shop row's
    // other keys, is kept too.
    c.*part.field = *it;
  }
  return load;
}

}  // namespace tri
