#include "localbackend/backend_config.h"

#include <cstdint>
#include <string_view>

#include "localbackend/api_result.h"
#include "platform/static_data/trial_catalogue.h"
#include "platform/text/text_file.h"

namespace tri {
namespace {

// The configuration is a small file of the project's own; anything far larger is not it.
constexpr std::uintmax_t kMaxConfigBytes = 64 * 1024;

bool IsDecimalNumber(std::string_view text) {
  bool digit = false;
  bool point = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

// A rule of an object of whole-number rules ("clubs", "league", "friends") and where it goes.
template <typename Rules>
struct RuleCount {
  const char* key;
  int Rules::*value;
};

constexpr RuleCount<ClubRules> kClubCounts[] = {{"baseCapacity", &ClubRules::baseCapacity},
                                                {"capacityPerLevel", &ClubRules::capacityPerLevel},
                                                {"joinLevel", &ClubRules::joinLevel},
                                                {"foundLevel", &ClubRules::foundLevel},
                                                {"blockAboveLevel", &ClubRules::blockAboveLevel},
                                                {"blockDays", &ClubRules::blockDays},
                                                {"feeAboveLevel", &ClubRules::feeAboveLevel},
                                                {"feePerLevel", &ClubRules::feePerLevel},
                                                {"listSize", &ClubRules::listSize},
                                                {"fullEffortTries", &ClubRules::fullEffortTries},
                                                {"salaryPerLevel", &ClubRules::salaryPerLevel}};
constexpr RuleCount<LeagueRules> kLeagueCounts[] = {{"groupSize", &LeagueRules::groupSize},
                                                    {"joinLevel", &LeagueRules::joinLevel},
                                                    {"rise", &LeagueRules::rise},
                                                    {"fall", &LeagueRules::fall}};
constexpr RuleCount<FriendRules> kFriendCounts[] = {{"maxFriends", &FriendRules::maxFriends},
                                                    {"energyGift", &FriendRules::energyGift}};

// Reads the object `name` of `doc` into `rules`; false with `error` set when it is not an object
// of known rules with whole numbers from 0 to 1000000000.
template <typename Rules, std::size_t N>
bool ReadRuleCounts(const BackendJson& doc, const char* name, const std::string& where,
                    const RuleCount<Rules> (&counts)[N], Rules& rules, std::string& error) {
  const auto object = doc.find(name);
  if (object == doc.end()) return true;
  if (!object->is_object()) {
    error = where + ": \"" + name + "\" is not an object";
    return false;
  }
  for (const auto& [key, value] : object->items()) {
    const RuleCount<Rules>* count = nullptr;
    for (const RuleCount<Rules>& known : counts) {
      if (key == known.key) count = &known;
    }
    // A misspelt rule would otherwise leave its default in force unnoticed.
    if (count == nullptr) {
      error = where + ": \"" + name + "\": unknown rule \"" + key + "\"";
      return false;
    }
    if (!value.is_number_integer() || value.template get<std::int64_t>() < 0 ||
        value.template get<std::int64_t>() > 1'000'000'000) {
      error = where + ": \"" + name + "\": \"" + key + "\" is not a whole number from 0 to 1000000000";
      return false;
    }
    rules.*count->value = value.template get<int>();
  }
  return true;
}

}  // namespace

BackendConfigLoad LoadBackendConfig(const std::filesystem::path& file) {
  BackendConfigLoad load;
  const std::string where = "backend configuration " + file.string();
  std::error_code code;
  if (!std::filesystem::is_regular_file(file, code)) {
    load.error = where + ": not found or not a file";
    return load;
  }
  const TextFileRead text = ReadTextFile(file, kMaxConfigBytes);
  if (!text.content) {
    load.error = where + ": cannot be read or is too large";
    return load;
  }
  const auto doc = BackendJson::parse(*text.content, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) {
    load.error = where + ": not a JSON object";
    return load;
  }
  struct Field {
    const char* key;
    std::string BackendConfig::*value;
  };
  for (const Field& field :
       {Field{"version", &BackendConfig::version}, Field{"open", &BackendConfig::open},
        Field{"closeTime", &BackendConfig::closeTime}, Field{"closeEnd", &BackendConfig::closeEnd},
        Field{"privilegedRole", &BackendConfig::privilegedRole}, Field{"blockedRole", &BackendConfig::blockedRole},
        Field{"database", &BackendConfig::database}}) {
    auto it = doc.find(field.key);
    if (it == doc.end()) continue;
    if (!it->is_string()) {
      load.error = where + ": \"" + field.key + "\" is not a text";
      return load;
    }
    load.config.*field.value = it->get<std::string>();
  }
  struct Accounts {
    const char* key;
    std::vector<std::string> BackendConfig::*ids;
  };
  for (const Accounts& list : {Accounts{"administrators", &BackendConfig::administrators},
                               Accounts{"blockedAccounts", &BackendConfig::blockedAccounts}}) {
    auto it = doc.find(list.key);
    if (it == doc.end()) continue;
    bool texts = it->is_array();
    for (const auto& id : *it) texts = texts && id.is_string();
    if (!texts) {
      load.error = where + ": \"" + list.key + "\" is not a list of texts";
      return load;
    }
    load.config.*list.ids = it->get<std::vector<std::string>>();
  }
  struct Count {
    const char* key;
    int BackendConfig::*value;
  };
  for (const Count& count :
       {Count{"maxLevel", &BackendConfig::maxLevel}, Count{"dailyVideos", &BackendConfig::dailyVideos},
        Count{"eventTriesPerDay", &BackendConfig::eventTriesPerDay},
        Count{"newPlayerDays", &BackendConfig::newPlayerDays}, Count{"idleDays", &BackendConfig::idleDays}}) {
    auto it = doc.find(count.key);
    if (it == doc.end()) continue;
    if (!it->is_number_integer() || it->get<std::int64_t>() < 1 || it->get<std::int64_t>() > 1'000'000) {
      load.error = where + ": \"" + count.key + "\" is not a whole number from 1 to 1000000";
      return load;
    }
    load.config.*count.value = it->get<int>();
  }
  if (!ReadRuleCounts(doc, "clubs", where, kClubCounts, load.config.clubs, load.error)) return load;
  if (!ReadRuleCounts(doc, "league", where, kLeagueCounts, load.config.league, load.error)) return load;
  if (!ReadRuleCounts(doc, "friends", where, kFriendCounts, load.config.friends, load.error)) return load;
  if (std::string error = ReadBackendLimits(doc, where, load.config.limits); !error.empty()) {
    load.error = std::move(error);
    return load;
  }
  SeasonConfigLoad season = ReadSeasonConfig(doc, where);
  if (!season.ok()) {
    load.error = std::move(season.error);
    return load;
  }
  load.config.season = std::move(season.config);
  // The game data documents the configuration names by paths from its own folder. Each one is
  // read, parsed and freed before the next one is read, so that the next one reuses its memory
  // (the configuration is read while the game starts, where fresh memory is what costs). The
  // faults are told as if all were read before any was parsed: a key that is no text or a file
  // that cannot be read comes before any document's content, the contents in this order; once
  // a content is faulty, the documents after it are only read.
  std::string content_error;
  auto catalogue = [&](const char* key, const char* what, auto parse) {
    const auto it = doc.find(key);
    if (it == doc.end()) return true;
    if (!it->is_string()) {
      load.error = where + ": \"" + key + "\" is not a text";
      return false;
    }
    const std::filesystem::path path = file.parent_path() / it->get<std::string>();
    TextFileRead text = ReadTextFile(path, kMaxGameDataFileBytes);
    if (!text.content) {
      load.error = where + ": the " + what + " " + path.string() + ": " + text.error;
      return false;
    }
    if (content_error.empty()) content_error = parse(path.filename().string(), *text.content);
    return true;
  };
  auto trials = [&](const std::string& name, const std::string& text) {
    TrialIdsRead ids = ReadTrialIds(name, text);
    load.config.trialIds = std::move(ids.ids);
    load.config.trialPrestige = std::move(ids.prestige);
    return std::move(ids.error);
  };
  // A catalogue of events whose records go `into` the configuration.
  auto events_into = [](auto read, auto& into) {
    return [read, &into](const std::string& name, const std::string& text) {
      auto parsed = read(name, text);
      into = std::move(parsed.events);
      return std::move(parsed.error);
    };
  };
  if (!catalogue("trialCatalogue", "trial catalogue", trials) ||
      !catalogue("eventCatalogue", "event catalogue", events_into(ReadEventCatalogue, load.config.events)) ||
      !catalogue("clubEventCatalogue", "club event catalogue",
                 events_into(ReadClubEventCatalogue, load.config.clubEvents)) ||
      !catalogue("specialEventCatalogue", "special event catalogue",
                 events_into(ReadEventCatalogue, load.config.specialEvents))) {
    return load;
  }
  if (!content_error.empty()) {
    load.error = where + ": " + content_error;
    return load;
  }
  if (!IsDecimalNumber(load.config.version)) {
    load.error = where + ": \"version\" is not a decimal number";
  } else if (load.config.open != "0" && load.config.open != "1") {
    load.error = where + ": \"open\" is neither \"0\" nor \"1\"";
  }
  return load;
}

}  // namespace tri
